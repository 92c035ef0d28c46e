/*
 * Drives NewShowForm and ShowEditForm directly, with no widgets, in the same way their windows use
 * them. Each test opens a fresh TestDataFolder and builds a form over its DataStore. It then feeds
 * the form typed keys, box texts or edits, and checks three things: the form's answers, the
 * messages recorded in f.prompts, and the rows left in the Shows and Classes tables. A question is
 * answered from a reply queued with f.prompts.reply, so the reply must be queued before the call
 * that asks. The _data functions fill columns that the matching test reads back with QFETCH.
 */
#include "newshowform.h"
#include "showeditform.h"
#include "showfixture.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
using F = NewShowField;
using E = ShowEditField;

// Registers Closing as a metatype, which QTest::addColumn needs before it can use it as a column
// type. The KeyAction and Button columns sidestep this by being stored as int.
Q_DECLARE_METATYPE(rw::ShowEditForm::Closing)

// The new-show and show-edit forms driven the way their windows drive them,
// without a screen.
class TestShowForms : public QObject {
    Q_OBJECT
private slots:
    void newShowFormatBoxTakesOneCapital_data();
    void newShowFormatBoxTakesOneCapital();
    void newShowFormatBoxSetsTheQuillbrookeNumbers();
    void newShowLeavingAnEmptyNumberBoxStays();
    void newShowRefusedAcceptKeepsEnteringAndPointsAtTheBox();
    void newShowAcceptedEndsEntering();

    void showEditAcceptsOnlyAChange();
    void showEditRefusedAcceptKeepsTheChange();
    void showEditClosingAsksAboutAChange_data();
    void showEditClosingAsksAboutAChange();
    void showEditEquoAndQuillbrookeShowsKeepTheirFrame();
};

void TestShowForms::newShowFormatBoxTakesOneCapital_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("message");
    // A lower-case y is accepted, and the form hands back the capital Y to put in its place.
    QTest::newRow("y becomes Y over the old letter") << "y" << int(forms::KeyAction::Accept) << "Y" << "";
    QTest::newRow("N replaces") << "N" << int(forms::KeyAction::Accept) << "N" << "";
    QTest::newRow("x refused") << "x" << int(forms::KeyAction::Drop) << ""
                               << "Quillbrooke Format must be either Y or N";
    // Backspace is accepted with an empty replacement, meaning the key goes through unchanged.
    QTest::newRow("backspace passes as it is") << "\b" << int(forms::KeyAction::Accept) << "" << "";
}

void TestShowForms::newShowFormatBoxTakesOneCapital()
{
    QFETCH(QString, key);
    QFETCH(int, action);
    QFETCH(QString, replacement);
    QFETCH(QString, message);
    TestDataFolder f;
    NewShowForm form(f.open());
    const forms::KeyResult r = form.keyTyped(F::QuillbrookeFormat, key);
    QCOMPARE(int(r.action), action);
    QCOMPARE(r.replacement, replacement);
    // Only a refused key leaves a prompt, so an empty message column means the recorded list must
    // be empty.
    QCOMPARE(f.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestShowForms::newShowFormatBoxSetsTheQuillbrookeNumbers()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // The preferences are changed before any form is built. The form plain below shows that
    // whether the boxes are offered follows the preferences at the moment a form is built.
    store.state().preferences.quillbrookeFormat = QStringLiteral("Y");
    store.state().preferences.quillbrookeEntries = 4;
    NewShowForm form(store);
    QVERIFY(form.quillbrookeOffered());
    QVERIFY(form.quillbrookeNumbersShown());
    QCOMPARE(form.text(F::QuillbrookeEntries), QStringLiteral("4"));

    // Typing N hides the numbers and sets both boxes to 0.
    form.setText(F::QuillbrookeFormat, QStringLiteral("N"));
    QVERIFY(!form.quillbrookeNumbersShown());
    QCOMPARE(form.text(F::QuillbrookeGroups), QStringLiteral("0"));
    QCOMPARE(form.text(F::QuillbrookeEntries), QStringLiteral("0"));

    // An emptied box is neither Y nor N: the numbers stay as they are.
    form.setText(F::QuillbrookeFormat, QString());
    QVERIFY(!form.quillbrookeNumbersShown());

    // Going back to Y sets groups to 1 and takes entries from the preferences again, giving 4
    // rather than the 0 left by N.
    form.setText(F::QuillbrookeFormat, QStringLiteral("Y"));
    QVERIFY(form.quillbrookeNumbersShown());
    QCOMPARE(form.text(F::QuillbrookeGroups), QStringLiteral("1"));
    QCOMPARE(form.text(F::QuillbrookeEntries), QStringLiteral("4"));

    // Without the format in the preferences the boxes are never offered.
    store.state().preferences.quillbrookeFormat = QStringLiteral("N");
    NewShowForm plain(store);
    QVERIFY(!plain.quillbrookeOffered());
    // When the boxes were never offered, typing Y cannot bring the numbers into view.
    plain.setText(F::QuillbrookeFormat, QStringLiteral("Y"));
    QVERIFY(!plain.quillbrookeNumbersShown());
}

void TestShowForms::newShowLeavingAnEmptyNumberBoxStays()
{
    TestDataFolder f;
    NewShowForm form(f.open());
    // An empty number box refuses focus leaving it and records one prompt. Once it holds "6",
    // leaving is allowed.
    form.setText(F::Interval, QString());
    QVERIFY(!form.leaving(F::Interval));
    QCOMPARE(f.prompts.texts(), QStringList{"EditClassInterval must contain a value"});
    form.setText(F::Interval, QStringLiteral("6"));
    QVERIFY(form.leaving(F::Interval));
    QVERIFY(form.leaving(F::Name)); // a text box is always left
}

void TestShowForms::newShowRefusedAcceptKeepsEnteringAndPointsAtTheBox()
{
    TestDataFolder f;
    DataStore &store = f.open();
    NewShowForm form(store);
    // 120 classes is above the limit of 99. The refused accept moves focus to Classes, keeps the
    // form entering, and writes no Shows row.
    form.setText(F::Classes, QStringLiteral("120"));
    QVERIFY(!form.accept());
    QCOMPARE(form.focus(), std::optional<F>(F::Classes));
    QCOMPARE(f.prompts.texts(), QStringList{"Number of Classes cannot be greater than 99"});
    QVERIFY(form.isEntering());
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 0);

    // Close is refused until the show is accepted or rejected.
    f.prompts.clear();
    // While entering, close is refused with a prompt, but reject still ends the form.
    QVERIFY(!form.close());
    QCOMPARE(f.prompts.texts(), QStringList{"New Show must be Accepted or Rejected before closing"});
    QVERIFY(form.reject());
}

void TestShowForms::newShowAcceptedEndsEntering()
{
    TestDataFolder f;
    DataStore &store = f.open();
    NewShowForm form(store);
    // Start date, name and two classes are enough to accept. The created show's index is positive
    // and two Classes rows point at it.
    form.setStartDate(QDate(2025, 8, 2));
    form.setText(F::Name, QStringLiteral("Summer"));
    form.setText(F::Classes, QStringLiteral("2"));
    QVERIFY(form.accept());
    QCOMPARE(form.state(), NewShowForm::State::Accepted);
    QVERIFY(!form.focus());
    QVERIFY(form.createdShow() > 0);
    QCOMPARE(sql::scalar(store.db(), "SELECT Name FROM Shows WHERE ShowIndex = ?", {form.createdShow()}).toString(),
             QStringLiteral("Summer"));
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Classes WHERE Show = ?", {form.createdShow()}), 2);

    // Accepted once: no second show, no reject, and Close lets go.
    QVERIFY(!form.accept());
    QVERIFY(!form.reject());
    QVERIFY(form.close());
    QCOMPARE(test::countRows(store.db(), "SELECT COUNT(*) FROM Shows"), 1);
}

void TestShowForms::showEditAcceptsOnlyAChange()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // makeShow takes the start date, then the number of days, then the number of classes, so this
    // is a one-day show with one class.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    ShowEditForm form(store, *showedit::load(store, show));
    // An unchanged form refuses to accept and saves nothing. After one edit the accept writes the
    // change and clears the pending flag.
    QVERIFY(!form.hasPendingChange());
    QVERIFY(!form.accept());
    QVERIFY(!form.saved());

    form.edited(E::Name, QStringLiteral("Renamed"));
    QVERIFY(form.hasPendingChange());
    QVERIFY(form.accept());
    QVERIFY(form.saved());
    QVERIFY(!form.hasPendingChange());
    QCOMPARE(sql::scalar(store.db(), "SELECT Name FROM Shows WHERE ShowIndex = ?", {show}).toString(),
             QStringLiteral("Renamed"));
}

void TestShowForms::showEditRefusedAcceptKeepsTheChange()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // The show starts with LastBridleNumber 50, and an end of set of 10 against it is refused. The
    // focus goes to EndOfSet, and the change stays pending so it can be corrected.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1, {{F::LastBridleNumber, "50"}});
    ShowEditForm form(store, *showedit::load(store, show));
    form.edited(E::EndOfSet, QStringLiteral("10"));
    QVERIFY(!form.accept());
    QCOMPARE(form.focus(), std::optional<E>(E::EndOfSet));
    QVERIFY(form.hasPendingChange());
    QVERIFY(!form.saved());
    // The column still holds the preferences' end of set, so the refused value never reached the
    // database.
    QCOMPARE(sql::scalar(store.db(), "SELECT BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?", {show}).toInt(),
             store.preferences().bridleNumberEndOfSet);
}

void TestShowForms::showEditClosingAsksAboutAChange_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<ShowEditForm::Closing>("closing");
    // With no change, no question is asked, so the answer column is unused and holds 0.
    QTest::newRow("no change: closes unasked") << false << 0 << ShowEditForm::Closing::Close;
    QTest::newRow("yes: accept first") << true << int(Button::Yes) << ShowEditForm::Closing::AcceptFirst;
    QTest::newRow("no: cancel first") << true << int(Button::No) << ShowEditForm::Closing::CancelFirst;
    QTest::newRow("cancel: stays open") << true << int(Button::Cancel) << ShowEditForm::Closing::Stay;
}

void TestShowForms::showEditClosingAsksAboutAChange()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(ShowEditForm::Closing, closing);
    TestDataFolder f;
    DataStore &store = f.open();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    ShowEditForm form(store, *showedit::load(store, show));
    if (changed) {
        form.edited(E::Sponsor, QStringLiteral("Feed Co"));
        // The reply is queued before closing() so that the closing question finds its answer.
        f.prompts.reply(Button(answer), showedit::kClosingQuestion);
    }
    QCOMPARE(form.closing(), closing);
    // scriptUsedUp shows the queued reply was taken. The record count shows exactly one question
    // when there is a change and none otherwise.
    QVERIFY(f.prompts.scriptUsedUp());
    QCOMPARE(f.prompts.records().size(), changed ? 1 : 0);
}

void TestShowForms::showEditEquoAndQuillbrookeShowsKeepTheirFrame()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // A show made with an end of set of 0 is the Equo case. It refuses bridle-number changes and
    // class swaps, and makes Interval read-only, while Name stays editable.
    const int equo = test::makeShow(store, QDate(2025, 7, 1), 1, 1, {{F::BridleNumberEndOfSet, "0"}});
    ShowEditForm equoForm(store, *showedit::load(store, equo));
    QVERIFY(!equoForm.mayChangeBridleNumbers());
    QVERIFY(!equoForm.maySwapClasses());
    QVERIFY(equoForm.isReadOnly(E::Interval));
    QVERIFY(!equoForm.isReadOnly(E::Name));

    const int plain = test::makeShow(store, QDate(2025, 8, 1), 1, 1);
    ShowEditForm plainForm(store, *showedit::load(store, plain));
    QVERIFY(plainForm.mayChangeBridleNumbers());
    QVERIFY(plainForm.maySwapClasses());
    // DefaultSection is read-only even on a plain show.
    QVERIFY(plainForm.isReadOnly(E::DefaultSection));
}

// The forms have no widgets, so a GUI-less application is enough. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestShowForms)
#include "test_showforms.moc"
