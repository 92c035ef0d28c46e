// The show results report over a small show: the questions, the groups and
// their order, the judge lines, the rows that hold no place, the footer.

#include "formats.h"
#include "paginator.h"
#include "reportsave.h"
#include "rowbuilders.h"
#include "showresults.h"
#include "sql.h"
#include "testdatafolder.h"

#include "textwriter.h"

#include <QFileInfo>
#include <QTest>

using namespace rw;
using namespace rw::reports;
using namespace rw::test;

namespace {

// Tests the show results report from end to end. Before every test, init gives a fresh data folder
// with one show and one class of seven results. Each test queues its yes/no replies, builds the
// report through showResultsOfShow or showResultsOfClass, then paginates it and reads the placed
// bands back as strings through print. Replies must be queued before the report call, in the order
// the questions are asked, and scriptUsedUp shows that none were left over. Column indices are
// fixed: 0 time, 1 bridle, 2 rider, 5 percentage, 7 rank, 8 section, 9 information.
const QDate kDay1(2024, 6, 5);
const QDate kDay2(2024, 6, 6);

// One paginated report reduced to plain strings, so tests compare text instead of band positions.
struct Printed {
    QStringList headers;            // the group header texts, group by group
    QList<QStringList> rows;        // detail rows, a cell per column (hidden ones empty)
    QStringList footers;            // venue line of every page
    // Taken from pageCount and compared with the number of expected group titles when each group
    // gets its own page.
    int pages = 0;
};

// Walks every page's bands in placement order and sorts them by role and kind. Page footer bands
// give only their venue item. Body group headers give their text items joined by '|'. Body detail
// bands give a ten-slot row filled by item column. Any other band is ignored.
Printed print(const Report &report)
{
    const PagedReport paged = paginate(report);
    Printed p;
    p.pages = paged.pageCount();
    for (const Page &page : paged.pages) {
        for (const PlacedBand &band : page.bands) {
            if (band.role == PlacedBand::Role::PageFooter) {
                for (const BandItem &item : band.band.items) {
                    // Only the venue item is kept, so other footer text never reaches the footers
                    // list.
                    if (item.text.startsWith(QLatin1String("Venue:")))
                        p.footers << item.text;
                }
            } else if (band.role == PlacedBand::Role::Body && band.kind == BlockKind::GroupHeader) {
                QStringList texts;
                for (const BandItem &item : band.band.items) {
                    if (item.kind == BandItem::Kind::Text)
                        texts << item.text;
                }
                // For example "Results - Class 1 05/06/24 N1|Judge: Ann Lee|…". Tests split at '|'
                // and take part 0 as the group title and the following parts as judge lines.
                p.headers << texts.join(QLatin1Char('|'));
            } else if (band.role == PlacedBand::Role::Body && band.kind == BlockKind::Detail) {
                // Slots start empty, so a hidden column, or one with no text item, compares equal
                // to QString().
                QStringList cells(10);
                for (const BandItem &item : band.band.items) {
                    // Items with a negative column are not cell content and are skipped.
                    if (item.kind == BandItem::Kind::Text && item.column >= 0)
                        cells[item.column] = item.text;
                }
                p.rows << cells;
            }
        }
    }
    return p;
}

} // namespace

class TestShowResults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }

    void questionsChooseOrderGroupsAndColumns_data();
    void questionsChooseOrderGroupsAndColumns();
    void judgeLines_data();
    void judgeLines();
    void sectionAndChosenTest();
    void aClassOnTwoDaysPrintsTwoWholeGroupsInDateOrder();
    void cancelStopsAndNoResultsSaySo();
    void pageHeaderAndVenueFollowTheClass();
    void scoreSheetQuestions_data();
    void scoreSheetQuestions();
    void savedAsPdfAndText();

private:
    // Created and opened in init, then released in cleanup, so no rows carry over between tests.
    std::unique_ptr<TestDataFolder> m_folder;
    // Id of the show seeded in init; every showResultsOfShow call here reads it.
    qint64 m_show = 0;
    // Id of the class seeded in init, judged by Ann Lee and holding the seven results.
    qint64 m_class = 0;
    DataStore &store() { return *m_folder->store; }
    ScriptedPrompts &prompts() { return m_folder->prompts; }

    // Inserts one ClassRecords row for the seeded show with fixed horse, rider and points values
    // derived from bridle and percent. Keys in extra replace these defaults or add new ones.
    void addResult(qint64 classFcc, const QDate &date, const QString &identifier, int bridle, const QString &start,
                   const QString &section, int ranking, int sectionRank, double percent, const QString &info = {},
                   QVariantMap extra = {});
};

void TestShowResults::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    // The venue and sponsor given here reappear later as "Venue:Hill Farm" and "Show Sponsor: Oat
    // Mill".
    m_show = rows::addShow(store(), kDay1, 2,
                           {{QStringLiteral("Name"), QStringLiteral("Spring Show")},
                            {QStringLiteral("Location"), QStringLiteral("Hill Farm")},
                            {QStringLiteral("Sponser"), QStringLiteral("Oat Mill")}});
    // The judge named here is the first judge line in judgeLines.
    m_class = rows::addClass(store(), m_show, kDay1, QStringLiteral("1"), QStringLiteral("Novice"), 12,
                             {{QStringLiteral("Code"), QStringLiteral("N1")},
                              {QStringLiteral("JudgeFirstName"), QStringLiteral("Ann")},
                              {QStringLiteral("JudgeSurname"), QStringLiteral("Lee")}});
    // Ranks 1, 2, 2, 4 over sections A and B, then a hors concours start and
    // an eliminated one, in a start order that differs from the ranks.
    addResult(m_class, kDay1, "1", 11, "10:30:00", "B", 4, 2, 61.0);
    addResult(m_class, kDay1, "1", 12, "10:06:00", "A", 2, 2, 65.0);
    // Section H is hors concours: despite ranking 1, bridle 13 prints no rank.
    addResult(m_class, kDay1, "1", 13, "10:00:00", "H", 1, 1, 70.0);
    addResult(m_class, kDay1, "1", 14, "10:12:00", "A", 1, 1, 68.0);
    // Eliminated with ranking 0, so it sorts among the rows that hold no place.
    addResult(m_class, kDay1, "1", 15, "10:18:00", "E", 0, 0, 0.0, QStringLiteral("Eliminated"));
    addResult(m_class, kDay1, "1", 16, "10:24:00", "B", 2, 1, 65.0);
    // Shares the 10:24 start with bridle 16 to test the bridle-number tie-break. It is withdrawn,
    // so its ranking of 7 is not printed.
    addResult(m_class, kDay1, "1", 10, "10:24:00", "A", 7, 7, 60.0, QStringLiteral("Withdrawn"));
}

void TestShowResults::addResult(qint64 classFcc, const QDate &date, const QString &identifier, int bridle,
                                const QString &start, const QString &section, int ranking, int sectionRank,
                                double percent, const QString &info, QVariantMap extra)
{
    // TotalPoints scales with the percentage, e.g. 61.0 gives 183.
    QVariantMap row{{QStringLiteral("Show"), m_show},
                    {QStringLiteral("ClassFCC"), classFcc},
                    {QStringLiteral("ClassDate"), formats::isoDate(date)},
                    {QStringLiteral("ClassIdentifier"), identifier},
                    {QStringLiteral("ClassTestNumber"), 12},
                    {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(bridle)},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Rider")},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("R%1").arg(bridle)},
                    {QStringLiteral("BridleNumber"), bridle},
                    {QStringLiteral("StartTime"), start},
                    {QStringLiteral("TotalPoints"), percent * 3},
                    {QStringLiteral("CollectivePoints"), 30},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("Percentage"), percent},
                    {QStringLiteral("SortPoints"), 0},
                    {QStringLiteral("Ranking"), ranking},
                    {QStringLiteral("SectionRank"), sectionRank},
                    {QStringLiteral("OpenRestrictedHors"), section},
                    {QStringLiteral("Info"), info}};
    // QVariantMap::insert replaces an existing key, so extra overrides any default above.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    // Rows are written straight to the table, so the report sees them just as stored.
    sql::insertRow(store().db(), QStringLiteral("ClassRecords"), row);
}

void TestShowResults::questionsChooseOrderGroupsAndColumns_data()
{
    QTest::addColumn<int>("startOrder");
    QTest::addColumn<int>("sectionPages");
    QTest::addColumn<QStringList>("headers"); // first text of each group header
    QTest::addColumn<QStringList>("bridles"); // in print order
    QTest::addColumn<QStringList>("ranks");
    QTest::addColumn<bool>("timeShown");

    // Buttons are stored as ints in the data columns; the test turns them back into replies with
    // Answer.
    const auto Y = int(Button::Yes);
    const auto N = int(Button::No);
    // The group title is built from class identifier, date as dd/MM/yy and class code.
    const QString title = QStringLiteral("Results - Class 1 05/06/24 N1");
    // Ranks 1 (14), then the tie at 2 ordered by start, 12 at 10:06 before 16 at 10:24, then 4
    // (11). The placeless rows 13, 15 and 10 follow in start order 10:00, 10:18, 10:24.
    QTest::newRow("No, No: by rank, ties by start, placeless after")
        << N << N << QStringList{title} << QStringList{"14", "12", "16", "11", "13", "15", "10"}
        << QStringList{"1", "2", "2", "4", "", "", ""} << false;
    // Pure start order 10:00, 10:06, 10:12, 10:18, 10:24, 10:24, 10:30; the shared 10:24 puts
    // bridle 10 before 16.
    QTest::newRow("Yes, No: start times, bridle number on a shared time")
        << Y << N << QStringList{title} << QStringList{"13", "12", "14", "15", "10", "16", "11"}
        << QStringList{"", "2", "1", "", "", "2", "4"} << true;
    // Sections A, B, E and H each get a page, and within A and B rows run by section rank. Column
    // 7 still shows the overall ranking, which is why section B reads 2 then 4.
    QTest::newRow("No, Yes: a page per section by section rank")
        << N << Y
        << QStringList{title + " Section A", title + " Section B", title + " Section E", title + " Section H"}
        << QStringList{"14", "12", "10", "16", "11", "15", "13"} << QStringList{"1", "2", "", "2", "4", "", ""}
        << false;
}

void TestShowResults::questionsChooseOrderGroupsAndColumns()
{
    QFETCH(int, startOrder);
    QFETCH(int, sectionPages);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, bridles);
    QFETCH(QStringList, ranks);
    QFETCH(bool, timeShown);

    // The start-time question is asked first, then the section-pages question.
    prompts().reply(Answer(startOrder), kStartTimeQuestion).reply(Answer(sectionPages), kSectionPagesQuestion);
    const std::optional<Report> report = showResultsOfShow(store(), m_show);
    QVERIFY(report);
    QVERIFY(prompts().scriptUsedUp());
    // Column 0 holds the start time and is hidden unless start order was chosen.
    QCOMPARE(report->columns.at(0).hidden, !timeShown);

    const Printed p = print(*report);
    QStringList titles;
    // Header texts can repeat within one group, so the titles are cut and deduplicated before
    // comparing group order.
    for (const QString &h : p.headers)
        titles << h.section(QLatin1Char('|'), 0, 0);
    titles.removeDuplicates();
    QCOMPARE(titles, headers);
    // One page per expected group title: a single page without section pages, one per section with
    // them.
    QCOMPARE(p.pages, headers.size());

    QStringList printedBridles, printedRanks;
    for (const QStringList &row : p.rows) {
        printedBridles << row.at(1);
        printedRanks << row.at(7);
        // A hidden column must print no text in any detail row.
        if (!timeShown)
            QCOMPARE(row.at(0), QString());
    }
    QCOMPARE(printedBridles, bridles);
    QCOMPARE(printedRanks, ranks);
}

void TestShowResults::judgeLines_data()
{
    QTest::addColumn<int>("judges");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one judge") << 1 << QStringList{"Judge: Ann Lee"};
    // A stored count of zero is treated like one judge: a plain "Judge:" line.
    QTest::newRow("none stored is one judge") << 0 << QStringList{"Judge: Ann Lee"};
    // With three judges the first becomes President and judges 2 and 3 are listed with their
    // positions. Judge 4 is stored but beyond the count, so Fox must not appear.
    QTest::newRow("judges C, E, B")
        << 3 << QStringList{"President: Ann Lee", "Other Judge(s) - E: Bob Roe   B: Cy Day   "};
}

void TestShowResults::judgeLines()
{
    QFETCH(int, judges);
    QFETCH(QStringList, lines);
    // Every row writes the same extra judges, so only NumberofJudges changes what prints.
    sql::update(store().db(), QStringLiteral("Classes"),
                {{QStringLiteral("NumberofJudges"), judges},
                 {QStringLiteral("JudgeFirstName2"), QStringLiteral("Bob")},
                 {QStringLiteral("JudgeSurname2"), QStringLiteral("Roe")},
                 {QStringLiteral("JudgePosition2"), QStringLiteral("E")},
                 {QStringLiteral("JudgeFirstName3"), QStringLiteral("Cy")},
                 {QStringLiteral("JudgeSurname3"), QStringLiteral("Day")},
                 {QStringLiteral("JudgePosition3"), QStringLiteral("B")},
                 {QStringLiteral("JudgeFirstName4"), QStringLiteral("Di")},
                 {QStringLiteral("JudgeSurname4"), QStringLiteral("Fox")},
                 {QStringLiteral("JudgePosition4"), QStringLiteral("M")}},
                QStringLiteral("ClassFCC = ?"), {m_class});
    prompts().reply(Button::Yes).reply(Button::No);
    const std::optional<Report> report = showResultsOfShow(store(), m_show);
    QVERIFY(report);
    // The first group header; part 0 is the title and the judge lines follow it.
    const QStringList header = print(*report).headers.first().split(QLatin1Char('|'));
    QCOMPARE(header.mid(1, lines.size()), lines);
    QVERIFY(!header.join(QString()).contains(QLatin1String("Fox")));
}

void TestShowResults::sectionAndChosenTest()
{
    // A second class on the same day whose rows carry the chosen test details.
    const qint64 own = rows::addClass(store(), m_show, kDay1, QStringLiteral("2"), QStringLiteral("Own choice"), 367,
                                      {{QStringLiteral("Code"), QStringLiteral("CYO")}});
    addResult(own, kDay1, "2", 21, "11:00:00", "A", 1, 2, 66.0, {},
              {{QStringLiteral("ClassTestStandard"), QStringLiteral("Novice")},
               {QStringLiteral("ClassTestIdentifier"), QStringLiteral("24")},
               {QStringLiteral("ClassTestYear"), 2016},
               {QStringLiteral("RiderNumber"), QStringLiteral("R77")}});
    // Start order is chosen, so the second class's group and its single row come after class 1.
    prompts().reply(Button::Yes).reply(Button::No);
    const std::optional<Report> report = showResultsOfShow(store(), m_show);
    QVERIFY(report);
    const Printed p = print(*report);
    // The header shows "Selected Test" only for the class whose rows carry a chosen test; the
    // seeded class shows "Information" instead.
    QVERIFY(p.headers.last().contains(QLatin1String("Selected Test")));
    QVERIFY(p.headers.first().contains(QLatin1String("Information")));
    QVERIFY(!p.headers.first().contains(QLatin1String("Selected Test")));
    const QStringList own21 = p.rows.last();
    // A stored RiderNumber is appended to the rider name in parentheses.
    QCOMPARE(own21.at(2), QStringLiteral("R21 Rider (R77)"));
    // The section cell joins the section code and section rank, here "A 2".
    QCOMPARE(own21.at(8), QStringLiteral("A 2"));
    // The information cell combines standard, test identifier and year.
    QCOMPARE(own21.at(9), QStringLiteral("Novice 24 2016"));
    // The hors concours start shows its code alone; the eliminated one its status.
    bool sawH = false, sawEliminated = false;
    for (const QStringList &row : p.rows) {
        if (row.at(1) == QLatin1String("13")) {
            sawH = true;
            QCOMPARE(row.at(8), QStringLiteral("H"));
            QCOMPARE(row.at(7), QString());
        }
        if (row.at(1) == QLatin1String("15")) {
            sawEliminated = true;
            QCOMPARE(row.at(9), QStringLiteral("Eliminated"));
            // The eliminated row's percentage is still printed, to two decimals.
            QCOMPARE(row.at(5), QStringLiteral("0.00"));
        }
    }
    QVERIFY(sawH && sawEliminated);
}

void TestShowResults::aClassOnTwoDaysPrintsTwoWholeGroupsInDateOrder()
{
    // The same class identifier on the second day, with its own code N2.
    const qint64 later = rows::addClass(store(), m_show, kDay2, QStringLiteral("1"), QStringLiteral("Novice"), 12,
                                        {{QStringLiteral("Code"), QStringLiteral("N2")}});
    // Its start is earlier in the day than every start of the first class.
    addResult(later, kDay2, "1", 31, "08:00:00", "A", 1, 1, 70.0);
    prompts().reply(Button::Yes).reply(Button::No);
    const std::optional<Report> report = showResultsOfShow(store(), m_show);
    QVERIFY(report);
    const Printed p = print(*report);
    // The two dates give two separate groups, each printed whole.
    QCOMPARE(p.headers.size(), 2);
    QVERIFY(p.headers.at(0).startsWith(QLatin1String("Results - Class 1 05/06/24 N1|")));
    QVERIFY(p.headers.at(1).startsWith(QLatin1String("Results - Class 1 06/06/24 N2|")));
    QCOMPARE(p.rows.size(), 8);
    // The 08:00 start still prints last, because groups follow date order before start times.
    QCOMPARE(p.rows.last().at(1), QStringLiteral("31"));
}

void TestShowResults::cancelStopsAndNoResultsSaySo()
{
    // Cancel on the first question ends the report with no result.
    prompts().reply(Button::Cancel);
    QVERIFY(!showResultsOfShow(store(), m_show));
    // Cancel on the second question also ends the report with no result.
    prompts().reply(Button::Yes).reply(Button::Cancel);
    QVERIFY(!showResultsOfShow(store(), m_show));
    // One prompt from the first call plus two from the second makes three records.
    QCOMPARE(prompts().records().size(), 3);

    const qint64 empty = rows::addShow(store(), kDay2);
    prompts().reply(Button::Yes).reply(Button::No);
    // A show with no result rows asks both questions, then fails with an error message.
    QVERIFY(!showResultsOfShow(store(), empty));
    QCOMPARE(prompts().records().last().kind, MessageKind::Error);
    QCOMPARE(prompts().lastText(), kNoShowRecords);
}

void TestShowResults::pageHeaderAndVenueFollowTheClass()
{
    // A class outside any show: no page header and an empty venue.
    const qint64 loose = rows::addClass(store(), 0, kDay2, QStringLiteral("9"), QStringLiteral("Loose"), 12,
                                        {{QStringLiteral("Code"), QStringLiteral("L")}});
    // Ranking is chosen and then start order, as in the last scoreSheetQuestions row.
    addResult(loose, kDay2, "9", 41, "09:00:00", "A", 1, 1, 60.0);
    prompts().reply(Button::Yes).reply(Button::No);
    const std::optional<Report> report = showResultsOfClass(store(), loose, {});
    QVERIFY(report);
    const PagedReport paged = paginate(*report);
    // With no show, the venue item still prints, but with nothing after the label.
    QCOMPARE(print(*report).footers, QStringList{"Venue:"});
    for (const PlacedBand &band : paged.pages.first().bands)
        QVERIFY(band.role != PlacedBand::Role::PageHeader || !band.band.hasText());

    prompts().reply(Button::Yes).reply(Button::No);
    const std::optional<Report> ofShow = showResultsOfShow(store(), m_show);
    QVERIFY(ofShow);
    QCOMPARE(print(*ofShow).footers, QStringList{"Venue:Hill Farm"});
    QStringList headerTexts;
    const PagedReport pagedShow = paginate(*ofShow);
    for (const PlacedBand &band : pagedShow.pages.first().bands) {
        if (band.role == PlacedBand::Role::PageHeader) {
            for (const BandItem &item : band.band.items)
                headerTexts << item.text;
        }
    }
    // The page header holds the show name, the sponsor line and the class name, in that order.
    QCOMPARE(headerTexts, (QStringList{"Spring Show", "Show Sponsor: Oat Mill", "Novice"}));
}

void TestShowResults::scoreSheetQuestions_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("ranks");
    QTest::addColumn<bool>("timeHidden");
    QTest::addColumn<bool>("rankHidden");
    QTest::addColumn<QString>("firstBridle");
    QTest::newRow("No: start order, no rank columns")
        << QList<int>{int(Button::No)} << false << false << true << "13";
    QTest::newRow("Yes, Yes: ranked first, by section rank, no time")
        << QList<int>{int(Button::Yes), int(Button::Yes)} << true << true << false << "14";
    QTest::newRow("Yes, No: ranked first, start order")
        << QList<int>{int(Button::Yes), int(Button::No)} << true << false << false << "13";
}

void TestShowResults::scoreSheetQuestions()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, ranks);
    QFETCH(bool, timeHidden);
    QFETCH(bool, rankHidden);
    QFETCH(QString, firstBridle);
    // Every scripted answer is queued before the call; scriptUsedUp then confirms the question
    // count matched.
    for (int a : answers)
        prompts().reply(Answer(a));
    bool ranked = false;
    const std::optional<Report> report =
        showResultsOfClass(store(), m_class, [&ranked](const QDate &date, const QString &identifier) {
            ranked = date == kDay1 && identifier == QLatin1String("1");
        });
    QVERIFY(report);
    QVERIFY(prompts().scriptUsedUp());
    QCOMPARE(ranked, ranks);
    QCOMPARE(report->columns.at(0).hidden, timeHidden);
    QCOMPARE(report->columns.at(7).hidden, rankHidden);
    QCOMPARE(report->columns.at(8).hidden, rankHidden);
    // Rows run in start order (13 at 10:00) or by section rank (14), depending on the answers.
    QCOMPARE(print(*report).rows.first().at(1), firstBridle);

    prompts().reply(Button::No);
    // A class id with no rows gives no report and shows the no-class-records message.
    QVERIFY(!showResultsOfClass(store(), 999999, {}));
    QCOMPARE(prompts().lastText(), noClassRecordsMessage());
}

void TestShowResults::savedAsPdfAndText()
{
    // No to both questions: start order off, so the time column is hidden and "Time" never appears
    // in the text.
    prompts().reply(Button::No).reply(Button::No);
    const std::optional<Report> report = showResultsOfShow(store(), m_show);
    QVERIFY(report);
    const PagedReport paged = paginate(*report);
    // The plain text holds the printed band texts, so the title, the venue and a rider name can be
    // found in it.
    const QString text = plainText(paged);
    QVERIFY(text.contains(QLatin1String("Results - Class 1 05/06/24 N1")));
    QVERIFY(text.contains(QLatin1String("Venue:Hill Farm")));
    QVERIFY(text.contains(QLatin1String("R14 Rider")));
    QVERIFY(!text.contains(QLatin1String("Time")));
    // RINGWELL_KEEP_REPORT names a file to keep the PDF in for a look.
    const QString out =
        qEnvironmentVariable("RINGWELL_KEEP_REPORT", m_folder->paths.documents + QStringLiteral("results.pdf"));
    QString error;
    QVERIFY2(saveReport(paged, SaveFormat::Pdf, out, &error), qPrintable(error));
    // More than 1000 bytes shows that pages were written, not just an empty file.
    QVERIFY(QFileInfo(out).size() > 1000);
}

QTEST_MAIN(TestShowResults)
#include "test_showresults.moc"
