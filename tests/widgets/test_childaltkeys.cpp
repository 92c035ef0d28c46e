// A child window's own Alt keys come before the menu bar's: on a score sheet
// Alt+D presses "Display" rather than opening the "Data" menu.

#include "childaltkeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using rw::ChildAltKeys;

namespace {

// A main window whose menu bar holds &Data and &Window menus, and an MDI sheet whose &D button
// clashes with the Data menu and whose &S button is disabled.
struct Desk {
    QMainWindow window;
    QMdiArea *area = new QMdiArea;
    QMenu *data = nullptr;
    QWidget *sheet = new QWidget;
    QLineEdit *marks = new QLineEdit(sheet);
    QPushButton *display = new QPushButton(QStringLiteral("&Display Final  Score"), sheet);
    QPushButton *post = new QPushButton(QStringLiteral("Post &Score into Class"), sheet);

    explicit Desk(bool install)
    {
        window.setCentralWidget(area);
        data = window.menuBar()->addMenu(QStringLiteral("&Data"));
        data->addAction(QStringLiteral("&Judges"));
        window.menuBar()->addMenu(QStringLiteral("&Window"))->addAction(QStringLiteral("&Cascade"));
        auto *layout = new QVBoxLayout(sheet);
        layout->addWidget(marks);
        layout->addWidget(display);
        layout->addWidget(post);
        post->setEnabled(false);
        // Left out by findsOnlyWhatCanBePressed, which calls target() directly without the key
        // handling.
        if (install)
            ChildAltKeys::install(area);
        area->addSubWindow(sheet)->show();
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The sheet is made active and the line edit given focus so the Alt key starts inside the
        // child window.
        area->setActiveSubWindow(area->subWindowList().constFirst());
        marks->setFocus();
        QCOMPARE(QApplication::focusWidget(), marks);
    }
};

} // namespace

class TestChildAltKeys : public QObject {
    Q_OBJECT

private slots:
    void childButtonBeforeMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("displayPressed");
        QTest::addColumn<bool>("menuOpen");
        QTest::newRow("the sheet's own letter") << int(Qt::Key_D) << true << false;
        // Alt+S matches only the disabled Post button: it is not pressed, and no menu opens
        // either, since the menu bar has no &S.
        QTest::newRow("a disabled button is not pressed") << int(Qt::Key_S) << false << false;
        // The sheet has no &W, so Alt+W reaches the menu bar and opens the Window menu.
        QTest::newRow("a letter the sheet has not") << int(Qt::Key_W) << false << true;
    }

    void childButtonBeforeMenu()
    {
        QFETCH(int, key);
        QFETCH(bool, displayPressed);
        QFETCH(bool, menuOpen);
        Desk desk(true);
        QSignalSpy pressed(desk.display, &QPushButton::clicked);
        QTest::keyClick(desk.marks, Qt::Key(key), Qt::AltModifier);
        // Lets a popup menu open before activePopupWidget is checked.
        QApplication::processEvents();
        QCOMPARE(pressed.count(), displayPressed ? 1 : 0);
        QCOMPARE(QApplication::activePopupWidget() != nullptr, menuOpen);
        // Closes any menu that opened so it does not outlive the test row.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    void findsOnlyWhatCanBePressed()
    {
        Desk desk(false);
        // The letter is given in lower case and still finds the button whose text marks "&D".
        QCOMPARE(ChildAltKeys::target(desk.sheet, QLatin1Char('d')), desk.display);
        QCOMPARE(ChildAltKeys::target(desk.sheet, QLatin1Char('s')), nullptr); // disabled
        // A hidden button is not a target either, even though it is enabled.
        desk.display->hide();
        QCOMPARE(ChildAltKeys::target(desk.sheet, QLatin1Char('d')), nullptr);
    }
};

QTEST_MAIN(TestChildAltKeys)
#include "test_childaltkeys.moc"
