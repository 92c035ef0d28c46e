// The publishing windows driven from the keyboard: the results window waits
// for an order, publishes to a real FTPS server with retry and keeps its
// buttons off while the file moves; a bad rider address offers nothing;
// the entries window says which show it lists.

#include "accountsettings.h"
#include "ftptestserver.h"
#include "publishingfixture.h"
#include "publishwindow.h"
#include "testdatafolder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace rw;
using namespace rw::publishing;
using namespace rw::test;
using namespace rw::test::publishing;

namespace {

void addResults(DataStore &store, qint64 show, const QString &email)
{
    rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    rows::addResult(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Bonny"), QStringLiteral("O"));
    // The update has no WHERE clause, so every ClassRecords row in the fresh store points at rider
    // 1, which the next line adds with the address under test; that address alone decides whether
    // the window lets publishing go ahead.
    sql::exec(store.db(), QStringLiteral("UPDATE ClassRecords SET RiderIndex = 1"), {});
    addRider(store, 1, QStringLiteral("A"), QStringLiteral("Rider"), email);
}

// Collects the model's horizontal header texts in column order, so a test can compare the grid's
// columns as one list.
QStringList headers(const QAbstractItemModel *model)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace

class PublishWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void resultsChosenAndPublishedFromTheKeyboard();
    void badAddressOffersNoPublishing();
    void entriesWindowSaysTheShow();
    void entriesShortRouteFromTheKeyboard();
};

void PublishWindowsTest::resultsChosenAndPublishedFromTheKeyboard()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const qint64 show = addSpringShow(store);
    addResults(store, show, QStringLiteral("a@rider.example"));
    // Each uploading test starts its own FTPS server; if it does not start, the test stops here
    // and shows the server's own error text.
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    // Writes the server's account into the folder's settings, which is where the window finds the
    // site it uploads to.
    QVERIFY(accountsettings::write(folder.paths, server.account()));
    folder.clock.set(QDateTime::currentDateTime()); // the server lists today's date

    PublishWindow w(store, PageKind::Results, show);
    QVERIFY(w.hasRows());
    w.show();
    // Waiting until the window is active makes the Alt key clicks below reach it and not some
    // other window.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Create a Results List for Publishing"));
    QCOMPARE(w.statusText(), QStringLiteral("Please select a ranking sequence for entries"));
    // Before a ranking sequence is chosen there is nothing to publish, so Web Page is off; Abort
    // stays off while no transfer is running.
    QVERIFY(!w.webPageButton()->isEnabled());
    QVERIFY(!w.abortButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.byClassButton());

    // Alt+S is the mnemonic of the by-section button; choosing it reranks the grid, fills the
    // status line and turns Web Page on.
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(w.bySectionButton()->isChecked());
    QCOMPARE(w.statusText(), QStringLiteral("Entries ranked within each Section in each Classes"));
    QCOMPARE(headers(w.grid()->model()).mid(0, 4),
             (QStringList{"Class", "Section", "Section Rank", "Class Rank"}));
    QVERIFY(w.webPageButton()->isEnabled());
    // One picture always goes into the output folder; a second copy goes to the folder named by
    // RINGWELL_SCREENSHOTS when that variable is set.
    w.grab().save(QDir(folder.paths.output).filePath(QStringLiteral("results-window.png")));
    if (!qEnvironmentVariableIsEmpty("RINGWELL_SCREENSHOTS"))
        w.grab().save(qEnvironmentVariable("RINGWELL_SCREENSHOTS") + QStringLiteral("/publish-results.png"));

    // Scripts Yes as the answer to the confirmation prompt with this text, before the Alt+W click
    // raises it.
    folder.prompts.reply(Button::Yes, QStringLiteral("Do you want to publish these results"));
    QTest::keyClick(&w, Qt::Key_W, Qt::AltModifier);
    // The upload runs through the event loop, so the test polls for the completion prompt for up
    // to 30 seconds instead of checking once.
    QTRY_VERIFY_WITH_TIMEOUT(folder.prompts.texts().contains(QStringLiteral("Upload process completed for 7$Results.HTML")),
                             30000);
    QVERIFY(folder.prompts.texts().contains(QStringLiteral("Webpage Created")));
    QFile local(QDir(folder.paths.output).filePath(QStringLiteral("7$Results.HTML")));
    QVERIFY(local.open(QIODevice::ReadOnly));
    // The copy on the server, under the site's httpdocs/Results folder, must match the local file
    // byte for byte.
    QCOMPARE(server.siteFile(QStringLiteral("httpdocs/Results/7$Results.HTML")), local.readAll());
    // After the transfer the buttons are back and Abort is off again.
    QVERIFY(w.webPageButton()->isEnabled());
    QVERIFY(!w.abortButton()->isEnabled());
    // Every scripted reply must have been consumed, so a confirmation the window never asked fails
    // the test.
    QVERIFY(folder.prompts.scriptUsedUp());
}

void PublishWindowsTest::badAddressOffersNoPublishing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const qint64 show = addSpringShow(store);
    // The doubled @ makes the rider's address invalid.
    addResults(store, show, QStringLiteral("a@@rider.example"));
    PublishWindow w(store, PageKind::Results, show);
    // Building the window alone raises exactly one prompt, before the window is even shown.
    QCOMPARE(folder.prompts.records().size(), 1);
    QVERIFY(!w.webPageButton()->isEnabled());
    QVERIFY(!w.spreadsheetButton()->isEnabled());
    QVERIFY(!w.byClassButton()->isEnabled());
    QCOMPARE(w.statusText(), QStringLiteral("Records in red have invalid email addresses - please correct"));
    // With a bad address the grid becomes a three-column list of rider records, the address in
    // column 1 drawn in red.
    QCOMPARE(w.grid()->model()->columnCount(), 3);
    QCOMPARE(w.grid()->model()->index(0, 1).data().toString(), QStringLiteral("a@@rider.example"));
    QCOMPARE(w.grid()->model()->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
}

void PublishWindowsTest::entriesWindowSaysTheShow()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const qint64 show = addSpringShow(store);
    // Classes is set to 2 although only one class row is added, so the label is expected to show
    // the count stored on the show, not a count of class rows.
    sql::exec(store.db(), QStringLiteral("UPDATE Shows SET Classes = 2 WHERE ShowIndex = ?"), {show});
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    rows::addClassEntry(store, show, fcc, 1, {{QStringLiteral("RiderIndex"), 1}, {QStringLiteral("HorseIndex"), 1}});
    PublishWindow w(store, PageKind::Entries, show);
    QVERIFY(w.hasRows());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList shown;
    for (const QLabel *label : w.findChildren<QLabel *>())
        shown << label->text();
    // On failure the message lists every label's text joined by |, showing what the window
    // displayed instead.
    QVERIFY2(shown.contains(QStringLiteral("Number of Classes:")) && shown.contains(QStringLiteral("2")),
             qPrintable(shown.join(QLatin1Char('|'))));
    QVERIFY(shown.contains(QStringLiteral("Location:")) && shown.contains(QStringLiteral("Hill Farm")));
    QVERIFY(shown.contains(QStringLiteral("Start Date:")) && shown.contains(QStringLiteral("05/06/24")));
    // Above the grid.
    const QLabel *location = nullptr;
    // If several labels read Hill Farm, the last one found is the one checked.
    for (const QLabel *label : w.findChildren<QLabel *>())
        if (label->text() == QLatin1String("Hill Farm"))
            location = label;
    QVERIFY(location);
    // Mapping each widget's top-left corner into window coordinates makes the two y values
    // comparable; the smaller one is higher up.
    QVERIFY(location->mapTo(&w, QPoint()).y() < w.grid()->mapTo(&w, QPoint()).y());
}

void PublishWindowsTest::entriesShortRouteFromTheKeyboard()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    folder.clock.set(QDateTime::currentDateTime()); // the server lists today's date
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    rows::addClassEntry(store, show, fcc, 1, {{QStringLiteral("RiderIndex"), 1}, {QStringLiteral("HorseIndex"), 1}});
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QVERIFY(accountsettings::write(folder.paths, server.account()));

    PublishWindow w(store, PageKind::Entries, show);
    QList<QUrl> opened;
    // Replaces the window's URL opener, so the final step records the address and reports success
    // without starting a browser.
    w.openUrl = [&](const QUrl &u) {
        opened << u;
        return true;
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Create an Entries List for Publishing"));
    // Send Emails stays off until the Alt+U step has built the table of e-mails.
    QVERIFY(!w.sendEmailsButton()->isEnabled());
    QTest::keyClick(&w, Qt::Key_U, Qt::AltModifier);
    // The upload and the building of the e-mail table run through the event loop, so the test
    // polls for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(w.sendEmailsButton()->isEnabled(), 30000);
    QVERIFY(folder.prompts.lastText().startsWith(QStringLiteral("There are less than 31 emails to be sent.")));
    // The grid now lists the table of e-mails: the entry with its address.
    const QAbstractItemModel *grid = w.grid()->model();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(grid->index(0, 0).data().toString(), QStringLiteral("Ann Lee"));
    // The address is expected in column 12 of the e-mail table's grid, with the rider's full name
    // in column 0.
    QCOMPARE(grid->index(0, 12).data().toString(), QStringLiteral("ann@x.example"));
    QVERIFY(w.grid()->isColumnHidden(8)); // no percentage for start times
    QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
    // After Alt+E the OK button must show, with the signature box already filled.
    QTRY_VERIFY(w.okButton()->isVisible());
    QCOMPARE(w.signatureBox()->text(), QStringLiteral("Ann Lee - Hill RC"));
    // Alt+K, with OK showing, leads to the page being opened through the replaced opener, which
    // the test waits for for up to 30 seconds.
    QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 30000);
    QCOMPARE(opened.first().path(), QStringLiteral("/SendEmails.aspx"));
    // After sending, exactly one row of TableOfEmails has DateProcessed set, matching the single
    // entry.
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE DateProcessed IS NOT NULL")).toInt(), 1);
    if (!qEnvironmentVariableIsEmpty("RINGWELL_SCREENSHOTS"))
        w.grab().save(qEnvironmentVariable("RINGWELL_SCREENSHOTS") + QStringLiteral("/publish-entries.png"));
}

QTEST_MAIN(PublishWindowsTest)
#include "test_publishing_windows.moc"
