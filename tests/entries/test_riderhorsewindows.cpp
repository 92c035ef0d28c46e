// The rider and horse forms and the finders in their windows, with the
// keyboard alone where a user would use it: a new rider typed and accepted,
// an empty surname left and the insert abandoned, a horse stored by closing
// with Yes, and a candidate taken from a finder with Enter or a double click.

#include "horseformwindow.h"
#include "keyboard.h"
#include "riderfinder.h"
#include "riderformwindow.h"
#include "riderhorsefinderwindow.h"
#include "riderhorseforms.h"
#include "riderhorsefixture.h"
#include "testdatafolder.h"

#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace rw;
using namespace rw::test;

namespace {

// Runs `action` on the modal window that opens next.
void whenModal(std::function<void(QWidget *)> action)
{
    // The timer is parented to the application and checks every 20 ms for a modal window. It has
    // to be armed before the call that opens that window, because that call blocks until the
    // window closes.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, action] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // The timer is stopped before the action runs, so a modal loop started or still
            // running inside the action cannot call it a second time.
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start(20);
}

// RINGWELL_WINDOW_SHOTS=DIR keeps a picture of the screen at this step, for
// looking at the windows as a user sees them (under xvfb-run at 1366x768).
void shot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("RINGWELL_WINDOW_SHOTS");
    // Without the variable no picture is taken, so normal runs write no files.
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    QScreen *screen = window->screen();
    // Screen 0's whole screen is grabbed. If the platform returns a null pixmap, the window's own
    // contents are saved instead.
    const QPixmap picture = screen->grabWindow(0);
    (picture.isNull() ? window->grab() : picture).save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The mouse moving over `area` to `pos`, without a button pressed.
void moveMouse(QWidget *area, const QPoint &pos)
{
    // The event is sent directly, so whatever the area does on mouse movement has already happened
    // when this returns.
    QMouseEvent move(QEvent::MouseMove, pos, area->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
}

} // namespace

class TestRiderHorseWindows : public QObject {
    Q_OBJECT
private slots:
    void newRiderByKeyboardOnly();
    void leavingAnEmptySurnameAbandonsTheInsert();
    void browsingKeepsTheBoxesShut();
    void horseStoredByClosingWithYes();
    void finderTakesACandidate_data();
    void finderTakesACandidate();
    void finderShowsWhereTheMouseIs();
    void entryPointsHandBackTheKey();
};

void TestRiderHorseWindows::newRiderByKeyboardOnly()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    RiderFormOptions options;
    options.startOnNewRow = true;
    RiderFormWindow w(store, options);
    QVERIFY(showActive(&w));
    // Focus reaches the surname only after the window has processed its show events, so the
    // comparison is retried until it does.
    QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(RiderField::Surname)));
    type(QStringLiteral("o'brien"));
    // The first letter typed is raised to a capital and the rest is kept as typed.
    QCOMPARE(w.edit(RiderField::Surname)->text(), QStringLiteral("O'brien"));
    press(Qt::Key_Return); // Enter moves to the next box
    QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(RiderField::FirstName)));
    type(QStringLiteral("pat"));
    press(Qt::Key_Tab);
    type(QStringLiteral("BD 55"));
    QCOMPARE(w.edit(RiderField::BDNumber)->text(), QStringLiteral("BD 55"));
    w.groupBox()->setFocus();
    // Two presses of Down in the group box land on the item "2", which is stored below as
    // riderNumber1.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(w.groupBox()->currentText(), QStringLiteral("2"));
    w.edit(RiderField::Email)->setFocus();
    type(QStringLiteral("pat obrien@x.org")); // the blank is dropped with its message
    QCOMPARE(w.edit(RiderField::Email)->text(), QStringLiteral("patobrien@x.org"));
    // The prompt text ends with two blanks, so the comparison needs them too.
    QCOMPARE(folder.prompts.texts(), QStringList{"Invalid Character  "});
    shot(&w, QStringLiteral("rider-form-typed"));
    press(Qt::Key_A, Qt::AltModifier);
    // The accepted rider's key becomes the result, and it is positive once the insert is stored.
    // The prompts are checked again to show that accepting raised no new message.
    QTRY_VERIFY(w.result() > 0);
    QCOMPARE(folder.prompts.texts(), QStringList{"Invalid Character  "});
    const std::optional<RiderRow> rider = RiderRow::read(store.db(), w.result());
    QVERIFY(rider);
    QCOMPARE(rider->surname, QStringLiteral("O'brien"));
    QCOMPARE(rider->firstName, QStringLiteral("Pat"));
    QCOMPARE(rider->bdNumber, QStringLiteral("BD 55"));
    QCOMPARE(RiderExtraRow::read(store.db(), w.result())->riderNumber1, 2);
    QCOMPARE(RiderExtraRow::read(store.db(), w.result())->email, QStringLiteral("patobrien@x.org"));
    // Browsing again: the boxes are shut and the key is shown.
    QVERIFY(!w.edit(RiderField::Surname)->isEnabled());
    QCOMPARE(w.edit(RiderField::RiderIndex)->text(), QString::number(w.result()));
    shot(&w, QStringLiteral("rider-form-accepted"));
    // In browsing, Insert is available and Accept is not.
    QVERIFY(w.insertButton()->isEnabled() && !w.acceptButton()->isEnabled());
    press(Qt::Key_Escape);
    QTRY_VERIFY(!w.isVisible());
}

void TestRiderHorseWindows::leavingAnEmptySurnameAbandonsTheInsert()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    addRider(store, {"Smith", "Jo"});
    RiderFormOptions options;
    options.startOnNewRow = true;
    RiderFormWindow w(store, options);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(RiderField::Surname)));
    // The reply is set up before Tab leaves the empty surname, so the prompt it raises is answered
    // with Yes at once.
    folder.prompts.reply(Button::Yes, QStringLiteral("This field must contain a value\r\nDo you want to cancel this "
                                                     "record insertion"));
    press(Qt::Key_Tab);
    QTRY_VERIFY(!w.form().isEditing());
    QTRY_VERIFY(!w.edit(RiderField::Surname)->isEnabled());
    // After the insert is abandoned, the form is back on the one stored rider. The surname box is
    // disabled, so focus has to have moved to a box that is still enabled.
    QCOMPARE(w.edit(RiderField::Surname)->text(), QStringLiteral("Smith"));
    QVERIFY(w.focusWidget() && w.focusWidget()->isEnabled());
    QCOMPARE(count(store.db(), "SELECT COUNT(*) FROM Riders"), 1);
}

void TestRiderHorseWindows::browsingKeepsTheBoxesShut()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    addRider(store, {"Smith", "Jo"});
    // Empty options open the form browsing, without delete allowed.
    RiderFormWindow w(store, {});
    QVERIFY(showActive(&w));
    for (RiderField field : {RiderField::Surname, RiderField::Email, RiderField::Fax})
        QVERIFY(!w.edit(field)->isEnabled());
    QVERIFY(!w.groupBox()->isEnabled());
    QVERIFY(w.deleteButton()->isHidden()); // not allowed by this caller
    QVERIFY(!w.acceptButton()->isEnabled() && !w.cancelButton()->isEnabled());
    press(Qt::Key_E, Qt::AltModifier); // &Edit
    QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(RiderField::Surname)));
    QVERIFY(!w.nextButton()->isEnabled() && w.acceptButton()->isEnabled());
    // Closing with the change waiting: Yes sends the user back to the form.
    folder.prompts.reply(Button::Yes, QStringLiteral("There may be an edit or insert"));
    press(Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Please use the Accept or Cancel button to continue"));
    press(Qt::Key_C, Qt::AltModifier); // &Cancel
    QTRY_VERIFY(!w.form().isEditing());
    press(Qt::Key_Escape);
    QTRY_VERIFY(!w.isVisible());
}

void TestRiderHorseWindows::horseStoredByClosingWithYes()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    HorseFormOptions options;
    options.startOnNewRow = true;
    HorseFormWindow w(store, options);
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(HorseField::HorseName)));
    type(QStringLiteral("dancer"));
    QCOMPARE(w.edit(HorseField::HorseName)->text(), QStringLiteral("Dancer"));
    shot(&w, QStringLiteral("horse-form-typed"));
    // Answering Yes to the unposted-insert prompt stores the horse as the window closes. It also
    // creates the HorsesExtra row that is counted below.
    folder.prompts.reply(Button::Yes, QStringLiteral("There is an edit or insert which has not been posted."));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(w.result() > 0);
    QCOMPARE(HorseRow::read(store.db(), w.result())->horseName, QStringLiteral("Dancer"));
    QCOMPARE(count(store.db(), "SELECT COUNT(*) FROM HorsesExtra WHERE HorseIndex = ?", {w.result()}), 1);
}

void TestRiderHorseWindows::finderTakesACandidate_data()
{
    QTest::addColumn<QString>("how");
    // With -1 the window's result must be 0.
    QTest::addColumn<int>("row"); // -1: nothing taken
    QTest::newRow("Enter on the second row") << "enter" << 1;
    QTest::newRow("double click on the first row") << "double click" << 0;
    QTest::newRow("double click on the title row") << "title" << -1;
    QTest::newRow("Close") << "close" << -1;
    QTest::newRow("Escape") << "escape" << -1;
}

void TestRiderHorseWindows::finderTakesACandidate()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    TestDataFolder folder;
    DataStore &store = folder.open();
    addRider(store, {"Smith", "Jo", "BD1"});
    addRider(store, {"Smith", "Ann"});
    auto *model = new RiderFinderModel;
    RiderRow sought;
    sought.surname = QStringLiteral("Smith");
    model->search(store.db(), sought);
    QCOMPARE(model->rowCount(), 2);
    // The expected key is read from the model before the window shows it, because the window's
    // result is compared with it after closing.
    const qint64 expected = row >= 0 ? model->riderIndex(row) : 0;
    RiderHorseFinderWindow w(model, RiderFinderModel::KeyRole, RiderFinderModel::MatchRole, riderFinderTexts(sought));
    QCOMPARE(w.windowTitle(), QStringLiteral("Find Rider Details"));
    QVERIFY(showActive(&w));
    QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(w.grid()));
    // The agreeing cells are painted.
    QVERIFY(w.grid()->model()->index(0, RiderFinderModel::Surname).data(Qt::BackgroundRole).isValid());
    QVERIFY(!w.grid()->model()->index(0, RiderFinderModel::FirstName).data(Qt::BackgroundRole).isValid());
    shot(&w, QStringLiteral("rider-finder"));
    if (how == QLatin1String("enter")) {
        // Down moves from the first row to the second, and Return takes it.
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    } else if (how == QLatin1String("double click")) {
        // doubleClicked is emitted directly on the first row's second cell instead of sending
        // mouse events.
        emit w.grid()->doubleClicked(w.grid()->model()->index(0, 1));
    } else if (how == QLatin1String("title")) {
        QHeaderView *titles = w.grid()->horizontalHeader();
        // A double click on a column title shows the forbidden cursor and leaves the window open.
        // Escape then closes it with nothing taken.
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionPosition(1) + 5, 5));
        QCOMPARE(titles->cursor().shape(), Qt::ForbiddenCursor);
        QVERIFY(w.isVisible());
        press(Qt::Key_Escape);
    } else if (how == QLatin1String("close")) {
        // Space on the focused Close button presses it.
        w.closeButton()->setFocus();
        press(Qt::Key_Space);
    } else {
        press(Qt::Key_Escape);
    }
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(w.result(), expected);
}

void TestRiderHorseWindows::finderShowsWhereTheMouseIs()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    addRider(store, {"Smith", "Jo", "BD1"});
    auto *model = new RiderFinderModel;
    RiderRow sought;
    sought.bdNumber = QStringLiteral("BD1");
    model->search(store.db(), sought);
    RiderHorseFinderWindow w(model, RiderFinderModel::KeyRole, RiderFinderModel::MatchRole,
                             {QStringLiteral("Find Rider Details"), {}, {}});
    QVERIFY(showActive(&w));
    const QRect cell = w.grid()->visualRect(w.grid()->model()->index(0, RiderFinderModel::BDNumber));
    moveMouse(w.grid()->viewport(), cell.center());
    // The title counts columns and rows from 1. The BD number column, index 2, shows as col 3 and
    // the first row as row 1, and the cell also shows its column title.
    QCOMPARE(w.windowTitle(), QStringLiteral("col: 3, row: 1, title: BD Number"));
    // Over the row titles the column is 0, and over the column titles the row is 0.
    moveMouse(w.grid()->verticalHeader()->viewport(), QPoint(3, cell.center().y()));
    QCOMPARE(w.windowTitle(), QStringLiteral("col: 0, row: 1"));
    moveMouse(w.grid()->horizontalHeader()->viewport(), QPoint(cell.center().x(), 3));
    QCOMPARE(w.windowTitle(), QStringLiteral("col: 3, row: 0, title: BD Number"));
}

void TestRiderHorseWindows::entryPointsHandBackTheKey()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 dancer = addHorse(store, QStringLiteral("Dancer"), QStringLiteral("H1"));
    // findHorse opens a modal finder and blocks, so Return is queued for it first. Return takes
    // the one candidate with H1, and its key comes back.
    whenModal([](QWidget *) { press(Qt::Key_Return); });
    QCOMPARE(findHorse(nullptr, store, HorseRow{0, {}, QStringLiteral("H1"), {}}), dancer);

    // A new horse from the horse form: the prefill, then Accept.
    HorseFormOptions options;
    options.startOnNewRow = true;
    options.prefill = HorseRow{0, QStringLiteral("Prancer"), {}, QStringLiteral("P2")};
    whenModal([](QWidget *w) {
        // Focus arrives after the form is shown, so the action waits for it before Alt+A accepts
        // the prefilled horse. It then waits for editing to end before pressing Escape.
        QTRY_VERIFY(w->focusWidget());
        press(Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(!static_cast<HorseFormWindow *>(w)->form().isEditing());
        press(Qt::Key_Escape);
    });
    const qint64 prancer = openHorseForm(nullptr, store, options);
    // The new horse's key is handed back, and it is greater than the key stored before it.
    QVERIFY(prancer > dancer);
    QCOMPARE(HorseRow::read(store.db(), prancer)->horsePassportNumber, QStringLiteral("P2"));

    // Closed without a change: nothing is handed back.
    whenModal([](QWidget *) { press(Qt::Key_Escape); });
    // A rider form closed with no change gives back 0.
    QCOMPARE(openRiderForm(nullptr, store, {}), 0);
}

// A full application is created here, since these tests show windows and send key and mouse
// events.
QTEST_MAIN(TestRiderHorseWindows)
#include "test_riderhorsewindows.moc"
