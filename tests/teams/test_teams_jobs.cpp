// The team jobs run as the real program from the command line: exit codes,
// the printed grid, what is stored and the workbook.

#include "rowbuilders.h"
#include "teamfixture.h"
#include "testdatafolder.h"
#include "xlsxreadback.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace rw;
using namespace rw::test;

// Runs the ringwell binary as a child process against each test's own folder, then reopens the
// folder's store to check what the job stored.
class TestTeamJobs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Dropping the folder releases its store and, on a server run, its database after each test.
    void cleanup() { m_folder.reset(); }

    void exitCodes_data();
    void exitCodes();
    void rankPrintsTheGridAndStores();
    void workbookWithStartersAndFont();

private:
    // exitCode stays -1 when the process does not finish in time or does not exit normally.
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run run(QStringList args);
    qint64 storedRank(int bridle);

    QString m_program;
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    qint64 m_class = 0;
};

// SHOW, CLASS and OUT in the arguments are replaced by the show key, the class key and the
// folder's output path, so "OUT/t.xlsx" becomes the output folder plus /t.xlsx. The test's own
// store is closed first, as the comment says, and reopened afterwards so checks read what the job
// wrote.
TestTeamJobs::Run TestTeamJobs::run(QStringList args)
{
    m_folder->store.reset(); // the job takes the folder lock
    for (QString &a : args) {
        a.replace(QStringLiteral("SHOW"), QString::number(m_show));
        a.replace(QStringLiteral("CLASS"), QString::number(m_class));
        a.replace(QStringLiteral("OUT"), m_folder->paths.output);
    }
    QProcess p;
    p.start(m_program, QStringList{QStringLiteral("--documents"), m_folder->paths.documents} + args);
    Run r;
    // After 60 seconds without an end, this returns -1 and empty output, before the store is
    // reopened.
    if (!p.waitForFinished(60000))
        return r;
    // A crash counts as -1, so it can never match an expected exit code.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    m_folder->open();
    return r;
}

qint64 TestTeamJobs::storedRank(int bridle)
{
    // toLongLong turns a NULL TQRank into 0, so a row the job never ranked compares as 0.
    return sql::scalar(m_folder->store->db(), QStringLiteral("SELECT TQRank FROM ClassRecords WHERE BridleNumber = ?"),
                       {bridle})
        .toLongLong();
}

void TestTeamJobs::initTestCase()
{
    // RINGWELL_BINARY_DIR comes from the environment. If the binary is not found, initTestCase
    // fails and no test function runs.
    m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QVERIFY(QFile::exists(m_program));
}

void TestTeamJobs::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    // The fixture is one show named Kent Quest on the fixed show day, class 1 Novice, and three
    // section-1 results: Alpha at 70 and 65, and Bravo at 66.
    m_show = rows::addShow(store, teamrows::kShowDay, 1, {{QStringLiteral("Name"), QStringLiteral("Kent Quest")}});
    m_class = rows::addClass(store, m_show, teamrows::kShowDay, QStringLiteral("1"), QStringLiteral("Novice"), 1);
    const QString one = QStringLiteral("1");
    // inClass ties each result to the class row and gives the test standard and identifier that
    // appear in the first workbook sheet's name, "Novice 24".
    const QVariantMap inClass{{QStringLiteral("ClassFCC"), m_class},
                              {QStringLiteral("ClassTestStandard"), QStringLiteral("Novice")},
                              {QStringLiteral("ClassTestIdentifier"), QStringLiteral("24")}};
    teamrows::addResult(store, m_show, one, 1, {one, QStringLiteral("Alpha"), 70}, inClass);
    teamrows::addResult(store, m_show, one, 2, {one, QStringLiteral("Alpha"), 65}, inClass);
    teamrows::addResult(store, m_show, one, 3, {one, QStringLiteral("Bravo"), 66}, inClass);
}

void TestTeamJobs::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    // "unrank" and "noteams" select an UPDATE done before the run; an empty change leaves the show
    // as init made it.
    QTest::addColumn<QString>("change"); // what is done to the show first
    QTest::addColumn<int>("exitCode");
    // "said" is text the job's standard error must contain.
    QTest::addColumn<QString>("said");

    // Removing bridle 3's Ranking makes the show unranked. Without --continue-unranked, the rank
    // job stops with exit code 1.
    QTest::newRow("unranked") << QStringList{"--team-rank", "--show", "SHOW"} << "unrank" << 1
                              << "Show has not been ranked.";
    QTest::newRow("unranked workbook")
        << QStringList{"--workbook", "team-quest", "--show", "SHOW", "--out", "OUT/t.xlsx"} << "unrank" << 1
        << "--continue-unranked";
    // "noteams" empties every TQName. The message shows the show date as dd/MM/yy.
    QTest::newRow("no teams") << QStringList{"--team-rank", "--show", "SHOW"} << "noteams" << 1
                              << "There are no Team Quest Results for this Show (15/06/25)";
    // Exit code 2 covers the bad arguments below: an unknown show number, a show given as "x", an
    // output not ending in .xlsx, and the starters value "x=1".
    QTest::newRow("bad show") << QStringList{"--team-rank", "--show", "999"} << "" << 2 << "No show numbered 999";
    QTest::newRow("workbook bad show")
        << QStringList{"--workbook", "team-quest", "--show", "x", "--out", "OUT/t.xlsx"} << "" << 2 << "No show";
    QTest::newRow("workbook not xlsx")
        << QStringList{"--workbook", "team-quest", "--show", "SHOW", "--out", "OUT/t.xls"} << "" << 2 << ".xlsx";
    QTest::newRow("bad starters")
        << QStringList{"--workbook", "team-quest", "--show", "SHOW", "--out", "OUT/t.xlsx", "--starters", "x=1"}
        << "" << 2 << "--starters";
}

void TestTeamJobs::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(QString, change);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    if (change == QLatin1String("unrank"))
        sql::exec(m_folder->store->db(), QStringLiteral("UPDATE ClassRecords SET Ranking = NULL WHERE BridleNumber = 3"));
    if (change == QLatin1String("noteams"))
        sql::exec(m_folder->store->db(), QStringLiteral("UPDATE ClassRecords SET TQName = ''"));
    const Run r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    // Refused: nothing stored, no file.
    QCOMPARE(storedRank(1), 0);
    QVERIFY(!QFile::exists(m_folder->paths.output + QStringLiteral("/t.xlsx")));
}

void TestTeamJobs::rankPrintsTheGridAndStores()
{
    // Bridle 3 is left unranked, but --continue-unranked lets the job go on and still rank it.
    sql::exec(m_folder->store->db(), QStringLiteral("UPDATE ClassRecords SET Ranking = NULL WHERE BridleNumber = 3"));
    const Run r = run({"--team-rank", "--show", "SHOW", "--continue-unranked"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.contains(QStringLiteral("team-rank: ok")));
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Team Total adds the members' percentages: Alpha's 70 + 65 = 135.00 ranks 1, above Bravo's
    // single 66.00. Each member's line repeats its team's rank and total.
    QCOMPARE(lines, (QStringList{
                        "Section\tRank\tTeam\tRider\tMembership No.\tHorse\tRegistration No.\tInd. %\tTeam Total",
                        "1\t1\tAlpha\tAnn Rider 1\tR1\tHorse 1\tH1\t70.00\t135.00",
                        "1\t1\tAlpha\tAnn Rider 2\tR2\tHorse 2\tH2\t65.00\t135.00",
                        "1\t2\tBravo\tAnn Rider 3\tR3\tHorse 3\tH3\t66.00\t66.00"}));
    QCOMPARE(storedRank(2), 1);
    QCOMPARE(storedRank(3), 2);
}

void TestTeamJobs::workbookWithStartersAndFont()
{
    // There are two --starters values. The first is keyed by the class (CLASS becomes its key) and
    // the second by "team", and they end up on the class sheet and the team sheet, as the A34
    // checks below show.
    const Run r = run({"--workbook", "team-quest", "--show", "SHOW", "--out", "OUT/t.xlsx", "--starters", "CLASS:1=7",
                       "--starters", "team:1=2", "--font", "Arial"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(QStringLiteral("t.xlsx Workbook created")), qPrintable(r.err));
    // Making the workbook also stores team ranks, as Bravo's stored rank 2 shows.
    QCOMPARE(storedRank(3), 2);
    const ReadBack back = readXlsx(m_folder->paths.output + QStringLiteral("/t.xlsx"));
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.sheetNames(), (QStringList{"U16 - Novice 24", "Team Results - U16"}));
    QCOMPARE(valueOf(back.sheet(0), "A34").toString(), QStringLiteral("Number of Starters: 7"));
    QCOMPARE(valueOf(back.sheet(1), "A34").toString(), QStringLiteral("Number of Starters: 2"));
    // The font chosen with --font is checked on cell B9 of the team sheet.
    QCOMPARE(cellOf(back.sheet(1), "B9").value("font").toString(), QStringLiteral("Arial"));
}

QTEST_GUILESS_MAIN(TestTeamJobs)
#include "test_teams_jobs.moc"
