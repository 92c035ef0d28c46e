#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Two real copies of the program on one documents folder: the second is
// refused while the first runs, and a copy killed outright never blocks the
// next start.
class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void secondCopyIsRefusedAndAKilledCopyNeverBlocks();

private:
    void start(QProcess &process);
    qint64 lockHolder() const;

    QString m_program;
    QTemporaryDir m_documents;
};

void TestSingleInstance::initTestCase()
{
    m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    QVERIFY(m_documents.isValid());
}

void TestSingleInstance::start(QProcess &process)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(m_program, {QStringLiteral("--documents"), m_documents.path()});
    QVERIFY(process.waitForStarted(10000));
}

// The process id written in the lock file by the copy that holds it.
qint64 TestSingleInstance::lockHolder() const
{
    QFile lock(m_documents.path() + QStringLiteral("/Ringwell/DressTests/ringwell.lock"));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readLine().trimmed().toLongLong();
}

void TestSingleInstance::secondCopyIsRefusedAndAKilledCopyNeverBlocks()
{
    QProcess first;
    start(first);
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), first.processId(), 20000);

    QProcess second;
    start(second);
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.readAllStandardError().contains("information: This program is already running"),
             "the second copy did not say so");
    QCOMPARE(first.state(), QProcess::Running); // the first copy is unaffected
    QCOMPARE(lockHolder(), first.processId());

    // Killed outright: no chance to remove its lock file.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFile::exists(m_documents.path() + QStringLiteral("/Ringwell/DressTests/ringwell.lock")));

    QProcess third;
    start(third);
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), third.processId(), 20000);
    QCOMPARE(third.state(), QProcess::Running);

    // The new copy holds a live lock again.
    QProcess fourth;
    start(fourth);
    QVERIFY(fourth.waitForFinished(30000));
    QVERIFY(fourth.readAllStandardError().contains("This program is already running"));

    // A start-up check is a start too: refused, and the running copy's
    // session marker stays where it is.
    QProcess check;
    check.start(m_program, {QStringLiteral("--documents"), m_documents.path(), QStringLiteral("--startup-check")});
    QVERIFY(check.waitForFinished(30000));
    QCOMPARE(check.exitCode(), 1);
    QVERIFY(check.readAllStandardError().contains("information: This program is already running"));
    QVERIFY(QFile::exists(m_documents.path() + QStringLiteral("/Ringwell/DressTests/ringwell.session")));

    third.kill();
    QVERIFY(third.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_shell_singleinstance.moc"
