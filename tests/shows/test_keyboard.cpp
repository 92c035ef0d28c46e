// The show windows with the keyboard only: Enter in a drop-down list takes
// its row and moves to the next box, never pressing the default button; and
// Show > New from the first box to test allocation through the real Test
// Selector, every step a key press.

#include "classdetailsdialog.h"
#include "columncombobox.h"
#include "datebox.h"
#include "keyboard.h"
#include "newshowwindow.h"
#include "showfixture.h"
#include "sql.h"
#include "testdatafolder.h"
#include "testlibrarycompanion.h"
#include "testselectordialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace rw;
using namespace rw::test;

namespace {

// Opens the list of `box` with the keyboard (F4) and takes the row showing
// `text`.
void chooseInList(QComboBox *box, const QString &text)
{
    box->setFocus();
    QTRY_COMPARE(box->window()->focusWidget(), static_cast<QWidget *>(box));
    press(Qt::Key_F4, Qt::NoModifier, true, box->window());
    QTRY_VERIFY(box->view()->isVisible());
    const int row = box->findText(text);
    QVERIFY(row >= 0);
    pickRow(box->view(), row);
}

int rowNamed(const QComboBox *box, const QString &text)
{
    return box->findText(text);
}

} // namespace

class TestShowsKeyboard : public QObject {
    Q_OBJECT
private slots:
    void newShowSectionListMovesOn();
    void classEditorListsMoveOn_data();
    void classEditorListsMoveOn();
    void newShowWithTestsByKeyboardOnly();
};

void TestShowsKeyboard::newShowSectionListMovesOn()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    ScriptedTestChooser chooser;
    NewShowWindow w(store, chooser);
    QVERIFY(showActive(&w));
    chooseInList(w.sectionBox(), QStringLiteral("R"));
    QCOMPARE(w.sectionBox()->currentText(), QStringLiteral("R"));
    QTRY_VERIFY(w.focusWidget() != w.sectionBox() && !w.sectionBox()->isAncestorOf(w.focusWidget()));
    QCOMPARE(w.state(), NewShowWindow::State::Entering); // "&Accept New Show" not pressed
    QCOMPARE(folder.prompts.texts(), QStringList());
}

void TestShowsKeyboard::classEditorListsMoveOn_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::newRow("arena") << "arena" << "Two";
    QTest::newRow("section") << "section" << "R";
    QTest::newRow("colour") << "colour" << "Red";
}

void TestShowsKeyboard::classEditorListsMoveOn()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const int show = makeShow(store, QDate(2025, 7, 1), 1, 1);
    const qint64 classFcc = classOf(store.db(), show, QStringLiteral("01"));
    ClassDetailsDialog d(store, *classdetails::load(store, classFcc), ClassEditorKind::ClassDetails, nullptr);
    QVERIFY(showActive(&d));
    QComboBox *box = list == "arena" ? d.arenaBox() : list == "section" ? d.sectionBox() : d.colourBox();
    QVERIFY(rowNamed(box, text) >= 0);
    folder.prompts.clear();
    chooseInList(box, text);
    QCOMPARE(box->currentText(), text);
    QTRY_VERIFY(d.focusWidget() != box && !box->isAncestorOf(d.focusWidget()));
    QVERIFY(d.isVisible()); // "&Accept" not pressed
    QVERIFY(!d.written());
    QCOMPARE(folder.prompts.texts(), QStringList());
}

// Show > New: name, number of classes, Accept, "Yes" to allocating tests,
// and each class's test chosen in the selector's lists, by keys alone.
void TestShowsKeyboard::newShowWithTestsByKeyboardOnly()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    DialogTestChooser chooser(testLibraryOf(store), folder.prompts);
    NewShowWindow w(store, chooser);
    QVERIFY(showActive(&w));
    w.startDateEdit()->setFocus();
    QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(w.startDateEdit()));

    // Enter walks the boxes; the name and the number of classes are typed.
    press(Qt::Key_Return);
    QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(NewShowField::Name)));
    type(QStringLiteral("Spring Show"));
    for (int guard = 0; guard < 30 && w.focusWidget() != w.edit(NewShowField::Classes); ++guard)
        press(Qt::Key_Return);
    QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.edit(NewShowField::Classes)));
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("2"));
    for (int guard = 0; guard < 40 && w.focusWidget() != w.acceptButton(); ++guard) {
        press(Qt::Key_Return);
        QCOMPARE(w.state(), NewShowWindow::State::Entering); // no Accept before its button
    }
    QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.acceptButton()));
    QVERIFY(folder.prompts.texts().isEmpty());

    // Each class's selector: organisation, standard, test, Accept.
    QStringList captions;
    int dialogs = 0;
    std::function<void()> drive = [&] {
        auto *dialog = qobject_cast<TestSelectorDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->organisationBox()->view()->isVisible()) {
            QTimer::singleShot(20, this, drive);
            return;
        }
        captions << dialog->windowTitle();
        ++dialogs;
        pickRow(dialog->organisationBox()->view(),
                dialog->organisationBox()->findText(QStringLiteral("Amberley Vale Dressage")));
        QTRY_VERIFY(dialog->standardBox()->view()->isVisible());
        pickRow(dialog->standardBox()->view(), dialog->standardBox()->findText(QStringLiteral("Junior")));
        QTRY_VERIFY(dialog->testBox()->view()->isVisible());
        pickRow(dialog->testBox()->view(), 0);
        QTRY_COMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->acceptButton()));
        press(Qt::Key_Return); // the confirmation is answered OK by the script
        if (dialogs < 2)
            QTimer::singleShot(20, this, drive);
    };
    folder.prompts.reply(Button::Yes, QStringLiteral("Do you wish to allocated Tests to Classes now?"))
        .reply(Button::Ok, QStringLiteral("You have chosen a Amberley Vale Dressage test"))
        .reply(Button::Ok, QStringLiteral("You have chosen a Amberley Vale Dressage test"));
    QTimer::singleShot(20, this, drive);
    press(Qt::Key_Return); // "&Accept New Show"

    QCOMPARE(w.state(), NewShowWindow::State::Accepted);
    QCOMPARE(dialogs, 2);
    QCOMPARE(captions, (QStringList{"Select Test For Class 01", "Select Test For Class 02"}));
    QVERIFY(folder.prompts.scriptUsedUp());
    QCOMPARE(sql::scalar(store.db(), "SELECT Name FROM Shows WHERE ShowIndex = ?", {w.createdShow()}).toString(),
             QStringLiteral("Spring Show"));
    QSqlQuery q(store.db());
    q.prepare("SELECT Identifier, Description, TestNumber FROM Classes WHERE Show = ? ORDER BY Identifier");
    q.addBindValue(w.createdShow());
    QVERIFY(q.exec());
    int classes = 0;
    while (q.next()) {
        ++classes;
        QVERIFY2(q.value("Description").toString().startsWith("Junior "), qPrintable(q.value("Description").toString()));
        QVERIFY(q.value("TestNumber").toInt() > 0);
    }
    QCOMPARE(classes, 2);
}

QTEST_MAIN(TestShowsKeyboard)
#include "test_keyboard.moc"
