/*
 * Builds the running-order report from class entry lines that are already sorted into their
 * groups. runningOrderOfShow asks whether each arena gets its own pages, reads the lines in the
 * matching order and hands them to buildRunningOrder. That function first makes every line's cells
 * so fitColumns can size the columns from all rows at once. It then walks the lines and opens a
 * new group, made of a title, the column headings and a new page, each time the date (or date and
 * arena) key changes.
 */
#include "runningorderreport.h"

#include "formats.h"
#include "prompts.h"

namespace rw::reports {

namespace {

const FontSpec kBody{QStringLiteral("Arial"), 9};
const FontSpec kTitle{QStringLiteral("Arial"), 13, true};

enum Col { Time, Bn, Horse, Rider, ClassColumn };

// Withdrawn slots keep only the time and the class. Break rows blank the bridle number and pass
// the break flag into the horse and rider cells. Without arena pages, the arena is added to the
// class text, as in "12 / Main", because no page title names it.
QVector<Cell> lineCells(const ClassEntryLine &l, bool arenaPages)
{
    const QString time = l.startTime.isValid() ? formats::time(l.startTime) : QString();
    const QString classText =
        arenaPages ? l.classIdentifier : l.classIdentifier + QStringLiteral(" / ") + l.arenaName;
    if (l.isWithdrawnSlot())
        return {time, QString(), QString(), QString(), classText};
    const bool breakRow = l.isBreak();
    return {time,
            breakRow ? QString() : QString::number(l.bridleNumber),
            Cell(l.horseName, breakRow, false),
            Cell(riderFullName(l), breakRow, false),
            classText};
}

// Builds the group key from the ISO date, plus "|Main" style arena text when arenas page. Lines
// sharing a key must sit next to each other, or they start a second group.
QString groupKey(const ClassEntryLine &l, bool arenaPages)
{
    return formats::isoDate(l.classDate) + (arenaPages ? QLatin1Char('|') + l.arenaName : QString());
}

// An invalid date leaves only "Running Order: ", and a blank arena adds no arena suffix.
Band groupTitle(const ClassEntryLine &l, bool arenaPages, double width)
{
    Band band;
    QString title = QStringLiteral("Running Order: ");
    if (l.classDate.isValid())
        title += formats::dayLongMonth(l.classDate);
    if (arenaPages && !l.arenaName.trimmed().isEmpty())
        title += QStringLiteral("   ") + l.arenaName + QStringLiteral(" Arena");
    band.addWrappedText(0, 0, width, title, kTitle);
    band.fitHeight(1.5);
    return band;
}

} // namespace

QString noRunningOrderMessage()
{
    return QStringLiteral("Print Running Order") + kLfCr
           + QStringLiteral("No Entries allocated to Classes - no preview possible");
}

Report buildRunningOrder(const QVector<ClassEntryLine> &lines, bool arenaPages, Prompts &prompts)
{
    Report report;
    report.name = QStringLiteral("Running Order");
    report.page = PageSetup::a4(Orientation::Portrait);
    report.columns = {
        {QStringLiteral("Time"), 14},
        {QStringLiteral("Bn"), 12, Align::Right},
        {QStringLiteral("Horse Name"), 50},
        {QStringLiteral("Rider"), 50},
        {arenaPages ? QStringLiteral("Class") : QStringLiteral("Class Arena"), 30},
    };
    const double width = report.page.bodyWidthMm();
    RowStyle rowStyle;
    rowStyle.font = kBody;
    rowStyle.framed = true;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBody.bolded();

    QVector<QVector<Cell>> cells;
    cells.reserve(lines.size());
    for (const ClassEntryLine &l : lines)
        cells.append(lineCells(l, arenaPages));
    fitColumns(report, cells, rowStyle, headingStyle);
    const Band headings = headingRow(report, headingStyle);
    // The footer's last bridle number is taken from the first line only, and is 0 when there are
    // no lines.
    report.pageFooter = lastBridleNumberFooter(width, lines.isEmpty() ? 0 : lines.first().lastBridleNumber);

    QString currentGroup;
    for (int i = 0; i < lines.size(); ++i) {
        const ClassEntryLine &l = lines.at(i);
        const QString group = groupKey(l, arenaPages);
        // The i == 0 test opens the first group even if its key happens to equal the empty
        // starting value.
        if (i == 0 || group != currentGroup) {
            currentGroup = group;
            // Told once for the group, as its header is made.
            bool unknown = !l.classDate.isValid();
            // Scans forward over the contiguous lines of this group and stops at the first blank
            // arena. The warning fires even without arena pages.
            for (int j = i; !unknown && j < lines.size() && groupKey(lines.at(j), arenaPages) == group; ++j)
                unknown = lines.at(j).arenaName.trimmed().isEmpty();
            if (unknown)
                prompts.warning(unknownDateOrArenaWarning());
            Band header = groupTitle(l, arenaPages, width);
            header.append(headings);
            Block &block = report.add(BlockKind::GroupHeader, header);
            // Each group starts a page, and its header is marked to repeat on the group's further
            // pages.
            block.newPageBefore = true;
            block.repeatOnNewPage = true;
        }
        report.add(BlockKind::Detail, columnRow(report, cells.at(i), rowStyle));
    }
    return report;
}

std::optional<Report> runningOrderOfShow(const DataStore &store, Prompts &prompts, qint64 showIndex)
{
    // The one answer picks both the read order and the grouping, so lines arrive in the order the
    // groups need.
    const bool arenaPages = prompts.confirm(kArenaPagesQuestion, Button::Yes | Button::No) == Button::Yes;
    const QVector<ClassEntryLine> lines =
        readClassEntryLines(store, showIndex, arenaPages ? LineOrder::DayArenaStart : LineOrder::DayStart);
    if (lines.isEmpty()) {
        prompts.warning(noRunningOrderMessage());
        return std::nullopt;
    }
    return buildRunningOrder(lines, arenaPages, prompts);
}

} // namespace rw::reports
