// The publishing jobs run as the real program: the account kept owner-only
// with its password from standard input, the organiser identifier, and
// --publish building, uploading and checking a page against a real FTPS
// server, with its exit codes.

#include "ftptestserver.h"
#include "publishingfixture.h"
#include "testdatafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::publishing;

class PublishJobTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { m_folder.reset(); }

    void refusedArguments_data();
    void refusedArguments();
    void refusedBeforeAnythingIsWritten_data();
    void refusedBeforeAnythingIsWritten();
    void setAccountThenPublish();
    void failedStepEndsInItsReason();

private:
    struct Run {
        // An exit code of -1 stays when the process times out or does not exit normally.
        int exitCode = -1;
        QString err;
    };
    // The store is closed first so the job can take the folder lock, and reopened afterwards so
    // checks read what the job wrote. The input is written and standard input closed, so the job
    // reads it and then sees its end.
    Run run(const QStringList &args, const QByteArray &input = {})
    {
        m_folder->store.reset(); // the job takes the folder lock
        QProcess p;
        p.start(m_program, QStringList{QStringLiteral("--documents"), m_folder->paths.documents} + args);
        p.write(input);
        p.closeWriteChannel();
        Run r;
        if (!p.waitForFinished(120000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.err = QString::fromUtf8(p.readAllStandardError());
        m_folder->open();
        return r;
    }
    // Everything goes on the command line except the password, which is sent on standard input
    // followed by a newline.
    Run setAccount(const FtpTestServer &server)
    {
        const rw::publishing::FtpAccount a = server.account();
        return run({QStringLiteral("--set-publishing-account"), QStringLiteral("--host"), a.host, QStringLiteral("--port"),
                    QString::number(a.port), QStringLiteral("--user"), a.user, QStringLiteral("--ca-file"), a.caFile},
                   a.password.toUtf8() + '\n');
    }
    QString show() const { return QString::number(m_show); }
    // Only regular files in the output folder are listed, so any page a refused run wrote would
    // show up here.
    QStringList outputFiles() const { return QDir(m_folder->paths.output).entryList(QDir::Files); }

    QString m_program;
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    qint64 m_class = 0;
};

void PublishJobTest::initTestCase()
{
    // The program under test is found through RINGWELL_BINARY_DIR, and every test fails early if
    // it is missing.
    m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QVERIFY(QFile::exists(m_program));
}

void PublishJobTest::init()
{
    // Each test gets a fresh data folder, and cleanup drops it.
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    setOrganisation(store);
    m_show = addSpringShow(store);
    m_class = rows::addClass(store, m_show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    // The result text contains the characters <, > and &, so that setAccountThenPublish can check
    // they are escaped in the page.
    rows::addResult(store, m_show, kShowDay, QStringLiteral("01"), QStringLiteral("<Bonny> & Co"), QStringLiteral("O"));
}

void PublishJobTest::refusedArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown page") << QStringList{"--publish", "pages", "--show", "1"};
    QTest::newRow("no show") << QStringList{"--publish", "results"};
    QTest::newRow("by section of shows") << QStringList{"--publish", "shows", "--show", "1", "--by-section"};
    QTest::newRow("identifier with a dollar") << QStringList{"--set-organiser-id", "7$"};
    QTest::newRow("account without host") << QStringList{"--set-publishing-account", "--user", "web"};
}

void PublishJobTest::refusedArguments()
{
    QFETCH(QStringList, args);
    // Each row must be refused with exit code 2 and must write no output. The password input is
    // there so the account row has one to read.
    const Run r = run(args, "password\n");
    QCOMPARE(r.exitCode, 2);
    QVERIFY(outputFiles().isEmpty());
}

void PublishJobTest::refusedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QString>("organiserId");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no account") << "7" << false << "No publishing account is set";
    // An identifier of "0" counts as unset.
    QTest::newRow("identifier 0") << "0" << true << "No organiser identifier has been set";
}

void PublishJobTest::refusedBeforeAnythingIsWritten()
{
    QFETCH(QString, organiserId);
    QFETCH(bool, withAccount);
    QFETCH(QString, reason);
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    if (withAccount)
        QCOMPARE(setAccount(server).exitCode, 0);
    // The identifier is written straight into PrefName2, where the job reads it from.
    preferences::writeFields(m_folder->store->db(), {{QStringLiteral("PrefName2"), organiserId}});
    const Run r = run({QStringLiteral("--publish"), QStringLiteral("results"), QStringLiteral("--show"), show()});
    // Exit code 1 means the job stopped at a check after its arguments were accepted. Neither a
    // local page nor a site file may exist.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY(outputFiles().isEmpty());
    QVERIFY(server.siteFolder(QStringLiteral("httpdocs/Results")).isEmpty());
}

void PublishJobTest::setAccountThenPublish()
{
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QCOMPARE(run({QStringLiteral("--set-organiser-id"), QStringLiteral("Hill7")}).exitCode, 0);
    const Run set = setAccount(server);
    QCOMPARE(set.exitCode, 0);
    // The password must never appear in the job's error output.
    QVERIFY(!set.err.contains(FtpTestServer::password()));
    const QString settings = m_folder->paths.dataFolder + QStringLiteral("/publishing.conf");
    // The settings file is readable and writable by its owner only.
    QCOMPARE(QFileInfo(settings).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    const Run r = run({QStringLiteral("--publish"), QStringLiteral("results"), QStringLiteral("--show"), show(),
                       QStringLiteral("--by-section")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(QStringLiteral("Upload process completed for Hill7$Results.HTML")), qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("publish: ok")));
    QVERIFY(!r.err.contains(FtpTestServer::password()));
    QFile local(QDir(m_folder->paths.output).filePath(QStringLiteral("Hill7$Results.HTML")));
    QVERIFY(local.open(QIODevice::ReadOnly));
    const QByteArray page = local.readAll();
    // The page carries the escaped form of the result text.
    QVERIFY(page.contains("&lt;Bonny&gt; &amp; Co"));
    QVERIFY(page.contains("Section O"));
    // The site copy must be byte-for-byte the same as the local page.
    QCOMPARE(server.siteFile(QStringLiteral("httpdocs/Results/Hill7$Results.HTML")), page);

    // Clearing the account deletes the settings file.
    QCOMPARE(run({QStringLiteral("--clear-publishing-account")}).exitCode, 0);
    QVERIFY(!QFile::exists(settings));
}

void PublishJobTest::failedStepEndsInItsReason()
{
    // The server is started without an Entries folder, so the change-folder step of the upload
    // fails.
    FtpTestServer server({QStringLiteral("--without"), QStringLiteral("Entries")}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QCOMPARE(setAccount(server).exitCode, 0);
    // A class entry is added so the entries page has something to publish.
    rows::addClassEntry(*m_folder->store, m_show, m_class, 12);
    const Run r = run({QStringLiteral("--publish"), QStringLiteral("entries"), QStringLiteral("--show"), show()});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Failed to change to folder: Entries")), qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("publish: failed")));
}

QTEST_GUILESS_MAIN(PublishJobTest)
#include "test_publishing_job.moc"
