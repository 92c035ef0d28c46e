/*
 * Builds the team competition's results workbook from database rows. readClassResults joins each
 * result to its class, reads five judges' scores, names and positions, and sorts the rows so that
 * each class and section sit together. buildTeamWorkbook then cuts that list into runs of equal
 * class key and section, each run becoming a sheet through addClassSheet. It also cuts the teams
 * into runs of equal section, each going to addTeamSheet. Both sheet builders share layOutCommon
 * for the page, title block, boxed table and notes rows, and write data from row 9 down; a class
 * or section whose rows are not adjacent gets one sheet per run.
 */
#include "teamworkbook.h"

#include "prompts.h"
#include "rowvalues.h"
#include "sheettexts.h"
#include "showresults.h"
#include "sql.h"

#include <algorithm>
#include <cmath>

namespace rw::teams {

using namespace rw::workbooks;

namespace {

// Sheet rows count from 1: rows 1 to 7 hold the title block, row 8 the headings, and the data
// starts on row 9.
constexpr int kHeadingRow = 8;
constexpr int kFirstRow = 9;
constexpr int kLastTableRow = 32; // before the table grows

// Spreadsheet letters as 1-based column numbers, matching the c + 1 used for widths and the
// A1-style ranges such as "B2:D2".
enum Column { A = 1, B, C, D, E, F, G, H, I, J, K, L, M };

const QString kTitle = QStringLiteral("BRITISH DRESSAGE AFFILIATED RESULTS SHEET");
const QString kNumbersNote = QStringLiteral("All MEMBERSHIP AND REGISTRATION NUMBERS MUST BE ENTERED");
const QString kFourthMemberFill = QStringLiteral("#C0C0C0");

// The table's last row for `rows` rows from row 9: row 32 until the rows
// reach it, then one empty row below the last.
int lastTableRow(int rows)
{
    // For 10 rows, max(32, 19) keeps the table at 32. For 30 rows the data ends on row 38, so the
    // table ends on 39.
    return std::max(kLastTableRow, kFirstRow + rows);
}

QString sheetPrefix(const QString &section)
{
    // Sections 1, 2 and 9 get a label, and any other section text is used itself, so "4" gives "4
    // - ".
    if (section == QLatin1String("1"))
        return QStringLiteral("U16 - ");
    if (section == QLatin1String("2"))
        return QStringLiteral("U25 - ");
    if (section == QLatin1String("9"))
        return QStringLiteral("Open -");
    return section + QStringLiteral(" - ");
}

QString startersText(const QString &starters)
{
    // An empty answer and the "N/A" default both leave the label with nothing after it.
    if (starters.isEmpty() || starters == QLatin1String("N/A"))
        return QStringLiteral("Number of Starters:");
    return QStringLiteral("Number of Starters: ") + starters;
}

void boldText(Sheet &s, int row, int column, const QString &text)
{
    s.setText(row, column, text);
    s.cell(row, column).style.bold = true;
}

void realWhenPositive(Sheet &s, int row, int column, double value)
{
    // Zero and negative values leave the cell empty. Other values are rounded to two decimals:
    // 67.456 becomes round(6745.6) / 100 = 67.46.
    if (value > 0)
        s.setReal(row, column, std::round(value * 100) / 100);
}

// What both kinds of sheet share: page, font, widths, the title, venue and
// date lines, the numbers note, the headings, the table and the notes rows.
void layOutCommon(Sheet &s, const QList<double> &widths, const QStringList &headings, int lastRow,
                  const QString &venue, const QDate &date, const QString &starters, const TeamWorkbookOptions &o)
{
    s.baseStyle.fontName = o.fontName;
    s.baseStyle.fontSize = 10;
    // A factor below 1 is raised to 1, and only columns A, C and E are scaled, so factor 1.5 turns
    // A's 6 into 9 while B keeps its given width.
    const double factor = std::max(1.0, o.fontFactor);
    for (int c = 0; c < widths.size(); ++c)
        s.setWidth(c + 1, (c + 1 == A || c + 1 == C || c + 1 == E) ? widths.at(c) * factor : widths.at(c));
    s.page.landscape = true;
    s.page.leftMargin = s.page.rightMargin = 0.5;
    s.page.footerMargin = 0.2;
    s.page.leftFooter = creditFooter();
    s.page.fitOnePageWide = true;

    // The number of widths sets the last column: 13 (M) on class sheets and 8 (H) on team sheets.
    // It bounds the title merge, the table box and the notes merge.
    const int lastColumn = int(widths.size());
    boldText(s, 1, A, kTitle);
    s.merge(CellRange{1, A, 1, lastColumn});
    boldText(s, 2, A, QStringLiteral("Venue:"));
    s.setText(2, B, venue);
    s.merge(CellRange::of(QStringLiteral("B2:D2")));
    boldText(s, 3, A, QStringLiteral("Date:"));
    s.setText(3, B, longDate(date));
    boldText(s, 7, A, kNumbersNote);
    s.merge(CellRange::of(QStringLiteral("A7:E7")));

    // The box and centring run from the headings to lastRow, so they take in the empty rows up to
    // row 32 when the data is short.
    const CellRange table{kHeadingRow, A, lastRow, lastColumn};
    s.box(table, Edge::Medium, Edge::Thin);
    s.style(table, [](CellStyle &st) { st.align = Align::Centre; });
    for (int c = 0; c < headings.size(); ++c)
        boldText(s, kHeadingRow, A + c, headings.at(c));

    // The notes and starters rows follow the table directly: with lastRow 32 they land on rows 33
    // and 34.
    const int notes = lastRow + 1;
    boldText(s, notes, A, QStringLiteral("Notes and/or Queries"));
    s.merge(CellRange{notes, A, notes, B});
    s.cell(notes, C);
    s.merge(CellRange{notes, C, notes, lastColumn});
    boldText(s, notes + 1, A, startersText(starters));
    s.merge(CellRange{notes + 1, A, notes + 1, B});
}

QString askStarters(const TeamWorkbookOptions &o, qint64 classFcc, const QString &classText, const QString &section)
{
    // With no starters callback, each sheet gets "N/A", which startersText shows as the bare
    // label.
    return o.starters ? o.starters(classFcc, classText, section) : QStringLiteral("N/A");
}

void addClassSheet(Workbook &book, const QList<ClassResult> &rows, const TeamWorkbookOptions &o)
{
    // rows must not be empty and must share one class and section; the sheet name, headings,
    // judges and dates all come from the first row.
    const ClassResult &first = rows.first();
    // The judge count indexes the five-element judge arrays, so it is held to 1..5: 0 becomes 1
    // and 7 becomes 5.
    const int judges = std::clamp(first.judges, 1, 5);
    const int lastRow = lastTableRow(int(rows.size()));
    const QString starters = askStarters(o, first.classFcc, first.identifier, first.section);

    Sheet &s = book.addSheet(sheetPrefix(first.section) + first.testDescription);
    QStringList headings{QStringLiteral("Place"), QStringLiteral("Rider"), QStringLiteral("Membership No."),
                         QStringLiteral("Horse"), QStringLiteral("Registration No.")};
    // Five judge headings are written whatever the count, blank past it, so Total, Col and % stay
    // in columns K to M.
    for (int k = 0; k < 5; ++k)
        headings << (k < judges ? first.judgePositions[k] : QString());
    headings << QStringLiteral("Total") << QStringLiteral("Col") << QStringLiteral("%");
    layOutCommon(s, {6, 26, 13.25, 26, 13.25, 5.5, 5.5, 5.5, 5.5, 5.5, 6, 4.75, 4.75}, headings, lastRow, o.showText,
                 first.classDate, starters, o);

    // A lone judge is headed "Judge at C:" whatever its stored position. With more judges, the
    // first is named as president at its own position.
    boldText(s, 2, E,
             judges == 1 ? QStringLiteral("Judge at C:")
                         : QStringLiteral("President at ") + first.judgePositions[0] + QStringLiteral(": "));
    // Judge k goes on row 2 + k, so five judges fill rows 2 to 6, just above the numbers note on
    // row 7.
    for (int k = 0; k < judges; ++k) {
        const int row = 2 + k;
        if (k > 0)
            boldText(s, row, E, QStringLiteral("Judge at ") + first.judgePositions[k] + QStringLiteral(":"));
        if (!first.judgeNames[k].trimmed().isEmpty())
            s.setText(row, F, first.judgeNames[k]);
        s.merge(CellRange{row, F, row, M});
    }
    boldText(s, 4, A, QStringLiteral("Test:"));
    s.setText(4, B, first.testDescription + QStringLiteral(" (") + QString::number(first.testYear)
                        + QStringLiteral(")"));
    s.merge(CellRange::of(QStringLiteral("B4:D4")));
    boldText(s, 5, A, QStringLiteral("Class:"));
    s.setText(5, B, first.identifier);

    // The "Judge Scores" banner shares row 7 with the numbers note, which is merged over A to E.
    const CellRange scores = CellRange::of(QStringLiteral("F7:J7"));
    boldText(s, 7, F, QStringLiteral("Judge Scores"));
    s.merge(scores);
    s.box(scores, Edge::Medium, Edge::None);
    s.style(scores, [](CellStyle &st) {
        st.bold = true;
        st.align = Align::Centre;
    });
    if (judges < 5)
        s.hideColumn(J);
    if (judges < 4)
        s.hideColumn(I);

    int row = kFirstRow;
    for (const ClassResult &r : rows) {
        // Unplaced results leave Place empty but keep their scores.
        if (r.placed())
            s.setWhole(row, A, r.sectionRank);
        s.setText(row, B, r.riderName);
        s.setText(row, C, r.riderNumber);
        s.setText(row, D, r.horseName);
        s.setText(row, E, r.horseNumber);
        for (int k = 0; k < 5; ++k)
            realWhenPositive(s, row, F + k, r.judgeScores[k]);
        realWhenPositive(s, row, K, r.totalPoints);
        realWhenPositive(s, row, L, r.collectivePoints);
        realWhenPositive(s, row, M, r.percentage);
        ++row;
    }
}

void addTeamSheet(Workbook &book, const QList<Team> &teams, const TeamWorkbookOptions &o, Prompts &prompts)
{
    // teams must not be empty and must share one section. The first team needs at least one
    // member, because that member's class date dates the sheet.
    const Team &first = teams.first();
    // A team shows at most four members; the rest are said and left off.
    QList<QList<Member>> shown;
    int rows = 0;
    for (const Team &t : teams) {
        QList<Member> members = t.members.mid(0, 4);
        // One warning goes out per member past the fourth: a team of six gives two warnings, for
        // its fifth and sixth riders.
        for (qsizetype k = 4; k < t.members.size(); ++k)
            prompts.warning(moreThanFourMessage(t.name, t.members.at(k).riderName()));
        // Only shown members count towards the rows, so the table grows from them alone.
        rows += int(members.size());
        shown.append(members);
    }
    const int lastRow = lastTableRow(rows);
    const QString starters = askStarters(o, 0, kTeamQuestClass, first.section);

    Sheet &s = book.addSheet(QStringLiteral("Team Results - ") + sectionText(first.section));
    layOutCommon(s, {6, 26, 26, 13.25, 26, 13.25, 11, 11},
                 {QStringLiteral("Place"), QStringLiteral("Team Name"), QStringLiteral("Rider"),
                  QStringLiteral("Membership No."), QStringLiteral("Horse"), QStringLiteral("Registration No."),
                  QStringLiteral("Individual %"), QStringLiteral("Total")},
                 lastRow, o.showText, first.members.first().classDate, starters, o);
    // The sheet's own name is used as the test text on row 4.
    s.setText(4, B, s.name());
    s.merge(CellRange::of(QStringLiteral("B4:D4")));

    int row = kFirstRow;
    for (qsizetype i = 0; i < teams.size(); ++i) {
        const Team &t = teams.at(i);
        const QList<Member> &members = shown.at(i);
        const int firstRow = row;
        const int lastTeamRow = row + int(members.size()) - 1;
        // Rank, name and total go on the team's first row. For a team of two or more, those three
        // columns are merged down over its members.
        s.setWhole(firstRow, A, t.rank);
        s.setText(firstRow, B, t.name);
        realWhenPositive(s, firstRow, H, t.total());
        if (lastTeamRow > firstRow)
            for (const int column : {A, B, H})
                s.merge(CellRange{firstRow, column, lastTeamRow, column});
        s.style(CellRange{firstRow, A, lastTeamRow, B}, [](CellStyle &st) { st.wrap = true; });
        // row advances with each member, so the next team starts directly below this one.
        for (qsizetype k = 0; k < members.size(); ++k, ++row) {
            const Member &m = members.at(k);
            s.setText(row, C, m.riderName());
            s.setText(row, D, m.riderNumber);
            s.setText(row, E, m.horseName);
            s.setText(row, F, m.horseNumber);
            realWhenPositive(s, row, G, m.percentage);
            // The fourth member's score does not count.
            if (k == kCountedMembers)
                s.style(CellRange{row, C, row, G}, [](CellStyle &st) { st.fill = kFourthMemberFill; });
        }
    }
}

} // namespace

bool ClassResult::placed() const
{
    // A result counts as placed only when its Ranking was filled in, its section rank is positive
    // and holdsPlace accepts its section and info.
    return ranked && sectionRank > 0 && reports::holdsPlace(section, info);
}

QList<ClassResult> readClassResults(const QSqlDatabase &db, qint64 showIndex)
{
    // Class judge columns have no suffix for the first judge and a number from 2 on, while the
    // aliases run 1 to 5. So k=1 gives c.JudgeFirstName AS CJudgeFirst1, and k=2 gives
    // c.JudgeFirstName2 AS CJudgeFirst2.
    QString judges;
    for (int k = 1; k <= 5; ++k) {
        const QString suffix = k == 1 ? QString() : QString::number(k);
        judges += QStringLiteral(", r.Judge%1Score, c.JudgeFirstName%2 AS CJudgeFirst%1, "
                                 "c.JudgeSurname%2 AS CJudgeSurname%1, c.JudgePosition%2 AS CJudgePosition%1")
                      .arg(k)
                      .arg(suffix);
    }
    // Values bind in placeholder order: the show first, then the team sections for the IN list.
    QVariantList values{showIndex};
    for (const QString &s : kTeamSections)
        values << s;
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("SELECT c.ClassFCC AS CClassFCC, c.Date AS CDate, c.Identifier AS CIdentifier, "
                       "c.NumberofJudges AS CJudges, r.OpenRestrictedHors, r.RiderFirstName, r.RiderSurname, "
                       "r.RiderNumber, r.HorseName, r.HorseNumber, r.Info, r.Ranking, r.SectionRank, r.TotalPoints, "
                       "r.CollectivePoints, r.Percentage, r.BridleNumber, r.ClassTestStandard, "
                       "r.ClassTestIdentifier, r.ClassTestYear")
            + judges
            + QStringLiteral(" FROM ClassRecords r JOIN Classes c ON c.ClassFCC = r.ClassFCC WHERE c.Show = ? AND "
                             "r.OpenRestrictedHors IN (?, ?, ?)"),
        values);
    QList<ClassResult> rows;
    while (q.next()) {
        ClassResult r;
        // The C-prefixed aliases keep class columns apart from record columns that share a name.
        r.classFcc = rowvalues::key(q, "CClassFCC");
        r.classDate = rowvalues::date(q, "CDate");
        r.identifier = rowvalues::text(q, "CIdentifier");
        r.judges = reports::effectiveJudges(rowvalues::integer(q, "CJudges"));
        r.section = rowvalues::text(q, "OpenRestrictedHors");
        r.riderName = reports::fullName(rowvalues::text(q, "RiderFirstName"), rowvalues::text(q, "RiderSurname"));
        r.riderNumber = rowvalues::text(q, "RiderNumber");
        r.horseName = rowvalues::text(q, "HorseName");
        r.horseNumber = rowvalues::text(q, "HorseNumber");
        r.info = rowvalues::text(q, "Info");
        // Only whether Ranking is filled in matters here; its value is not kept.
        r.ranked = !rowvalues::isEmpty(q, "Ranking");
        r.sectionRank = rowvalues::integer(q, "SectionRank");
        r.totalPoints = rowvalues::number(q, "TotalPoints");
        r.collectivePoints = rowvalues::number(q, "CollectivePoints");
        r.percentage = rowvalues::number(q, "Percentage");
        r.bridleNumber = rowvalues::key(q, "BridleNumber");
        r.testDescription =
            rowvalues::text(q, "ClassTestStandard") + QLatin1Char(' ') + rowvalues::text(q, "ClassTestIdentifier");
        r.testYear = rowvalues::integer(q, "ClassTestYear");
        for (int k = 0; k < 5; ++k) {
            const QByteArray n = QByteArray::number(k + 1);
            // The names rebuilt from k + 1 must match the aliases built into the query above.
            r.judgeScores[k] = rowvalues::number(q, ("Judge" + n + "Score").constData());
            r.judgeNames[k] = reports::fullName(rowvalues::text(q, ("CJudgeFirst" + n).constData()),
                                                rowvalues::text(q, ("CJudgeSurname" + n).constData()));
            r.judgePositions[k] = rowvalues::text(q, ("CJudgePosition" + n).constData());
        }
        rows.append(r);
    }
    // Within one class, placed rows come first by rank, so ranks 2, 1 and an unplaced row sort as
    // 1, 2, unplaced. Unplaced rows and equal ranks fall back to higher collective marks, then to
    // the lower bridle number. stable_sort keeps query order for full ties.
    std::stable_sort(rows.begin(), rows.end(), [](const ClassResult &a, const ClassResult &b) {
        if (a.section != b.section)
            return a.section < b.section;
        if (a.identifier != b.identifier)
            return a.identifier < b.identifier;
        if (a.classDate != b.classDate)
            return a.classDate < b.classDate;
        if (a.classFcc != b.classFcc)
            return a.classFcc < b.classFcc;
        if (a.placed() != b.placed())
            return a.placed();
        if (a.placed() && a.sectionRank != b.sectionRank)
            return a.sectionRank < b.sectionRank;
        if (a.collectivePoints != b.collectivePoints)
            return a.collectivePoints > b.collectivePoints;
        return a.bridleNumber < b.bridleNumber;
    });
    return rows;
}

QString moreThanFourMessage(const QString &teamName, const QString &riderName)
{
    return QStringLiteral("Team ") + teamName + QStringLiteral(" has more then four members.") + kLfCr
        + QStringLiteral("Rider ") + riderName + QStringLiteral(" will not be shown");
}

QString proposedFileStem(const QDate &showStart, const QString &showText)
{
    return proposedStem(showStart, showText + QStringLiteral(" Team Quest"));
}

Workbook buildTeamWorkbook(const QList<ClassResult> &results, const QList<Team> &teams,
                           const TeamWorkbookOptions &options, Prompts &prompts)
{
    Workbook book;
    // A sheet per class (by its key) and section.
    qsizetype i = 0;
    // Each run ends at the first row whose class key or section differs from the run's first row.
    while (i < results.size()) {
        qsizetype end = i;
        while (end < results.size() && results.at(end).classFcc == results.at(i).classFcc
               && results.at(end).section == results.at(i).section)
            ++end;
        addClassSheet(book, results.mid(i, end - i), options);
        i = end;
    }
    // A sheet per team section.
    i = 0;
    // Teams are grouped by section alone; their order within a run is kept as passed in.
    while (i < teams.size()) {
        qsizetype end = i;
        while (end < teams.size() && teams.at(end).section == teams.at(i).section)
            ++end;
        addTeamSheet(book, teams.mid(i, end - i), options, prompts);
        i = end;
    }
    return book;
}

} // namespace rw::teams
