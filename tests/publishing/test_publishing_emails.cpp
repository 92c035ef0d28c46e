// The e-mail run's rules: the working table (riders, owners, owner riders,
// addresses checked, " (2)" for a second address), the recipient counts,
// batches of 30 recipients, the 65-minute rule, the sending page's address
// and "OK" against a real FTPS server: checked, opened, stamped.

#include "emailbatches.h"
#include "emailmailing.h"
#include "ftptestserver.h"
#include "publishingfixture.h"
#include "testdatafolder.h"
#include "uploadverify.h"

#include <QFile>
#include <QTest>

using namespace rw;
using namespace rw::publishing;
using namespace rw::publishing::emails;
using namespace rw::test;
using namespace rw::test::publishing;

namespace {

// One TableOfEmails row as the tests compare it: name, record type, EmailNumber and test
// description.
struct TableRow {
    QString fullName;
    QString recType;
    qint64 number;
    QString test;
};

QList<TableRow> tableRows(DataStore &store)
{
    QList<TableRow> out;
    QSqlQuery q(store.db());
    // Ordered by FCC so comparisons see a fixed order; a failed query leaves the list empty.
    q.exec(QStringLiteral("SELECT FullName, RecType, EmailNumber, GridTestDescription FROM TableOfEmails ORDER BY FCC"));
    while (q.next())
        out << TableRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toString()};
    return out;
}

} // namespace

// Each slot opens its own TestDataFolder, so no state is shared between tests.
class EmailsTest : public QObject {
    Q_OBJECT

private slots:
    void tableOfRidersAndOwners();
    void noRowsLeavesTheTable();
    void thirtyOneRecipientsMakeTwoBatches();
    void sixtyFiveMinutes_data();
    void sixtyFiveMinutes();
    void sendingPageAddress();
    void okChecksOpensAndStamps();
    void shortRouteSendsWhatOkChecks();
    void tableOfAnotherTypeIsRefused();
};

void EmailsTest::tableOfRidersAndOwners()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const qint64 show = addSpringShow(store);
    const qint64 novice = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    const qint64 pyo = rows::addClass(store, show, kShowDay, QStringLiteral("02"), QStringLiteral("Own"), 367);
    // Ann Lee appears twice with different addresses, Dan has no address, and Eve's address is
    // malformed.
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    setAddress(store, 1, QStringLiteral("1 Hill Lane"));
    addRider(store, 2, QStringLiteral("Bob"), QStringLiteral("Ash"), QStringLiteral("bob@x.example"));
    addRider(store, 3, QStringLiteral("Dan"), QStringLiteral("Fox"), QString());
    addRider(store, 4, QStringLiteral("Eve"), QStringLiteral("Gray"), QStringLiteral("eve@@x.example"));
    addRider(store, 5, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann2@x.example"));
    for (int h = 1; h <= 5; ++h)
        addHorse(store, h, QStringLiteral("Horse %1").arg(h));
    // Owner 1 has rider 1's name and address, which makes that pair an owner rider.
    addOwner(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"), QStringLiteral("1 Hill Lane"));
    addOwner(store, 2, QStringLiteral("Cy"), QStringLiteral("Dee"), QStringLiteral("cy@x.example"), QString());
    ownHorse(store, 1, 1);
    ownHorse(store, 2, 2);
    addStart(store, show, novice, 1, 1, 1);
    addStart(store, show, pyo, 1, 1, 1, QStringLiteral("Novice 24"));
    addStart(store, show, novice, 2, 2, 2);
    addStart(store, show, novice, 3, 3, 3);
    addStart(store, show, novice, 4, 4, 4);
    addStart(store, show, novice, 5, 5, 5);

    // The count of 6 is one per start, taken before Eve's invalid row is dropped. Only Eve raises
    // a prompt, and Dan, with no address, is absent from the rows below.
    QCOMPARE(buildTable(store, EmailType::Times, show, QStringLiteral("05/06/24")), 6);
    QCOMPARE(folder.prompts.texts(),
             QStringList{QStringLiteral("Invalid email found: eve@@x.example\r\nRecord Type: Rider\r\nName: Eve Gray\r\n"
                                        "Test: Novice 24\r\nRecord removed from TableOfEmails")});
    const QList<TableRow> rows = tableRows(store);
    QCOMPARE(rows.size(), 5); // Ann twice, Ann's second address, Bob, Cy
    QStringList seen;
    for (const TableRow &r : rows)
        seen << QStringLiteral("%1|%2|%3").arg(r.fullName, r.recType).arg(r.number);
    // "ann2@" sorts before "ann@": the rider-owner's own address is the
    // second one of the name, and each of its rows carries " (2)".
    QCOMPARE(seen, (QStringList{"Bob Ash|Rider|1", "Cy Dee|Owner|2", "Ann Lee|Rider|3", "Ann Lee (2)|Owner Rider|3",
                                "Ann Lee (2)|Owner Rider|3"}));
    QStringList tests;
    for (const TableRow &r : rows)
        tests << r.test;
    QVERIFY(tests.contains(QStringLiteral("PYO test Novice 24")));

    const RecipientCounts counts = recipientCounts(store);
    QCOMPARE(counts.riders, 3); // Ann Lee, Ann Lee (2), Bob Ash
    QCOMPARE(counts.owners, 2); // Ann Lee as owner rider, Cy Dee
    QCOMPARE(counts.both, 4);   // distinct, not the sum
}

void EmailsTest::noRowsLeavesTheTable()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("N"), 24);
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    addStart(store, show, fcc, 1, 1, 1);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 1);
    // The next day's show has no classes and so no starts.
    const qint64 empty = rows::addShow(store, kShowDay.addDays(1));
    QCOMPARE(buildTable(store, EmailType::Results, empty, QString()), 0);
    // An empty build returns 0 and says so, and the table already built is left alone.
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("No records found for this show"));
    QCOMPARE(tableRows(store).size(), 1);
}

void EmailsTest::thirtyOneRecipientsMakeTwoBatches()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    const qint64 a = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("N"), 24);
    const qint64 b = rows::addClass(store, show, kShowDay, QStringLiteral("02"), QStringLiteral("P"), 7);
    // 31 riders in 2 classes give 62 rows but only 31 recipients.
    addRidersWithStarts(store, show, {a, b}, 31);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 62);
    // With 30 recipients per batch, riders 1 to 30 fill batch 1 and rider 31 is alone in batch 2.
    QCOMPARE(cutBatches(store, Recipients::Both), 2);
    QSqlQuery q(store.db());
    q.exec(QStringLiteral("SELECT DISTINCT FullName FROM TableOfEmails WHERE BatchNumber = 2"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("R Rider 31"));
    QVERIFY(!q.next());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE BatchNumber = 2"));
    QVERIFY(q.next());
    // Both of rider 31's rows, one per class, land in batch 2, so a recipient is not split across
    // batches.
    QCOMPARE(q.value(0).toInt(), 2); // all of that recipient's rows
}

void EmailsTest::sixtyFiveMinutes_data()
{
    // last is the previous batch time on the show day and now is the clock; an empty refusal means
    // the mailing may start.
    QTest::addColumn<QTime>("last");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("refusal");
    // The earliest allowed time is last + 65 minutes, so 10:00 gives 11:05, and 11:04 is one
    // minute short.
    QTest::newRow("64 minutes") << QTime(10, 0) << QTime(11, 4)
                                << "The next batch of emails cannot be selcted for processing before: 05/06/24 11:05";
    // Exactly 65 minutes later is allowed, so the limit is inclusive.
    QTest::newRow("65 minutes") << QTime(10, 0) << QTime(11, 5) << "";
    // With last at 12:00 and now at 10:00, the refusal still names 11:05, which is now + 65, so a
    // future last batch is measured from now.
    QTest::newRow("a last batch in the future counts as now")
        << QTime(12, 0) << QTime(10, 0)
        << "The next batch of emails cannot be selcted for processing before: 05/06/24 11:05";
    QTest::newRow("no last batch") << QTime(0, 0) << QTime(10, 0) << "";
}

void EmailsTest::sixtyFiveMinutes()
{
    QFETCH(QTime, last);
    QFETCH(QTime, now);
    QFETCH(QString, refusal);
    TestDataFolder folder;
    DataStore &store = folder.open();
    // The previous batch is stored as PrefDate2 and PrefTime2 and re-read before the check.
    preferences::writeFields(store.db(), {{QStringLiteral("PrefDate2"), formats::isoDate(kShowDay)},
                                          {QStringLiteral("PrefTime2"), formats::isoTime(last)}});
    store.readPreferences();
    folder.clock.set(QDateTime(kShowDay, now));
    QCOMPARE(mayStartMailing(store), refusal.isEmpty());
    // When the start is allowed, the last prompt text must be empty.
    QCOMPARE(folder.prompts.lastText(), refusal);
    if (!refusal.isEmpty()) {
        // A refusal is an Error offering both Ok and Help.
        QCOMPARE(folder.prompts.records().first().kind, MessageKind::Error);
        QVERIFY(folder.prompts.records().first().buttons == (Button::Ok | Button::Help));
    }
}

void EmailsTest::sendingPageAddress()
{
    // Spaces become %20 and & becomes %26; the Results page also gets WebPage, its backslash path
    // encoded with %5C and $ as %24.
    QCOMPARE(sendingPage(QStringLiteral("HOST"), EmailType::Results, QStringLiteral("7"), QStringLiteral("Ann Lee - A & B")),
             QStringLiteral("http://HOST/SendResultsEmails.aspx?UID=7&Sender=Ann%20Lee%20-%20A%20%26%20B"
                            "&WebPage=HOST%5CResults%5C7%24Results.HTML"));
    // A Times page has no WebPage parameter, and = in the sender becomes %3D.
    QCOMPARE(sendingPage(QStringLiteral("HOST"), EmailType::Times, QStringLiteral("7"), QStringLiteral("Ann=1")),
             QStringLiteral("http://HOST/SendEmails.aspx?UID=7&Sender=Ann%3D1"));
}

void EmailsTest::okChecksOpensAndStamps()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    folder.clock.set(QDateTime::currentDateTime()); // the server lists today's date
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    addStart(store, show, fcc, 1, 1, 1);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 1);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    // The 7 in the file name is the PrefName2 value that setOrganisation wrote.
    const QString path = writeBatchFile(store, EmailType::Times, 1);
    QVERIFY(path.endsWith(QStringLiteral("/7$Emails.XLS")));

    // An empty listDate leaves --list-date off, which is why the clock is set to the real current
    // time above.
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    UploadAndVerify upload(server.account(), folder.prompts, folder.clock);
    QVERIFY(upload.run(path, QStringLiteral("Module Email Addresses Upload"), TransferMode::Upload, QStringLiteral("Emails")));

    // A server copy of the same size but other bytes: nothing opened or stamped.
    QByteArray other = server.siteFile(QStringLiteral("httpdocs/Emails/7$Emails.XLS"));
    // Flipping the lowest bit of the last byte keeps the size but changes the content, so the
    // check must compare bytes and not just size.
    other[other.size() - 1] = char(other.at(other.size() - 1) ^ 1);
    {
        QFile f(server.sitePath(QStringLiteral("httpdocs/Emails/7$Emails.XLS")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(other);
    }
    QList<QUrl> opened;
    const UrlOpener opener = [&](const QUrl &u) {
        opened << u;
        return true;
    };
    // On a mismatch, sendBatch fails before opening any page or stamping any row.
    QVERIFY(!sendBatch(store, server.account(), EmailType::Times, 1, signatureOf(store), opener));
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Email file held on server does not match local version"));
    QVERIFY(opened.isEmpty());
    QVERIFY(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE DateProcessed IS NOT NULL")).toInt() == 0);

    // Uploading again restores a matching server copy.
    QVERIFY(upload.run(path, QStringLiteral("Module Email Addresses Upload"), TransferMode::Upload, QStringLiteral("Emails")));
    // A machine without a browser: said, and the batch stays for another try.
    QVERIFY(!sendBatch(store, server.account(), EmailType::Times, 1, signatureOf(store),
                       [](const QUrl &) { return false; }));
    // The message carries the URL: the host comes from account(), and the Sender text matches the
    // names setOrganisation wrote.
    QCOMPARE(folder.prompts.lastText(),
             QStringLiteral("The browser could not open the sending page:\r\n"
                            "http://127.0.0.1/SendEmails.aspx?UID=7&Sender=Ann%20Lee%20-%20Hill%20RC"));
    QVERIFY(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE DateProcessed IS NOT NULL")).toInt() == 0);

    // On success, exactly one page is opened, the batch's row is stamped, and the next batch date
    // is today.
    QVERIFY(sendBatch(store, server.account(), EmailType::Times, 1, signatureOf(store), opener));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().toString(QUrl::FullyEncoded),
             QStringLiteral("http://127.0.0.1/SendEmails.aspx?UID=7&Sender=Ann%20Lee%20-%20Hill%20RC"));
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE DateProcessed IS NOT NULL")).toInt(), 1);
    QCOMPARE(store.preferences().nextEmailBatch.date(), folder.clock.today());
}

void EmailsTest::shortRouteSendsWhatOkChecks()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    folder.clock.set(QDateTime::currentDateTime()); // the server lists today's date
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    // Three riders with one start each stay under 31, so the short route makes a single batch.
    addRidersWithStarts(store, show, {fcc}, 3);
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    // The short route builds the table, cuts the batch and uploads both the batch file and the
    // table file to the Emails folder.
    QVERIFY(shortRoute(store, server.account(), EmailType::Times, show, QStringLiteral("05/06/24")));
    QCOMPARE(server.siteFolder(QStringLiteral("httpdocs/Emails")),
             (QStringList{QStringLiteral("7$Emails.XLS"), QStringLiteral("7$TableOfEmailsTimes.XLS")}));
    QVERIFY(folder.prompts.lastText().startsWith(QStringLiteral("There are less than 31 emails to be sent.")));
    QCOMPARE(batchItems(store).size(), 1);
    QCOMPARE(batchItems(store).first().text(), QStringLiteral("No. 1"));

    // "OK" of the short route checks the batch file it sent.
    QList<QUrl> opened;
    // OK now checks the batch file that shortRoute uploaded, so no separate upload is needed.
    QVERIFY(sendBatch(store, server.account(), EmailType::Times, 1, signatureOf(store), [&](const QUrl &u) {
        opened << u;
        return true;
    }));
    QCOMPARE(opened.size(), 1);
    const QList<BatchItem> items = batchItems(store);
    QVERIFY(items.first().processed.isValid());
    // The next batch is due 65 minutes after the stamp, so a batch processed at 10:00 makes 11:05.
    QCOMPARE(nextBatchOfTable(store), items.first().processed.addSecs(65 * 60));
}

void EmailsTest::tableOfAnotherTypeIsRefused()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("N"), 24);
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    addStart(store, show, fcc, 1, 1, 1);
    // The table is built for Times emails of this one show.
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 1);
    QVERIFY(tableFitsMailing(store, EmailType::Times));
    // Asking for Results against a Times table is refused, and the refusal is reported as a
    // prompt.
    QVERIFY(!tableFitsMailing(store, EmailType::Results));
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Email table records are not for Results emails\r\n"
                                                       "or, there records for more than one show in the table."));
}

QTEST_GUILESS_MAIN(EmailsTest)
#include "test_publishing_emails.moc"
