/*
 * Builds the results worksheet of a show. One query reads every class entry with its class, show
 * and any result, and buildResultsWorksheet turns those lines into a landscape A4 report. Each
 * line becomes a row of framed cells. Each change of class starts a new page with a header band of
 * date, class, arena and judges, followed by the column headings, and that header is repeated when
 * the class runs onto later pages. The judge-scores and score headings depend on each class's
 * number of judges, so they are set on the shared columns just before each class's header is built
 * and reset at the end. resultsWorksheet builds nothing when the show has no line other than
 * breaks.
 */
#include "resultsworksheet.h"

#include "datastore.h"
#include "formats.h"
#include "labelledtext.h"
#include "prompts.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "showresults.h"
#include "sql.h"
#include "textmeasure.h"

#include <algorithm>
#include <tuple>

namespace rw::reports {

namespace {

const FontSpec kBody{QStringLiteral("Arial"), 9};
const FontSpec kHeader{QStringLiteral("Arial"), 10, true};

// Column indexes; their order must match report.columns in buildResultsWorksheet, and Info + 1 is
// the number of cells in a row.
enum Col { Time, Bn, HorseName, Rider, JudgeScores, Score, Coll, Percent, Sect, Place, Info };

// The LEFT OUTER JOIN keeps entries that have no result row yet; their ClassRecords columns come
// back null, which lineOf uses to set scored. readWorksheetLines repeats this ordering with a
// stable sort.
const QString kSelect = QStringLiteral(
    "SELECT e.Section, e.Info AS EntryInfo, e.BridleNumber, e.HorseName, e.RiderFirstName, e.RiderSurname,"
    " e.StartTime, e.RunningSeq,"
    " c.ClassFCC, c.Date, c.Identifier, c.ArenaName, c.Description, c.NumberofJudges,"
    " c.JudgeFirstName, c.JudgeSurname, c.JudgeFirstName2, c.JudgeSurname2, c.JudgeFirstName3, c.JudgeSurname3,"
    " c.JudgeFirstName4, c.JudgeSurname4, c.JudgeFirstName5, c.JudgeSurname5,"
    " c.JudgePosition, c.JudgePosition2, c.JudgePosition3, c.JudgePosition4, c.JudgePosition5,"
    " s.LastBridleNumber,"
    " r.ClassEntriesFCC, r.TotalPoints, r.CollectivePoints, r.Percentage, r.Info AS FinalInfo,"
    " r.Judge1Score, r.Judge2Score, r.Judge3Score, r.Judge4Score, r.Judge5Score"
    " FROM ShowClassEntries e"
    " INNER JOIN Classes c ON c.ClassFCC = e.ClassFCC"
    " INNER JOIN Shows s ON s.ShowIndex = c.Show"
    " LEFT OUTER JOIN ClassRecords r ON r.ClassFCC = e.ClassFCC AND r.BridleNumber = e.BridleNumber"
    " WHERE s.ShowIndex = ?"
    " ORDER BY c.Date, c.Identifier, c.ClassFCC, e.StartTime, e.RunningSeq, e.BridleNumber");

// Column names for judge slots 1 to 5, read at indexes 0 to 4 in lineOf's loops.
const char *const kJudgeFirst[] = {"JudgeFirstName", "JudgeFirstName2", "JudgeFirstName3", "JudgeFirstName4",
                                   "JudgeFirstName5"};
const char *const kJudgeSurname[] = {"JudgeSurname", "JudgeSurname2", "JudgeSurname3", "JudgeSurname4",
                                     "JudgeSurname5"};
const char *const kJudgePosition[] = {"JudgePosition", "JudgePosition2", "JudgePosition3", "JudgePosition4",
                                      "JudgePosition5"};
const char *const kJudgeScore[] = {"Judge1Score", "Judge2Score", "Judge3Score", "Judge4Score", "Judge5Score"};

WorksheetLine lineOf(const QSqlQuery &q)
{
    WorksheetLine l;
    l.section = rowvalues::text(q, "Section").trimmed();
    l.entryInfo = rowvalues::text(q, "EntryInfo");
    l.bridleNumber = rowvalues::key(q, "BridleNumber");
    l.horseName = rowvalues::text(q, "HorseName");
    l.riderFirstName = rowvalues::text(q, "RiderFirstName");
    l.riderSurname = rowvalues::text(q, "RiderSurname");
    l.startTime = rowvalues::time(q, "StartTime");
    l.runningSeq = rowvalues::key(q, "RunningSeq");
    l.classFcc = rowvalues::key(q, "ClassFCC");
    l.classDate = rowvalues::date(q, "Date");
    l.classIdentifier = rowvalues::text(q, "Identifier");
    l.arenaName = rowvalues::text(q, "ArenaName");
    l.description = rowvalues::text(q, "Description");
    // Headings and score text index the five-slot judge arrays up to this count.
    l.numberOfJudges = effectiveJudges(rowvalues::integer(q, "NumberofJudges"));
    for (int k = 0; k < 5; ++k) {
        l.judgeNames[k] = fullName(rowvalues::text(q, kJudgeFirst[k]), rowvalues::text(q, kJudgeSurname[k]));
        l.judgePositions[k] = rowvalues::text(q, kJudgePosition[k]).trimmed();
    }
    l.lastBridleNumber = rowvalues::key(q, "LastBridleNumber");
    // The outer join leaves ClassEntriesFCC null when no ClassRecords row matched the class and
    // bridle number.
    l.scored = !q.value(QStringLiteral("ClassEntriesFCC")).isNull();
    l.totalPoints = rowvalues::number(q, "TotalPoints");
    l.collectivePoints = rowvalues::number(q, "CollectivePoints");
    l.percentage = rowvalues::number(q, "Percentage");
    l.finalInfo = rowvalues::text(q, "FinalInfo");
    for (int k = 0; k < 5; ++k)
        l.judgeScores[k] = rowvalues::number(q, kJudgeScore[k]);
    return l;
}

// "##0.00" with the rounding every report uses.
QString ungroupedTwoDecimals(double value)
{
    // Only the commas of the grouped form are removed: "1,234.57" becomes "1234.57".
    return formats::groupedTwoDecimals(value).remove(QLatin1Char(','));
}

// The class and its judges as the shared judge lines read them.
ResultLine judgePanel(const WorksheetLine &l)
{
    ResultLine panel;
    panel.numberOfJudges = l.numberOfJudges;
    for (int k = 0; k < 5; ++k) {
        panel.judgeNames[k] = l.judgeNames[k];
        panel.judgePositions[k] = l.judgePositions[k];
    }
    return panel;
}

QVector<Cell> lineCells(const WorksheetLine &l)
{
    // A break keeps its horse and rider text (marked through Cell's flag) but gets no bridle
    // number or judge scores. A withdrawn slot shows neither horse nor rider. Score, Coll and %
    // are filled only when the total is above 0, so a zero total leaves all three blank.
    const bool isBreak = l.isBreak();
    const bool withdrawn = l.isWithdrawnSlot();
    const bool competitor = !isBreak && !withdrawn;
    const bool hasScore = l.totalPoints > 0;
    QVector<Cell> cells(Info + 1);
    // With no valid start time the Time cell is left empty.
    cells[Time] = l.startTime.isValid() ? formats::time(l.startTime) : QString();
    if (competitor && l.bridleNumber > 0)
        cells[Bn] = QString::number(l.bridleNumber);
    if (!withdrawn) {
        cells[HorseName] = Cell(l.horseName, isBreak, false);
        cells[Rider] = Cell(fullName(l.riderFirstName, l.riderSurname), isBreak, false);
    }
    if (competitor)
        cells[JudgeScores] = judgeScoresText(l);
    if (hasScore) {
        cells[Score] = plainNumber(l.totalPoints);
        cells[Coll] = plainNumber(l.collectivePoints);
        cells[Percent] = ungroupedTwoDecimals(l.percentage);
    }
    cells[Sect] = l.section;
    cells[Info] = worksheetInfo(l);
    return cells;
}

Band classHeader(const WorksheetLine &l, double width)
{
    Band band;
    // The header row splits the body width 25 / 45 / 30 percent: a 270 mm body gives 67.5, 121.5
    // and 81 mm for date, class and arena.
    addLabelledText(band, 0, 0, width * 0.25, QStringLiteral("Date:"), formats::longDate(l.classDate), kHeader);
    addLabelledText(band, width * 0.25, 0, width * 0.45, QStringLiteral("Class:"),
                    l.classIdentifier + QLatin1Char(' ') + l.description, kHeader);
    addLabelledText(band, width * 0.7, 0, width * 0.3, QStringLiteral("Arena:"), l.arenaName, kHeader);
    // Each judge line starts where the previous text ended, so a judge line that wraps onto two
    // lines pushes the next one down.
    double y = band.contentBottomMm() + 0.5;
    for (const QString &judge : judgeLines(judgePanel(l), QStringLiteral("President at C: "))) {
        band.addWrappedText(0, y, width, judge, kBody);
        y = band.contentBottomMm();
    }
    band.fitHeight(1.5);
    return band;
}

bool sameClass(const WorksheetLine &a, const WorksheetLine &b)
{
    return a.classFcc == b.classFcc;
}

} // namespace

bool WorksheetLine::isBreak() const
{
    // A break needs both the rider surname "Break" and a horse name that rowkinds recognises as a
    // break.
    return riderSurname == QLatin1String("Break") && rowkinds::isBreak(horseName);
}

bool WorksheetLine::isWithdrawnSlot() const
{
    return rowkinds::isWithdrawn(horseName);
}

QVector<WorksheetLine> readWorksheetLines(const DataStore &store, qint64 showIndex)
{
    QSqlQuery q = sql::exec(store.db(), kSelect, {showIndex});
    QVector<WorksheetLine> lines;
    while (q.next())
        lines.append(lineOf(q));
    // The same order on every store: SQLite and the server place an empty
    // start time differently.
    std::stable_sort(lines.begin(), lines.end(), [](const WorksheetLine &a, const WorksheetLine &b) {
        // Tuple comparison orders by class date, then identifier, class, start time, running
        // sequence and bridle number. The stable sort keeps query order among lines whose keys are
        // all equal.
        return std::make_tuple(a.classDate, a.classIdentifier, a.classFcc, a.startTime, a.runningSeq, a.bridleNumber)
               < std::make_tuple(b.classDate, b.classIdentifier, b.classFcc, b.startTime, b.runningSeq,
                                 b.bridleNumber);
    });
    return lines;
}

QString judgeScoresHeading(const WorksheetLine &line)
{
    // Example: two judges at positions C and M give "Judge Scores C/M".
    if (line.numberOfJudges <= 1)
        return {};
    QString heading = QStringLiteral("Judge Scores ") + line.judgePositions[0];
    for (int k = 1; k < line.numberOfJudges; ++k)
        heading += QLatin1Char('/') + line.judgePositions[k];
    return heading;
}

QString scoreHeading(const WorksheetLine &line)
{
    return line.numberOfJudges <= 1 ? QStringLiteral("Score") : QStringLiteral("Total");
}

QString judgeScoresText(const WorksheetLine &line)
{
    if (line.numberOfJudges <= 1)
        return {};
    QStringList scores;
    // Example with three judges scoring 244.5, 0 and 244.5: "244.5 /     / 244.5". The missing
    // score is held by three spaces.
    for (int k = 0; k < line.numberOfJudges; ++k)
        scores << (line.judgeScores[k] > 0 ? plainNumber(line.judgeScores[k]) : QStringLiteral("   "));
    return scores.join(QStringLiteral(" / "));
}

QString worksheetInfo(const WorksheetLine &line)
{
    // A positive total always shows the result's own info.
    if (line.totalPoints > 0)
        return line.finalInfo;
    // An eliminated, withdrawn or retired start scores nothing but has its word.
    if (line.scored && !holdsPlace(QString(), line.finalInfo))
        return line.finalInfo.trimmed();
    // Entries with no result row, and scored entries whose info holds a place, fall back to the
    // entry's own info.
    return line.entryInfo;
}

QString noWorksheetEntriesMessage()
{
    return QStringLiteral("Print Results Worksheet") + kLfCr
           + QStringLiteral("No Entries allocated to Classes - no preview possible");
}

Report buildResultsWorksheet(const QVector<WorksheetLine> &lines)
{
    Report report;
    report.name = QStringLiteral("Results Worksheet");
    report.page = PageSetup::a4(Orientation::Landscape);
    report.columns = {
        {QStringLiteral("Time"), 12},
        {QStringLiteral("Bn"), 10, Align::Right},
        {QStringLiteral("Horse Name"), 50},
        {QStringLiteral("Rider"), 50},
        {QString(), 30},
        {QStringLiteral("Score"), 14, Align::Right},
        {QStringLiteral("Coll"), 12, Align::Right},
        {QStringLiteral("%"), 12, Align::Right},
        {QStringLiteral("Sect"), 10},
        {QStringLiteral("Place"), 14},
        {QStringLiteral("Info"), 30},
    };
    const double width = report.page.bodyWidthMm();
    RowStyle rowStyle;
    rowStyle.font = kBody;
    rowStyle.framed = true;
    RowStyle headingStyle = rowStyle;
    headingStyle.font = kBody.bolded();

    // All cells are built before fitting, so fitColumns can measure every row.
    QVector<QVector<Cell>> cells;
    cells.reserve(lines.size());
    for (const WorksheetLine &l : lines)
        cells.append(lineCells(l));
    // Headings change with the class's judges: fit the columns to the widest.
    for (const WorksheetLine &l : lines) {
        // While the columns are fitted, the judge-scores column holds the widest heading of any
        // class, and the Score heading turns to "Total" once any class has several judges.
        const QString heading = judgeScoresHeading(l);
        if (textWidthMm(heading, headingStyle.font) > textWidthMm(report.columns[JudgeScores].heading, headingStyle.font))
            report.columns[JudgeScores].heading = heading;
        if (l.numberOfJudges > 1)
            report.columns[Score].heading = QStringLiteral("Total");
    }
    fitColumns(report, cells, rowStyle, headingStyle);
    // The place is written in by hand: give it what room is left, up to 20 mm.
    double used = 0;
    for (const Column &c : report.columns)
        used += c.widthMm;
    // Example: with a 270 mm body, columns using 255 mm and Place fitted at 14 mm, there is 15 mm
    // of room but a cap of 20 − 14 = 6, so Place grows to 20 mm. With only 3 mm of room it grows
    // to 17 mm.
    const double room = width - used;
    if (room > 0)
        report.columns[Place].widthMm += std::min(room, std::max(0.0, 20.0 - report.columns[Place].widthMm));

    // Every line comes from the one show in the WHERE clause, so the first line's last bridle
    // number stands for all of them; with no lines the footer shows nothing after the label.
    const QString lastBridle = lines.isEmpty() ? QString() : QString::number(lines.first().lastBridleNumber);
    // The footer captures width and the number by value, so it can run after this function has
    // returned.
    report.pageFooter = [width, lastBridle](const PageInfo &) {
        Band band;
        addLabelledText(band, 0, 1, width * 0.5, QStringLiteral("Last Bridle Number Allocated:"), lastBridle, kBody);
        band.addPageField(width * 0.5, 1, width * 0.5, QStringLiteral("Page "), PageField::PageNumber, kBody,
                          Align::Right);
        band.fitHeight(0);
        return band;
    };

    for (int i = 0; i < lines.size(); ++i) {
        const WorksheetLine &l = lines.at(i);
        // A class change is a change of ClassFCC, so two classes that share an identifier still
        // get separate headers.
        if (i == 0 || !sameClass(l, lines.at(i - 1))) {
            // The headings are set on the shared columns before headingRow reads them, so each
            // class's heading row carries its own judge positions.
            report.columns[JudgeScores].heading = judgeScoresHeading(l);
            report.columns[Score].heading = scoreHeading(l);
            Band header = classHeader(l, width);
            header.append(headingRow(report, headingStyle));
            Block &block = report.add(BlockKind::GroupHeader, header);
            // Every class starts on a new page, and its header repeats when the class continues
            // onto another page.
            block.newPageBefore = true;
            block.repeatOnNewPage = true;
        }
        report.add(BlockKind::Detail, columnRow(report, cells.at(i), rowStyle));
    }
    // After the loop the columns are left with the one-judge headings.
    report.columns[JudgeScores].heading.clear();
    report.columns[Score].heading = QStringLiteral("Score");
    return report;
}

std::optional<Report> resultsWorksheet(DataStore &store, qint64 showIndex)
{
    const QVector<WorksheetLine> lines = readWorksheetLines(store, showIndex);
    // Breaks alone do not count as entries; a show with only breaks, or with no lines at all, gets
    // the warning and no report.
    const bool anyEntry =
        std::any_of(lines.cbegin(), lines.cend(), [](const WorksheetLine &l) { return !l.isBreak(); });
    if (!anyEntry) {
        store.prompts().warning(noWorksheetEntriesMessage());
        return std::nullopt;
    }
    return buildResultsWorksheet(lines);
}

} // namespace rw::reports
