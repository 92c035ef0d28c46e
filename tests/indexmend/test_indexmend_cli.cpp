// Runs the real indexmend, beside a real ringwell holding the data folder.
#include "damagedfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <unistd.h>

using rw::test::DamagedFolder;

namespace {

QString binary(const char *name)
{
    return qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/") + QLatin1String(name);
}

struct Result {
    int exitCode = -1;
    QString errors;
};

Result indexmend(const QStringList &arguments, const QStringList &asUser = {})
{
    QProcess p;
    // With separate channels, the error text read below holds only what the program wrote to
    // stderr.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // With asUser set, setpriv runs indexmend under the given ids. The options come before the
    // program path.
    if (asUser.isEmpty())
        p.start(binary("indexmend"), arguments);
    else
        p.start(QStringLiteral("setpriv"), asUser + QStringList{binary("indexmend")} + arguments);
    p.waitForFinished(120000);
    // An abnormal exit, such as a crash, reports -1 in place of an exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

// The documents folder of a DamagedFolder: two levels above its data folder.
QString documentsOf(const DamagedFolder &f)
{
    // The parent of the paths' ringwell folder.
    return QFileInfo(f.paths().ringwell).absolutePath();
}

} // namespace

class TestIndexmendCli : public QObject {
    Q_OBJECT
private slots:
    void badArguments_data();
    void badArguments();
    void refusedWhileRingwellRunsThenRuns();
    void readOnlyFolderAsItsOwner();
};

void TestIndexmendCli::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each malformed command line must end with exit code 2 and print the usage line.
    QTest::newRow("unknown") << QStringList{QStringLiteral("--fix-everything")};
    QTest::newRow("documents without a folder") << QStringList{QStringLiteral("--documents")};
    QTest::newRow("empty documents") << QStringList{QStringLiteral("--documents="), QStringLiteral("--check-only")};
}

void TestIndexmendCli::badArguments()
{
    QFETCH(QStringList, arguments);
    const Result r = indexmend(arguments);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.errors.contains(QLatin1String("usage: indexmend [--documents DIR] [--check-only]")));
}

void TestIndexmendCli::refusedWhileRingwellRunsThenRuns()
{
    DamagedFolder f;
    // The dropped index gives the later repair run damage to find.
    f.run(QStringLiteral("DROP INDEX Riders_RiderKey"));
    QProcess ringwell;
    ringwell.start(binary("ringwell"), {QStringLiteral("--documents"), documentsOf(f)});
    QVERIFY(ringwell.waitForStarted());
    // The session marker shows that Ringwell holds the folder. It can take up to 30 seconds to
    // appear.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(f.paths().sessionMarkerFile()), 30000);
    // This snapshot is used to check that the refused run adds and removes no files, not even a
    // log.
    const QStringList filesWhileRunning = f.filesStartingWith(QString());

    Result r = indexmend({QStringLiteral("--documents"), documentsOf(f)});
    // The refusal is exit code 1 with exactly this one line on stderr.
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.errors, QStringLiteral("error: Ringwell is running on this data folder - close it and start the repair again\n"));
    QCOMPARE(f.filesStartingWith(QString()), filesWhileRunning);

    // Killed, it leaves its session marker and log behind; the repair runs.
    ringwell.kill();
    ringwell.waitForFinished();
    r = indexmend({QStringLiteral("--documents"), documentsOf(f)});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.errors.endsWith(QStringLiteral("information: Process Completed\nCheck Log File for details\n")),
             qPrintable(r.errors));
    // The marker left by the killed process is still there after the repair, and the repair writes
    // its own log in the data folder.
    QVERIFY(QFileInfo::exists(f.paths().sessionMarkerFile()));
    QVERIFY(QFileInfo::exists(f.dataFolder() + QStringLiteral("/indexmend.log")));
}

void TestIndexmendCli::readOnlyFolderAsItsOwner()
{
    // Root ignores file modes: the program runs as a user owning the folder.
    if (geteuid() != 0 && !QFileInfo(QStringLiteral("/usr/bin/setpriv")).exists())
        QSKIP("needs root and setpriv to run as the folder's owner");
    DamagedFolder f;
    const QString documents = documentsOf(f);
    QStringList asOwner;
    // Not running as root, the program runs as the current user, who already owns the folder.
    if (geteuid() == 0) {
        // The whole documents tree is handed to uid and gid 65534, and the program runs under
        // those ids with no supplementary groups.
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), documents}), 0);
        asOwner = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    }
    // The owner can read and enter the folder but not write to it.
    QVERIFY(QFile::setPermissions(f.dataFolder(), QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray hash = DamagedFolder::hash(f.database());
    const QStringList files = f.filesStartingWith(QString());

    Result r = indexmend({QStringLiteral("--documents"), documents}, asOwner);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.errors, QStringLiteral("error: Cannot write to the data folder %1\n").arg(QDir::toNativeSeparators(f.dataFolder())));

    // A check-only run needs no write access and finds the undamaged folder sound.
    r = indexmend({QStringLiteral("--documents"), documents, QStringLiteral("--check-only")}, asOwner);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.errors.startsWith(QStringLiteral("information: No damage found")), qPrintable(r.errors));

    // Neither run changed the database bytes or the list of files.
    QCOMPARE(DamagedFolder::hash(f.database()), hash);
    QCOMPARE(f.filesStartingWith(QString()), files);
    // Write access is given back, so the temporary folder's contents can be removed.
    QVERIFY(QFile::setPermissions(f.dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QTEST_GUILESS_MAIN(TestIndexmendCli)
#include "test_indexmend_cli.moc"
