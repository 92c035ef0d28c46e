// The affiliated results sheet read back cell by cell: headings by number of
// judges, scores under their judge's marker, the table growing past 20
// entries, rounding, places and sheet names.

#include "classrow.h"
#include "resultssheet.h"
#include "testdatafolder.h"
#include "workbookfixtures.h"
#include "xlsxfile.h"
#include "xlsxreadback.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::workbooks;
using namespace rw::workbooks;

namespace {

// A class with its judges at the positions given ("C,E,B").
qint64 addJudgedClass(DataStore &store, qint64 show, const QDate &date, const QString &positions,
                      QVariantMap extra = {})
{
    // Builds the class's judge columns from the comma list: "C,E,B" gives NumberofJudges 3 and
    // JudgePosition, JudgePosition2 and JudgePosition3. Each surname is the position letter, so
    // one judge at E is named "Judge E", and that is the G2 text judgeHeadings expects.
    const QStringList p = positions.split(QLatin1Char(','));
    extra.insert(QStringLiteral("NumberofJudges"), p.size());
    for (int k = 0; k < p.size(); ++k) {
        // Only the first judge's keys carry no number, so k = 0 gives "JudgePosition" and k = 1
        // gives "JudgePosition2".
        const QString suffix = k == 0 ? QString() : QString::number(k + 1);
        extra.insert(QStringLiteral("JudgePosition") + suffix, p.at(k));
        extra.insert(QStringLiteral("JudgeFirstName") + suffix, QStringLiteral("Judge"));
        extra.insert(QStringLiteral("JudgeSurname") + suffix, p.at(k));
    }
    // Every class made here has identifier "01", description "Novice 24" and test 24. Two classes
    // therefore differ only by date and section, which is what makes sheetsPerClassAndSection
    // number a repeated sheet name.
    return rows::addClass(store, show, date, QStringLiteral("01"), QStringLiteral("Novice 24"), 24, extra);
}

// Counts horses across the whole test run and is never reset in init. Each score gets a fresh
// horse name and bridle number, and tests that check these read the counter after their own adds.
int g_horse = 0;

void addScore(DataStore &store, qint64 show, qint64 classFcc, const QDate &date, QVariantMap values)
{
    // Incremented before the row is built, so the row just added has bridle number g_horse, and in
    // numbersAndPlaces the first of three adds is g_horse - 2.
    ++g_horse;
    // Defaults give one open-section ("O") entry placed first, at 66.5%, with judge 1 scoring 200.
    // Tests pass in only the fields they vary.
    QVariantMap row{{QStringLiteral("Show"), show},
                    {QStringLiteral("ClassFCC"), classFcc},
                    {QStringLiteral("ClassDate"), formats::isoDate(date)},
                    {QStringLiteral("ClassIdentifier"), QStringLiteral("01")},
                    {QStringLiteral("ClassTestNumber"), 24},
                    {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(g_horse)},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Rider")},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("Ann")},
                    {QStringLiteral("BridleNumber"), g_horse},
                    {QStringLiteral("StartTime"), QStringLiteral("09:00:00")},
                    {QStringLiteral("TotalPoints"), 200},
                    {QStringLiteral("CollectivePoints"), 30},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("Percentage"), 66.5},
                    {QStringLiteral("SortPoints"), 66500030},
                    {QStringLiteral("OpenRestrictedHors"), QStringLiteral("O")},
                    {QStringLiteral("SectionRank"), 1},
                    {QStringLiteral("Judge1Score"), 200}};
    // QVariantMap::insert replaces an existing key, so each caller value overrides the matching
    // default above and other keys are added.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    // The row goes straight into ClassRecords, the table the results sheet is read from.
    sql::insertRow(store.db(), QStringLiteral("ClassRecords"), row);
}

// Keeps the read-back next to the temporary folder that holds the written file, so the file lives
// as long as the struct and is removed with it.
struct Written {
    ReadBack back;
    QTemporaryDir dir;
};

// Builds the show's sheet(s) as the window would and reads the file back.
void writeAndRead(DataStore &store, qint64 show, Written &w, ResultsMode mode = ResultsMode::Scored,
                  const StartersSource &starters = {}, ResultsSequence sequence = ResultsSequence::SectionPlace)
{
    // Sections come from the store for the chosen mode and are passed whole to readResultsRows, so
    // every section with results gets a sheet.
    const QStringList sections = resultsSections(store, show, mode);
    ResultsSheetOptions o;
    o.mode = mode;
    o.showText = QStringLiteral("Kent Event");
    o.showStartDate = kShowDay;
    o.starters = starters;
    const Workbook book = buildResultsWorkbook(readResultsRows(store, show, mode, sections, sequence), o,
                                               store.prompts());
    const QString path = w.dir.filePath(QStringLiteral("results.xlsx"));
    QString error;
    // The write is checked first, and its error text becomes the failure message. Only then is the
    // file read back.
    QVERIFY2(writeXlsx(book, path, &error), qPrintable(error));
    w.back = readXlsx(path);
    QVERIFY2(w.back.ok, qPrintable(w.back.error));
}

QString text(const QJsonObject &sheet, const QString &address)
{
    return valueOf(sheet, address).toString();
}

} // namespace

// init and cleanup run around every test function and every data row, so each one starts with a
// new, empty data folder and store.
class ResultsSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<TestDataFolder>(); }
    void cleanup() { m_folder.reset(); }

    void judgeHeadings_data();
    void judgeHeadings();
    void scoresUnderTheirMarker();
    void tableGrows_data();
    void tableGrows();
    void numbersAndPlaces();
    void sheetsPerClassAndSection();
    void entriesLeaveOutSlots();

private:
    std::unique_ptr<TestDataFolder> m_folder;
};

void ResultsSheetTest::judgeHeadings_data()
{
    QTest::addColumn<QString>("positions");
    QTest::addColumn<QStringList>("cells"); // address=value pairs
    QTest::addColumn<QString>("scoresMerge");
    QTest::newRow("1 judge at E") << "E"
                                  << QStringList{"F2=Judge at C:", "G8=E", "H8=", "J8=Total", "K8=%", "L8=Col",
                                                 "M8=Place", "G2=Judge E"}
                                  << "G7:I7";
    // With three judges the first is titled "President at C: " with a trailing space, and F5, the
    // fourth judge's line, stays empty.
    QTest::newRow("C,E,B") << "C,E,B"
                           << QStringList{"F2=President at C: ", "F3=Judge at E:", "F4=Judge at B:", "F5=",
                                          "G8=C", "H8=E", "I8=B", "J8=Total", "M8=Place"}
                           << "G7:I7";
    // Five judges fill G to K, so the fifth marker M sits in K8 and Qual? and Test follow Place in
    // P8 and Q8.
    QTest::newRow("5 judges") << "C,E,B,H,M"
                              << QStringList{"F6=Judge at M:", "K8=M", "L8=Total", "O8=Place", "P8=Qual?", "Q8=Test"}
                              << "G7:K7";
}

void ResultsSheetTest::judgeHeadings()
{
    QFETCH(QString, positions);
    QFETCH(QStringList, cells);
    QFETCH(QString, scoresMerge);
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    // SectionDefault "Q" and TestNumber 367 are extra class columns. Every row here still expects
    // the one score to land on row 9.
    const qint64 fcc = addJudgedClass(store, show, kShowDay, positions,
                                      {{QStringLiteral("SectionDefault"), QStringLiteral("Q")},
                                       {QStringLiteral("TestNumber"), 367}});
    addScore(store, show, fcc, kShowDay, {});
    Written w;
    writeAndRead(store, show, w);
    const QJsonObject s = w.back.sheet(0);
    // section(…, 1) keeps everything after the first '=', so "H8=" compares H8 against an empty
    // string.
    for (const QString &pair : cells) {
        const QString address = pair.section(QLatin1Char('='), 0, 0);
        QCOMPARE(text(s, address), pair.section(QLatin1Char('='), 1));
    }
    QVERIFY(mergesOf(s).contains(scoresMerge));
    QCOMPARE(text(s, QStringLiteral("G7")), QStringLiteral("Judge Scores"));
    // The merged heading as a whole: medium round it but for its bottom edge.
    QCOMPARE(cellOf(s, QStringLiteral("G7")).value("borders").toString(), QStringLiteral("medium medium medium none"));
    QCOMPARE(text(s, QStringLiteral("A1")), QStringLiteral("BRITISH DRESSAGE AFFILIATED RESULTS SHEET"));
    // B3 holds the class date as a long date, which for kShowDay reads "5 June 2024".
    QCOMPARE(text(s, QStringLiteral("B3")), QStringLiteral("5 June 2024"));
    QCOMPARE(cellOf(s, QStringLiteral("F2")).value("bold").toBool(), true);
    // A9 is the first entry row. Its font is size 10 while F2 is bold.
    QCOMPARE(cellOf(s, QStringLiteral("A9")).value("size").toDouble(), 10.0);
    // widths stay on their letters when the columns close up
    const QJsonObject widths = s.value("widths").toObject();
    QCOMPARE(widths.value("D").toDouble(), 14.0);
    QCOMPARE(widths.value("C").toDouble(), 26.7109375);
}

void ResultsSheetTest::scoresUnderTheirMarker()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    // The class's judge 1 sits at E and judge 2 at C, so column G belongs to E and column H to C.
    const qint64 fcc = addJudgedClass(store, show, kShowDay, QStringLiteral("E,C"));
    // Judge 1 of the result sat at C (the class's judge 2), judge 2 at E.
    addScore(store, show, fcc, kShowDay,
             {{QStringLiteral("Judge1Score"), 201}, {QStringLiteral("Judge1Position"), QStringLiteral("C")},
              {QStringLiteral("Judge2Score"), 202}, {QStringLiteral("Judge2Position"), QStringLiteral("E")}});
    // This entry has marker M, which the class lacks, and "0" for judge 2. Its scores stay in
    // recorded order (211 in G10, 212 in H10) and a prompt names the entry. SectionRank 2 puts it
    // on row 10.
    addScore(store, show, fcc, kShowDay,
             {{QStringLiteral("Judge1Score"), 211}, {QStringLiteral("Judge1Position"), QStringLiteral("M")},
              {QStringLiteral("Judge2Score"), 212}, {QStringLiteral("Judge2Position"), QStringLiteral("0")},
              {QStringLiteral("SectionRank"), 2}});
    Written w;
    writeAndRead(store, show, w);
    const QJsonObject s = w.back.sheet(0);
    QCOMPARE(valueOf(s, QStringLiteral("G9")).toDouble(), 202.0);
    QCOMPARE(valueOf(s, QStringLiteral("H9")).toDouble(), 201.0);
    // An unknown marker moves nothing and is said.
    QCOMPARE(valueOf(s, QStringLiteral("G10")).toDouble(), 211.0);
    QCOMPARE(valueOf(s, QStringLiteral("H10")).toDouble(), 212.0);
    // The message names the last horse added, which is this entry, so g_horse gives both its
    // bridle number and its horse number. Its lines are separated by "\n\r".
    QCOMPARE(m_folder->prompts.lastText(),
             QStringLiteral("Judge record position failed \n\rClass: 01\n\rBridle Number: %1\n\rHorse: Horse %1\n\r"
                            "Rider Surname: Rider\n\rRider First Name: Ann\n\rJudge position for this entry: M does "
                            "not match any of the Class Judge positions")
                 .arg(g_horse));
}

// The table keeps at least 20 entry rows from row 9. Beyond that it grows by one row per entry,
// and Notes sits three rows below the last entry row: 20 entries end on row 28, so Notes is on 31,
// 21 gives 32 and 22 gives 33. An empty starters answer stands for a cancelled prompt and leaves
// the label with no number.
void ResultsSheetTest::tableGrows_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("starters"); // empty: cancelled
    QTest::addColumn<int>("notesRow");
    QTest::addColumn<QString>("startersText");
    QTest::newRow("20, 12 starters") << 20 << "12" << 31 << "Number of Starters: 12";
    QTest::newRow("21, cancelled") << 21 << "" << 32 << "Number of Starters:";
    QTest::newRow("22") << 22 << "22" << 33 << "Number of Starters: 22";
}

void ResultsSheetTest::tableGrows()
{
    QFETCH(int, entries);
    QFETCH(QString, starters);
    QFETCH(int, notesRow);
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    const qint64 fcc = addJudgedClass(store, show, kShowDay, QStringLiteral("C"));
    // Ranks run from 1 to entries, so the last entry row must show place entries.
    for (int i = 0; i < entries; ++i)
        addScore(store, show, fcc, kShowDay, {{QStringLiteral("SectionRank"), i + 1}});
    QList<QPair<qint64, QString>> asked;
    Written w;
    // The starters callback records every (class, section) it is asked for and answers with the
    // row's text.
    writeAndRead(store, show, w, ResultsMode::Scored, [&](qint64 classFcc, const QString &section) {
        asked.append({classFcc, section});
        return starters;
    });
    // The callback is asked exactly once, for the one class and its only section "O".
    QCOMPARE(asked, (QList<QPair<qint64, QString>>{{fcc, QStringLiteral("O")}}));
    const QJsonObject s = w.back.sheet(0);
    const QString notes = QString::number(notesRow);
    const QString starterRow = QString::number(notesRow + 1);
    // The row just above Notes is the table's last row (row 30 for 20 entries), which may hold no
    // entry, and it carries the closing borders.
    const QString last = QString::number(notesRow - 1);
    // Notes is merged over A:C, the query space over D:G, and the starters line sits on the row
    // below Notes.
    QCOMPARE(text(s, "A" + notes), QStringLiteral("Notes and/or Queries"));
    QTEST(text(s, "A" + starterRow), "startersText");
    QVERIFY(mergesOf(s).contains("A" + notes + ":C" + notes));
    QVERIFY(mergesOf(s).contains("D" + notes + ":G" + notes));
    QCOMPARE(valueOf(s, "M" + QString::number(8 + entries)).toInt(), entries); // the last place, closed up
    // The close-up reaches the table's last row: its right edge is on M, nothing is left in N and O.
    QCOMPARE(cellOf(s, "M" + last).value("borders").toString(), QStringLiteral("thin medium thin medium"));
    QCOMPARE(cellOf(s, "O" + last).value("borders").toString(), QStringLiteral("none none none none"));
    QCOMPARE(cellOf(s, "A" + notes).value("borders").toString(), QStringLiteral("none none none none"));
}

void ResultsSheetTest::numbersAndPlaces()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    const qint64 fcc = addJudgedClass(store, show, kShowDay, QStringLiteral("C"));
    // 68.745 is stored as 68.74499999...: the shared rounding takes it as 68.75.
    addScore(store, show, fcc, kShowDay,
             {{QStringLiteral("Percentage"), 68.745}, {QStringLiteral("SectionRank"), 1},
              {QStringLiteral("StartTime"), QStringLiteral("09:30:00")}});
    // The eliminated entry starts first, at 09:00, and carries rank 2, yet it lands on row 11 with
    // no place while the 09:10 entry holds place 2 on row 10.
    addScore(store, show, fcc, kShowDay,
             {{QStringLiteral("Info"), QStringLiteral("Eliminated")}, {QStringLiteral("SectionRank"), 2},
              {QStringLiteral("TotalPoints"), 0}, {QStringLiteral("Judge1Score"), 0},
              {QStringLiteral("Percentage"), 0}, {QStringLiteral("StartTime"), QStringLiteral("09:00:00")}});
    addScore(store, show, fcc, kShowDay,
             {{QStringLiteral("SectionRank"), 2}, {QStringLiteral("StartTime"), QStringLiteral("09:10:00")}});
    Written w;
    writeAndRead(store, show, w);
    const QJsonObject s = w.back.sheet(0);
    // Closed up: L total, M % (J, K after two columns close), place in M.
    QCOMPARE(valueOf(s, QStringLiteral("K9")).toDouble(), 68.75);
    // The percentage keeps two decimals through the "##0.00" number format, not through text.
    QCOMPARE(cellOf(s, QStringLiteral("K9")).value("format").toString(), QStringLiteral("##0.00"));
    QCOMPARE(valueOf(s, QStringLiteral("M9")).toInt(), 1);
    QCOMPARE(valueOf(s, QStringLiteral("M10")).toInt(), 2);
    QCOMPARE(text(s, QStringLiteral("A11")), QStringLiteral("09:00")); // eliminated: last, no place
    QCOMPARE(text(s, QStringLiteral("O11")), QStringLiteral("Eliminated"));
    QVERIFY(valueOf(s, QStringLiteral("M11")).isNull());
    // A zero judge score and a zero total are written as empty cells, not as 0.
    QVERIFY(valueOf(s, QStringLiteral("G11")).isNull()); // a score of 0
    QVERIFY(valueOf(s, QStringLiteral("J11")).isNull()); // a total of 0
    // Row 9 is the first horse added here, whose bridle number is g_horse - 2 after three adds.
    QCOMPARE(valueOf(s, QStringLiteral("B9")).toInt(), g_horse - 2);
}

void ResultsSheetTest::sheetsPerClassAndSection()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    // Two classes share identifier "01" on consecutive days, and the first gets entries in
    // sections O and A.
    const qint64 first = addJudgedClass(store, show, kShowDay, QStringLiteral("C"));
    const qint64 second = addJudgedClass(store, show, kShowDay.addDays(1), QStringLiteral("C"));
    addScore(store, show, first, kShowDay, {});
    addScore(store, show, first, kShowDay, {{QStringLiteral("OpenRestrictedHors"), QStringLiteral("A")}});
    addScore(store, show, second, kShowDay.addDays(1), {});
    Written w;
    writeAndRead(store, show, w);
    // Sheets come out with section A before section O. The second day's O sheet would repeat
    // "Class - 01 Sect - O", so it is numbered " (2)".
    QCOMPARE(w.back.sheetNames(), (QStringList{"Class - 01 Sect - A", "Class - 01 Sect - O",
                                               "Class - 01 Sect - O (2)"}));
    // E5 shows the section: a plain letter for A, and "Open" for O.
    QCOMPARE(text(w.back.sheet(0), QStringLiteral("E5")), QStringLiteral("A"));
    QCOMPARE(text(w.back.sheet(1), QStringLiteral("E5")), QStringLiteral("Open"));
    // The third sheet belongs to the second class, so B3 shows the next day's date.
    QCOMPARE(text(w.back.sheet(2), QStringLiteral("B3")), QStringLiteral("6 June 2024"));
    // Each sheet prints landscape and is fitted to one page wide.
    const QJsonObject page = w.back.sheet(0).value("page").toObject();
    QCOMPARE(page.value("orientation").toString(), QStringLiteral("landscape"));
    QCOMPARE(page.value("fitToWidth").toInt(), 1);
}

void ResultsSheetTest::entriesLeaveOutSlots()
{
    DataStore &store = m_folder->open();
    const qint64 show = addEventShow(store);
    addEventClass(store, show);
    // One more entry is added to the fixture class: index 16, rider index 0, section O.
    rows::addClassEntry(store, show, ClassRow::readByDateIdentifier(store.db(), kShowDay, "01")->classFcc, 16,
                        {{QStringLiteral("RiderIndex"), 0}, {QStringLiteral("Section"), QStringLiteral("O")}});
    // In Entries mode sections come from class entries, not from scores, and here only "O" exists.
    QCOMPARE(resultsSections(store, show, ResultsMode::Entries), QStringList{"O"});
    Written w;
    // Entries mode is written in start-time order, with no starters source.
    writeAndRead(store, show, w, ResultsMode::Entries, {}, ResultsSequence::StartTime);
    const QJsonObject s = w.back.sheet(0);
    // Rows 9 to 11 hold the starts, A11 showing 09:14. Row 12 stays empty because a withdrawn or
    // empty slot gets no row.
    QCOMPARE(valueOf(s, QStringLiteral("B9")).toInt(), 12);
    QCOMPARE(text(s, QStringLiteral("C9")), QStringLiteral("Ann Lee"));
    QCOMPARE(text(s, QStringLiteral("A11")), QStringLiteral("09:14"));
    QVERIFY(valueOf(s, QStringLiteral("B12")).isNull()); // no withdrawn or empty slot
    // With no starters source the label stands alone. Its row 32 matches the table's 20-row
    // minimum (Notes on 31).
    QCOMPARE(text(s, QStringLiteral("A32")), QStringLiteral("Number of Starters:"));
}

QTEST_GUILESS_MAIN(ResultsSheetTest)
#include "test_workbooks_resultssheet.moc"
