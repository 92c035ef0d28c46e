/*
 * Checks team ranking end to end. Each test fills a fresh data folder with one show's results,
 * runs teams::rankAndStore, and reads back both the returned teams and the TQTotal, TQSort and
 * TQRank columns it writes to ClassRecords. The expected values encode the scoring: a team's best
 * three percentages in one section make its total, and the sort key adds the lowest counted score
 * to a million times that total. Ranks are shared on ties, and the next place is skipped. Further
 * tests cover the grid lines built from a ranking, ranking again after an edit, the check for
 * unranked classes and the message for a show without teams.
 */
#include "rowbuilders.h"
#include "sql.h"
#include "teamfixture.h"
#include "teamranking.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::test;
using teamrows::Start;

namespace {

// What every stored result of one team should hold afterwards.
struct Expected {
    // Section code as stored on the result; together with the team name it identifies a team, so
    // one name in two sections makes two teams.
    QString section;
    QString team;
    // Expected TQTotal on every result of the team; 0 for a result that belongs to no team.
    double total;
    // Expected TQSort: the total times 1,000,000 plus the lowest counted score, e.g. 204 ×
    // 1,000,000 + 66 = 204000066.
    double sortKey;
    // Expected TQRank within the section; 0 marks a teamless result, which the test then skips
    // when it searches the returned teams.
    int rank;
};
using Starts = QList<Start>;
using Expectations = QList<Expected>;

} // namespace

// Registers the list types with the meta-type system so QTest::addColumn and QFETCH can carry them
// in data rows.
Q_DECLARE_METATYPE(Starts)
Q_DECLARE_METATYPE(Expectations)

class TestTeamRanking : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void totalsKeysAndRanks_data();
    void totalsKeysAndRanks();
    void gridListsTeamsInRankOrderMembersBestFirst();
    void rankingAgainReplacesStaleValuesAndLeavesOtherShowsAlone();
    void unrankedCheck_data();
    void unrankedCheck();
    void aShowWithoutTeamResultsHasNoTeams();

private:
    // Recreated by init for every test function and data row, so each one starts from an empty
    // store; cleanup drops it.
    std::unique_ptr<TestDataFolder> m_folder;
    // Key of the show made in init; results go to it unless another show is given.
    qint64 m_show = 0;
    DataStore &store() { return *m_folder->store; }
    void addStarts(const Starts &starts, qint64 show = 0);
};

void TestTeamRanking::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), teamrows::kShowDay);
}

void TestTeamRanking::cleanup()
{
    m_folder.reset();
}

// Adds each start as a result of class 1 with bridle numbers 1, 2, 3 and so on in list order,
// which the grid test relies on for its rider and horse values; a show of 0 means m_show.
void TestTeamRanking::addStarts(const Starts &starts, qint64 show)
{
    int bridle = 1;
    for (const Start &s : starts)
        teamrows::addResult(store(), show ? show : m_show, QStringLiteral("1"), bridle++, s);
}

void TestTeamRanking::totalsKeysAndRanks_data()
{
    QTest::addColumn<Starts>("starts");
    QTest::addColumn<Expectations>("expected");
    const QString one = QStringLiteral("1"), nine = QStringLiteral("9");
    const QString a = QStringLiteral("Alpha"), b = QStringLiteral("Bravo"), c = QStringLiteral("Charlie");

    // Best three of 70, 68, 66, 64 and 62 give 204, and the lowest of those, 66, fills the low
    // part of the key.
    QTest::newRow("five members: best three count")
        << Starts{{one, a, 64}, {one, a, 70}, {one, a, 62}, {one, a, 68}, {one, a, 66}}
        << Expectations{{one, a, 204, 204000066, 1}};
    QTest::newRow("two members") << Starts{{one, a, 60}, {one, a, 65}} << Expectations{{one, a, 125, 125000060, 1}};
    // Both teams total 195, but Bravo's lowest counted score of 62 beats Alpha's 60, so Bravo
    // ranks first: the higher key ranks higher.
    QTest::newRow("equal totals: lowest counted decides")
        << Starts{{one, a, 70}, {one, a, 65}, {one, a, 60}, {one, b, 67}, {one, b, 66}, {one, b, 62}}
        << Expectations{{one, a, 195, 195000060, 2}, {one, b, 195, 195000062, 1}};
    // Alpha and Bravo have equal totals and equal lowest counted scores of 60, so both take place
    // 1, and Charlie, with 186, takes place 3, not 2.
    QTest::newRow("a tie shares the place and the next skips")
        << Starts{{one, a, 70}, {one, a, 65}, {one, a, 60}, {one, b, 68}, {one, b, 67}, {one, b, 60},
                  {one, c, 64}, {one, c, 62}, {one, c, 60}}
        << Expectations{{one, a, 195, 195000060, 1}, {one, b, 195, 195000060, 1}, {one, c, 186, 186000060, 3}};
    // As doubles, 71.95+59.66+57.69 and 67.85+63.76+57.69 may differ in their last binary digits,
    // yet both must come out as 189.30 and tie.
    QTest::newRow("totals compare in hundredths")
        << Starts{{one, a, 71.95}, {one, a, 59.66}, {one, a, 57.69}, {one, b, 67.85}, {one, b, 63.76},
                  {one, b, 57.69}}
        << Expectations{{one, a, 189.30, 189300057.69, 1}, {one, b, 189.30, 189300057.69, 1}};
    // Ranks restart per section: section 9's Bravo (72) beats its Alpha (70), while section 1's
    // Alpha stands alone at place 1.
    QTest::newRow("one name in two sections is two teams")
        << Starts{{one, a, 60}, {nine, a, 70}, {nine, b, 72}}
        << Expectations{{one, a, 60, 60000060, 1}, {nine, a, 70, 70000070, 2}, {nine, b, 72, 72000072, 1}};
    // Team names match case-sensitively, so ALPHA is its own team and outranks Alpha.
    QTest::newRow("names differing in capitals are two teams")
        << Starts{{one, a, 60}, {one, QStringLiteral("ALPHA"), 70}}
        << Expectations{{one, a, 60, 60000060, 2}, {one, QStringLiteral("ALPHA"), 70, 70000070, 1}};
    // A null or all-blank team name leaves all three stored values at 0 and adds no team.
    QTest::newRow("results without a team are no team")
        << Starts{{one, QString(), 80}, {one, QStringLiteral("  "), 79}, {one, a, 60}}
        << Expectations{{one, QString(), 0, 0, 0}, {one, QStringLiteral("  "), 0, 0, 0}, {one, a, 60, 60000060, 1}};
}

void TestTeamRanking::totalsKeysAndRanks()
{
    QFETCH(Starts, starts);
    QFETCH(Expectations, expected);
    addStarts(starts);
    // A result of another section is never part of a team.
    teamrows::addResult(store(), m_show, QStringLiteral("2"), 99, {QStringLiteral("O"), QStringLiteral("Alpha"), 90});

    // Both the returned teams and the stored columns are checked, so the two must agree.
    const teams::Ranking ranking = teams::rankAndStore(store(), m_show);
    QCOMPARE(ranking.outcome, Outcome::Done);

    for (const Expected &e : expected) {
        // COALESCE lets a null TQName match the empty string passed for a teamless expectation.
        QSqlQuery q = sql::exec(store().db(),
                                QStringLiteral("SELECT TQTotal, TQSort, TQRank FROM ClassRecords WHERE Show = ? AND "
                                               "OpenRestrictedHors = ? AND COALESCE(TQName, '') = ?"),
                                {m_show, e.section, e.team.isEmpty() ? QStringLiteral("") : e.team});
        int seen = 0;
        while (q.next()) {
            ++seen;
            QCOMPARE(q.value(0).toDouble(), e.total);
            QCOMPARE(q.value(1).toDouble(), e.sortKey);
            QCOMPARE(q.value(2).toInt(), e.rank);
        }
        // Fails, naming the team, when no stored row matched, so a mistyped expectation cannot
        // pass without checking anything.
        QVERIFY2(seen > 0, qPrintable(e.team));
        if (e.rank == 0)
            continue;
        // Teams are matched on section and name together, as the stored rows are.
        const auto it = std::find_if(ranking.teams.cbegin(), ranking.teams.cend(), [&](const teams::Team &t) {
            return t.section == e.section && t.name == e.team;
        });
        QVERIFY(it != ranking.teams.cend());
        QCOMPARE(it->rank, e.rank);
    }
    // The section O result added above must stay unranked.
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT TQRank FROM ClassRecords WHERE OpenRestrictedHors = 'O'"))
                 .toInt(),
             0);
}

void TestTeamRanking::gridListsTeamsInRankOrderMembersBestFirst()
{
    const QString one = QStringLiteral("1");
    addStarts({{one, QStringLiteral("Zulu"), 60},
               {one, QStringLiteral("Alpha"), 61},
               {one, QStringLiteral("Zulu"), 70},
               {one, QStringLiteral("Alpha"), 69},
               {QStringLiteral("2"), QStringLiteral("Kilo"), 50}});
    // gridLines gives one line per member: section, team rank, team name, the rider and horse
    // values from the row builders, then the member's score and the team total, both with two
    // decimals. Both teams total 130, but Alpha's lowest counted score of 61 beats Zulu's 60, so
    // Alpha comes first, and each team's members follow best score first.
    const QList<QStringList> lines = teams::gridLines(teams::rankAndStore(store(), m_show).teams);
    // Equal totals and lowest scores: the name decides, so the teams never interleave.
    const QList<QStringList> expected{
        {one, "1", "Alpha", "Ann Rider 4", "R4", "Horse 4", "H4", "69.00", "130.00"},
        {one, "1", "Alpha", "Ann Rider 2", "R2", "Horse 2", "H2", "61.00", "130.00"},
        {one, "2", "Zulu", "Ann Rider 3", "R3", "Horse 3", "H3", "70.00", "130.00"},
        {one, "2", "Zulu", "Ann Rider 1", "R1", "Horse 1", "H1", "60.00", "130.00"},
        {"2", "1", "Kilo", "Ann Rider 5", "R5", "Horse 5", "H5", "50.00", "50.00"}};
    QCOMPARE(lines, expected);
}

void TestTeamRanking::rankingAgainReplacesStaleValuesAndLeavesOtherShowsAlone()
{
    const QString one = QStringLiteral("1");
    addStarts({{one, QStringLiteral("Alpha"), 60}, {one, QStringLiteral("Alpha"), 62}});
    // A result in another show, a week later, must still have a null TQTotal after both rankings.
    const qint64 other = rows::addShow(store(), teamrows::kShowDay.addDays(7));
    teamrows::addResult(store(), other, QStringLiteral("1"), 50, {one, QStringLiteral("Alpha"), 75});
    QCOMPARE(teams::rankAndStore(store(), m_show).outcome, Outcome::Done);

    // The first start leaves the team: the team and the start are stored afresh.
    sql::exec(store().db(), QStringLiteral("UPDATE ClassRecords SET TQName = '' WHERE BridleNumber = 2"));
    QCOMPARE(teams::rankAndStore(store(), m_show).outcome, Outcome::Done);
    // Bridle 1 now forms the team alone (60), and bridle 2's earlier total of 122 is cleared to 0
    // rather than left in place.
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT TQTotal FROM ClassRecords WHERE BridleNumber = 1"))
                 .toDouble(),
             60.0);
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT TQTotal FROM ClassRecords WHERE BridleNumber = 2"))
                 .toDouble(),
             0.0);
    QVERIFY(sql::scalar(store().db(), QStringLiteral("SELECT TQTotal FROM ClassRecords WHERE BridleNumber = 50"))
                .isNull());
}

void TestTeamRanking::unrankedCheck_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("expected"); // empty: no warning

    // A start of class 3 in section 9 with no Ranking makes class 3 the one reported.
    QTest::newRow("unranked team start") << "9" << "" << "3";
    // Info 'Eliminated' suppresses the warning even though Ranking is empty.
    QTest::newRow("eliminated start is never placed") << "1" << "Eliminated" << "";
    QTest::newRow("other section") << "O" << "" << "";
}

void TestTeamRanking::unrankedCheck()
{
    QFETCH(QString, section);
    QFETCH(QString, info);
    QFETCH(QString, expected);
    // The ranked start in class 1 is never the one reported; only the class 3 start varies from
    // row to row.
    teamrows::addResult(store(), m_show, QStringLiteral("1"), 1, {QStringLiteral("1"), QStringLiteral("Alpha"), 60});
    teamrows::addResult(store(), m_show, QStringLiteral("3"), 2, {section, QStringLiteral("Alpha"), 60},
                        {{QStringLiteral("Ranking"), QVariant()}, {QStringLiteral("Info"), info}});
    const std::optional<QString> unranked = teams::firstUnrankedClass(store().db(), m_show);
    QCOMPARE(unranked.value_or(QString()), expected);
}

void TestTeamRanking::aShowWithoutTeamResultsHasNoTeams()
{
    // The only result is in section O, which never forms a team, so ranking succeeds with an empty
    // list.
    teamrows::addResult(store(), m_show, QStringLiteral("1"), 1, {QStringLiteral("O"), QStringLiteral("Alpha"), 60});
    const teams::Ranking ranking = teams::rankAndStore(store(), m_show);
    QCOMPARE(ranking.outcome, Outcome::Done);
    QVERIFY(ranking.teams.isEmpty());
    // The message embeds the show day in two-digit day/month/year form.
    QCOMPARE(teams::noResultsMessage(teamrows::kShowDay),
             QStringLiteral("There are no Team Quest Results for this Show (15/06/25)"));
}

QTEST_GUILESS_MAIN(TestTeamRanking)
#include "test_teams_ranking.moc"
