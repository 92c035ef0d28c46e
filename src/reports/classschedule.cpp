/*
 * Builds the class schedule report from class entry lines that arrive sorted by class and start
 * time. Every line is first turned into a row of cells, so that the columns can be fitted to the
 * widest text before any band is made. The lines are then walked once. A change of classFcc opens
 * a group header holding the class details and the column headings, and each line adds one detail
 * row under it. classScheduleOfShow reads the show's lines and speaks through the prompts instead
 * of building an empty report.
 */
#include "classschedule.h"

#include "formats.h"
#include "prompts.h"
#include "showresults.h"

namespace rw::reports {

namespace {

const FontSpec kBody{QStringLiteral("Arial"), 9};
const FontSpec kShowName{QStringLiteral("Arial"), 13, true};
const FontSpec kDescription{QStringLiteral("Arial"), 11, true};

enum Col { Start, Bridle, Horse, Surname, FirstName, Section, Info };

// Break rows and withdrawn slots keep their start time, section and info but show no bridle
// number. Their three name cells carry the break and withdrawn flags into the Cell. An invalid
// start time prints as an empty cell.
QVector<Cell> lineCells(const ClassEntryLine &l)
{
    const bool breakRow = l.isBreak();
    const bool withdrawn = l.isWithdrawnSlot();
    const bool noBridle = breakRow || withdrawn;
    auto name = [&](const QString &text) { return Cell(text, breakRow, withdrawn); };
    return {l.startTime.isValid() ? formats::time(l.startTime) : QString(),
            noBridle ? QString() : QString::number(l.bridleNumber),
            name(l.horseName),
            name(l.riderSurname),
            name(l.riderFirstName),
            l.section,
            l.info};
}

// The judges of a class as the results reports print them.
QStringList judgesOf(const ClassEntryLine &l)
{
    // The judge fields are copied into a ResultLine because judgeLines, shared with the results
    // reports, takes that type. All five judge slots are copied whatever numberOfJudges says.
    ResultLine judges;
    judges.numberOfJudges = l.numberOfJudges;
    for (int k = 0; k < 5; ++k) {
        judges.judgeNames[k] = l.judgeNames[k];
        judges.judgePositions[k] = l.judgePositions[k];
    }
    return judgeLines(judges);
}

// The left 55% of the width holds the show name and the description, and the rest holds the
// sponsors. For a 180 mm body the right column starts at 99 mm and the left texts get 97 mm. Each
// row starts below contentBottomMm of everything placed so far, so a wrapped name pushes the later
// rows down.
Band classHeader(const ClassEntryLine &l, double width)
{
    Band band;
    const double right = width * 0.55;
    band.addWrappedText(0, 0, right - 2, l.showName, kShowName);
    if (!l.showSponsor.isEmpty())
        band.addWrappedText(right, 0, width - right, QStringLiteral("Show sponsored by: ") + l.showSponsor, kBody);
    double y = band.contentBottomMm() + 0.8;
    band.addWrappedText(0, y, right - 2, l.description, kDescription);
    if (!l.classSponsor.isEmpty())
        band.addWrappedText(right, y, width - right, QStringLiteral("Class sponsored by: ") + l.classSponsor, kBody);
    y = band.contentBottomMm() + 1.2;
    // The caption row sits at 0, 25%, 40% and 70% of the width; the class code is printed only
    // when there is one.
    addCaptioned(band, 0, y, QStringLiteral("Class:"), l.classIdentifier + QLatin1Char(' ') + formats::date(l.classDate),
                 kBody.bolded());
    addCaptioned(band, width * 0.25, y, QStringLiteral("Entries:"), QString::number(l.entries), kBody.bolded());
    addCaptioned(band, width * 0.4, y, QStringLiteral("Arena:"), l.arenaName, kBody.bolded());
    if (!l.code.isEmpty())
        band.addText(width * 0.7, y, width * 0.3, QStringLiteral("Class Code is: ") + l.code, kBody.bolded());
    y = band.contentBottomMm() + 0.8;
    // Each judge line is placed below the previous one, so a wrapped judge line still stacks
    // cleanly.
    for (const QString &judge : judgesOf(l)) {
        band.addWrappedText(0, y, width, judge, kBody);
        y = band.contentBottomMm();
    }
    band.fitHeight(2);
    return band;
}

} // namespace

Report buildClassSchedule(const QVector<ClassEntryLine> &lines)
{
    Report report;
    report.name = QStringLiteral("Class Schedule");
    report.page = PageSetup::a4(Orientation::Portrait);
    report.columns = {
        {QStringLiteral("StartTime"), 16},
        {QStringLiteral("Bridle No."), 16, Align::Right},
        {QStringLiteral("HorseName"), 50},
        {QStringLiteral("RiderSurname"), 40},
        {QStringLiteral("RiderFirstName"), 35},
        {QStringLiteral("S"), 6},
        {QStringLiteral(" Info"), 22},
    };
    const double width = report.page.bodyWidthMm();

    RowStyle rowStyle;
    rowStyle.font = kBody;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBody.bolded();

    // Cells are built for every line before any row exists, so that fitColumns sees all the texts.
    // cells.at(i) matches lines.at(i) in the loop below.
    QVector<QVector<Cell>> cells;
    cells.reserve(lines.size());
    for (const ClassEntryLine &l : lines)
        cells.append(lineCells(l));
    fitColumns(report, cells, rowStyle, headingStyle);
    const Band headings = headingRow(report, headingStyle);

    // The footer's last bridle number comes from the first line only; an empty list gives 0.
    const int lastBridle = lines.isEmpty() ? 0 : lines.first().lastBridleNumber;
    report.pageFooter = lastBridleNumberFooter(
        width, lastBridle,
        {QStringLiteral("Ringwell! - Distributed by: ") + distributionCredit() + QStringLiteral("   ") + kInformation
         + informationContact()});

    // The i == 0 test opens the first header even when the first class's classFcc equals the
    // starting value 0.
    qint64 currentClass = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const ClassEntryLine &l = lines.at(i);
        if (i == 0 || l.classFcc != currentClass) {
            currentClass = l.classFcc;
            Band header = classHeader(l, width);
            // The column headings are appended to the class header so they travel with it.
            // newPageBefore starts each class on a fresh page, and repeatOnNewPage prints the
            // header again on the class's continuation pages.
            header.append(headings);
            Block &block = report.add(BlockKind::GroupHeader, header);
            block.newPageBefore = true;
            block.repeatOnNewPage = true;
        }
        report.add(BlockKind::Detail, columnRow(report, cells.at(i), rowStyle));
    }
    return report;
}

std::optional<Report> classScheduleOfShow(const DataStore &store, Prompts &prompts, qint64 showIndex)
{
    const QVector<ClassEntryLine> lines = readClassEntryLines(store, showIndex, LineOrder::Schedule);
    // With no lines at all, the prompt is shown and no report is built.
    if (lines.isEmpty()) {
        prompts.information(kNoClassRecordsToPreview);
        return std::nullopt;
    }
    return buildClassSchedule(lines);
}

} // namespace rw::reports
