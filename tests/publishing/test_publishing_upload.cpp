// Upload and verify against a real FTPS server on 127.0.0.1: the steps and
// their texts, every fault of the site ending in its message with the live
// page untouched and no temporary file left, the retry, and the abort.

#include "clock.h"
#include "ftptestserver.h"
#include "listingline.h"
#include "scriptedprompts.h"
#include "uploadverify.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::publishing;
using namespace rw::test;

namespace {

// Fixed clock time for every upload. The date check then looks for 06-05-24 in the listing, which
// is why the "yesterday" row lists 06-04-24.
const QDateTime kNow(QDate(2024, 6, 5), QTime(10, 0));

// Fills with 'n' but puts a letter cycling a to z at every 97th byte, so a truncated or shifted
// copy compares unequal. For example, a size of 100 gives 'a' at 0 and 'b' at 97.
QByteArray pageBytes(int size, char fill = 'n')
{
    QByteArray b(size, fill);
    for (int i = 0; i < size; i += 97)
        b[i] = char('a' + (i / 97) % 26);
    return b;
}

// Returns an empty path when the file cannot be fully written.
QString writeLocal(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Writes straight into the server's site folder on disk, not over FTP, to stand for the page
// already live. A failed QVERIFY here returns only from this helper.
void putOnSite(const FtpTestServer &server, const QString &relative, const QByteArray &bytes)
{
    QFile f(server.sitePath(relative));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Records every status and speed text. With abortAfterFirst set, the first progress call starts
// sinceAbort, and from then on abortRequested() returns true.
class RecordingObserver : public TransferObserver {
public:
    QStringList statuses;
    QStringList speeds;
    // Stays -1 unless transferStarted is called.
    qint64 total = -1;
    bool finished = false;
    bool abortAfterFirst = false;
    QElapsedTimer sinceAbort;

    void status(const QString &text) override { statuses << text; }
    void transferStarted(qint64 t) override { total = t; }
    void transferProgress(qint64, const QString &speed) override
    {
        speeds << speed;
        if (abortAfterFirst && !sinceAbort.isValid())
            sinceAbort.start();
    }
    void transferFinished() override { finished = true; }
    bool abortRequested() override { return sinceAbort.isValid(); }
};

// Kills the server once half the file has gone.
class KillingObserver : public TransferObserver {
public:
    // Kills the server once at the first progress report with done at least half of total. For 8
    // MiB that is from 4 MiB on; the m_total > 0 check keeps a zero total from killing at once.
    explicit KillingObserver(FtpTestServer &server) : m_server(server) {}
    bool killed = false;
    void transferStarted(qint64 total) override { m_total = total; }
    void transferProgress(qint64 done, const QString &) override
    {
        if (!killed && m_total > 0 && done * 2 >= m_total) {
            killed = true;
            m_server.kill();
        }
    }

private:
    FtpTestServer &m_server;
    qint64 m_total = 0;
};

// Brings the server back before the retry question is answered, noting
// what the site held while it was down.
class RestartingPrompts : public ScriptedPrompts {
public:
    // On the retry question, it copies the live page while the server is down, restarts the
    // server, and only then gives the scripted answer, so Yes retries against a running server.
    explicit RestartingPrompts(FtpTestServer &server) : m_server(server) {}
    QByteArray liveAtFailure;
    Answer ask(const Message &message) override
    {
        if (message.text.contains(QStringLiteral("Do you wish to try again?"))) {
            liveAtFailure = m_server.siteFile(QStringLiteral("httpdocs/Entries/7$Entries.HTML"));
            m_server.restart();
        }
        return ScriptedPrompts::ask(message);
    }

private:
    FtpTestServer &m_server;
};

} // namespace

// Each slot starts its own FtpTestServer, so site contents and recorded commands do not carry over
// between slots.
class UploadTest : public QObject {
    Q_OBJECT

private slots:
    void listingLines_data();
    void listingLines();
    void speedText();
    void uploadGoesLiveWhole();
    void checkWithoutLocalFileNeverConnects();
    void siteFaults_data();
    void siteFaults();
    void refusedLogins_data();
    void refusedLogins();
    void droppedUploadKeepsOldPageAndRetrySucceeds();
    void serverThatWillNotReplace();
    void stalledServer_data();
    void stalledServer();
    void abortWithinASecond();
};

// Valid lines have the form date, time, then a size or <DIR>, then the name. The name may contain
// blanks, a folder gets size -1, and Unix-style lines or a size after the name give no result.
void UploadTest::listingLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::newRow("file") << "06-05-24  10:00AM                 5120 7$Results.HTML" << true << "7$Results.HTML" << 5120ll;
    QTest::newRow("blank in name") << "06-05-24  01:07PM   10 My File.HTML" << true << "My File.HTML" << 10ll;
    QTest::newRow("folder") << "06-05-24  10:00AM       <DIR>          Results" << true << "Results" << -1ll;
    QTest::newRow("unix form") << "-rw-r--r-- 1 web web 5120 Jun  5 10:00 7$Results.HTML" << false << "" << -1ll;
    QTest::newRow("size after name") << "06-05-24  10:00AM  7$Results.HTML 5120" << false << "" << -1ll;
}

void UploadTest::listingLines()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    // An invalid line gives std::nullopt, so only valid lines read name, size and date.
    const std::optional<ListingLine> parsed = parseListingLine(line);
    QCOMPARE(bool(parsed), valid);
    if (valid) {
        QTEST(parsed->name, "name");
        QTEST(parsed->size, "size");
        QCOMPARE(parsed->date, QStringLiteral("06-05-24"));
    }
}

void UploadTest::speedText()
{
    // 12636 bytes over 1000 ms is 12636 / 1024 = 12.34 KB/s. A zero time gives 0.00 instead of
    // dividing by zero.
    QCOMPARE(UploadAndVerify::speedText(12636, 1000), QStringLiteral("Uploade speed 12.34 KB/s"));
    QCOMPARE(UploadAndVerify::speedText(0, 0), QStringLiteral("Uploade speed 0.00 KB/s"));
}

// A 5120-byte page replaces the old one whole, the folder holds only that one name afterwards, and
// the first four statuses come in a fixed order.
void UploadTest::uploadGoesLiveWhole()
{
    FtpTestServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QTemporaryDir local;
    const QByteArray bytes = pageBytes(5120);
    const QString path = writeLocal(local, QStringLiteral("7$Results.HTML"), bytes);
    // An existing live page, so the upload must replace a file rather than create one.
    putOnSite(server, QStringLiteral("httpdocs/Results/7$Results.HTML"), "old page");
    ScriptedPrompts prompts;
    FixedClock clock(kNow);
    UploadAndVerify upload(server.account(), prompts, clock);
    RecordingObserver observer;
    upload.setObserver(&observer);

    QVERIFY(upload.run(path, QStringLiteral("Module Results Publish "), TransferMode::Upload, QStringLiteral("Results")));
    QCOMPARE(upload.status(), QStringLiteral("Upload process completed for 7$Results.HTML"));
    QVERIFY(prompts.records().isEmpty());
    QCOMPARE(server.siteFile(QStringLiteral("httpdocs/Results/7$Results.HTML")), bytes);
    QCOMPARE(server.siteFolder(QStringLiteral("httpdocs/Results")), QStringList{QStringLiteral("7$Results.HTML")});
    QCOMPARE(observer.total, qint64(5120));
    QVERIFY(observer.finished);
    QCOMPARE(observer.statuses.mid(0, 4), (QStringList{QStringLiteral("Connecting to the server"),
                                                       QStringLiteral("Connection Estabished"),
                                                       QStringLiteral("Changed to folder: Results"),
                                                       QStringLiteral("Transfer complete.")}));
    QVERIFY(observer.statuses.contains(QStringLiteral("File Uploaded: 7$Results.HTML")));
    QVERIFY(observer.statuses.contains(QStringLiteral("Current Directory: Results")));
    QVERIFY(observer.statuses.contains(QStringLiteral("File on website has the correct date")));

    // The login went over TLS: AUTH TLS first, nothing else in the clear.
    const QStringList commands = server.commands();
    QVERIFY(!commands.isEmpty());
    // The server prefixes each recorded command with CLEAR or TLS, so only AUTH TLS may appear
    // unencrypted.
    QCOMPARE(commands.first(), QStringLiteral("CLEAR AUTH TLS"));
    for (const QString &c : commands.mid(1))
        QVERIFY2(c.startsWith(QStringLiteral("TLS ")), qPrintable(c));

    // Check mode looks at the live file without sending it: 7 steps.
    UploadAndVerify check(server.account(), prompts, clock);
    QVERIFY(check.run(path, QStringLiteral("Module email record file check "), TransferMode::Check,
                      QStringLiteral("Results")));
    QCOMPARE(check.status(), QStringLiteral("Check process completed for 7$Results.HTML"));
}

// In check mode a missing local file stops the run with a prompt before any connection, so the
// server records no commands.
void UploadTest::checkWithoutLocalFileNeverConnects()
{
    FtpTestServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    ScriptedPrompts prompts;
    FixedClock clock(kNow);
    UploadAndVerify upload(server.account(), prompts, clock);
    QTemporaryDir local;
    QVERIFY(!upload.run(local.filePath(QStringLiteral("7$Emails.XLS")), QStringLiteral("Module email record file check "),
                        TransferMode::Check, QStringLiteral("Emails")));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Module email record file check \n\rCheck file does not exist on local computer")});
    QVERIFY(server.commands().isEmpty());
}

// faults are options for the test server, listDate is the date it lists, folder is the site folder
// and file stem, and size is the local page's byte count.
void UploadTest::siteFaults_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("listDate");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("box");    // start of the error box; empty: none
    QTest::addColumn<QString>("status");

    // An empty box means the case must end with no prompt at all, as for the missing folder.
    const QString missing;
    QTest::newRow("no folder") << QStringList{QStringLiteral("--without"), QStringLiteral("Entries")} << "06-05-24"
                               << "Entries" << 100 << missing << "Failed to change to folder: Entries";
    QTest::newRow("current folder")
        << QStringList{QStringLiteral("--pwd"), QStringLiteral("/httpdocs")} << "06-05-24" << "Shows" << 100
        << "Module Shows Publish \n\rCurrent Directory Mismatch\r\nExpecting: /httpdocs/Shows\r\nActual: /httpdocs"
        << "Current Directory Mismatch";
    QTest::newRow("one byte short")
        << QStringList{QStringLiteral("--short-store"), QStringLiteral("1")} << "06-05-24" << "Shows" << 5120
        << "Module Shows Publish \n\rFilesize 5120 not found in the following index\n\r06-05-24" << "Failed to validate file size";
    // The listed size 1010 contains "10", so a plain substring test would wrongly pass; the size
    // has to match as a whole.
    QTest::newRow("size only a substring")
        << QStringList{QStringLiteral("--list-size"), QStringLiteral("1010")} << "06-05-24" << "Shows" << 10
        << "Module Shows Publish \n\rFilesize 10 not found in the following index\n\r" << "Failed to validate file size";
    QTest::newRow("yesterday") << QStringList() << "06-04-24" << "Shows" << 100
                               << "Module Shows Publish \n\rDate 06-05-24 not found in index location\n\r06-04-24"
                               << "Failed to validate the correct date on the website";
    // Two listing entries for the file count as a fault even when the size and date match.
    QTest::newRow("listed twice") << QStringList{QStringLiteral("--duplicate-listing")} << "06-05-24" << "Shows" << 100
                                  << "Module Shows Publish \n\rMore than one file 7$Shows.HTML on the website"
                                  << "More than one file 7$Shows.HTML on the website";
}

// Every case fails with its own status and at most one prompt. Where the folder exists, the live
// page is untouched and the folder holds only its name.
void UploadTest::siteFaults()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, listDate);
    QFETCH(QString, folder);
    QFETCH(int, size);
    QFETCH(QString, box);
    QFETCH(QString, status);
    FtpTestServer server(faults, listDate);
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QTemporaryDir local;
    const QString name = QStringLiteral("7$") + folder + QStringLiteral(".HTML");
    const QString path = writeLocal(local, name, pageBytes(size));
    const QString live = QStringLiteral("httpdocs/") + folder + QLatin1Char('/') + name;
    // With "--without Entries" the folder is absent, so no live page is placed and the later
    // checks are skipped.
    if (QDir(server.sitePath(QStringLiteral("httpdocs/") + folder)).exists())
        putOnSite(server, live, "the page that was live");
    ScriptedPrompts prompts;
    FixedClock clock(kNow);
    UploadAndVerify upload(server.account(), prompts, clock);
    QVERIFY(!upload.run(path, QStringLiteral("Module Shows Publish "), TransferMode::Upload, folder));
    QCOMPARE(upload.status(), status);
    if (box.isEmpty()) {
        QVERIFY(prompts.records().isEmpty());
    } else {
        QCOMPARE(prompts.records().size(), 1);
        QVERIFY2(prompts.lastText().startsWith(box), qPrintable(prompts.lastText()));
    }
    if (QDir(server.sitePath(QStringLiteral("httpdocs/") + folder)).exists()) {
        QCOMPARE(server.siteFile(live), QByteArray("the page that was live"));
        QCOMPARE(server.siteFolder(QStringLiteral("httpdocs/") + folder), QStringList{name});
    }
}

// An empty password keeps the server's own account password.
void UploadTest::refusedLogins_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("password");
    QTest::newRow("bad password") << QStringList() << "wrong";
    QTest::newRow("server without TLS") << QStringList{QStringLiteral("--no-tls")} << QString();
}

// Both cases end in "Failed to Connect" without USER or PASS ever sent unencrypted, and nothing
// reaches the Shows folder.
void UploadTest::refusedLogins()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, password);
    FtpTestServer server(faults);
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    FtpAccount account = server.account();
    if (!password.isEmpty())
        account.password = password;
    QTemporaryDir local;
    const QString path = writeLocal(local, QStringLiteral("7$Shows.HTML"), pageBytes(100));
    ScriptedPrompts prompts;
    FixedClock clock(kNow);
    UploadAndVerify upload(account, prompts, clock);
    QVERIFY(!upload.run(path, QStringLiteral("Module Shows Publish "), TransferMode::Upload, QStringLiteral("Shows")));
    QCOMPARE(upload.status(), QStringLiteral("Failed to Connect"));
    for (const QString &c : server.commands())
        QVERIFY2(!c.startsWith(QStringLiteral("CLEAR USER")) && !c.startsWith(QStringLiteral("CLEAR PASS")), qPrintable(c));
    QVERIFY(server.siteFolder(QStringLiteral("httpdocs/Shows")).isEmpty());
}

void UploadTest::droppedUploadKeepsOldPageAndRetrySucceeds()
{
    FtpTestServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QTemporaryDir local;
    // 8 MiB makes the transfer long enough for KillingObserver to stop the server partway.
    const QByteArray bytes = pageBytes(8 * 1024 * 1024);
    const QString path = writeLocal(local, QStringLiteral("7$Entries.HTML"), bytes);
    putOnSite(server, QStringLiteral("httpdocs/Entries/7$Entries.HTML"), "old entries");
    FixedClock clock(kNow);

    // The server goes at half way; the retry box carries the failure, the
    // server comes back, and Yes tries the whole call again.
    KillingObserver observer(server);
    RestartingPrompts prompts(server);
    // Yes is queued for the retry question, whose text starts with "Failed to Upload: ".
    prompts.reply(Button::Yes, QStringLiteral("Failed to Upload: "));
    UploadAndVerify upload(server.account(), prompts, clock);
    upload.setObserver(&observer);
    QVERIFY(publishWithRetry(upload, path, QStringLiteral("Module Entries Publish "), TransferMode::Upload,
                             QStringLiteral("Entries"), prompts));
    QVERIFY(observer.killed);
    // While the server was down the site still held the old page.
    QCOMPARE(prompts.liveAtFailure, QByteArray("old entries"));
    QCOMPARE(prompts.texts(), (QStringList{QStringLiteral("Failed to Upload: 7$Entries.HTML\n\r\r\nDo you wish to try again?"),
                                           QStringLiteral("Upload process completed for 7$Entries.HTML")}));
    QCOMPARE(prompts.records().first().kind, MessageKind::Error);
    QCOMPARE(prompts.records().last().kind, MessageKind::Information);
    QCOMPARE(server.siteFile(QStringLiteral("httpdocs/Entries/7$Entries.HTML")), bytes);
    QCOMPARE(server.siteFolder(QStringLiteral("httpdocs/Entries")), QStringList{QStringLiteral("7$Entries.HTML")});
    // After a retry succeeds, status() is empty, and the completion is reported as an information
    // prompt instead.
    QVERIFY(upload.status().isEmpty());
}

void UploadTest::stalledServer_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("status");
    // 65536 is far below the 32 MiB page, so the store stalls long before the transfer could
    // finish.
    QTest::newRow("upload stops moving") << QStringList{QStringLiteral("--stall-store"), QStringLiteral("65536")}
                                         << "Failed to Upload: 7$Entries.HTML";
    // The client asks for the current folder while it logs in.
    QTest::newRow("no answer to PWD") << QStringList{QStringLiteral("--stall-reply"), QStringLiteral("PWD")}
                                      << "Failed to Connect";
    QTest::newRow("no answer to LIST") << QStringList{QStringLiteral("--stall-reply"), QStringLiteral("LIST")}
                                       << "Failed to find file 7$Entries.HTML on the website";
}

// A site that stops answering ends the call with its step's failure once
// nothing has moved for the stall limit, instead of hanging the window.
void UploadTest::stalledServer()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, status);
    FtpTestServer server(faults);
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QTemporaryDir local;
    // The page is too large to send within the stall limit, so the run cannot finish before the
    // stall ends it.
    const QString path = writeLocal(local, QStringLiteral("7$Entries.HTML"), pageBytes(32 * 1024 * 1024));
    putOnSite(server, QStringLiteral("httpdocs/Entries/7$Entries.HTML"), "old entries");
    ScriptedPrompts prompts;
    FixedClock clock(kNow);
    UploadAndVerify upload(server.account(), prompts, clock);
    TransferLimits limits;
    // Two seconds without progress ends the call, which keeps each case short.
    limits.stallSeconds = 2;
    upload.setLimits(limits);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!upload.run(path, QStringLiteral("Module Entries Publish "), TransferMode::Upload, QStringLiteral("Entries")));
    // Far below the server's own 120 s idle limit: the call's stall limit ended it.
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(upload.status(), status);
    // Whichever step stalled, the live page is left as it was.
    QCOMPARE(server.siteFile(QStringLiteral("httpdocs/Entries/7$Entries.HTML")), QByteArray("old entries"));
}

// With "--no-replace" the server will not overwrite the live file, yet the run still succeeds, and
// afterwards the folder holds just the new bytes under the one name.
void UploadTest::serverThatWillNotReplace()
{
    FtpTestServer server({QStringLiteral("--no-replace")});
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QTemporaryDir local;
    const QByteArray bytes = pageBytes(300);
    const QString path = writeLocal(local, QStringLiteral("7$Shows.HTML"), bytes);
    putOnSite(server, QStringLiteral("httpdocs/Shows/7$Shows.HTML"), "old");
    ScriptedPrompts prompts;
    FixedClock clock(kNow);
    UploadAndVerify upload(server.account(), prompts, clock);
    QVERIFY2(upload.run(path, QStringLiteral("Module Shows Publish "), TransferMode::Upload, QStringLiteral("Shows")),
             qPrintable(upload.status()));
    QCOMPARE(server.siteFile(QStringLiteral("httpdocs/Shows/7$Shows.HTML")), bytes);
    QCOMPARE(server.siteFolder(QStringLiteral("httpdocs/Shows")), QStringList{QStringLiteral("7$Shows.HTML")});
}

// The observer asks to abort from the first progress report, so the run fails with the upload's
// failure status. The live page is left as it was, and at least one speed text was reported before
// stopping.
void UploadTest::abortWithinASecond()
{
    FtpTestServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QTemporaryDir local;
    const QString path = writeLocal(local, QStringLiteral("7$Results.HTML"), pageBytes(16 * 1024 * 1024));
    putOnSite(server, QStringLiteral("httpdocs/Results/7$Results.HTML"), "old");
    ScriptedPrompts prompts;
    FixedClock clock(kNow);
    UploadAndVerify upload(server.account(), prompts, clock);
    RecordingObserver observer;
    observer.abortAfterFirst = true;
    upload.setObserver(&observer);
    QVERIFY(!upload.run(path, QStringLiteral("Module Results Publish "), TransferMode::Upload, QStringLiteral("Results")));
    QVERIFY(observer.sinceAbort.isValid());
    QCOMPARE(upload.status(), QStringLiteral("Failed to Upload: 7$Results.HTML"));
    QVERIFY(!observer.speeds.isEmpty());
    QVERIFY(observer.speeds.first().startsWith(QStringLiteral("Uploade speed ")));
    QCOMPARE(server.siteFile(QStringLiteral("httpdocs/Results/7$Results.HTML")), QByteArray("old"));
}

// No widgets are used, so the tests run without a QApplication.
QTEST_GUILESS_MAIN(UploadTest)
#include "test_publishing_upload.moc"
