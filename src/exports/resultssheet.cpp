/*
 * Builds the results workbook of a show, one sheet per class and section. readAll reads either
 * scored results from ClassRecords or entries from ShowClassEntries, and each row carries its
 * class's details and judges. resultsSections and readResultsRows filter and order those rows so
 * that each class and section forms one contiguous run. buildResultsWorkbook walks the runs: it
 * lays out each sheet's heading block with layOut, writes the rows with writeRow after placeScores
 * has put each score under its judge, and finally closes up the judge columns the class does not
 * use.
 */
#include "resultssheet.h"

#include "datastore.h"
#include "prompts.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "scorearithmetic.h"
#include "sheettexts.h"
#include "showresults.h"
#include "sql.h"
#include "testlibraryrows.h"

#include <algorithm>
#include <tuple>

namespace rw::workbooks {

namespace {

// Row 8 holds the column headings and is the top edge of the framed table; rows 1 to 7 form the
// heading block.
constexpr int kHeadingRow = 8;
constexpr int kFirstRow = 9;
constexpr int kLastTableRow = 30; // before the table grows
constexpr int kTableRows = kLastTableRow - kHeadingRow - 1; // entries that fit: 21 (9 to 29)

// Spreadsheet columns are numbered from 1, so A is column 1 and Q is column 17. G to K are the
// five judge-score columns, and L to O hold total, percentage, collective and place.
enum Column { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q };

bool scored(ResultsMode mode)
{
    return mode == ResultsMode::Scored;
}

// The class columns both selects share, with judge k's name and position.
QString classColumns()
{
    QString s = QStringLiteral("c.ClassFCC AS CClassFCC, c.Date AS CDate, c.Identifier AS CIdentifier, "
                               "c.Description AS CDescription, c.SectionDefault AS CSectionDefault, "
                               "c.NumberofJudges AS CJudges, c.Entries AS CEntries, c.TestNumber AS CTestNumber");
    // Judge 1's columns carry no number in Classes while judges 2 to 5 do, but the aliases are
    // always numbered: k = 1 selects c.JudgeFirstName AS CJudgeFirst1, and k = 2 selects
    // c.JudgeFirstName2 AS CJudgeFirst2.
    for (int k = 1; k <= 5; ++k) {
        const QString suffix = k == 1 ? QString() : QString::number(k);
        s += QStringLiteral(", c.JudgeFirstName%1 AS CJudgeFirst%2, c.JudgeSurname%1 AS CJudgeSurname%2, "
                            "c.JudgePosition%1 AS CJudgePosition%2")
                 .arg(suffix)
                 .arg(k);
    }
    return s;
}

// The scored select reads ClassRecords, with its section column aliased to Sect, plus every
// judge's score and position. The other select reads ShowClassEntries with its Section, the BD
// numbers, and the rider and horse keys needed for the competitor test. Both join Classes and keep
// only the rows of one show.
QString selectOf(ResultsMode mode)
{
    if (scored(mode)) {
        QString judges;
        for (int k = 1; k <= 5; ++k)
            judges += QStringLiteral(", r.Judge%1Score, r.Judge%1Position").arg(k);
        return QStringLiteral("SELECT r.OpenRestrictedHors AS Sect, r.StartTime, r.BridleNumber, r.RiderFirstName, "
                              "r.RiderSurname, r.HorseName, r.RiderNumber, r.HorseNumber, r.Info, r.SectionRank, "
                              "r.TotalPoints, r.CollectivePoints, r.Percentage")
            + judges + QStringLiteral(", ") + classColumns()
            + QStringLiteral(" FROM ClassRecords r JOIN Classes c ON c.ClassFCC = r.ClassFCC WHERE c.Show = ?");
    }
    return QStringLiteral("SELECT e.Section AS Sect, e.StartTime, e.BridleNumber, e.RiderFirstName, e.RiderSurname, "
                          "e.HorseName, e.RiderBDNumber, e.HorseBDNumber, e.Info, e.RiderIndex, e.HorseIndex, ")
        + classColumns()
        + QStringLiteral(" FROM ShowClassEntries e JOIN Classes c ON c.ClassFCC = e.ClassFCC WHERE c.Show = ?");
}

QList<ResultsRow> readAll(const DataStore &store, qint64 showIndex, ResultsMode mode)
{
    QSqlQuery q = sql::exec(store.db(), selectOf(mode), {showIndex});
    QList<ResultsRow> rows;
    while (q.next()) {
        ResultsRow r;
        r.horseName = rowvalues::text(q, "HorseName");
        // Only entries are checked with rowkinds::isCompetitor; scored results are taken as they
        // stand.
        if (!scored(mode)
            && !rowkinds::isCompetitor(r.horseName, rowvalues::key(q, "RiderIndex"), rowvalues::key(q, "HorseIndex")))
            continue;
        r.section = rowvalues::text(q, "Sect").trimmed();
        // In both modes a row whose section is blank after trimming is left out, so it reaches no
        // sheet and no section list.
        if (r.section.isEmpty())
            continue;
        r.classFcc = rowvalues::key(q, "CClassFCC");
        r.classDate = rowvalues::date(q, "CDate");
        r.identifier = rowvalues::text(q, "CIdentifier");
        r.description = rowvalues::text(q, "CDescription");
        r.sectionDefault = rowvalues::text(q, "CSectionDefault");
        r.numberOfJudges = rowvalues::integer(q, "CJudges");
        r.entries = rowvalues::key(q, "CEntries");
        r.testNumber = rowvalues::integer(q, "CTestNumber");
        // All five judge slots are read whatever the class's number of judges; layOut later shows
        // only those in use.
        for (int k = 0; k < 5; ++k) {
            const QByteArray n = QByteArray::number(k + 1);
            r.judgeNames[k] = reports::fullName(rowvalues::text(q, ("CJudgeFirst" + n).constData()),
                                                rowvalues::text(q, ("CJudgeSurname" + n).constData()));
            r.judgePositions[k] = rowvalues::text(q, ("CJudgePosition" + n).constData());
        }
        r.startTime = rowvalues::time(q, "StartTime");
        r.bridleNumber = rowvalues::key(q, "BridleNumber");
        r.riderFirstName = rowvalues::text(q, "RiderFirstName");
        r.riderSurname = rowvalues::text(q, "RiderSurname");
        r.info = rowvalues::text(q, "Info");
        if (scored(mode)) {
            r.riderNumber = rowvalues::text(q, "RiderNumber");
            r.horseNumber = rowvalues::text(q, "HorseNumber");
            r.sectionRank = rowvalues::integer(q, "SectionRank");
            r.totalPoints = rowvalues::number(q, "TotalPoints");
            r.collectivePoints = rowvalues::number(q, "CollectivePoints");
            r.percentage = rowvalues::number(q, "Percentage");
            for (int k = 0; k < 5; ++k) {
                const QByteArray n = QByteArray::number(k + 1);
                r.judgeScores[k] = rowvalues::number(q, ("Judge" + n + "Score").constData());
                r.judgeScorePositions[k] = rowvalues::text(q, ("Judge" + n + "Position").constData()).trimmed();
            }
        } else {
            // Entry rows carry no scores, rank or points, so those fields keep the values of a
            // freshly made ResultsRow.
            r.riderNumber = rowvalues::text(q, "RiderBDNumber");
            r.horseNumber = rowvalues::text(q, "HorseBDNumber");
        }
        rows.append(r);
    }
    return rows;
}

// A row holds a place when its section rank is positive and reports::holdsPlace accepts its
// section and info.
bool placed(const ResultsRow &r)
{
    return r.sectionRank > 0 && reports::holdsPlace(r.section, r.info);
}

// A missing time counts as -1, so it sorts before any real time, midnight included.
int seconds(const QTime &t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1;
}

// Whether a comes before b by the sequence alone; false both ways is a tie.
bool before(const ResultsRow &a, const ResultsRow &b, ResultsSequence sequence)
{
    switch (sequence) {
    case ResultsSequence::BridleNumber:
        return a.bridleNumber < b.bridleNumber;
    case ResultsSequence::SurnameFirstName:
        // Names compare with QString's case-sensitive ordering: surname first, then first name to
        // break ties.
        return std::tie(a.riderSurname, a.riderFirstName) < std::tie(b.riderSurname, b.riderFirstName);
    case ResultsSequence::FirstNameSurname:
        return std::tie(a.riderFirstName, a.riderSurname) < std::tie(b.riderFirstName, b.riderSurname);
    case ResultsSequence::Horse:
        return a.horseName < b.horseName;
    case ResultsSequence::StartTime:
        return seconds(a.startTime) < seconds(b.startTime);
    case ResultsSequence::SectionPlace:
        // Placed rows come before unplaced ones, and placed rows go by ascending rank. Two
        // unplaced rows tie and fall through to the caller's later keys.
        if (placed(a) != placed(b))
            return placed(a);
        return placed(a) && a.sectionRank < b.sectionRank;
    }
    return false;
}

double twoDecimals(double value)
{
    return scorearithmetic::roundedPercentage(value);
}

// Judge k's score under the class judge sitting where the result says judge
// k sat.
void placeScores(const ResultsRow &r, int judges, double scoreSlots[5], Prompts &prompts)
{
    // The first loop leaves every score in its recorded slot. A recorded position then copies the
    // score to the class judge with the same trimmed position: with class judges at E and C, a
    // result whose judge 1 sat at C writes that score to slot 1. A blank or "0" position keeps the
    // score where it is. A position matching none of the class's first judges raises an error
    // prompt and also keeps it there.
    for (int k = 0; k < 5; ++k)
        scoreSlots[k] = r.judgeScores[k];
    for (int k = 0; k < 5; ++k) {
        const QString &position = r.judgeScorePositions[k];
        if (position.isEmpty() || position == QLatin1String("0"))
            continue;
        int slot = -1;
        for (int j = 0; j < judges && slot < 0; ++j)
            if (r.judgePositions[j].trimmed() == position)
                slot = j;
        if (slot < 0) {
            prompts.error(judgePositionMessage(r, position));
            continue;
        }
        scoreSlots[slot] = r.judgeScores[k];
    }
}

void boldText(Sheet &s, int row, int column, const QString &text)
{
    s.setText(row, column, text);
    s.cell(row, column).style.bold = true;
}

// Rows 1 to 8, the table's frame and the notes of one class and section.
void layOut(Sheet &s, const ResultsRow &first, int judges, int lastRow, const QString &starters,
            const ResultsSheetOptions &o)
{
    // Lays out rows 1 to 8, the table frame from the heading row to lastRow, and the two note
    // lines below it, all from the first row of the run.
    s.baseStyle.fontName = o.fontName;
    s.baseStyle.fontSize = 10;
    // A factor under 1 is treated as 1; it widens only columns A, D and F.
    const double factor = std::max(1.0, o.fontFactor);
    // One width for each column A to Q, indexed by column number minus 1.
    const double widths[] = {6 * factor, 6, 26, 13.25 * factor, 26, 13.25 * factor, 5.5, 5.5, 5.5,
                             5.5,        5.5, 6, 4.75,        4.75, 6,           6,    6};
    for (int c = A; c <= Q; ++c)
        s.setWidth(c, widths[c - 1]);
    s.page.landscape = true;
    s.page.leftMargin = s.page.rightMargin = 0.5;
    s.page.footerMargin = 0.2;
    s.page.leftFooter = creditFooter();
    s.page.printGridlines = false;
    s.page.fitOnePageWide = true;

    s.style(QStringLiteral("A1:N7"), [](CellStyle &st) { st.wrap = true; });
    const CellRange table{kHeadingRow, A, lastRow, O};
    s.box(table, Edge::Medium, Edge::Thin);
    s.style(table, [](CellStyle &st) {
        st.wrap = true;
        st.align = Align::Centre;
    });

    boldText(s, 1, A, QStringLiteral("BRITISH DRESSAGE AFFILIATED RESULTS SHEET"));
    s.merge(CellRange::of(QStringLiteral("A1:N1")));
    s.style(QStringLiteral("A1:N1"), [](CellStyle &st) { st.bold = true; });
    boldText(s, 2, A, QStringLiteral("Venue:"));
    s.setText(2, B, o.showText);
    s.merge(CellRange::of(QStringLiteral("B2:E2")));
    boldText(s, 3, A, QStringLiteral("Date:"));
    s.setText(3, B, longDate(first.classDate.isValid() ? first.classDate : o.showStartDate));
    s.merge(CellRange::of(QStringLiteral("B3:C3")));
    boldText(s, 4, A, QStringLiteral("Test:"));
    s.setText(4, B, first.description);
    s.merge(CellRange::of(QStringLiteral("B4:E4")));
    boldText(s, 5, A, QStringLiteral("Class:"));
    s.setText(5, B, first.identifier);
    s.merge(CellRange::of(QStringLiteral("B5:C5")));
    boldText(s, 5, D, QStringLiteral("Section:"));
    s.cell(5, D).style.align = Align::Right;
    s.setText(5, E, sectionName(first.section));

    // With one judge the label reads "Judge at C:"; otherwise the first judge is titled President
    // at their recorded position.
    boldText(s, 2, F,
             judges == 1 ? QStringLiteral("Judge at C:")
                         : QStringLiteral("President at ") + first.judgePositions[0] + QStringLiteral(": "));
    // Rows 2 to 6 hold up to five judges, with the label in F and the name in G. G:N is merged on
    // all five rows even when fewer judges sit.
    for (int k = 0; k < 5; ++k) {
        const int row = 2 + k;
        if (k > 0 && judges > k)
            boldText(s, row, F, QStringLiteral("Judge at ") + first.judgePositions[k] + QStringLiteral(":"));
        if (k < judges && !first.judgeNames[k].isEmpty())
            s.setText(row, G, first.judgeNames[k]);
        s.merge(CellRange{row, G, row, N});
    }

    boldText(s, 7, A, QStringLiteral("All MEMBERSHIP AND REGISTRATION NUMBERS MUST BE ENTERED"));
    s.merge(CellRange::of(QStringLiteral("A7:F7")));
    s.style(QStringLiteral("A7:F7"), [](CellStyle &st) { st.bold = true; });
    // The "Judge Scores" band covers at least three columns: one judge gives G:I, and five give
    // G:K. This matches the judge columns left after the later deletions, which never remove H or
    // I.
    const CellRange scores{7, G, 7, G + std::max(3, judges) - 1};
    s.setText(7, G, QStringLiteral("Judge Scores"));
    s.merge(scores);
    s.style(scores, [&](CellStyle &st) {
        st.bold = true;
        st.align = Align::Centre;
        st.top = Edge::Medium;
        st.bottom = Edge::None;
    });
    s.cell(7, scores.firstColumn).style.left = Edge::Medium;
    s.cell(7, scores.lastColumn).style.right = Edge::Medium;

    const QStringList heads{QStringLiteral("Time"),      QStringLiteral("No."),   QStringLiteral("Rider"),
                            QStringLiteral("Rider Reg."), QStringLiteral("Horse"), QStringLiteral("Horse Reg.")};
    for (int c = 0; c < heads.size(); ++c)
        s.setText(kHeadingRow, A + c, heads.at(c));
    // The first judge's position always heads column G; the others appear only up to the class's
    // judge count.
    for (int k = 0; k < 5; ++k)
        if (k == 0 || judges > k)
            s.setText(kHeadingRow, G + k, first.judgePositions[k]);
    s.setText(kHeadingRow, L, QStringLiteral("Total"));
    s.setText(kHeadingRow, M, QStringLiteral("%"));
    s.setText(kHeadingRow, N, QStringLiteral("Col"));
    s.setText(kHeadingRow, O, QStringLiteral("Place"));
    // The P and Q headings appear only when the class's default section is "Q" or its test number
    // is kChooseYourOwnTestNumber, though writeRow puts each row's info in Q either way.
    s.setText(kHeadingRow, P, first.sectionDefault == QLatin1String("Q") ? QStringLiteral("Qual?") : QString());
    s.setText(kHeadingRow, Q, first.testNumber == kChooseYourOwnTestNumber ? QStringLiteral("Test") : QString());
    s.style(CellRange{kHeadingRow, A, kHeadingRow, Q}, [](CellStyle &st) { st.bold = true; });
    s.style(CellRange{kHeadingRow, A, kHeadingRow, P}, [](CellStyle &st) { st.align = Align::Centre; });
    s.cell(kHeadingRow, Q).style.align = Align::Left;

    // The notes and starters lines sit just below the table, so they move down as the table grows.
    const int notes = lastRow + 1;
    boldText(s, notes, A, QStringLiteral("Notes and/or Queries"));
    s.merge(CellRange{notes, A, notes, C});
    s.merge(CellRange{notes, D, notes, G});
    s.cell(notes, D);
    // starters is empty outside scored mode or without a starters callback, which leaves the label
    // on its own.
    boldText(s, notes + 1, A,
             starters.isEmpty() ? QStringLiteral("Number of Starters:")
                                : QStringLiteral("Number of Starters: ") + starters);
    s.merge(CellRange{notes + 1, A, notes + 1, C});
    s.style(CellRange{notes, A, notes + 1, C}, [](CellStyle &st) { st.bold = true; });
}

void writeRow(Sheet &s, int row, const ResultsRow &r, const double scoreSlots[5])
{
    s.setText(row, A, clockTime(r.startTime));
    // A bridle number of 0 or less leaves the cell blank.
    if (r.bridleNumber > 0)
        s.setWhole(row, B, r.bridleNumber);
    s.setText(row, C, reports::fullName(r.riderFirstName, r.riderSurname));
    s.setText(row, D, r.riderNumber);
    s.setText(row, E, r.horseName);
    s.setText(row, F, r.horseNumber);
    const auto real = [&](int column, double value) {
        // Scores, total, percentage and collective marks of 0 or below stay blank. Positive ones
        // are rounded through scorearithmetic::roundedPercentage before being written.
        if (value > 0)
            s.setReal(row, column, twoDecimals(value));
    };
    for (int k = 0; k < 5; ++k)
        real(G + k, scoreSlots[k]);
    real(L, r.totalPoints);
    real(M, r.percentage);
    // The percentage format is set even when the cell stays blank.
    s.cell(row, M).style.numberFormat = QStringLiteral("##0.00");
    real(N, r.collectivePoints);
    if (placed(r))
        s.setWhole(row, O, r.sectionRank);
    s.setText(row, Q, r.info);
}

} // namespace

QString sequenceName(ResultsSequence sequence)
{
    switch (sequence) {
    case ResultsSequence::BridleNumber:
        return QStringLiteral("Bridle Number");
    case ResultsSequence::SurnameFirstName:
        return QStringLiteral("Surname, First Name");
    case ResultsSequence::FirstNameSurname:
        return QStringLiteral("First Name, Surname");
    case ResultsSequence::Horse:
        return QStringLiteral("Horse");
    case ResultsSequence::StartTime:
        return QStringLiteral("Start Time");
    case ResultsSequence::SectionPlace:
        return QStringLiteral("Section Place");
    }
    return {};
}

QList<ResultsSequence> allSequences()
{
    // The six sequences in the order that sequenceName's switch lists them.
    return {ResultsSequence::BridleNumber, ResultsSequence::SurnameFirstName, ResultsSequence::FirstNameSurname,
            ResultsSequence::Horse,        ResultsSequence::StartTime,        ResultsSequence::SectionPlace};
}

QString sectionName(const QString &letter)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("O"), QStringLiteral("Open")},   {QStringLiteral("R"), QStringLiteral("Restricted")},
        {QStringLiteral("G"), QStringLiteral("Gold")},   {QStringLiteral("S"), QStringLiteral("Silver")},
        {QStringLiteral("B"), QStringLiteral("Bronze")}, {QStringLiteral("T"), QStringLiteral("Training")},
        {QStringLiteral("H"), QStringLiteral("Hors Concours")}};
    // An unknown letter is returned as it is, so "X" stays "X".
    return names.value(letter, letter);
}

QString modeText(ResultsMode mode)
{
    if (scored(mode))
        return QStringLiteral("You have chosen to create a workbook that contains all the entries for the above show "
                              "that have been scored.")
            + kCrLf + kCrLf + QStringLiteral("This does not include any entries that are still to be scored.");
    return QStringLiteral("You have chosen to create a workbook that contains all the entries for the above show.")
        + kCrLf + kCrLf
        + QStringLiteral("This does not include any entries that may have been manually input during the scoring process.");
}

// Reads every row of the mode and returns its distinct sections in sorted order; rows with a blank
// section were already dropped by readAll.
QStringList resultsSections(const DataStore &store, qint64 showIndex, ResultsMode mode)
{
    QStringList sections;
    for (const ResultsRow &r : readAll(store, showIndex, mode))
        if (!sections.contains(r.section))
            sections << r.section;
    std::sort(sections.begin(), sections.end());
    return sections;
}

QList<ResultsRow> readResultsRows(const DataStore &store, qint64 showIndex, ResultsMode mode,
                                  const QStringList &sections, ResultsSequence sequence)
{
    QList<ResultsRow> rows = readAll(store, showIndex, mode);
    // Rows outside the chosen sections are dropped; an empty list keeps none.
    rows.removeIf([&](const ResultsRow &r) { return !sections.contains(r.section); });
    // The first four keys group each class and section into one run, with classes ordered by
    // identifier, then date, then key. Inside a run the chosen sequence decides, and where it
    // ties, start time and then bridle number decide. buildResultsWorkbook depends on these runs
    // being contiguous.
    std::stable_sort(rows.begin(), rows.end(), [&](const ResultsRow &a, const ResultsRow &b) {
        if (a.identifier != b.identifier)
            return a.identifier < b.identifier;
        if (a.classDate != b.classDate)
            return a.classDate < b.classDate;
        if (a.classFcc != b.classFcc)
            return a.classFcc < b.classFcc;
        if (a.section != b.section)
            return a.section < b.section;
        // before returns false both ways on a tie, so both directions are asked before falling
        // through to the time and bridle keys.
        if (before(a, b, sequence))
            return true;
        if (before(b, a, sequence))
            return false;
        if (seconds(a.startTime) != seconds(b.startTime))
            return seconds(a.startTime) < seconds(b.startTime);
        return a.bridleNumber < b.bridleNumber;
    });
    return rows;
}

QString judgePositionMessage(const ResultsRow &row, const QString &position)
{
    return QStringLiteral("Judge record position failed ") + kLfCr + QStringLiteral("Class: ") + row.identifier + kLfCr
        + QStringLiteral("Bridle Number: ") + QString::number(row.bridleNumber) + kLfCr + QStringLiteral("Horse: ")
        + row.horseName + kLfCr + QStringLiteral("Rider Surname: ") + row.riderSurname + kLfCr
        + QStringLiteral("Rider First Name: ") + row.riderFirstName + kLfCr
        + QStringLiteral("Judge position for this entry: ") + position
        + QStringLiteral(" does not match any of the Class Judge positions");
}

Workbook buildResultsWorkbook(const QList<ResultsRow> &rows, const ResultsSheetOptions &options, Prompts &prompts)
{
    Workbook book;
    qsizetype i = 0;
    // Each pass takes one run of rows sharing classFcc and section. The rows must arrive grouped,
    // as readResultsRows orders them, or a class and section would get more than one sheet.
    while (i < rows.size()) {
        // One sheet per class (by its key) and section.
        const ResultsRow &first = rows.at(i);
        qsizetype end = i;
        while (end < rows.size() && rows.at(end).classFcc == first.classFcc && rows.at(end).section == first.section)
            ++end;
        const int count = int(end - i);
        const int judges = reports::effectiveJudges(first.numberOfJudges);
        // From the 21st entry on, the table grows by a row for each entry.
        const int lastRow = kLastTableRow + std::max(0, count - kTableRows + 1);
        // Starters are requested only in scored mode and only when a callback is set, once per
        // sheet, with the class key and section.
        const QString starters =
            scored(options.mode) && options.starters ? options.starters(first.classFcc, first.section) : QString();

        Sheet &s = book.addSheet(QStringLiteral("Class - ") + first.identifier + QStringLiteral(" Sect - ")
                                 + first.section);
        layOut(s, first, judges, lastRow, starters, options);
        int row = kFirstRow;
        for (qsizetype k = i; k < end; ++k, ++row) {
            // Slots start at 0, which writeRow leaves blank, so the unscored mode writes no judge
            // scores.
            double scoreSlots[5] = {0, 0, 0, 0, 0};
            if (scored(options.mode))
                placeScores(rows.at(k), judges, scoreSlots, prompts);
            writeRow(s, row, rows.at(k), scoreSlots);
        }
        // The judge columns a class does not use close up, from the
        // headings to the table's last row: Total to Test move left.
        if (judges < 5)
            s.deleteCellsShiftLeft(K, kHeadingRow, lastRow);
        if (judges < 4)
            s.deleteCellsShiftLeft(J, kHeadingRow, lastRow);
        i = end;
    }
    return book;
}

} // namespace rw::workbooks
