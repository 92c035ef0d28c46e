/*
 * Launches the built program as a separate process and judges its start-up check only from
 * outside, by exit code and standard-error text. initTestCase finds the binary once, and every
 * test then goes through run, which starts it with the given arguments, waits up to 30 seconds and
 * collects the exit code and error output. Each test uses its own fresh temporary documents
 * folder, so no test sees files left by another. The cases cover starts killed part-way,
 * command-line parsing, the full check after an unclosed session, and a lock-file path that cannot
 * be created.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// The real program's start-up check, started as a user or a script would.
class TestStartupCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedFirstStartsNeverBlockTheNext();
    void commandLine_data();
    void commandLine();
    void fullCheckPrintsItsProgress();
    void lockFileProblemIsAnError();

private:
    // Outcome of one run; exitCode stays -1 when the program times out or does not exit normally,
    // so such a run can never pass a comparison against 0, 1 or 2.
    struct Run {
        int exitCode = -1;
        QByteArray err;
    };
    // Blocks for up to 30 seconds; on timeout it returns the default Run, with exit code -1 and no
    // error text.
    Run run(const QStringList &args);
    // Folder the program keeps its files in under a given documents folder; tests plant files here
    // or check what the program left behind.
    static QString dataFolder(const QString &documents) { return documents + QStringLiteral("/Ringwell/DressTests"); }

    QString m_program;
};

void TestStartupCheck::initTestCase()
{
    // When RINGWELL_BINARY_DIR is unset the path becomes just "/bin/ringwell", and the QVERIFY2
    // message prints whichever path was tried.
    m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
}

TestStartupCheck::Run TestStartupCheck::run(const QStringList &args)
{
    QProcess p;
    p.start(m_program, args);
    Run r;
    if (!p.waitForFinished(30000))
        return r;
    // A crash or kill is not a normal exit and maps to -1, so it never looks like a success code
    // of 0.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError();
    return r;
}

// The first start on a new folder, killed outright at a random moment, 50
// times: every following start must succeed.
void TestStartupCheck::killedFirstStartsNeverBlockTheNext()
{
    // A fixed seed gives the same 50 sleep lengths on every test run, so a failing attempt number
    // can be repeated.
    QRandomGenerator random(20251215);
    int killedWhileRunning = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // A new folder per attempt makes each killed start a true first start, with nothing left
        // over from the attempt before.
        QTemporaryDir documents;
        QVERIFY(documents.isValid());
        QProcess first;
        first.start(m_program, {QStringLiteral("--documents"), documents.path(), QStringLiteral("--startup-check")});
        QVERIFY(first.waitForStarted(10000));
        // bounded(250) yields 0 to 249 ms, spreading the kill across the early part of the
        // start-up.
        QTest::qSleep(int(random.bounded(250)));
        // Only kills that land while the program still runs are counted; a start that already
        // finished tests no interruption.
        if (first.state() == QProcess::Running)
            ++killedWhileRunning;
        first.kill();
        // The result is not checked; the second start begins once the killed one has ended or 10
        // seconds have passed.
        first.waitForFinished(10000);

        const Run next = run({QStringLiteral("--documents"), documents.path(), QStringLiteral("--startup-check")});
        QVERIFY2(next.exitCode == 0, qPrintable(QStringLiteral("attempt %1: %2").arg(attempt).arg(QString::fromUtf8(next.err))));
        // After a good second start no ringwell.sqlite.new may remain, whatever the killed start
        // left behind.
        QVERIFY(!QFile::exists(dataFolder(documents.path()) + QStringLiteral("/ringwell.sqlite.new")));
    }
    qInfo("%d of 50 first starts were killed while running", killedWhileRunning);
    // If most starts finish before the kill, the loop proves nothing, so fewer than 11 mid-run
    // kills fails the test.
    QVERIFY(killedWhileRunning > 10);
}

void TestStartupCheck::commandLine_data()
{
    // The DOCS placeholder is swapped for the temporary folder's path in commandLine, both in the
    // arguments and in the expected error text.
    QTest::addColumn<QStringList>("args"); // "DOCS" stands for the documents folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");
    // A Qt option written as one argument must not swallow the following "--documents=DOCS"; the
    // split "-platform offscreen" pair must likewise leave the rest intact. Both expect exit 0 and
    // the ok line.
    QTest::newRow("-style=fusion keeps the next argument")
        << QStringList{"-style=fusion", "--documents=DOCS", "--startup-check"} << 0 << "startup-check: ok DOCS/";
    QTest::newRow("-platform with its value")
        << QStringList{"-platform", "offscreen", "--documents", "DOCS", "--startup-check"} << 0
        << "startup-check: ok DOCS/";
    // An empty folder value, whether joined with "=" or given as a separate empty argument, must
    // end with exit code 2 and the same message.
    QTest::newRow("empty --documents=") << QStringList{"--documents=", "--startup-check"} << 2
                                        << "--documents needs a folder";
    QTest::newRow("empty --documents") << QStringList{"--documents", "", "--startup-check"} << 2
                                       << "--documents needs a folder";
}

void TestStartupCheck::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);
    QTemporaryDir documents;
    // Edited through a reference so run receives the real folder path, not the placeholder.
    for (QString &a : args)
        a.replace(QStringLiteral("DOCS"), documents.path());
    const Run r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    // The expected text gets the same substitution, so "startup-check: ok DOCS/" is matched with
    // the real path in place of DOCS.
    QVERIFY2(QString::fromUtf8(r.err).contains(stderrHas.replace(QStringLiteral("DOCS"), documents.path())),
             r.err.constData());
}

void TestStartupCheck::fullCheckPrintsItsProgress()
{
    QTemporaryDir documents;
    const QStringList args{QStringLiteral("--documents"), documents.path(), QStringLiteral("--startup-check")};
    // The first run creates the data folder, so the session marker can then be written inside it.
    QCOMPARE(run(args).exitCode, 0);
    // A session that never closed asks for the full check.
    QFile marker(dataFolder(documents.path()) + QStringLiteral("/ringwell.session"));
    // An empty file is enough: only its presence is relied on.
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    const Run r = run(args);
    QCOMPARE(r.exitCode, 0);
    // Both ends of the progress output are required: step 0 of 15, naming Riders, and step 15 of
    // 15.
    QVERIFY2(r.err.contains("startup-check: full check 0/15 Riders"), r.err.constData());
    QVERIFY(r.err.contains("startup-check: full check 15/15"));
}

void TestStartupCheck::lockFileProblemIsAnError()
{
    QTemporaryDir documents;
    // A directory standing at the lock file's path stops the lock file from being created; the run
    // must fail with exit code 1 and an error text at the very start of its error output.
    QVERIFY(QDir().mkpath(dataFolder(documents.path()) + QStringLiteral("/ringwell.lock")));
    const Run r = run({QStringLiteral("--documents"), documents.path(), QStringLiteral("--startup-check")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith("error: Cannot create the lock file"), r.err.constData());
}

// No application window is needed here, since the program under test runs in its own process.
QTEST_GUILESS_MAIN(TestStartupCheck)
#include "test_shell_startupcheck.moc"
