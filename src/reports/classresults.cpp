/*
 * Lists every class with its results for the Class Results report, one group per class.
 * readClassResultsBlocks walks a single joined query ordered by class and starts a block whenever
 * the class key changes. Each result line is a copy of the block's head with the result fields
 * filled in. buildClassResults lays out each block as a repeating group header followed by detail
 * rows. classResultsReport ties the two together, informing when there are no classes and warning
 * about classes whose show is missing.
 */
#include "classresults.h"

#include "datastore.h"
#include "formats.h"
#include "labelledtext.h"
#include "prompts.h"
#include "rowvalues.h"
#include "sql.h"

namespace rw::reports {

namespace {

const FontSpec kBody{QStringLiteral("Arial"), 9};
const FontSpec kTitle{QStringLiteral("Arial"), 12, true};

enum Col { Test, Rider, Horse, No, Marks, Percent, Collective, Rank, Section, Info };

// Every class with its show and its results: the class's results are those
// of its date and identifier, as the results name their class.
const QString kSelect = QStringLiteral(
    "SELECT c.ClassFCC, c.Date, c.Identifier, c.Code, c.Description, c.Sponser AS ClassSponser, c.Show,"
    " c.NumberofJudges, c.JudgeFirstName, c.JudgeSurname,"
    " s.ShowIndex, s.Name, s.Sponser AS ShowSponser, s.Location,"
    " r.ClassEntriesFCC, r.OpenRestrictedHors, r.Info, r.BridleNumber, r.RiderFirstName, r.RiderSurname,"
    " r.RiderNumber, r.HorseName, r.HorseNumber, r.StartTime, r.TotalPoints, r.Ranking, r.SectionRank,"
    " r.CollectivePoints, r.Percentage, r.ClassTestStandard, r.ClassTestIdentifier, r.ClassTestYear"
    " FROM Classes c"
    " LEFT OUTER JOIN ClassRecords r ON r.ClassDate = c.Date AND r.ClassIdentifier = c.Identifier"
    " LEFT OUTER JOIN Shows s ON s.ShowIndex = c.Show"
    " ORDER BY c.Date, c.Identifier, c.ClassFCC");

ResultLine classOf(const QSqlQuery &q)
{
    ResultLine l;
    l.classFcc = rowvalues::key(q, "ClassFCC");
    l.classDate = rowvalues::date(q, "Date");
    l.classIdentifier = rowvalues::text(q, "Identifier");
    l.code = rowvalues::text(q, "Code");
    l.description = rowvalues::text(q, "Description");
    l.classSponsor = rowvalues::text(q, "ClassSponser");
    l.classShow = rowvalues::key(q, "Show");
    l.numberOfJudges = effectiveJudges(rowvalues::integer(q, "NumberofJudges"));
    l.judgeNames[0] = fullName(rowvalues::text(q, "JudgeFirstName"), rowvalues::text(q, "JudgeSurname"));
    // A class whose show key matches no show row gets a null ShowIndex, and so showFound is false.
    l.showFound = !q.value(QStringLiteral("ShowIndex")).isNull();
    l.showName = rowvalues::text(q, "Name");
    l.showSponsor = rowvalues::text(q, "ShowSponser");
    l.location = rowvalues::text(q, "Location");
    return l;
}

// Only the result fields are set. The caller passes a copy of the block head, so each line also
// carries its class and show fields.
void addResult(ResultLine &l, const QSqlQuery &q)
{
    l.section = rowvalues::text(q, "OpenRestrictedHors").trimmed();
    l.info = rowvalues::text(q, "Info");
    l.bridleNumber = rowvalues::key(q, "BridleNumber");
    l.riderFirstName = rowvalues::text(q, "RiderFirstName");
    l.riderSurname = rowvalues::text(q, "RiderSurname");
    l.riderNumber = rowvalues::text(q, "RiderNumber");
    l.horseName = rowvalues::text(q, "HorseName");
    l.horseNumber = rowvalues::text(q, "HorseNumber");
    l.startTime = rowvalues::time(q, "StartTime");
    l.totalPoints = rowvalues::number(q, "TotalPoints");
    l.ranking = rowvalues::integer(q, "Ranking");
    l.sectionRank = rowvalues::integer(q, "SectionRank");
    l.collectivePoints = rowvalues::number(q, "CollectivePoints");
    l.percentage = rowvalues::number(q, "Percentage");
    l.chosenStandard = rowvalues::text(q, "ClassTestStandard");
    l.chosenIdentifier = rowvalues::text(q, "ClassTestIdentifier");
    l.chosenYear = rowvalues::integer(q, "ClassTestYear");
}

// Words joined by one space, empty ones left out.
QString joined(const QStringList &parts)
{
    // For example, {" R12", "", "Ann"} gives "R12 Ann", and all blank parts give an empty string.
    QStringList kept;
    for (const QString &p : parts) {
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    }
    return kept.join(QLatin1Char(' '));
}

QVector<Cell> lineCells(const ResultLine &l)
{
    // A blank rider number gives the plain full name. Otherwise number, first name and surname are
    // joined, as in "R12 Ann Lee".
    const QString rider = l.riderNumber.trimmed().isEmpty()
                              ? fullName(l.riderFirstName, l.riderSurname)
                              : joined({l.riderNumber, l.riderFirstName, l.riderSurname});
    const QString horse = joined({l.horseNumber, l.horseName});
    // A year of 0 is left out of the test text and a bridle number of 0 or below stays blank. The
    // rank shows only in sections that hold places.
    return {joined({l.chosenStandard, l.chosenIdentifier, l.chosenYear != 0 ? QString::number(l.chosenYear) : QString()}),
            rider,
            horse,
            l.bridleNumber > 0 ? QString::number(l.bridleNumber) : QString(),
            plainNumber(l.totalPoints),
            formats::groupedTwoDecimals(l.percentage),
            plainNumber(l.collectivePoints),
            holdsPlace(l.section, l.info) ? QString::number(l.ranking) : QString(),
            sectionText(l),
            l.info};
}

QString classTitle(const ResultLine &c)
{
    return QStringLiteral("Results - Class ") + c.classIdentifier + QLatin1Char(' ') + formats::date(c.classDate)
           + QLatin1Char(' ') + c.code;
}

} // namespace

QVector<ClassResultsBlock> readClassResultsBlocks(const DataStore &store)
{
    QSqlQuery q = sql::exec(store.db(), kSelect, {});
    QVector<ClassResultsBlock> blocks;
    while (q.next()) {
        // The rows come ordered by date, identifier and key, so a class's rows are contiguous; the
        // block head is taken from the first row of each class.
        const qint64 classFcc = rowvalues::key(q, "ClassFCC");
        if (blocks.isEmpty() || blocks.last().head.classFcc != classFcc)
            blocks.append({classOf(q), {}});
        // A class with no matching records still keeps its block, with empty results, from the
        // left join's null row.
        if (q.value(QStringLiteral("ClassEntriesFCC")).isNull())
            continue; // a class without results
        ResultLine l = blocks.last().head;
        addResult(l, q);
        blocks.last().results.append(l);
    }
    // Each block's results are reordered by section rank after reading, whatever order the join
    // returned them in.
    ShowResultsLayout bySection;
    bySection.order = ShowResultsLayout::Order::SectionRank;
    for (ClassResultsBlock &b : blocks)
        orderLines(b.results, bySection);
    return blocks;
}

QString noShowRecordMessage(const ClassResultsBlock &block)
{
    return QStringLiteral("No Show Record for class ") + formats::date(block.head.classDate) + QLatin1Char(' ')
           + block.head.classIdentifier;
}

Report buildClassResults(const QVector<ClassResultsBlock> &blocks)
{
    Report report;
    report.name = QStringLiteral("Class Results");
    report.page = PageSetup::a4(Orientation::Landscape);
    report.columns = {
        {QStringLiteral("Test"), 30},
        {QStringLiteral("Rider"), 50},
        {QStringLiteral("Horse"), 50},
        {QStringLiteral("No."), 10, Align::Right},
        {QStringLiteral("Marks"), 14, Align::Right},
        {QStringLiteral("%"), 14, Align::Right},
        {QStringLiteral("Cllct"), 12, Align::Right},
        {QStringLiteral("Rank"), 10, Align::Right},
        {QStringLiteral("Section"), 14},
        {QStringLiteral("Info"), 30},
    };
    const double width = report.page.bodyWidthMm();
    RowStyle rowStyle;
    rowStyle.font = kBody;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBody.bolded();

    // All cells are built first so fitColumns can size the columns over every row of every block
    // before any row is laid out.
    QVector<QVector<QVector<Cell>>> cells;
    QVector<QVector<Cell>> all;
    for (const ClassResultsBlock &b : blocks) {
        cells.append(QVector<QVector<Cell>>());
        for (const ResultLine &l : b.results) {
            cells.last().append(lineCells(l));
            all.append(cells.last().last());
        }
    }
    fitColumns(report, all, rowStyle, headingStyle);
    report.pageHeader = resultsPageHeader(width);
    report.pageFooter = resultsPageFooter(width);

    for (int i = 0; i < blocks.size(); ++i) {
        const ResultLine &c = blocks.at(i).head;
        Band header;
        header.addWrappedText(0, 0, width * 0.5, classTitle(c), kTitle);
        // Several judges change the label to "President: " and add the judge count in the right
        // fifth of the header.
        const bool several = c.numberOfJudges > 1;
        header.addWrappedText(width * 0.5, 0, width * 0.3,
                              (several ? QStringLiteral("President: ") : QStringLiteral("Judge: ")) + c.judgeNames[0],
                              kBody);
        if (several)
            addLabelledText(header, width * 0.8, 0, width * 0.2, QStringLiteral("Judges:"),
                            QString::number(c.numberOfJudges), kBody);
        header.fitHeight(1.5);
        header.append(headingRow(report, headingStyle));
        // Each class starts a new page. Its header, with the heading row, repeats when the class
        // runs onto further pages.
        Block &block = report.add(BlockKind::GroupHeader, header);
        block.newPageBefore = true;
        block.repeatOnNewPage = true;
        // The venue is the class's own show's, never one left from a class before.
        block.values = report.addValues(resultsPageValues(c));
        for (const QVector<Cell> &row : cells.at(i))
            report.add(BlockKind::Detail, columnRow(report, row, rowStyle));
    }
    return report;
}

std::optional<Report> classResultsReport(DataStore &store)
{
    const QVector<ClassResultsBlock> blocks = readClassResultsBlocks(store);
    // Only an empty class table gives the information and no report; classes without results still
    // count.
    if (blocks.isEmpty()) {
        store.prompts().information(kNoClassRecords);
        return std::nullopt;
    }
    for (const ClassResultsBlock &b : blocks) {
        // One warning is given per class that names a show that does not exist and has results,
        // and the report is still built after the warnings.
        if (b.head.classShow != 0 && !b.head.showFound && !b.results.isEmpty())
            store.prompts().warning(noShowRecordMessage(b));
    }
    return buildClassResults(blocks);
}

} // namespace rw::reports
