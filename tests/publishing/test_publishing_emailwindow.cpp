// The e-mail window driven from the keyboard against a real FTPS server:
// recipients chosen, a batch listed, its file sent, the sending page opened
// and the batch stamped; a failed check opening nothing; the 65-minute
// refusal; Re-Batch; re-sending the failed e-mails of chosen recipients.

#include "../shell/modalhelper.h"
#include "accountsettings.h"
#include "classdetailsdialog.h"
#include "emailbatches.h"
#include "emailwindow.h"
#include "ftptestserver.h"
#include "keyboard.h"
#include "publishingcommands.h"
#include "publishingfixture.h"
#include "testdatafolder.h"
#include "ui/mainwindow.h"
#include "ui/showchooserdialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace rw;
using namespace rw::publishing;
using namespace rw::publishing::emails;
using namespace rw::test;
using namespace rw::test::publishing;

namespace {

// Ann rides her own horse in two classes, Bob rides Cy's horse; the
// results of the same starts.
qint64 addMailingShow(DataStore &store)
{
    setOrganisation(store);
    const qint64 show = addSpringShow(store);
    const qint64 novice = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    const qint64 prelim = rows::addClass(store, show, kShowDay, QStringLiteral("02"), QStringLiteral("Prelim 7"), 7);
    // Rider 1 and owner 1 share a name, address and e-mail, while the second horse's owner is a
    // third person who rides nothing. The window later expects two riders, two owners and three
    // recipients for both.
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    setAddress(store, 1, QStringLiteral("1 Hill Lane"));
    addRider(store, 2, QStringLiteral("Bob"), QStringLiteral("Ash"), QStringLiteral("bob@x.example"));
    addHorse(store, 1, QStringLiteral("Bonny"));
    addHorse(store, 2, QStringLiteral("Clyde"));
    addOwner(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"),
             QStringLiteral("1 Hill Lane"));
    addOwner(store, 2, QStringLiteral("Cy"), QStringLiteral("Dee"), QStringLiteral("cy@x.example"), QString());
    ownHorse(store, 1, 1);
    ownHorse(store, 2, 2);
    // Each start names its class FCC, the class identifier its result row uses, and one number
    // that serves as bridle number, rider index and horse index. Rider 1 starts in both classes
    // and rider 2 only in Novice, so three starts make the three rows that buildTable returns.
    const struct {
        qint64 fcc;
        QString identifier;
        int bridle;
    } starts[] = {{novice, QStringLiteral("01"), 1}, {prelim, QStringLiteral("02"), 1}, {novice, QStringLiteral("01"), 2}};
    for (const auto &s : starts) {
        addStart(store, show, s.fcc, s.bridle, s.bridle, s.bridle);
        // The UPDATE below fills only result rows that have no rider yet, which here is the row
        // just added. It has to stay inside the loop: run once after the loop, it would give every
        // row the last start's values.
        rows::addResult(store, show, kShowDay, s.identifier, QStringLiteral("Horse %1").arg(s.bridle), QStringLiteral("O"));
        sql::exec(store.db(),
                  QStringLiteral("UPDATE ClassRecords SET RiderIndex = ?, HorseIndex = ?, BridleNumber = ?, ClassFCC = ? "
                                 "WHERE RiderIndex IS NULL"),
                  {s.bridle, s.bridle, s.bridle, s.fcc});
    }
    return show;
}

// A disabled item gets " (off)" after its text, so one list comparison checks both the text and
// whether each entry can be picked. For example, a stamped batch reads "No. 1   <date> <time>
// (off)".
QStringList listTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text() + ((list->item(i)->flags() & Qt::ItemIsEnabled) ? QString() : QStringLiteral(" (off)"));
    return out;
}

// Collects only the columns the grid leaves visible, in model order, so tests compare what the
// user sees rather than everything the model holds.
QStringList visibleHeaders(const QTableView *grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Counts the e-mail rows with a DateProcessed, meaning the rows handed over to the sending page.
// Uploading alone leaves the count at 0.
int stamped(DataStore &store)
{
    return sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE DateProcessed IS NOT NULL")).toInt();
}

// Removes the '&' that marks a keyboard shortcut, so a button's text can be compared as it reads
// on screen.
QString plain(const QAbstractButton *b)
{
    return b->text().remove(QLatin1Char('&'));
}

void screenshot(QWidget &w, const QString &name)
{
    // Screenshots are taken only when RINGWELL_SCREENSHOTS names a folder, and each file is saved
    // there under the given name. Otherwise nothing is written.
    if (!qEnvironmentVariableIsEmpty("RINGWELL_SCREENSHOTS"))
        w.grab().save(qEnvironmentVariable("RINGWELL_SCREENSHOTS") + QLatin1Char('/') + name);
}

} // namespace

class EmailWindowTest : public QObject {
    Q_OBJECT

private slots:
    void batchSentFromTheKeyboard_data();
    void batchSentFromTheKeyboard();
    void failedCheckOpensNothing();
    void abortedUploadSendsNothing();
    void batchRefusedWithinSixtyFiveMinutes_data();
    void batchRefusedWithinSixtyFiveMinutes();
    void reBatchOpensTheChoiceAgain();
    void bothChosenStaysBothWithoutOtherOwners();
    void resendChosenRecipients();
    void resendCancelled();
    void emailResultsCommand();
};

// The two rows differ in grid columns and in the sending page. The Results address also carries a
// WebPage parameter naming the published results page, percent-encoded, so its backslashes show as
// %5C and its dollar as %24.
void EmailWindowTest::batchSentFromTheKeyboard_data()
{
    QTest::addColumn<bool>("results");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("address");
    QTest::newRow("Times") << false
                           << QStringList{"Name", "Horse", "Bridle Number", "Date", "Class", "Time", "Arena Name", "Test",
                                          "To Email", "From Email"}
                           << "http://127.0.0.1/SendEmails.aspx?UID=7&Sender=Ann%20Lee%20-%20Hill%20RC";
    QTest::newRow("Results") << true
                             << QStringList{"Name", "Horse", "Date", "Class", "Test", "Percentage", "Class Place",
                                            "Section", "Section Place", "To Email", "From Email"}
                             << "http://127.0.0.1/SendResultsEmails.aspx?UID=7&Sender=Ann%20Lee%20-%20Hill%20RC"
                                "&WebPage=127.0.0.1%5CResults%5C7%24Results.HTML";
}

void EmailWindowTest::batchSentFromTheKeyboard()
{
    QFETCH(bool, results);
    QFETCH(QStringList, columns);
    QFETCH(QString, address);
    TestDataFolder folder;
    DataStore &store = folder.open();
    // The batch stamp and the next-batch time checked at the end are both built from this clock's
    // now().
    folder.clock.set(QDateTime::currentDateTime()); // the server lists today's date
    const qint64 show = addMailingShow(store);
    const EmailType type = results ? EmailType::Results : EmailType::Times;
    // The date string is passed to buildTable, and the three starts give three rows.
    QCOMPARE(buildTable(store, type, show, QStringLiteral("05/06/24")), 3);
    // The FTPS server is started with no extra options, and on failure QVERIFY2 prints its error
    // message.
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    // The server's account is stored in the data folder, so the window's upload reaches this
    // server.
    QVERIFY(accountsettings::write(folder.paths, server.account()));

    EmailWindow w(store, type);
    QList<QUrl> opened;
    // Records each address the window opens, so the final address can be compared character for
    // character.
    w.openUrl = [&](const QUrl &u) {
        opened << u;
        return true;
    };
    QVERIFY(showActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Email ") + typeText(type));
    const QList<QLabel *> labels = w.findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel *l) {
        return l->text() == QStringLiteral("(Email ") + typeText(type) + QStringLiteral(")");
    }));
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *l) { return l->text() == QStringLiteral("Hill Farm"); }));
    // Counts match addMailingShow: riders 1 and 2, owners 1 and 2, and three people for both,
    // because rider 1 is also owner 1.
    QCOMPARE(plain(w.recipientsButton(Recipients::Riders)), QStringLiteral("Riders Only (2)"));
    QCOMPARE(plain(w.recipientsButton(Recipients::Owners)), QStringLiteral("Owners Only (2)"));
    QCOMPARE(plain(w.recipientsButton(Recipients::Both)), QStringLiteral("Both Riders And Owners (3)"));
    QCOMPARE(w.recipientsLabel()->text(), QStringLiteral("Select email recipients above"));
    QCOMPARE(QApplication::focusWidget(), w.recipientsButton(Recipients::Riders));
    // Process Selection stays off until a batch has been opened.
    QVERIFY(!w.processButton()->isEnabled());

    // The arrow keys only move between the choices; Alt+B chooses.
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w.recipientsButton(Recipients::Owners));
    QVERIFY(!w.recipientsButton(Recipients::Owners)->isChecked());
    press(Qt::Key_B, Qt::AltModifier);
    // QTRY lets the shortcut's events run before the check. Choosing a recipient group batches at
    // once and locks the other choices.
    QTRY_VERIFY(w.recipientsButton(Recipients::Both)->isChecked());
    QCOMPARE(w.recipientsLabel()->text(), QStringLiteral("Rider and Owner Records Batched"));
    QVERIFY(!w.recipientsButton(Recipients::Riders)->isEnabled());
    // One batch plus the two fixed entries. Return on the focused list opens the current entry,
    // batch 1.
    QCOMPARE(listTexts(w.batchList()), (QStringList{"No. 1", "Re-Batch", "Re-Send Failed Emails"}));
    QCOMPARE(QApplication::focusWidget(), w.batchList());

    press(Qt::Key_Return);
    QCOMPARE(w.batchLabel()->text(), QStringLiteral("Batch No. 1 of Rider and Owner Records Batched"));
    QCOMPARE(w.statusText(), QStringLiteral("Table of emails for Batch No. 1 created"));
    // Four e-mail rows are in batch 1. The same four are stamped once the sending page opens.
    QCOMPARE(w.batchGrid()->model()->rowCount(), 4);
    QCOMPARE(visibleHeaders(w.batchGrid()), columns);
    QVERIFY(w.processButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.processButton());
    QVERIFY(!w.sendEmailsButton()->isEnabled());
    screenshot(w, QStringLiteral("email-") + typeText(type) + QStringLiteral(".png"));

    // Alt+P uploads the batch file over real FTPS, so the wait is up to 30 seconds. The file name
    // depends on the e-mail type.
    press(Qt::Key_P, Qt::AltModifier);
    const QString file = results ? QStringLiteral("7$EmailResults.XLS") : QStringLiteral("7$Emails.XLS");
    QTRY_VERIFY_WITH_TIMEOUT(folder.prompts.texts().contains(QStringLiteral("Upload process completed for ") + file), 30000);
    QTRY_VERIFY(w.sendEmailsButton()->isEnabled());
    QVERIFY(folder.prompts.texts().contains(QStringLiteral("Upload file created")));
    QVERIFY(!w.processButton()->isEnabled());
    QVERIFY(!w.abortButton()->isEnabled());
    QCOMPARE(stamped(store), 0);

    // Alt+E shows the read-only signature and an OK button that takes the focus. Alt+K then
    // presses OK.
    press(Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(w.okButton()->isVisible());
    QCOMPARE(w.signatureBox()->text(), QStringLiteral("Ann Lee - Hill RC"));
    QVERIFY(w.signatureBox()->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), w.okButton());
    press(Qt::Key_K, Qt::AltModifier);
    // The address is opened only after the upload check, and the rows are stamped in the same
    // step.
    QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 30000);
    QCOMPARE(opened.first().toString(QUrl::FullyEncoded), address);
    QCOMPARE(stamped(store), 4);
    const QDateTime when = folder.clock.now();
    const QString at = formats::date(when.date()) + QLatin1Char(' ') + formats::time(when.time());
    // After stamping, the batch entry carries its stamp time after three spaces and can no longer
    // be picked.
    QCOMPARE(listTexts(w.batchList()), (QStringList{"No. 1   " + at + " (off)", "Re-Batch", "Re-Send Failed Emails"}));
    // The next batch is allowed 65 minutes after the stamp. For example, a 10:00 stamp gives
    // 11:05, as in the refusal test.
    const QDateTime next = when.addSecs(65 * 60);
    QCOMPARE(w.nextBatchBox()->text(), formats::date(next.date()) + QLatin1Char(' ') + formats::time(next.time()));
    QVERIFY(!w.okButton()->isVisible());
    QVERIFY(!w.sendEmailsButton()->isEnabled());
    QVERIFY(folder.prompts.scriptUsedUp());
}

void EmailWindowTest::failedCheckOpensNothing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    folder.clock.set(QDateTime::currentDateTime());
    const qint64 show = addMailingShow(store);
    // The table is batched before the window opens, so the window finds the Both choice already
    // made and locks it.
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 3);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QVERIFY(accountsettings::write(folder.paths, server.account()));

    EmailWindow w(store, EmailType::Times);
    QList<QUrl> opened;
    w.openUrl = [&](const QUrl &u) {
        opened << u;
        return true;
    };
    QVERIFY(showActive(&w));
    // Found batched: the choice is fixed.
    QVERIFY(w.recipientsButton(Recipients::Both)->isChecked());
    QVERIFY(!w.recipientsButton(Recipients::Both)->isEnabled());
    QCOMPARE(w.recipientsLabel()->text(), QStringLiteral("Both Rider and Owner Records Batched"));
    QCOMPARE(QApplication::focusWidget(), w.batchList());
    press(Qt::Key_Return);
    // processSelection is called directly. The next line checks Send Emails without waiting, so
    // the upload is over by the time the call returns.
    w.processSelection();
    QVERIFY(w.sendEmailsButton()->isEnabled());

    // The server's copy changed behind our back, same size.
    const QString served = QStringLiteral("httpdocs/Emails/7$Emails.XLS");
    QByteArray bytes = server.siteFile(served);
    // Flipping the lowest bit of the last byte keeps the file's size, so only a comparison of the
    // contents can notice the change.
    bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 1);
    QFile f(server.sitePath(served));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    // Signature and send are called directly, in the same order the buttons would be pressed.
    w.showSignature();
    w.sendEmails();
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Email file held on server does not match local version"));
    QVERIFY(opened.isEmpty());
    QCOMPARE(stamped(store), 0);
    QVERIFY(w.okButton()->isVisible() && w.okButton()->isEnabled()); // another try is possible
}

// Abort pressed while the batch's file moves: every other button is off
// meanwhile; the upload fails, nothing is left on the site, and "Send
// Emails" stays off.
void EmailWindowTest::abortedUploadSendsNothing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    folder.clock.set(QDateTime::currentDateTime());
    const qint64 show = addMailingShow(store);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 3);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QVERIFY(accountsettings::write(folder.paths, server.account()));
    EmailWindow w(store, EmailType::Times);
    QVERIFY(showActive(&w));
    // The table is found batched, so focus starts on the list and Return opens batch 1.
    press(Qt::Key_Return);
    QVERIFY(w.processButton()->isEnabled());

    // Looks at the window whenever the transfer lets events through.
    bool others = false;
    bool aborted = false;
    QTimer poll;
    // The zero-interval timer fires whenever the transfer lets the event loop run. It waits until
    // Abort is enabled, records whether anything else was on at that moment, checks that Abort has
    // the focus, then clicks it. The aborted flag stops a second click.
    connect(&poll, &QTimer::timeout, &w, [&] {
        if (!w.abortButton()->isEnabled() || aborted)
            return;
        others = w.processButton()->isEnabled() || w.closeButton()->isEnabled() || w.batchList()->isEnabled();
        QCOMPARE(QApplication::focusWidget(), w.abortButton());
        aborted = true;
        w.abortButton()->click();
    });
    poll.start(0);
    // The reply is queued before processSelection, because the failure prompt appears during that
    // call.
    folder.prompts.reply(Button::No, QStringLiteral("Failed to Upload: 7$Emails.XLS"));
    w.processSelection();
    // The timer is stopped so that later event processing cannot fire it.
    poll.stop();
    QVERIFY(aborted);
    QVERIFY(!others);
    QVERIFY(folder.prompts.scriptUsedUp());
    QVERIFY(!w.sendEmailsButton()->isEnabled());
    QVERIFY(w.processButton()->isEnabled()); // another try is possible
    QVERIFY(w.closeButton()->isEnabled());
    QVERIFY(!w.abortButton()->isEnabled());
    // An empty Emails folder on the site shows that no part of the aborted file was left behind.
    QCOMPARE(server.siteFolder(QStringLiteral("httpdocs/Emails")), QStringList());
}

void EmailWindowTest::batchRefusedWithinSixtyFiveMinutes_data()
{
    // Batch 1 is stamped at 10:00. At 11:04, 64 minutes later, the choice is refused; at 11:05,
    // exactly 65 minutes later, it is allowed, and the empty refusal means no prompt at all.
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("64 minutes") << QTime(11, 4)
                                << "The next batch cannot be selcted for processing before: 05/06/24 11:05";
    QTest::newRow("65 minutes") << QTime(11, 5) << "";
}

void EmailWindowTest::batchRefusedWithinSixtyFiveMinutes()
{
    QFETCH(QTime, now);
    QFETCH(QString, refusal);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("N"), 24);
    // Thirty-one riders start in the one class, giving 31 rows that are cut into two rider
    // batches.
    addRidersWithStarts(store, show, {fcc}, 31);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 31);
    QCOMPARE(cutBatches(store, Recipients::Riders), 2);
    QVERIFY(stampBatch(store, 1, QDateTime(kShowDay, QTime(10, 0))));
    folder.clock.set(QDateTime(kShowDay, now));
    // Prompts are cleared, so lastText reflects only what the window shows, and stays empty when
    // nothing is refused.
    folder.prompts.clear();

    EmailWindow w(store, EmailType::Times);
    QVERIFY(showActive(&w));
    QCOMPARE(w.recipientsLabel()->text(), QStringLiteral("Only Rider Records Batched"));
    QCOMPARE(listTexts(w.batchList()),
             (QStringList{"No. 1   05/06/24 10:00 (off)", "No. 2", "Re-Batch", "Re-Send Failed Emails"}));
    QCOMPARE(w.nextBatchBox()->text(), QStringLiteral("05/06/24 11:05"));
    // Row 0 is disabled once stamped, so the window starts on batch 2.
    QCOMPARE(w.batchList()->currentRow(), 1); // the first batch that can be chosen
    press(Qt::Key_Return);
    QCOMPARE(folder.prompts.lastText(), refusal);
    QCOMPARE(w.processButton()->isEnabled(), refusal.isEmpty());
    // A refusal leaves the grid empty. An allowed choice shows batch 2, which holds one of the 31
    // rows.
    QCOMPARE(w.batchGrid()->model()->rowCount(), refusal.isEmpty() ? 1 : 0);
    if (refusal.isEmpty())
        QCOMPARE(w.batchLabel()->text(), QStringLiteral("Batch No. 2 of Only Rider Records Batched"));
}

void EmailWindowTest::reBatchOpensTheChoiceAgain()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addMailingShow(store);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 3);
    QCOMPARE(cutBatches(store, Recipients::Riders), 1);
    EmailWindow w(store, EmailType::Times);
    QVERIFY(showActive(&w));
    QVERIFY(w.recipientsButton(Recipients::Riders)->isChecked());

    // Stopped at the second question: nothing changes.
    folder.prompts.reply(Button::Yes, QStringLiteral("Do you really want recreate all batches?"))
        .reply(Button::Yes, QStringLiteral("This process cannot be reversed."));
    // Row 1 is Re-Batch, since the list reads "No. 1", "Re-Batch", "Re-Send Failed Emails".
    pickRow(w.batchList(), 1);
    QVERIFY(w.recipientsButton(Recipients::Riders)->isChecked());
    QCOMPARE(listTexts(w.batchList()).first(), QStringLiteral("No. 1"));

    // Yes, then No to the irreversibility warning, then No to the question about sent e-mails,
    // lets the re-batch go ahead.
    folder.prompts.reply(Button::Yes, QStringLiteral("Do you really want recreate all batches?"))
        .reply(Button::No, QStringLiteral("This process cannot be reversed."))
        .reply(Button::No, QStringLiteral("Have any emails already been sent?"));
    pickRow(w.batchList(), 1);
    QVERIFY(folder.prompts.scriptUsedUp());
    // Every batch number is cleared, the recipient choice is open again and both fixed entries are
    // off until a new choice is made.
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE BatchNumber IS NOT NULL")).toInt(), 0);
    QVERIFY(!w.recipientsButton(Recipients::Riders)->isChecked());
    QVERIFY(w.recipientsButton(Recipients::Owners)->isEnabled());
    QCOMPARE(w.recipientsLabel()->text(), QStringLiteral("Select email recipients above"));
    QCOMPARE(listTexts(w.batchList()), (QStringList{"Re-Batch (off)", "Re-Send Failed Emails (off)"}));
    QCOMPARE(QApplication::focusWidget(), w.recipientsButton(Recipients::Riders));
    // Choosing Owners batches again at once, now for owners only.
    press(Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(w.recipientsButton(Recipients::Owners)->isChecked());
    QCOMPARE(w.recipientsLabel()->text(), QStringLiteral("Only Owner Records Batched"));
}

// Every horse ridden by its owner: the rows alone read as riders only, but
// the window keeps showing the choice just made.
void EmailWindowTest::bothChosenStaysBothWithoutOtherOwners()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("N"), 24);
    // A single rider who owns the horse leaves no separate owner rows.
    addRidersWithStarts(store, show, {fcc}, 1);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 1);
    EmailWindow w(store, EmailType::Times);
    QVERIFY(showActive(&w));
    press(Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(w.recipientsButton(Recipients::Both)->isChecked());
    QVERIFY(!w.recipientsButton(Recipients::Riders)->isChecked());
    QCOMPARE(w.recipientsLabel()->text(), QStringLiteral("Rider and Owner Records Batched"));
    press(Qt::Key_Return);
    QCOMPARE(w.batchLabel()->text(), QStringLiteral("Batch No. 1 of Rider and Owner Records Batched"));
    // Enter on the focused "Process Selection" presses it (here: no account yet).
    QCOMPARE(QApplication::focusWidget(), w.processButton());
    // No account was ever written in this test, so processing stops at the missing-account
    // message.
    press(Qt::Key_Return);
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("No publishing account is set: use --set-publishing-account"));
}

void EmailWindowTest::resendChosenRecipients()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addMailingShow(store);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 3);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    // The stamp is set two hours back, well past the 65-minute wait, so batch 1 is done.
    const QDateTime first = QDateTime::currentDateTime().addSecs(-2 * 3600);
    QVERIFY(stampBatch(store, 1, first));
    folder.clock.set(QDateTime::currentDateTime());
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QVERIFY(accountsettings::write(folder.paths, server.account()));

    EmailWindow w(store, EmailType::Times);
    QList<QUrl> opened;
    w.openUrl = [&](const QUrl &u) {
        opened << u;
        return true;
    };
    QVERIFY(showActive(&w));
    QCOMPARE(w.batchList()->currentRow(), 1); // batch 1 is done: Re-Batch is the first to choose
    // OK answers the prompt that Re-Send Failed Emails shows. Row 2 picks that entry.
    folder.prompts.reply(Button::Ok, QStringLiteral("Please select the Batch that contains the emails to be resent."));
    pickRow(w.batchList(), 2);
    QVERIFY(w.resending());
    QVERIFY(w.cancelButton()->isVisible());
    QVERIFY(w.allSelectedButton()->isVisible());
    // All Selected stays off until at least one recipient is flagged.
    QVERIFY(!w.allSelectedButton()->isEnabled());
    QVERIFY(!w.processButton()->isEnabled());
    // In resend mode only stamped batches can be picked, and the fixed entries are off.
    QCOMPARE(listTexts(w.batchList()).mid(1), (QStringList{"Re-Batch (off)", "Re-Send Failed Emails (off)"}));
    QVERIFY(!listTexts(w.batchList()).first().endsWith(QStringLiteral("(off)")));
    QCOMPARE(QApplication::focusWidget(), w.batchList());

    pickRow(w.batchList(), 0);
    // Picking the stamped batch lists its recipients and moves the focus to that grid.
    QCOMPARE(QApplication::focusWidget(), w.recipientsGrid());
    QCOMPARE(w.recipientsGrid()->model()->rowCount(), 3); // Bob, Cy, Ann
    QCOMPARE(w.recipientsGrid()->model()->index(0, 2).data().toString(), QStringLiteral("Bob Ash"));
    // Enter on Bob, then on Ann, moves them down; Enter below puts Bob back.
    press(Qt::Key_Return);
    QCOMPARE(w.flaggedGrid()->model()->rowCount(), 1);
    pickRow(w.recipientsGrid(), 1);
    QCOMPARE(w.flaggedGrid()->model()->rowCount(), 3);
    QCOMPARE(w.recipientsGrid()->model()->rowCount(), 1);
    w.flaggedGrid()->setFocus();
    QCOMPARE(w.flaggedGrid()->model()->index(0, 0).data().toString(), QStringLiteral("Bob Ash")); // surname order
    // Picking a flagged row puts that recipient back above, leaving the second rider's two rows.
    pickRow(w.flaggedGrid(), 0);
    QCOMPARE(w.flaggedGrid()->model()->rowCount(), 2);
    QCOMPARE(w.flaggedGrid()->model()->index(0, 0).data().toString(), QStringLiteral("Ann Lee"));
    QVERIFY(w.allSelectedButton()->isEnabled());
    screenshot(w, QStringLiteral("email-resend.png"));

    // Alt+A presses All Selected, which uploads the flagged rows and goes straight to the
    // signature.
    press(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(w.okButton()->isVisible(), 30000); // straight on to the signature
    QVERIFY(folder.prompts.texts().contains(QStringLiteral("Upload process completed for 7$Emails.XLS")));
    press(Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 30000);
    // Only Ann's two rows were handed over again; the flags are down.
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE DateProcessed = ?"),
                         {formats::isoTimestamp(folder.clock.now())})
                 .toInt(),
             2);
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE SendEmail = 1")).toInt(), 0);
    QVERIFY(!w.resending());
    QVERIFY(!w.cancelButton()->isVisible());
}

void EmailWindowTest::resendCancelled()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addMailingShow(store);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 3);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    EmailWindow w(store, EmailType::Times);
    QVERIFY(showActive(&w));
    // Cancelling the prompt still enters resend mode. The status line then asks for the Cancel
    // button, which takes the focus.
    folder.prompts.reply(Button::Cancel, QStringLiteral("Please select the Batch"));
    pickRow(w.batchList(), 2);
    QCOMPARE(w.statusText(), QStringLiteral("Please click on the Cancel button"));
    QCOMPARE(QApplication::focusWidget(), w.cancelButton());
    // The focus goes back to the list so the batch can be picked from it.
    w.batchList()->setFocus();
    pickRow(w.batchList(), 0);
    press(Qt::Key_Return); // Bob flagged
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE SendEmail = 1")).toInt(), 1);

    // Alt+C leaves resend mode, lowers every SendEmail flag and restores the batch list and grid.
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!w.resending());
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE SendEmail = 1")).toInt(), 0);
    QCOMPARE(listTexts(w.batchList()), (QStringList{"No. 1", "Re-Batch", "Re-Send Failed Emails"}));
    QVERIFY(w.batchGrid()->isVisible());
    QVERIFY(!w.cancelButton()->isVisible());
}

// Show > Publishing Menu > Email Results: not started yet (No), the show
// picked, the table built and the window opened on it.
void EmailWindowTest::emailResultsCommand()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    addMailingShow(store);
    MainWindow main(store);
    // Empty editor hooks are passed, since only the publishing commands are used here.
    installPublishingCommands(main, ClassEditorHooks{});
    QVERIFY(main.isLive(Command::EmailResults));
    QVERIFY(main.isLive(Command::EmailTimes));
    folder.prompts.reply(Button::No, QStringLiteral("You have chosen to send emails containing Results."));
    QString chooserTitle;
    // Both modal handlers are registered before the command runs and act as each dialog opens.
    // Return picks the chooser's current show, and Escape closes the window after its captions are
    // read.
    whenModal<ShowChooserDialog>([&](ShowChooserDialog *d) {
        chooserTitle = d->windowTitle();
        QTest::keyClick(d->view(), Qt::Key_Return);
    });
    QString caption;
    QStringList choices;
    whenModal<EmailWindow>([&](EmailWindow *w) {
        caption = w->windowTitle();
        for (Recipients r : {Recipients::Riders, Recipients::Owners, Recipients::Both})
            choices << plain(w->recipientsButton(r));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    main.runCommand(Command::EmailResults);
    QCOMPARE(chooserTitle, QStringLiteral("Select Show"));
    QCOMPARE(caption, QStringLiteral("Email Results"));
    QCOMPARE(choices, (QStringList{"Riders Only (2)", "Owners Only (2)", "Both Riders And Owners (3)"}));
    // Four Results rows are built for the chosen show, matching the four e-mails of the Times
    // test.
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE EmailType = 'Results'")).toInt(), 4);
    QCOMPARE(main.state().selectedShow, 0); // the command ends with no show chosen
    QVERIFY(folder.prompts.scriptUsedUp());

    // Cancel at the question: nothing is built, no window.
    folder.prompts.reply(Button::Cancel, QStringLiteral("You have chosen to send emails containing Times."));
    main.runCommand(Command::EmailTimes);
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE EmailType = 'Times'")).toInt(), 0);
}

QTEST_MAIN(EmailWindowTest)
#include "test_publishing_emailwindow.moc"
