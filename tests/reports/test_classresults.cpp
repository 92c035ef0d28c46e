// The class results report over every class: a class to a page, its results
// by section and section rank, the venue and the page header of the class's
// own show, a missing show said once, an empty class table said instead.

#include "classresults.h"
#include "formats.h"
#include "printedreport.h"
#include "reportfixtures.h"
#include "reportsave.h"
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

const QDate kDay1(2024, 6, 5);
// Classes that the tests add on this later day sort after the class that init adds on kDay1, so
// their rows and pages come last.
const QDate kDay2(2024, 6, 6);

// These are the indices of a printed detail row's cells, in the order of the heading
// "Test|Rider|Horse|No.|Marks|%|Cllct|Rank|Section|Info". No holds the bridle number.
enum Col { Test, Rider, Horse, No, Marks, Percent, Collective, Rank, Section, Info };

} // namespace

class TestClassResults : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Dropping the folder after each test means init starts every test from a fresh store with the
    // same show, class and six results.
    void cleanup() { m_folder.reset(); }

    void everyTextFitsAndSavesAsPdf();

    void resultsBySectionThenSectionRank();
    void linesPrintTheirCells_data();
    void linesPrintTheirCells();
    void classHeaderAndJudges_data();
    void classHeaderAndJudges();
    void venueAndPageHeaderFollowTheClass();
    void missingShowIsSaidOncePerClass();
    void emptyClassTableIsSaid();

private:
    // This owns the data store and the scripted prompts that record every message the report code
    // shows. Both are valid only between init and cleanup.
    std::unique_ptr<TestDataFolder> m_folder;
    // These are the row ids that init creates, so tests can attach further classes to the show or
    // update the class.
    qint64 m_show = 0;
    qint64 m_class = 0;
    DataStore &store() { return *m_folder->store; }
    ScriptedPrompts &prompts() { return m_folder->prompts; }

    void addResult(const QDate &date, const QString &identifier, int bridle, const QString &start,
                   const QString &section, int ranking, int sectionRank, const QString &info = {},
                   QVariantMap extra = {});
    Printed printAll();
};

void TestClassResults::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    // The show's Location prints as the venue in the page footer, and its name and sponsor print
    // in the page header of each page of its classes.
    m_show = rows::addShow(store(), kDay1, 2,
                           {{QStringLiteral("Name"), QStringLiteral("Spring Show")},
                            {QStringLiteral("Location"), QStringLiteral("Hill Farm")},
                            {QStringLiteral("Sponser"), QStringLiteral("Oat Mill")}});
    // NumberofJudges is not set here; classHeaderAndJudges sets it, and a stored 0 still prints as
    // one judge.
    m_class = rows::addClass(store(), m_show, kDay1, QStringLiteral("1"), QStringLiteral("Novice"), 12,
                             {{QStringLiteral("Code"), QStringLiteral("N1")},
                              {QStringLiteral("JudgeFirstName"), QStringLiteral("Ann")},
                              {QStringLiteral("JudgeSurname"), QStringLiteral("Lee")}});
    // Sections A and B ranked, a tie on section rank 2 in A broken by start
    // time, a hors concours start and a withdrawn one.
    addResult(kDay1, "1", 11, "10:30:00", "B", 4, 1);
    // Bridles 12 and 15 share section rank 2 in A, and 15's earlier start puts it first.
    addResult(kDay1, "1", 12, "10:12:00", "A", 2, 2);
    addResult(kDay1, "1", 13, "10:00:00", "H", 1, 1);
    addResult(kDay1, "1", 14, "10:06:00", "A", 1, 1);
    addResult(kDay1, "1", 15, "10:06:00", "A", 3, 2);
    // This result is withdrawn. Although its section rank is 1, it prints after the ranked A rows,
    // with its Rank and section rank left blank.
    addResult(kDay1, "1", 16, "10:24:00", "A", 9, 1, QStringLiteral("Withdrawn"));
}

void TestClassResults::addResult(const QDate &date, const QString &identifier, int bridle, const QString &start,
                                 const QString &section, int ranking, int sectionRank, const QString &info,
                                 QVariantMap extra)
{
    // The default row gives every result the same marks, collective and percentage, so only the
    // bridle number, section and ranks tell rows apart. A percentage of 1234.567 prints as
    // "1,234.57".
    QVariantMap row{{QStringLiteral("Show"), m_show},
                    {QStringLiteral("ClassDate"), formats::isoDate(date)},
                    {QStringLiteral("ClassIdentifier"), identifier},
                    {QStringLiteral("ClassTestNumber"), 12},
                    {QStringLiteral("ClassTestStandard"), QStringLiteral("Novice")},
                    {QStringLiteral("ClassTestIdentifier"), QStringLiteral("24")},
                    {QStringLiteral("ClassTestYear"), 2016},
                    {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(bridle)},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Rider")},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("R%1").arg(bridle)},
                    {QStringLiteral("BridleNumber"), bridle},
                    {QStringLiteral("StartTime"), start},
                    {QStringLiteral("TotalPoints"), 200.5},
                    {QStringLiteral("CollectivePoints"), 30},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("Percentage"), 1234.567},
                    {QStringLiteral("SortPoints"), 0},
                    {QStringLiteral("Ranking"), ranking},
                    {QStringLiteral("SectionRank"), sectionRank},
                    {QStringLiteral("OpenRestrictedHors"), section},
                    {QStringLiteral("Info"), info}};
    // QVariantMap::insert replaces an existing key, so each extra value overrides the default
    // above, for example an empty RiderFirstName.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    sql::insertRow(store().db(), QStringLiteral("ClassRecords"), row);
}

Printed TestClassResults::printAll()
{
    // The report is nullopt only when there are no classes, as emptyClassTableIsSaid shows.
    const std::optional<Report> report = classResultsReport(store());
    if (!report) {
        // qFail records the failure but does not return from the calling test, so an empty Printed
        // is returned for it to work on.
        QTest::qFail("no report", __FILE__, __LINE__);
        return {};
    }
    return printed(*report);
}

void TestClassResults::resultsBySectionThenSectionRank()
{
    const Printed p = printAll();
    QStringList bridles, ranks, sections;
    for (const auto &row : p.rows) {
        bridles << row.at(No).text;
        ranks << row.at(Rank).text;
        sections << row.at(Section).text;
    }
    // Sections print in the order A, B, H. Within A, rows follow section rank and then start time,
    // with the withdrawn start last.
    QCOMPARE(bridles, (QStringList{"14", "15", "12", "16", "11", "13"}));
    QCOMPARE(ranks, (QStringList{"1", "3", "2", "", "4", ""}));
    // The Section cell is the section letter followed by the section rank. It is blank for H and
    // for the withdrawn start, and H's Rank stays empty although its Ranking is 1.
    QCOMPARE(sections, (QStringList{"A 1", "A 2", "A 2", "A", "B 1", "H"}));
}

void TestClassResults::linesPrintTheirCells_data()
{
    QTest::addColumn<QVariantMap>("extra");
    // Each row gives the first seven cells of the last printed row, from Test through Collective.
    QTest::addColumn<QStringList>("cells"); // Test, Rider, Horse, No., Marks, %, Cllct
    QTest::newRow("numbers before the names")
        << QVariantMap{{"RiderNumber", "R77"}, {"HorseNumber", "H9"}}
        << QStringList{"Novice 24 2016", "R77 R21 Rider", "H9 Horse 21", "21", "200.5", "1,234.57", "30"};
    QTest::newRow("no numbers, no first name, no test year")
        << QVariantMap{{"RiderFirstName", ""}, {"ClassTestYear", 0}}
        << QStringList{"Novice 24", "Rider", "Horse 21", "21", "200.5", "1,234.57", "30"};
}

void TestClassResults::linesPrintTheirCells()
{
    QFETCH(QVariantMap, extra);
    QFETCH(QStringList, cells);
    // This second class on the later day makes the added result the last printed row. Its id is
    // not needed.
    const qint64 other = rows::addClass(store(), m_show, kDay2, QStringLiteral("2"), QStringLiteral("Prelim"), 12);
    Q_UNUSED(other);
    addResult(kDay2, "2", 21, "09:00:00", "A", 1, 1, {}, extra);
    const Printed p = printAll();
    const QList<PrintedCell> last = p.rows.last();
    QStringList texts;
    for (int c = Test; c <= Collective; ++c)
        texts << last.at(c).text;
    QCOMPARE(texts, cells);
}

void TestClassResults::classHeaderAndJudges_data()
{
    QTest::addColumn<int>("judges");
    QTest::addColumn<QString>("header");
    // The class header is the title, with the class date as day/month/two-digit year and the class
    // code, followed by the judge line.
    QTest::newRow("one judge") << 1 << "Results - Class 1 05/06/24 N1|Judge: Ann Lee";
    QTest::newRow("none stored is one judge") << 0 << "Results - Class 1 05/06/24 N1|Judge: Ann Lee";
    // With three judges the single judge is named as President, and "Judges:" is followed by the
    // count as its own text.
    QTest::newRow("three judges") << 3 << "Results - Class 1 05/06/24 N1|President: Ann Lee|Judges:|3";
}

void TestClassResults::classHeaderAndJudges()
{
    QFETCH(int, judges);
    QFETCH(QString, header);
    sql::update(store().db(), QStringLiteral("Classes"), {{QStringLiteral("NumberofJudges"), judges}},
                QStringLiteral("ClassFCC = ?"), {m_class});
    const Printed p = printAll();
    QCOMPARE(p.groupHeaders.size(), 1);
    // Requiring the '|' after the expected texts keeps a longer last text from passing by prefix
    // alone.
    QVERIFY2(p.groupHeaders.first().startsWith(header + QLatin1Char('|')), qPrintable(p.groupHeaders.first()));
    // The heading row appended to the group band ends every group header's joined texts.
    QVERIFY(p.groupHeaders.first().endsWith(QLatin1String("Test|Rider|Horse|No.|Marks|%|Cllct|Rank|Section|Info")));
}

void TestClassResults::venueAndPageHeaderFollowTheClass()
{
    // After the show's class: a class of no show, and a class without results.
    rows::addClass(store(), 0, kDay2, QStringLiteral("8"), QStringLiteral("Loose"), 12);
    addResult(kDay2, "8", 31, "09:00:00", "A", 1, 1);
    // A class without results still gets a page and a group header, which makes three pages.
    rows::addClass(store(), m_show, kDay2, QStringLiteral("9"), QStringLiteral("Unridden"), 12);
    const Printed p = printAll();
    QCOMPARE(p.pages, 3);
    QCOMPARE(p.groupHeaders.size(), 3);
    QVERIFY(p.groupHeaders.at(2).startsWith(QLatin1String("Results - Class 9 06/06/24")));
    QCOMPARE(p.pageFooters.size(), 3);
    QVERIFY(p.pageFooters.at(0).startsWith(QLatin1String("Venue:Hill Farm|")));
    // The footer of each page follows the class printed on it, not the show of the first page.
    QVERIFY(p.pageFooters.at(1).startsWith(QLatin1String("Venue:|")));
    QVERIFY(p.pageFooters.at(2).startsWith(QLatin1String("Venue:Hill Farm|")));
    QCOMPARE(p.pageHeaders.at(0), QStringLiteral("Spring Show|Show Sponsor: Oat Mill|Novice"));
    QCOMPARE(p.pageHeaders.at(1), QString());
    QCOMPARE(p.pageHeaders.at(2), QStringLiteral("Spring Show|Show Sponsor: Oat Mill|Unridden"));
    QVERIFY(prompts().records().isEmpty());
}

void TestClassResults::missingShowIsSaidOncePerClass()
{
    // Show 4242 has no record. Its two results raise one message for the class, not one per
    // result.
    rows::addClass(store(), 4242, kDay2, QStringLiteral("7"), QStringLiteral("Orphan"), 12);
    addResult(kDay2, "7", 41, "09:00:00", "A", 1, 1);
    addResult(kDay2, "7", 42, "09:06:00", "A", 2, 2);
    const Printed p = printAll();
    QCOMPARE(prompts().records().size(), 1);
    QCOMPARE(prompts().lastText(), QStringLiteral("No Show Record for class 06/06/24 7"));
    // The six results from init and these two give 8 detail rows.
    QCOMPARE(p.rows.size(), 8);
    QVERIFY(p.pageFooters.last().startsWith(QLatin1String("Venue:|")));
}

void TestClassResults::emptyClassTableIsSaid()
{
    // ClassRecords is emptied first, then Classes, so no class is left to report.
    sql::exec(store().db(), QStringLiteral("DELETE FROM ClassRecords"), {});
    sql::exec(store().db(), QStringLiteral("DELETE FROM Classes"), {});
    // With no classes there is no report, only an information message.
    QVERIFY(!classResultsReport(store()));
    QCOMPARE(prompts().records().size(), 1);
    QCOMPARE(prompts().records().last().kind, MessageKind::Information);
    QCOMPARE(prompts().lastText(), kNoClassRecords);
}

void TestClassResults::everyTextFitsAndSavesAsPdf()
{
    const std::optional<Report> report = classResultsReport(store());
    QVERIFY(report);
    const PagedReport paged = paginate(*report);
    const QStringList wide = textsWiderThanTheirCells(paged);
    // Each overflowing line is printed in the failure message, one to a line.
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QLatin1Char('\n'))));
    // RINGWELL_KEEP_REPORT names a file to keep the PDF in for a look.
    const QString out =
        qEnvironmentVariable("RINGWELL_KEEP_REPORT", m_folder->paths.documents + QStringLiteral("report.pdf"));
    QString error;
    QVERIFY2(saveReport(paged, SaveFormat::Pdf, out, &error), qPrintable(error));
    // Over 1000 bytes shows the saved PDF holds page content, not just an empty shell.
    QVERIFY(QFileInfo(out).size() > 1000);
}

// QTEST_MAIN, unlike the GUI-less form in the formats test, starts a GUI application object for
// this test.
QTEST_MAIN(TestClassResults)
#include "test_classresults.moc"
