// The results worksheet of a show: every class entry in start order under
// its class's header, scores where they exist, breaks and withdrawn slots
// as the scorer's table needs them, and the message when nothing is entered.

#include "formats.h"
#include "printedreport.h"
#include "reportfixtures.h"
#include "reportsave.h"
#include "resultsworksheet.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QFileInfo>
#include <QTest>

using namespace rw;
using namespace rw::reports;
using namespace rw::reports::test;
using namespace rw::test;

namespace {

// The fixture's two show days; kDay2 holds a second class that reuses identifier "1", so the
// worksheet must separate the two classes by their date and not by their identifier alone.
const QDate kDay1(2024, 6, 5);
const QDate kDay2(2024, 6, 6);

// Column indexes into each printed row, in the order of the header row "Time|Bn|Horse
// Name|Rider|Judge Scores|Total|Coll|%|Sect|Place|Info"; rowCells reads Bn through Info, which are
// the ten cells of every rowCells_data row.
enum Col { Time, Bn, HorseName, Rider, JudgeScores, Score, Coll, Percent, Sect, Place, Info };

} // namespace

class TestResultsWorksheet : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Dropping the folder after each slot lets init build a new store, so rows that one test adds
    // never reach another test.
    void cleanup() { m_folder.reset(); }

    void everyTextFitsAndSavesAsPdf();

    void rowsInStartOrderUnderTheirClass();
    void rowCells_data();
    void rowCells();
    void classHeadersAndFooter();
    void nothingEnteredIsSaid_data();
    void nothingEnteredIsSaid();

private:
    // Holds the data folder with its store and scripted prompts; it is created in init and
    // released in cleanup.
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    // The three-judge Novice class on kDay1; m_later is the one-judge Prelim class on kDay2.
    qint64 m_class = 0;
    qint64 m_later = 0;
    DataStore &store() { return *m_folder->store; }
    ScriptedPrompts &prompts() { return m_folder->prompts; }

    // Adds a class entry for m_show; see the definition for which keys it forces and which it
    // defaults.
    void entry(qint64 classFcc, int bridle, const QString &start, QVariantMap extra = {});
    // Writes a score row straight into ClassRecords for the given class and bridle; see the
    // definition for the defaults that extra can replace.
    void result(const QDate &date, qint64 classFcc, int bridle, double total, QVariantMap extra = {});
    Printed printShow(qint64 show);
};

// Builds one show with two classes: seven entries on kDay1, which cover scored, unscored, break,
// withdrawn, eliminated and shared-time rows, and one scored entry on kDay2; LastBridleNumber 120
// is what every page footer shows.
void TestResultsWorksheet::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), kDay1, 2, {{QStringLiteral("LastBridleNumber"), 120}});
    m_class = rows::addClass(store(), m_show, kDay1, QStringLiteral("1"), QStringLiteral("Novice"), 12,
                             {{QStringLiteral("ArenaName"), QStringLiteral("Main")},
                              {QStringLiteral("NumberofJudges"), 3},
                              {QStringLiteral("JudgeFirstName"), QStringLiteral("Ann")},
                              {QStringLiteral("JudgeSurname"), QStringLiteral("Lee")},
                              {QStringLiteral("JudgeFirstName2"), QStringLiteral("Bob")},
                              {QStringLiteral("JudgeSurname2"), QStringLiteral("Roe")},
                              {QStringLiteral("JudgePosition2"), QStringLiteral("E")},
                              {QStringLiteral("JudgeFirstName3"), QStringLiteral("Cy")},
                              {QStringLiteral("JudgeSurname3"), QStringLiteral("Day")},
                              {QStringLiteral("JudgePosition3"), QStringLiteral("B")}});
    // The same identifier the next day, one judge: a class of its own.
    m_later = rows::addClass(store(), m_show, kDay2, QStringLiteral("1"), QStringLiteral("Prelim"), 12,
                             {{QStringLiteral("ArenaName"), QStringLiteral("Top")}});

    entry(m_class, 101, "10:00:00", {{"Section", "A"}, {"Info", "Own"}});
    result(kDay1, m_class, 101, 245.5,
           {{"Judge1Score", 245.5}, {"CollectivePoints", 62}, {"Percentage", 68.194}, {"Info", "Final"}});
    entry(m_class, 102, "10:06:00", {{"Section", "B"}, {"Info", "Late"}});
    // A break is stored as a class entry with RiderSurname "Break"; the worksheet shows it bold as
    // horse "Tea" and rider "10 minutes Break", with no bridle number.
    entry(m_class, 103, "10:12:00",
          {{"RiderSurname", "Break"}, {"RiderFirstName", "10 minutes"}, {"HorseName", "Tea"}});
    // A withdrawn slot is stored as surname "Bridle Number" with horse "Withdrawn"; on the
    // worksheet only its time shows, and every other cell stays blank.
    entry(m_class, 104, "10:18:00",
          {{"RiderSurname", "Bridle Number"}, {"RiderFirstName", "104"}, {"HorseName", "Withdrawn"}});
    entry(m_class, 105, "10:24:00", {{"Section", "A"}, {"Info", "Own"}});
    // A total of 0 with Info "Eliminated" prints blank judge, score, collective and percentage
    // cells, and the status word in Info.
    result(kDay1, m_class, 105, 0, {{"Info", "Eliminated"}});
    // A shared start time: the running order decides.
    entry(m_class, 106, "10:30:00", {{"RunningSeq", 300}});
    // 107 has the lower RunningSeq (200 against 300), so it prints before 106 at 10:30.
    entry(m_class, 107, "10:30:00", {{"RunningSeq", 200}});
    entry(m_later, 108, "08:00:00", {{"Section", "A"}});
    // A percentage of 1000 checks that the widest value, printed "1000.00", still fits its cell.
    result(kDay2, m_later, 108, 198, {{"Judge1Score", 198}, {"CollectivePoints", 30}, {"Percentage", 1000}});
}

void TestResultsWorksheet::entry(qint64 classFcc, int bridle, const QString &start, QVariantMap extra)
{
    // StartTime is always taken from start, while RiderFirstName keeps a value the caller gave
    // (the break's "10 minutes") and otherwise defaults to "Jo".
    extra.insert(QStringLiteral("StartTime"), start);
    extra.insert(QStringLiteral("RiderFirstName"), extra.value(QStringLiteral("RiderFirstName"), QStringLiteral("Jo")));
    rows::addClassEntry(store(), m_show, classFcc, bridle, extra);
}

void TestResultsWorksheet::result(const QDate &date, qint64 classFcc, int bridle, double total, QVariantMap extra)
{
    // Default score row: every name and key column is filled and every score is zero, so that each
    // test states only the scores it cares about.
    QVariantMap row{{QStringLiteral("Show"), m_show},
                    {QStringLiteral("ClassFCC"), classFcc},
                    {QStringLiteral("ClassDate"), formats::isoDate(date)},
                    {QStringLiteral("ClassIdentifier"), QStringLiteral("1")},
                    {QStringLiteral("ClassTestNumber"), 12},
                    {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(bridle)},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Rider %1").arg(bridle)},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("Jo")},
                    {QStringLiteral("BridleNumber"), bridle},
                    {QStringLiteral("TotalPoints"), total},
                    {QStringLiteral("CollectivePoints"), 0},
                    {QStringLiteral("Percentage"), 0},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("SortPoints"), 0},
                    {QStringLiteral("OpenRestrictedHors"), QStringLiteral("A")}};
    // QVariantMap::insert replaces an existing key, so extra overrides the defaults; for example,
    // CollectivePoints 62 replaces 0 for bridle 101.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    sql::insertRow(store().db(), QStringLiteral("ClassRecords"), row);
}

// Builds the worksheet for a show and flattens it with printed(); if no report comes back, the
// test is marked failed and an empty Printed is returned.
Printed TestResultsWorksheet::printShow(qint64 show)
{
    const std::optional<Report> report = resultsWorksheet(store(), show);
    if (!report) {
        QTest::qFail("no report", __FILE__, __LINE__);
        return {};
    }
    return printed(*report);
}

// Rows come in start order within each class, and classes come in date order: 08:00 on kDay2
// prints after 10:30 on kDay1. The withdrawn slot keeps its time but has no horse, and the two
// classes give two group headers on two pages. No prompt may appear for a show with entries.
void TestResultsWorksheet::rowsInStartOrderUnderTheirClass()
{
    const Printed p = printShow(m_show);
    QStringList times;
    for (const auto &row : p.rows)
        times << row.at(Time).text + QLatin1Char(' ') + row.at(HorseName).text;
    QCOMPARE(times, (QStringList{"10:00 Horse 101", "10:06 Horse 102", "10:12 Tea", "10:18 ", "10:24 Horse 105",
                                 "10:30 Horse 107", "10:30 Horse 106", "08:00 Horse 108"}));
    QCOMPARE(p.groupHeaders.size(), 2);
    QCOMPARE(p.pages, 2);
    QVERIFY(prompts().records().isEmpty());
}

// Each row index follows the printed order shown in rowsInStartOrderUnderTheirClass: 0 is bridle
// 101, 2 is the break, 3 is the withdrawn slot, 4 is bridle 105 and 7 is bridle 108. The
// judge-score cell has one slot per judge, so only Judge1Score fills the first of three, and a
// percentage of 68.194 prints as "68.19".
void TestResultsWorksheet::rowCells_data()
{
    QTest::addColumn<int>("row");
    // Bn, Horse Name, Rider, judge scores, score, Coll, %, Sect, Place, Info
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("bold");
    QTest::newRow("judge 1 of 3 scored") << 0
        << QStringList{"101", "Horse 101", "Jo Rider 101", "245.5 /     /    ", "245.5", "62", "68.19", "A", "",
                       "Final"}
        << false;
    QTest::newRow("unscored: blanks, own info") << 1
        << QStringList{"102", "Horse 102", "Jo Rider 102", "    /     /    ", "", "", "", "B", "", "Late"}
        << false;
    QTest::newRow("break: bold, no Bn") << 2
        << QStringList{"", "Tea", "10 minutes Break", "", "", "", "", "", "", ""} << true;
    QTest::newRow("withdrawn slot: no Bn, horse, rider") << 3
        << QStringList{"", "", "", "", "", "", "", "", "", ""} << false;
    QTest::newRow("eliminated: the status word") << 4
        << QStringList{"105", "Horse 105", "Jo Rider 105", "    /     /    ", "", "", "", "A", "", "Eliminated"}
        << false;
    QTest::newRow("one judge: no judge scores, no grouping") << 7
        << QStringList{"108", "Horse 108", "Jo Rider 108", "", "198", "30", "1000.00", "A", "", ""} << false;
}

// Compares the ten cells from Bn to Info; bold is expected only on the horse and rider cells of
// the break, and never on Bn.
void TestResultsWorksheet::rowCells()
{
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    QFETCH(bool, bold);
    const Printed p = printShow(m_show);
    QStringList texts;
    for (int c = Bn; c <= Info; ++c)
        texts << p.rows.at(row).at(c).text;
    QCOMPARE(texts, cells);
    QCOMPARE(p.rows.at(row).at(HorseName).bold, bold);
    QCOMPARE(p.rows.at(row).at(Rider).bold, bold);
    QVERIFY(!p.rows.at(row).at(Bn).bold);
}

// The three-judge class names its president at C and its other judges with their positions, and
// headings read "Judge Scores C/E/B" and "Total". The one-judge class has a blank judge-score
// heading and "Score". Each page's footer carries the LastBridleNumber 120 and its page number.
void TestResultsWorksheet::classHeadersAndFooter()
{
    const Printed p = printShow(m_show);
    QCOMPARE(p.groupHeaders.at(0),
             QStringLiteral("Date:|5 June 2024|Class:|1 Novice|Arena:|Main|President at C: Ann Lee|"
                            "Other Judge(s) - E: Bob Roe   B: Cy Day   |"
                            "Time|Bn|Horse Name|Rider|Judge Scores C/E/B|Total|Coll|%|Sect|Place|Info"));
    QCOMPARE(p.groupHeaders.at(1),
             QStringLiteral("Date:|6 June 2024|Class:|1 Prelim|Arena:|Top|Judge: Ann Judge|"
                            "Time|Bn|Horse Name|Rider||Score|Coll|%|Sect|Place|Info"));
    QCOMPARE(p.pageFooters,
             (QStringList{"Last Bridle Number Allocated:|120|Page 1", "Last Bridle Number Allocated:|120|Page 2"}));
}

// A show whose only class row is a break counts the same as a show with no class entries.
void TestResultsWorksheet::nothingEnteredIsSaid_data()
{
    QTest::addColumn<bool>("withBreak");
    QTest::newRow("no class entries") << false;
    QTest::newRow("a break alone") << true;
}

void TestResultsWorksheet::nothingEnteredIsSaid()
{
    QFETCH(bool, withBreak);
    // A new show on kDay2 keeps the entries of m_show out of this check.
    const qint64 empty = rows::addShow(store(), kDay2);
    const qint64 cls = rows::addClass(store(), empty, kDay2, QStringLiteral("5"), QStringLiteral("Empty"), 12);
    if (withBreak)
        rows::addClassEntry(store(), empty, cls, 1, {{"RiderSurname", "Break"}, {"HorseName", "Lunch"}});
    // No report is made, and exactly one Warning says why, with the same text in both cases.
    QVERIFY(!resultsWorksheet(store(), empty));
    QCOMPARE(prompts().records().size(), 1);
    QCOMPARE(prompts().records().last().kind, MessageKind::Warning);
    QCOMPARE(prompts().lastText(),
             QStringLiteral("Print Results Worksheet\n\rNo Entries allocated to Classes - no preview possible"));
}

// Paginates the worksheet, fails on any text wider than its cell and lists every such text, then
// saves a PDF and checks that more than 1000 bytes were written.
void TestResultsWorksheet::everyTextFitsAndSavesAsPdf()
{
    const std::optional<Report> report = resultsWorksheet(store(), m_show);
    QVERIFY(report);
    const PagedReport paged = paginate(*report);
    const QStringList wide = textsWiderThanTheirCells(paged);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QLatin1Char('\n'))));
    // RINGWELL_KEEP_REPORT names a file to keep the PDF in for a look.
    const QString out =
        qEnvironmentVariable("RINGWELL_KEEP_REPORT", m_folder->paths.documents + QStringLiteral("report.pdf"));
    QString error;
    QVERIFY2(saveReport(paged, SaveFormat::Pdf, out, &error), qPrintable(error));
    QVERIFY(QFileInfo(out).size() > 1000);
}

QTEST_MAIN(TestResultsWorksheet)
#include "test_resultsworksheet.moc"
