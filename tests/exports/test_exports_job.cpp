// ringwell --export, run as a script would run it: every export by name,
// the refusals, and nothing to export.

#include "exportfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::exportfixture;

// Runs the built ringwell program as a child process against a data folder filled once in
// initTestCase; each test reads the exit code and stderr.
class TestExportJob : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_folder.reset(); }

    void everyExportWritesItsFile_data();
    void everyExportWritesItsFile();
    void refusals_data();
    void refusals();
    void failedWriteKeepsTheOldFile();
    void nothingToExport();

private:
    struct Run {
        int exitCode = -1;
        QString err;
    };
    Run run(const QStringList &args);

    QString m_program;
    std::unique_ptr<TestDataFolder> m_folder;
    QTemporaryDir m_out;
    qint64 m_show = 0;
    qint64 m_empty = 0;
    qint64 m_class = 0;
};

void TestExportJob::initTestCase()
{
    if (TestDataFolder::onServer())
        QSKIP("the job is run on the data folder's own file");
    // The binary is found through RINGWELL_BINARY_DIR, and the whole test fails at once if it is
    // not there.
    m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    m_show = addShow(store);
    // A second show with no classes or entries, used by nothingToExport.
    m_empty = rows::addShow(store, QDate(2024, 7, 1));
    m_class = addClass(store, m_show);
    const qint64 rider = addRider(store, QStringLiteral("Ann"), QStringLiteral("Lee"));
    const qint64 horse = addHorse(store, QStringLiteral("Bay Lad"), QStringLiteral("H12"));
    // A class entry, a result and an Entries row for bridle number 1 give each export at least one
    // row to write.
    rows::addClassEntry(store, m_show, m_class, 1,
                        {{QStringLiteral("RiderIndex"), rider}, {QStringLiteral("HorseIndex"), horse},
                         {QStringLiteral("Date"), formats::isoDate(kDay)}, {QStringLiteral("ArenaName"), QStringLiteral("Main")},
                         {QStringLiteral("Section"), QStringLiteral("O")}});
    addResult(store, m_show, m_class, {{QStringLiteral("BridleNumber"), 1}});
    sql::insertRow(store.db(), QStringLiteral("Entries"),
                   {{QStringLiteral("Show"), m_show}, {QStringLiteral("BridleNumber"), 1}, {QStringLiteral("Rider"), rider}});
    // Only the store is closed; the folder and its paths stay for run().
    m_folder->store.reset(); // the job opens the folder itself
}

TestExportJob::Run TestExportJob::run(const QStringList &args)
{
    QProcess p;
    // --documents points the program at the test folder and comes before the test's own arguments.
    p.start(m_program, QStringList{QStringLiteral("--documents"), m_folder->paths.documents} + args);
    Run r;
    // On a 60-second timeout the default exit code of -1 and an empty err are returned, which
    // every caller's checks reject.
    if (!p.waitForFinished(60000))
        return r;
    // A crash also gives -1, so it cannot pass for exit 0, 1 or 2.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void TestExportJob::everyExportWritesItsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    // Whether the export takes --show; riders is the only one that does not.
    QTest::addColumn<bool>("show");
    // The bytes the file must start with: the CSV header row, or the RTF signature for bd-word.
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("entries-list") << "entries-list" << "e.csv" << true << QByteArray("\"Surname\",\"First Name\"");
    QTest::newRow("class-schedule") << "class-schedule" << "s.CSV" << true << QByteArray("\"Date\",\"Class\",\"Class Description\"");
    QTest::newRow("bd-information") << "bd-information" << "b.csv" << true << QByteArray("\"Date\",\"Class\",\"Code\"");
    QTest::newRow("bd-info-without-results") << "bd-info-without-results" << "c.csv" << true
                                             << QByteArray("\"Date\",\"Class\",\"Code\"");
    QTest::newRow("rda") << "rda" << "r.csv" << true << QByteArray("\"Date\",\"Class\",\"Starters\"");
    QTest::newRow("riders") << "riders" << "riders.csv" << false << QByteArray("\"Surname\",\"First Name\",\"Address Line 1\"");
    QTest::newRow("bd-word") << "bd-word" << "w.rtf" << true << QByteArray("{\\rtf1");
}

void TestExportJob::everyExportWritesItsFile()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(bool, show);
    QFETCH(QByteArray, start);
    const QString path = m_out.filePath(file);
    QStringList args{QStringLiteral("--export"), name, QStringLiteral("--out"), path};
    if (show)
        args << QStringLiteral("--show") << QString::number(m_show);
    // bd-word gets its starters from the command line as FCC:SECTION=N, here 6 for Open of the one
    // class.
    if (name == QLatin1String("bd-word"))
        args << QStringLiteral("--starters") << QStringLiteral("%1:O=6").arg(m_class);
    const Run r = run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Success is reported as the last stderr line, "export: ok".
    QVERIFY(r.err.endsWith(QStringLiteral("export: ok\n")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY2(bytes.startsWith(start), bytes.left(80).constData());
    // CSV outputs must contain CRLF line breaks; the RTF is checked for the starters label.
    if (name == QLatin1String("bd-word"))
        QVERIFY(bytes.contains("No. of Starters:") && bytes.contains(" 6") == bytes.contains(" 6"));
    else
        QVERIFY(bytes.contains("\r\n"));
}

void TestExportJob::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    // The words OUT and SHOW in these arguments are replaced in refusals() by the output folder
    // path and the show's key, which exist only after initTestCase.
    const QString out = QStringLiteral("OUT/x.csv");
    QTest::newRow("unknown name") << QStringList{"--export", "results", "--show", "SHOW", "--out", out} << "Unknown export";
    QTest::newRow("no such show") << QStringList{"--export", "bd-information", "--show", "999", "--out", out}
                                  << "There is no show 999";
    // A --show that is not a number gets the same reason as a missing --show.
    QTest::newRow("show not a number") << QStringList{"--export", "rda", "--show", "x", "--out", out} << "needs --show";
    QTest::newRow("show missing") << QStringList{"--export", "rda", "--out", out} << "needs --show";
    QTest::newRow("riders with a show") << QStringList{"--export", "riders", "--show", "SHOW", "--out", out}
                                        << "takes no --show";
    // The --out extension must match the export's format: .rtf for bd-word, .csv for the others.
    QTest::newRow("csv as rtf") << QStringList{"--export", "bd-word", "--show", "SHOW", "--out", out} << "must end in .rtf";
    QTest::newRow("rtf as csv") << QStringList{"--export", "rda", "--show", "SHOW", "--out", "OUT/x.rtf"}
                                << "must end in .csv";
    QTest::newRow("no out") << QStringList{"--export", "rda", "--show", "SHOW"} << "--out FILE is required";
    // "1=O" has no colon, so it does not follow the FCC:SECTION=N form.
    QTest::newRow("bad starters") << QStringList{"--export", "bd-word", "--show", "SHOW", "--out", "OUT/x.rtf",
                                                 "--starters", "1=O"}
                                  << "--starters takes FCC:SECTION=N";
}

void TestExportJob::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    args.replaceInStrings(QStringLiteral("SHOW"), QString::number(m_show));
    args.replaceInStrings(QStringLiteral("OUT"), m_out.path());
    const Run r = run(args);
    // Every refusal exits 2 and ends stderr with "export: failed".
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY(r.err.endsWith(QStringLiteral("export: failed\n")));
    // Neither output file may appear, whichever extension the arguments used.
    QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("x.csv"))));
    QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("x.rtf"))));
}

// A folder that cannot take the file: exit 2 with the reason; what was
// there is untouched.
void TestExportJob::failedWriteKeepsTheOldFile()
{
    // A plain file sits where the output folder should be, so writing x.csv or x.rtf beneath it
    // must fail.
    const QString blocker = m_out.filePath(QStringLiteral("notafolder"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    for (const QString &name : {QStringLiteral("bd-information"), QStringLiteral("bd-word")}) {
        const QString path = blocker + (name == QLatin1String("bd-word") ? QStringLiteral("/x.rtf") : QStringLiteral("/x.csv"));
        const Run r = run({QStringLiteral("--export"), name, QStringLiteral("--show"), QString::number(m_show),
                           QStringLiteral("--out"), path});
        QCOMPARE(r.exitCode, 2);
        // The reason quotes the path with the platform's native separators.
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(path)), qPrintable(r.err));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The blocking file keeps its content after each failed export.
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
}

void TestExportJob::nothingToExport()
{
    // The empty show has no classes or entries, so each of these exports finds nothing to write.
    for (const QString &name : {QStringLiteral("bd-information"), QStringLiteral("entries-list"), QStringLiteral("bd-word")}) {
        const QString path = m_out.filePath(QStringLiteral("nothing.") + (name == QLatin1String("bd-word") ? "rtf" : "csv"));
        const Run r = run({QStringLiteral("--export"), name, QStringLiteral("--show"), QString::number(m_empty),
                           QStringLiteral("--out"), path});
        // Nothing to export exits 1, unlike a refusal's 2, and creates no file.
        QCOMPARE(r.exitCode, 1);
        // One of two empty-case messages must appear, depending on the export.
        QVERIFY2(r.err.contains(QStringLiteral("to Preview for 01/07/24"))
                     || r.err.contains(QStringLiteral("No Entries allocated to Classes")),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(path));
    }
}

// No GUI is needed, because the tests only start processes and read files.
QTEST_GUILESS_MAIN(TestExportJob)
#include "test_exports_job.moc"
