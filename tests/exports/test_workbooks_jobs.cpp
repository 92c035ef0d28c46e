// The workbook and conversion jobs, run as the real program from the command
// line on a small event show: exit codes, files and changes.

#include "classrow.h"
#include "testdatafolder.h"
#include "workbookfixtures.h"
#include "xlsxreadback.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::workbooks;

// Runs the built program as a separate process with the --documents folder of a new test data
// folder holding one event show, then checks exit codes, standard error, the files written and the
// database afterwards. run releases the test's own store before each job and reopens it
// afterwards, so the assertions read what the job left. Bad arguments exit with 2 and refusals
// with 1, and neither writes a file or a class. A conversion followed by the event and results
// sheets exits with 0, and its output is read back from the .xlsx files.
class WorkbookJobsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { m_folder.reset(); }

    void refusedArguments_data();
    void refusedArguments();
    void convertsThenWritesSheets();
    void resultsSheetWithStarters();

private:
    // exitCode stays -1 when the process times out or does not exit normally.
    struct Run {
        int exitCode = -1;
        QString err;
    };
    Run run(QStringList args)
    {
        m_folder->store.reset(); // the job takes the folder lock
        // SHOW and OUT stand for the show id and the output folder; the replace is case-sensitive,
        // so it leaves the --show and --out flags alone.
        for (QString &a : args) {
            a.replace(QStringLiteral("SHOW"), QString::number(m_show));
            a.replace(QStringLiteral("OUT"), m_folder->paths.output);
        }
        QProcess p;
        p.start(m_program, QStringList{QStringLiteral("--documents"), m_folder->paths.documents} + args);
        Run r;
        // Gives up after 60 seconds and returns the default Run with no error text.
        if (!p.waitForFinished(60000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.err = QString::fromUtf8(p.readAllStandardError());
        // Reopened so that the test reads the database as the job left it.
        m_folder->open();
        return r;
    }

    QString m_program;
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
};

void WorkbookJobsTest::initTestCase()
{
    // The binary is looked for under the build directory named by RINGWELL_BINARY_DIR, and the
    // whole test case fails if it is not there.
    m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QVERIFY(QFile::exists(m_program));
}

void WorkbookJobsTest::init()
{
    if (TestDataFolder::onServer())
        QSKIP("the jobs open the data folder's own database");
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    m_show = addEventShow(store);
    addEventClass(store, m_show);
}

// Rows that exit with 2 are rejected arguments; the last row exits with 1 because results-sheet
// has no results for this show yet.
void WorkbookJobsTest::refusedArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("bad workbook name") << QStringList{"--workbook", "results", "--show", "SHOW", "--out", "OUT/a.xlsx"}
                                       << 2;
    QTest::newRow("no such show") << QStringList{"--workbook", "event-sheet", "--show", "999", "--out", "OUT/a.xlsx"}
                                  << 2;
    QTest::newRow(".xls") << QStringList{"--workbook", "event-sheet", "--show", "SHOW", "--out", "OUT/a.xls"} << 2;
    QTest::newRow("bad sequence") << QStringList{"--workbook", "results-sheet", "--entries", "--sequence", "place",
                                                 "--show", "SHOW", "--out", "OUT/a.xlsx"}
                                  << 2;
    QTest::newRow("bad minutes") << QStringList{"--convert-event", "--show", "SHOW", "--sj-gap", "half"} << 2;
    QTest::newRow("no results yet") << QStringList{"--workbook", "results-sheet", "--show", "SHOW", "--out",
                                                   "OUT/a.xlsx"}
                                    << 1;
}

void WorkbookJobsTest::refusedArguments()
{
    QFETCH(QStringList, args);
    const Run r = run(args);
    QTEST(r.exitCode, "exitCode");
    // Both kinds of failure print ': failed' on standard error, write no file under either
    // extension and leave the show's single class alone.
    QVERIFY(r.err.contains(QStringLiteral(": failed")));
    QVERIFY(!QFile::exists(m_folder->paths.output + QStringLiteral("/a.xlsx")));
    QVERIFY(!QFile::exists(m_folder->paths.output + QStringLiteral("/a.xls")));
    QCOMPARE(ClassRow::ofShow(m_folder->store->db(), m_show).size(), 1);
}

void WorkbookJobsTest::convertsThenWritesSheets()
{
    // With a 10-minute SJ interval S1 starts at 09:11, as in the phaseTimes row of that name.
    Run r = run({"--convert-event", "--show", "SHOW", "--sj-interval", "10"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.contains(QStringLiteral("convert-event: ok")));
    const auto sj = ClassRow::readByDateIdentifier(m_folder->store->db(), kShowDay, QStringLiteral("S1"));
    QVERIFY(sj);
    QCOMPARE(sj->startTime, QTime(9, 11));

    // Companions found: nothing changes without --replace.
    r = run({"--convert-event", "--show", "SHOW"});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(ClassRow::readByDateIdentifier(m_folder->store->db(), kShowDay, QStringLiteral("S1"))->startTime,
             QTime(9, 11));
    // --replace lets the job convert again, this time with default settings, which brings S1 back
    // to 09:43.
    r = run({"--convert-event", "--show", "SHOW", "--replace"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(ClassRow::readByDateIdentifier(m_folder->store->db(), kShowDay, QStringLiteral("S1"))->startTime,
             QTime(9, 43));

    r = run({"--workbook", "event-sheet", "--show", "SHOW", "--out", "OUT/event.xlsx"});
    QCOMPARE(r.exitCode, 0);
    const ReadBack back = readXlsx(m_folder->paths.output + QStringLiteral("/event.xlsx"));
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(valueOf(back.sheet(0), QStringLiteral("G6")).toString(), QStringLiteral("09:43"));

    // The blank format shows the D heading, and --font sets the font of the table cells.
    r = run({"--workbook", "event-sheet", "--format", "blank", "--font", "DejaVu Serif", "--show", "SHOW", "--out",
             "OUT/blank.xlsx"});
    QCOMPARE(r.exitCode, 0);
    const ReadBack blank = readXlsx(m_folder->paths.output + QStringLiteral("/blank.xlsx"));
    QCOMPARE(valueOf(blank.sheet(0), QStringLiteral("E5")).toString(), QStringLiteral("D"));
    QCOMPARE(cellOf(blank.sheet(0), QStringLiteral("A6")).value("font").toString(), QStringLiteral("DejaVu Serif"));
}

void WorkbookJobsTest::resultsSheetWithStarters()
{
    // The result is tied to class 01 by setting ClassFCC on every ClassRecords row; --starters
    // then gives 8 starters for section O of that class, which appear at A32.
    const qint64 fcc = ClassRow::readByDateIdentifier(m_folder->store->db(), kShowDay, QStringLiteral("01"))->classFcc;
    rows::addResult(*m_folder->store, m_show, kShowDay, QStringLiteral("01"), QStringLiteral("Bonny"),
                    QStringLiteral("O"));
    sql::exec(m_folder->store->db(), QStringLiteral("UPDATE ClassRecords SET ClassFCC = ?"), {fcc});
    const Run r = run({"--workbook", "results-sheet", "--show", "SHOW", "--starters",
                       QStringLiteral("%1:O=8").arg(fcc), "--out", "OUT/results.xlsx"});
    QCOMPARE(r.exitCode, 0);
    const ReadBack back = readXlsx(m_folder->paths.output + QStringLiteral("/results.xlsx"));
    QVERIFY2(back.ok, qPrintable(back.error));
    // The sheet name carries both the class and the section.
    QCOMPARE(back.sheetNames(), QStringList{"Class - 01 Sect - O"});
    QCOMPARE(valueOf(back.sheet(0), QStringLiteral("A32")).toString(), QStringLiteral("Number of Starters: 8"));
    QCOMPARE(valueOf(back.sheet(0), QStringLiteral("B2")).toString(), QStringLiteral("Kent Event"));
}

QTEST_GUILESS_MAIN(WorkbookJobsTest)
#include "test_workbooks_jobs.moc"
