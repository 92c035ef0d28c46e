/*
 * Builds one label per printing entry as a detail block of a portrait A4 report. Each label is at
 * least 88 mm tall and is followed by a 4 mm gap, so the paginator stacks them down the page. The
 * top part holds the start time, the bridle number and the horse in large type, then a rule and
 * the class line. The lower part holds the rider, two score boxes and a narrow side column
 * repeating the start details. entryLabelsOfShow warns and returns nothing when no line would get
 * a label.
 */
#include "entrylabels.h"

#include "classschedule.h"
#include "formats.h"
#include "prompts.h"
#include "textmeasure.h"

#include <algorithm>

namespace rw::reports {

namespace {

const FontSpec kLarge{QStringLiteral("Arial"), 24, true};
const FontSpec kClassLine{QStringLiteral("Arial"), 11};
const FontSpec kSmall{QStringLiteral("Arial"), 10};
const FontSpec kCaption{QStringLiteral("Arial"), 8};

constexpr double kLabelHeightMm = 88; // three to a portrait page
constexpr double kGapMm = 4;
constexpr double kSideColumnMm = 50;

bool hasLabel(const ClassEntryLine &l)
{
    return !l.isBreak() && !l.isWithdrawnSlot();
}

QString dateText(const ClassEntryLine &l)
{
    return l.classDate.isValid() ? formats::date(l.classDate) : QString();
}

QString arenaText(const ClassEntryLine &l)
{
    return l.arenaName + QStringLiteral(" Arena");
}

Band label(const ClassEntryLine &l, double width)
{
    Band band;
    const QString time = l.startTime.isValid() ? formats::time(l.startTime) : QString();
    const QString bridle = QString::number(l.bridleNumber);

    // Upper part: time, bridle number and horse across the label, the class
    // under a rule.
    const double timeWidth = textWidthMm(QStringLiteral("00:00"), kLarge) + 2;
    const double bridleWidth = textWidthMm(QStringLiteral("00000"), kLarge) + 2;
    double x = 3;
    band.addText(x, 2, timeWidth, time, kLarge);
    x += timeWidth + 3;
    band.addText(x, 2, bridleWidth, bridle, kLarge);
    x += bridleWidth + 3;
    // The horse name gets what is left of the width, less a 3 mm margin. Its type shrinks with its
    // length through labelPointSize.
    band.addWrappedText(x, 2, width - x - 3, l.horseName, kLarge.sized(labelPointSize(l.horseName.size())));
    // The rule follows contentBottomMm, so a wrapped horse name pushes it and the class line down.
    double y = band.contentBottomMm() + 1.5;
    band.addLine(0, y, width, y, 0.3);
    y += 1.5;
    band.addWrappedText(3, y, width - 6,
                        dateText(l) + QStringLiteral(" Class ") + l.classIdentifier + QLatin1Char(' ') + arenaText(l),
                        kClassLine);
    y = band.contentBottomMm() + 2;
    band.addLine(0, y, width, y, 0.5);
    const double lowerTop = y;

    // Lower part: the rider, boxes for the score, and a narrow column that
    // repeats the start.
    const double sideLeft = width - kSideColumnMm;
    const QString rider = riderFullName(l);
    band.addWrappedText(3, lowerTop + 2, sideLeft - 6, rider, kLarge.sized(labelPointSize(rider.size())));
    // The score boxes go below the rider's name: "Total Points" is 55 by 20 mm at x 3, and "%" is
    // 40 by 20 mm at x 66. Each box sits under its caption's line.
    const double boxTop = band.contentBottomMm() + 3;
    band.addText(3, boxTop, 40, QStringLiteral("Total Points"), kCaption);
    band.addBox(3, boxTop + kCaption.lineHeightMm() + 0.5, 55, 20);
    band.addText(66, boxTop, 20, QStringLiteral("%"), kCaption);
    band.addBox(66, boxTop + kCaption.lineHeightMm() + 0.5, 40, 20);

    double sideY = lowerTop + 2;
    for (const QString &text : {time, bridle, l.horseName, dateText(l), QStringLiteral("Class ") + l.classIdentifier,
                                arenaText(l)}) {
        band.addWrappedText(sideLeft + 2, sideY, kSideColumnMm - 4, text, kSmall);
        // Each side text advances by its own wrapped height plus 0.8 mm, so a long horse name does
        // not overlap the date.
        sideY += band.items.last().h + 0.8;
    }
    // The label grows beyond 88 mm only when its content needs more room. The divider and the
    // outer box run to that bottom, and heightMm adds the gap before the next label.
    const double bottom = std::max(kLabelHeightMm, band.contentBottomMm() + 2);
    band.addLine(sideLeft, lowerTop, sideLeft, bottom, 0.3);
    band.addBox(0, 0, width, bottom, 0.5);
    band.heightMm = bottom + kGapMm;
    return band;
}

} // namespace

double labelPointSize(qsizetype length)
{
    // Some traced values: 18 characters give 23 points, 20 give 21, and 26 give 15. At 27
    // characters the size drops to 14.
    if (length <= 17)
        return 24;
    if (length <= 26)
        return 41 - double(length);
    return 14;
}

Report buildEntryLabels(const QVector<ClassEntryLine> &lines)
{
    Report report;
    report.name = QStringLiteral("Entry Labels");
    report.page = PageSetup::a4(Orientation::Portrait);
    const double width = report.page.bodyWidthMm();
    for (const ClassEntryLine &l : lines) {
        if (hasLabel(l))
            report.add(BlockKind::Detail, label(l, width));
    }
    return report;
}

std::optional<Report> entryLabelsOfShow(const DataStore &store, Prompts &prompts, qint64 showIndex)
{
    // The lines are read in ClassesAsMade order; hasLabel is the same test that buildEntryLabels
    // applies.
    const QVector<ClassEntryLine> lines = readClassEntryLines(store, showIndex, LineOrder::ClassesAsMade);
    if (std::none_of(lines.cbegin(), lines.cend(), hasLabel)) {
        prompts.warning(kNoClassRecordsToPreview);
        return std::nullopt;
    }
    return buildEntryLabels(lines);
}

} // namespace rw::reports
