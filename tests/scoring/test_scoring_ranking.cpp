/*
 * Tests ranking::rankClass against a fresh data folder for each test. Each test inserts
 * ClassRecords rows whose Ranking and SectionRank start at 99, ranks one class picked by date and
 * identifier, then reads the rows back to see which places were written. The data-driven places
 * test covers ties, sections, excluded starts and a class with nothing to place. The other tests
 * check that only the named class changes, that ranking again overwrites earlier places, and that
 * a class with no rows is refused with prompts. init must run before any helper, because store()
 * dereferences the folder that init creates.
 */
#include "formats.h"
#include "ranking.h"
#include "resultrow.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// The show and every class row in this file use this day, so rankClass(kDay, "01") finds exactly
// the rows addStart gave that date.
const QDate kDay(2025, 6, 15);

// One start of the table: its section, extra info and sort points, and the
// places it should hold afterwards (0: it keeps the 99 it had).
struct Start {
    QString section;
    QString info;
    double sortPoints;
    int ranking;
    int sectionRank;
};
using Starts = QList<Start>;

} // namespace

// Registers Starts with the meta-type system so that addColumn<Starts> and QFETCH can carry a
// whole table per data row.
Q_DECLARE_METATYPE(Starts)

class TestRanking : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void places_data();
    void places();
    void onlyTheClassOfThatDateAndIdentifierIsRanked();
    void rankingAgainAfterACorrectionRecomputesEveryPlace();
    void aClassWithoutResultsIsNotRanked();

private:
    // A new folder is made in init and destroyed in cleanup, so rows never carry over from one
    // test to the next.
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    // Valid only between init and cleanup, while m_folder holds a folder.
    DataStore &store() { return *m_folder->store; }

    void addStart(const QDate &date, const QString &identifier, const QString &horse, const Start &s);
    ResultRow row(const QDate &date, const QString &identifier, const QString &horse);
};

void TestRanking::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), kDay);
}

void TestRanking::cleanup()
{
    m_folder.reset();
}

// Every column except section, info and sort points is the same for all starts, so only those
// three can change the outcome. Ranking and SectionRank start at 99 so that a row rankClass leaves
// alone can be told apart from one it placed.
void TestRanking::addStart(const QDate &date, const QString &identifier, const QString &horse, const Start &s)
{
    sql::insertRow(store().db(), QStringLiteral("ClassRecords"),
                   {{QStringLiteral("Show"), m_show},
                    {QStringLiteral("ClassDate"), formats::isoDate(date)},
                    {QStringLiteral("ClassIdentifier"), identifier},
                    {QStringLiteral("ClassTestNumber"), 1},
                    {QStringLiteral("HorseName"), horse},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Rider")},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("A")},
                    {QStringLiteral("TotalPoints"), 200},
                    {QStringLiteral("CollectivePoints"), 30},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("Percentage"), 66.5},
                    {QStringLiteral("SortPoints"), s.sortPoints},
                    {QStringLiteral("OpenRestrictedHors"), s.section},
                    {QStringLiteral("Info"), s.info},
                    {QStringLiteral("Ranking"), 99},
                    {QStringLiteral("SectionRank"), 99}});
}

ResultRow TestRanking::row(const QDate &date, const QString &identifier, const QString &horse)
{
    // Finds the start by horse name among the rows of that class. Names are unique within each
    // test, so the first match is the only one.
    for (const ResultRow &r : ResultRow::ofClass(store().db(), date, identifier)) {
        if (r.horseName == horse)
            return r;
    }
    // Records a failure and returns a default row, so the caller's comparisons run against empty
    // values.
    QTest::qFail("result not found", __FILE__, __LINE__);
    return {};
}

void TestRanking::places_data()
{
    QTest::addColumn<Starts>("starts");
    // Expected value of result.ties, which is true whenever two starts share an overall place.
    QTest::addColumn<bool>("ties");

    // With 300, 280, 280 and 250, both 280s take place 2 and the next start takes 4, because three
    // starts are ahead of it.
    QTest::newRow("equal results share the better place")
        << Starts{{"O", "", 300, 1, 1}, {"O", "", 280, 2, 2}, {"O", "", 280, 2, 2}, {"O", "", 250, 4, 4}} << true;
    // Overall, 5, 4 and 3 give places 1, 2 and 3, but within section O the 3 comes second, and the
    // lone R start is first in R.
    QTest::newRow("sections place their own starts")
        << Starts{{"O", "", 5, 1, 1}, {"O", "", 3, 3, 2}, {"R", "", 4, 2, 1}} << false;
    // Only the sort points differ, so the larger value, 68750064, takes place 1.
    QTest::newRow("collective points break an equal percentage")
        << Starts{{"O", "", 68750062, 2, 2}, {"O", "", 68750064, 1, 1}} << false;
    // Equal sort points in O and R share overall place 1, so ties is true. The 60000000 start is
    // third overall and second in R.
    QTest::newRow("equal results in different sections are a tie overall")
        << Starts{{"O", "", 68750062, 1, 1}, {"R", "", 68750062, 1, 1}, {"R", "", 60000000, 3, 2}} << true;
    QTest::newRow("one start")
        << Starts{{"U", "", 1000, 1, 1}} << false;
    // Section H and the infos Withdrawn, Eliminated and Retired keep 99 even when their points are
    // higher. "own horse" does not exclude a start, so its 200 is placed second.
    QTest::newRow("hors concours and unfinished rides keep no place")
        << Starts{{"O", "", 300, 1, 1},      {"H", "", 400, 0, 0},        {"O", "Withdrawn", 350, 0, 0},
                  {"O", "Eliminated", 0, 0, 0}, {"O", "Retired", 320, 0, 0}, {"O", "own horse", 200, 2, 2}}
        << false;
    // Even with every start excluded, the outcome is still Done, with no ties.
    QTest::newRow("nothing to place")
        << Starts{{"H", "", 300, 0, 0}, {"A", "Eliminated", 0, 0, 0}} << false;
}

void TestRanking::places()
{
    QFETCH(Starts, starts);
    QFETCH(bool, ties);
    // Horse names carry the table index so that the check loop can find each start again.
    for (int i = 0; i < starts.size(); ++i)
        addStart(kDay, QStringLiteral("01"), QStringLiteral("Horse %1").arg(i), starts[i]);

    const ranking::Result result = ranking::rankClass(store(), kDay, QStringLiteral("01"));
    QCOMPARE(result.outcome, Outcome::Done);
    QCOMPARE(result.ties, ties);
    // A successful ranking shows exactly one prompt, kRanked.
    QCOMPARE(m_folder->prompts.texts(), QStringList{ranking::kRanked});
    for (int i = 0; i < starts.size(); ++i) {
        const ResultRow r = row(kDay, QStringLiteral("01"), QStringLiteral("Horse %1").arg(i));
        // An expected 0 means the row should still hold the 99 that addStart wrote.
        QCOMPARE(r.ranking, starts[i].ranking ? starts[i].ranking : 99);
        QCOMPARE(r.sectionRank, starts[i].sectionRank ? starts[i].sectionRank : 99);
    }
}

void TestRanking::onlyTheClassOfThatDateAndIdentifierIsRanked()
{
    addStart(kDay, QStringLiteral("01"), QStringLiteral("Mine"), {"O", "", 300, 1, 1});
    // Same identifier on another day, with higher points: it must keep 99, and the ranked count
    // must stay 1.
    addStart(kDay.addDays(1), QStringLiteral("01"), QStringLiteral("Next day"), {"O", "", 400, 0, 0});
    // Same day under another identifier: also outside the ranked class.
    addStart(kDay, QStringLiteral("02"), QStringLiteral("Other class"), {"O", "", 500, 0, 0});

    QCOMPARE(ranking::rankClass(store(), kDay, QStringLiteral("01")).ranked, 1);
    QCOMPARE(row(kDay, QStringLiteral("01"), QStringLiteral("Mine")).ranking, 1);
    QCOMPARE(row(kDay.addDays(1), QStringLiteral("01"), QStringLiteral("Next day")).ranking, 99);
    QCOMPARE(row(kDay, QStringLiteral("02"), QStringLiteral("Other class")).ranking, 99);
}

void TestRanking::rankingAgainAfterACorrectionRecomputesEveryPlace()
{
    addStart(kDay, QStringLiteral("01"), QStringLiteral("First"), {"O", "", 300, 0, 0});
    addStart(kDay, QStringLiteral("01"), QStringLiteral("Second"), {"O", "", 200, 0, 0});
    ranking::rankClass(store(), kDay, QStringLiteral("01"));
    QCOMPARE(row(kDay, QStringLiteral("01"), QStringLiteral("Second")).ranking, 2);

    // Raises Second above First (400 against 300) between the two rankings. Both places must
    // change, so the stored values are rewritten rather than kept.
    sql::exec(store().db(), QStringLiteral("UPDATE ClassRecords SET SortPoints = ? WHERE HorseName = ?"),
              {400, QStringLiteral("Second")});
    ranking::rankClass(store(), kDay, QStringLiteral("01"));
    QCOMPARE(row(kDay, QStringLiteral("01"), QStringLiteral("Second")).ranking, 1);
    QCOMPARE(row(kDay, QStringLiteral("01"), QStringLiteral("First")).ranking, 2);
}

void TestRanking::aClassWithoutResultsIsNotRanked()
{
    addStart(kDay, QStringLiteral("02"), QStringLiteral("Elsewhere"), {"O", "", 300, 0, 0});
    // Class "01" has no rows on kDay. The only row belongs to "02".
    const ranking::Result result = ranking::rankClass(store(), kDay, QStringLiteral("01"));
    QCOMPARE(result.outcome, Outcome::Refused);
    // A refusal shows two prompts in this order, and the other class's row stays untouched.
    QCOMPARE(m_folder->prompts.texts(), (QStringList{ranking::kNoRows, ranking::kNotRanked}));
    QCOMPARE(row(kDay, QStringLiteral("02"), QStringLiteral("Elsewhere")).ranking, 99);
}

QTEST_GUILESS_MAIN(TestRanking)
#include "test_scoring_ranking.moc"
