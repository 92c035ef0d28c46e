/*
 * Builds the result sheet from a show's result lines. readBdResultLines keeps only the sections
 * bdSectionName knows and sorts the lines into runs of class and section. buildBdResultsDocument
 * walks those lines in order and adds one framed detail row per line. Each time the class or
 * section changes, it starts a new page run with its own named values. The page header and footer
 * lambdas read those values by key ("venue", "date", "judge", "starters" and others), so the keys
 * inserted per run must match the keys read there. The starters callback and the ranking warnings
 * both run while the report is built, not when its pages render.
 */
#include "bdresultsdocument.h"

#include "datastore.h"
#include "formats.h"
#include "prompts.h"

#include <algorithm>
#include <tuple>

namespace rw::reports {

namespace {

const FontSpec kBody{QStringLiteral("Arial"), 9};
const FontSpec kBold = kBody.bolded();
const FontSpec kTitle{QStringLiteral("Arial"), 13, true};

// A section belongs on the sheet only when bdSectionName maps it. A padded " O " counts because
// the lookup trims it, while "H" or an empty section does not.
bool isSheetSection(const QString &section)
{
    return !bdSectionName(section).isEmpty();
}

QString points(double value)
{
    return formats::twoDecimals(value); // "##0.00"
}

// A line in a place-holding section whose section rank is zero or below has not been ranked. Such
// lines sort after the ranked ones and draw the class warning.
bool unranked(const ResultLine &l)
{
    return holdsPlace(l.section, l.info) && l.sectionRank <= 0;
}

QVector<Cell> lineCells(const ResultLine &l)
{
    // The place cell stays blank unless the section holds places and the rank is positive. The
    // three empty cells fill the judges' columns "1", "2" and "3".
    const bool placed = holdsPlace(l.section, l.info) && l.sectionRank > 0;
    return {placed ? QString::number(l.sectionRank) : QString(),
            l.riderFirstName + QLatin1Char(' ') + l.riderSurname,
            l.riderNumber,
            l.horseName,
            l.horseNumber,
            QString(),
            QString(),
            QString(),
            points(l.totalPoints),
            points(l.collectivePoints),
            points(l.percentage)};
}

QString testText(const ResultLine &l)
{
    // For example, standard "Novice", identifier "22" and year 2008 give "Novice 22 2008"; a year
    // of 0 prints as "0".
    return l.chosenStandard + QLatin1Char(' ') + l.chosenIdentifier + QLatin1Char(' ') + QString::number(l.chosenYear);
}

} // namespace

QString noBdResultsToPrint()
{
    return QStringLiteral("Print BD Results") + kLfCr
           + QStringLiteral("No Entries allocated to Classes - no preview possible") + kLfCr
           + QStringLiteral("NB. This only works if Ringwell has already been used to do the scoring");
}

QString noBdResultsToExport()
{
    return QStringLiteral("Export to BD Word Format") + kLfCr
           + QStringLiteral("No Entries allocated to Classes in sections O, R or T - no preview possible") + kLfCr
           + QStringLiteral("NB. This only works if Ringwell has already been used to do the scoring");
}

QString rankingNotCompleted(const QString &classIdentifier)
{
    return QStringLiteral("Ranking has not been completed for Class ") + classIdentifier;
}

QString bdSectionName(const QString &section)
{
    // The table is built once. An unknown or empty letter yields an empty string, which
    // isSheetSection reads as "not on the sheet".
    static const QHash<QString, QString> names{
        {QStringLiteral("O"), QStringLiteral("Open")},     {QStringLiteral("R"), QStringLiteral("Restricted")},
        {QStringLiteral("T"), QStringLiteral("Training")}, {QStringLiteral("G"), QStringLiteral("Gold")},
        {QStringLiteral("S"), QStringLiteral("Silver")},   {QStringLiteral("B"), QStringLiteral("Bronze")},
    };
    return names.value(section.trimmed());
}

QVector<ResultLine> readBdResultLines(const DataStore &store, qint64 showIndex)
{
    QVector<ResultLine> lines = readShowResultLines(store, showIndex);
    // Lines outside the sheet sections are dropped before sorting, so the runs and the warnings
    // see only sheet lines.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const ResultLine &l) { return !isSheetSection(l.section); }),
                lines.end());
    auto key = [](const ResultLine &l) {
        // The order is class date, identifier, class key, then section. Next comes a flag that is
        // false only for ranked lines, so ranked lines come first by rank, then the rest by horse,
        // surname and first name. The stable sort keeps the read order for full ties.
        return std::make_tuple(l.classDate, l.classIdentifier, l.classFcc, l.section, unranked(l) || !holdsPlace(l.section, l.info),
                               l.sectionRank, l.horseName, l.riderSurname, l.riderFirstName);
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&key](const ResultLine &a, const ResultLine &b) { return key(a) < key(b); });
    return lines;
}

QString bdVenue(const DataStore &store, const QVector<ResultLine> &lines)
{
    // Only the first line's location is used. An empty list or a blank location falls back to the
    // venue in the preferences.
    const QString location = lines.isEmpty() ? QString() : lines.first().location;
    return location.trimmed().isEmpty() ? store.preferences().venue : location;
}

Report buildBdResultsDocument(const QVector<ResultLine> &lines, const QString &venue, Prompts &prompts,
                              const BdStarters &starters)
{
    Report report;
    report.name = kBdResultsStem;
    report.page = PageSetup::a4(Orientation::Landscape, 10);
    report.columns = {
        {QStringLiteral("Place"), 14, Align::Center},
        {QStringLiteral("Rider"), 48},
        {QStringLiteral("Membership No."), 32},
        {QStringLiteral("Horse"), 48},
        {QStringLiteral("Registration No."), 34},
        {QStringLiteral("1"), 16, Align::Center},
        {QStringLiteral("2"), 16, Align::Center},
        {QStringLiteral("3"), 16, Align::Center},
        {QStringLiteral("Total"), 16, Align::Right},
        {QStringLiteral("Collectives"), 22, Align::Right},
        {QStringLiteral("%"), 15, Align::Right},
    };
    // The body width is captured by value in both lambdas, so the header and footer span the same
    // width as the columns.
    const double width = report.page.bodyWidthMm();

    RowStyle rowStyle;
    rowStyle.font = kBody;
    rowStyle.framed = true;
    rowStyle.paddingMm = 0;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBold;
    // The heading row is built once and appended under every page header, below the title block on
    // a run's first page.
    const Band headings = headingRow(report, headingStyle);

    report.pageHeader = [width, headings](const PageInfo &page) {
        Band band;
        // Only a run's first page carries the title and the venue/date, judge/test and
        // class/section lines. Each pair is split at half the body width with a 30 mm caption.
        if (page.firstOfRun) {
            const double line = kBody.lineHeightMm() + 1;
            const double half = width / 2;
            band.addText(0, 0, width, kBdResultSheetTitle, kTitle, Align::Center);
            double y = kTitle.lineHeightMm() + 2;
            band.addText(0, y, 30, QStringLiteral("Venue:"), kBold);
            band.addText(30, y, half - 30, page.topValue(QStringLiteral("venue")), kBody);
            band.addText(half, y, 30, QStringLiteral("Date:"), kBold);
            band.addText(half + 30, y, half - 30, page.topValue(QStringLiteral("date")), kBody);
            y += line;
            band.addText(0, y, 30, page.topValue(QStringLiteral("judgeLabel")), kBold);
            band.addText(30, y, half - 30, page.topValue(QStringLiteral("judge")), kBody);
            band.addText(half, y, 30, QStringLiteral("Test:"), kBold);
            band.addText(half + 30, y, half - 30, page.topValue(QStringLiteral("test")), kBody);
            y += line;
            band.addText(0, y, 30, QStringLiteral("Class:"), kBold);
            band.addText(30, y, half - 30, page.topValue(QStringLiteral("class")), kBody);
            band.addText(half, y, half, page.topValue(QStringLiteral("section")), kTitle.sized(11), Align::Right);
            band.fitHeight(2);
        }
        band.append(headings);
        return band;
    };
    report.pageFooter = [width](const PageInfo &page) {
        Band band;
        double y = 0;
        // The notes line and the starters count appear only on a run's last page. The rule and the
        // closing line with the page number print on every page.
        if (page.lastOfRun) {
            band.addText(0, 2, 36, QStringLiteral("NOTES/QUERIES"), kBold);
            band.addText(36, 2, width - 36, QString(150, QLatin1Char('.')), kBody);
            y = 2 + kBody.lineHeightMm() + 2;
            band.addText(0, y, 36, QStringLiteral("No. of Starters:"), kBold);
            band.addText(36, y, 40, page.bottomValue(QStringLiteral("starters")), kBody);
            y += kBody.lineHeightMm() + 2;
        }
        // The rule sits half a millimetre below the notes block, or at the top of the band when
        // there is none.
        band.addLine(0, y + 0.5, width, y + 0.5);
        y += 1.5;
        band.addText(0, y, width - 40,
                     page.bottomValue(QStringLiteral("venue")) + QLatin1Char(' ') + page.bottomValue(QStringLiteral("date"))
                         + QLatin1Char(' ') + QStringLiteral("Class ") + page.bottomValue(QStringLiteral("class"))
                         + QLatin1Char(' ') + page.bottomValue(QStringLiteral("section")),
                     kBody);
        band.addPageField(width - 40, y, 40, QStringLiteral("Page: "), PageField::PageNumber, kBody, Align::Right);
        band.fitHeight(0);
        return band;
    };

    qint64 previousClass = 0;
    // The "None" section and the first flag force the first line to open a run, even if its class
    // key happens to be 0.
    QString previousSection = QStringLiteral("None");
    qint64 warnedClass = -1;
    bool first = true;
    for (const ResultLine &l : lines) {
        // A class with sections O and R gives two runs, and each begins on a new page with its own
        // header values.
        const bool newRun = first || l.classFcc != previousClass || l.section != previousSection;
        first = false;
        previousClass = l.classFcc;
        previousSection = l.section;
        // The value stays at -1 for lines that continue a run; only the run's first block receives
        // values.
        int values = -1;
        if (newRun) {
            PageValues v;
            v.insert(QStringLiteral("venue"), venue);
            v.insert(QStringLiteral("date"), formats::longDate(l.classDate));
            v.insert(QStringLiteral("class"), l.classIdentifier);
            v.insert(QStringLiteral("section"), bdSectionName(l.section));
            // The label reads "Judge: " when effectiveJudges gives one judge, and "President: "
            // otherwise; only the first judge's name is printed.
            v.insert(QStringLiteral("judgeLabel"), effectiveJudges(l.numberOfJudges) == 1 ? QStringLiteral("Judge: ")
                                                                                           : QStringLiteral("President: "));
            v.insert(QStringLiteral("judge"), l.judgeNames[0]);
            v.insert(QStringLiteral("test"), testText(l));
            // Asked while the sheet is built: printing it again asks nothing.
            v.insert(QStringLiteral("starters"), starters ? starters(l.classFcc, l.section) : QStringLiteral("N/A"));
            values = report.addValues(v);
        }
        // Lines arrive grouped by class, so recording the last warned class yields one warning per
        // class. Three unranked lines in one class, for example, produce a single warning.
        if (unranked(l) && l.classFcc != warnedClass) {
            warnedClass = l.classFcc;
            prompts.warning(rankingNotCompleted(l.classIdentifier));
        }
        Block &block = report.add(BlockKind::Detail, columnRow(report, lineCells(l), rowStyle));
        // The first row of a run forces a new page and carries the run's values. The header and
        // footer read those values on every page of that run.
        if (newRun) {
            block.newPageBefore = true;
            block.values = values;
        }
    }
    return report;
}

} // namespace rw::reports
