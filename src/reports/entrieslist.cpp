/*
 * Builds the entries list. Break and withdrawn lines are dropped, and the rest become full rows of
 * cells that size the columns. A fixed page header carries the title and the headings, and the
 * footer carries the last bridle number. Each detail row gets a tick box in the OK column and is
 * added with its repeated leading texts cleared. The report is then paginated once to find the
 * first detail row of each page, and those blocks are swapped back to their whole bands. The
 * caller receives the unpaginated Report.
 */
#include "entrieslist.h"

#include "formats.h"
#include "paginator.h"
#include "prompts.h"

#include <algorithm>

namespace rw::reports {

namespace {

const FontSpec kBody{QStringLiteral("Arial"), 9};
const FontSpec kTitle{QStringLiteral("Arial"), 13, true};

enum Col { Surname, FirstName, Horse, Bridle, Class, Date, Arena, Start, Ok };
// This count covers the first four Col values, Surname through Bridle.
constexpr int kRepeatable = 4; // surname, first name, horse and bridle number blank as repeats

// The OK cell stays empty; its box is drawn onto the band afterwards.
QVector<Cell> fullCells(const ClassEntryLine &l)
{
    return {l.riderSurname,
            l.riderFirstName,
            l.horseName,
            shortBridleNumber(l.bridleNumber),
            l.classIdentifier,
            l.classDate.isValid() ? formats::date(l.classDate) : QString(),
            l.arenaName,
            l.startTime.isValid() ? formats::time(l.startTime) : QString(),
            QString()};
}

// Blanks the leading cells that repeat the printed line above.
QVector<Cell> blankedCells(const QVector<Cell> &cells, const QVector<Cell> &above)
{
    // Blanking stops at the first cell that differs. Smith/Ann/Bay under Smith/Jo/Bay blanks only
    // the surname, because the horse sits to the right of a cell that changed.
    QVector<Cell> out = cells;
    for (int c = 0; c < kRepeatable; ++c) {
        if (cells.at(c).text != above.at(c).text)
            break;
        out[c].text.clear();
    }
    return out;
}

} // namespace

QString noEntriesListMessage()
{
    return QStringLiteral("Print Entries List") + kLfCr
           + QStringLiteral("No Entries allocated to Classes - no preview possible");
}

QString shortBridleNumber(qint64 bridleNumber)
{
    const QString text = QString::number(bridleNumber);
    // 12345 prints as "345". Numbers up to 999, including zero and negatives, print in full.
    return bridleNumber > 999 ? text.right(3) : text;
}

Report buildEntriesList(const QVector<ClassEntryLine> &lines, Prompts &prompts)
{
    Report report;
    report.name = QStringLiteral("Entries and Bridle Numbers");
    report.page = PageSetup::a4(Orientation::Portrait);
    report.columns = {
        {QStringLiteral("Rider Surname"), 30},
        {QStringLiteral("Rider First Name"), 25},
        {QStringLiteral("Horse Name"), 40},
        {QStringLiteral("Bridle No."), 14, Align::Right},
        {QStringLiteral("Class"), 10},
        {QStringLiteral("Date"), 14},
        {QStringLiteral("Arena"), 20},
        {QStringLiteral("Start Time"), 14},
        {QStringLiteral("OK?"), 10},
    };
    const double width = report.page.bodyWidthMm();
    RowStyle rowStyle;
    rowStyle.font = kBody;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBody.bolded();

    QVector<QVector<Cell>> full;
    bool warned = false;
    for (const ClassEntryLine &l : lines) {
        // Only the lines that print get cells. Because no other block is ever added, full,
        // fullBands and the detail block indexes stay the same, which the swap below relies on.
        if (l.isBreak() || l.isWithdrawnSlot())
            continue;
        // The warned flag makes the warning appear once, however many lines lack a date or an
        // arena.
        if (!warned && lacksDateOrArena(l)) {
            warned = true;
            prompts.warning(unknownDateOrArenaWarning());
        }
        full.append(fullCells(l));
    }
    fitColumns(report, full, rowStyle, headingStyle);

    Band header;
    header.addText(0, 0, width, QStringLiteral("Entries and Bridle Numbers"), kTitle);
    header.fitHeight(1.5);
    header.append(headingRow(report, headingStyle));
    header.fitHeight(1);
    report.pageHeader = fixedBand(header);
    report.pageFooter =
        lastBridleNumberFooter(width, lines.isEmpty() ? 0 : lines.first().lastBridleNumber);

    // A small box to tick in the "OK?" cell.
    const double okLeft = report.columnLeft().at(Ok) + 1;
    // The box is 0.6 mm shorter than a text line and its top is 0.3 mm down, which centres it
    // vertically in the row. It sits 1 mm into the OK column.
    const double boxSide = kBody.lineHeightMm() - 0.6;
    QVector<Band> fullBands;
    fullBands.reserve(full.size());
    for (int i = 0; i < full.size(); ++i) {
        Band whole = columnRow(report, full.at(i), rowStyle);
        whole.addBox(okLeft, 0.3, boxSide, boxSide, 0.15);
        // The blanked line is the whole one with texts taken out: it keeps
        // its height, so that putting the whole line back at the top of a
        // page moves nothing.
        Band shown = whole;
        // The first row has no line above it, so it is never blanked.
        if (i > 0) {
            const QVector<Cell> cells = blankedCells(full.at(i), full.at(i - 1));
            for (BandItem &item : shown.items) {
                // Only items bound to the first four columns are cleared, and only where
                // blankedCells emptied that cell. Free texts and the box stay.
                if (item.column >= 0 && item.column < kRepeatable && cells.at(item.column).text.isEmpty()) {
                    item.text.clear();
                    item.wrap = false;
                }
            }
        }
        report.add(BlockKind::Detail, shown);
        fullBands.append(whole);
    }

    // The first line of every page is printed whole: where the pages break
    // is known once the report is laid out.
    const PagedReport paged = paginate(report);
    for (const Page &page : paged.pages) {
        for (const PlacedBand &band : page.bands) {
            // Only the first body detail band of each page is swapped; the break stops after it.
            // band.block indexes fullBands directly because every block is a detail row.
            if (band.role == PlacedBand::Role::Body && band.kind == BlockKind::Detail) {
                report.blocks[band.block].band = fullBands.at(band.block);
                break;
            }
        }
    }
    return report;
}

std::optional<Report> entriesListOfShow(const DataStore &store, Prompts &prompts, qint64 showIndex)
{
    const QVector<ClassEntryLine> lines = readClassEntryLines(store, showIndex, LineOrder::Riders);
    // This test mirrors the filter in buildEntriesList. If every line is a break or a withdrawn
    // slot, the warning is shown and nothing is built.
    const bool anyPrinted = std::any_of(lines.cbegin(), lines.cend(), [](const ClassEntryLine &l) {
        return !l.isBreak() && !l.isWithdrawnSlot();
    });
    if (!anyPrinted) {
        prompts.warning(noEntriesListMessage());
        return std::nullopt;
    }
    return buildEntriesList(lines, prompts);
}

} // namespace rw::reports
