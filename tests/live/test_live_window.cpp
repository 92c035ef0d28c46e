/*
 * Drives a live results window through the keyboard and a real local server. Each test opens a
 * fresh data folder, adds a show with addLiveShow, and builds the window over that store and show.
 * The window exposes its server through server(), so the listening state, port and address are
 * read straight from it. get() and StreamClient talk to that server over HTTP, and prompts go to
 * the folder's recorder, which the port test reads back.
 */
#include "keyboard.h"
#include "liveclient.h"
#include "livefixture.h"
#include "liveresultswindow.h"
#include "liveserver.h"
#include "testdatafolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::live;

// "Live Results…" with the keyboard: start, the address and its code, stop,
// and the server going with the window.
class TestLiveWindow : public QObject {
    Q_OBJECT

private slots:
    void startsShowsTheAddressAndStopsByKeyboard()
    {
        TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        LiveResultsWindow window(store, f.show);
        QVERIFY(showActive(&window));
        // The title carries the name of the show the fixture added.
        QCOMPARE(window.windowTitle(), QStringLiteral("Live Results - Spring Show & Fair"));
        // This computer only, until the user says otherwise.
        QVERIFY(!window.networkBox()->isChecked());
        QCOMPARE(QApplication::focusWidget(), window.networkBox());
        // Tab order runs from the network box straight to the port box.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.portBox());
        press(Qt::Key_A, Qt::ControlModifier);
        // Port 0 lets the system pick a free port, so the real port is read from the server after
        // it starts.
        type(QStringLiteral("0")); // any free port
        QCOMPARE(window.portBox()->value(), 0);
        press(Qt::Key_Return); // the default button starts
        QVERIFY(window.server()->isListening());
        // With the network box left unchecked the server binds to the local address only.
        QCOMPARE(window.server()->address(), QHostAddress(QHostAddress::LocalHost));
        const quint16 port = window.server()->port();
        QCOMPARE(window.addressLabel()->text(), QStringLiteral("http://127.0.0.1:%1/").arg(port));
        QVERIFY(!window.qrLabel()->pixmap().isNull());
        // While the server runs, the settings that shaped it cannot be changed.
        QVERIFY(!window.startButton()->isEnabled() && !window.networkBox()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), window.stopButton());
        QCOMPARE(get(port, "/").status, 200);
        window.grab().save(QDir::temp().filePath(QStringLiteral("live_results_window.png")));

        press(Qt::Key_T, Qt::AltModifier); // S&top, a moment after the key as access keys do
        // QTRY polls because the access key acts a short while after the press.
        QTRY_VERIFY(!window.server()->isListening());
        QVERIFY(window.addressLabel()->text().isEmpty() && window.qrLabel()->pixmap().isNull());
        QCOMPARE(QApplication::focusWidget(), window.startButton());
        // Status 0 means no response came back, since nothing listens on that port any more.
        QCOMPARE(get(port, "/").status, 0);

        press(Qt::Key_N, Qt::AltModifier); // the network is a choice of its own
        QTRY_VERIFY(window.networkBox()->isChecked());
    }

    void closingTheWindowStopsTheServer()
    {
        TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        LiveResultsWindow window(store, f.show);
        QVERIFY(showActive(&window));
        window.portBox()->setValue(0);
        press(Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(window.server()->isListening());
        StreamClient stream;
        stream.open(window.server()->port(), "/events/");
        QTRY_VERIFY(stream.isOpen());
        press(Qt::Key_Escape);
        // The stop is checked at once, without polling, as the window closes; the open stream only
        // sees the drop a moment later.
        QVERIFY(!window.isVisible());
        QVERIFY(!window.server()->isListening());
        QTRY_VERIFY(!stream.connected());
    }

    void aPortInUseIsSaid()
    {
        TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        LiveResultsWindow first(store, f.show);
        first.portBox()->setValue(0);
        QVERIFY(first.start());
        LiveResultsWindow second(store, f.show);
        second.portBox()->setValue(first.server()->port());
        // A second window asking for the port the first one holds must fail to start and say why;
        // the reason after the colon comes from the failed listen and is not compared.
        QVERIFY(!second.start());
        QVERIFY(folder.prompts.lastText().startsWith(
            QStringLiteral("The live results cannot listen on port %1: ").arg(first.server()->port())));
        // After the failure the start button stays usable for another try.
        QVERIFY(second.startButton()->isEnabled());
    }
};

QTEST_MAIN(TestLiveWindow)
#include "test_live_window.moc"
