// "Select a Class" and "Class Entry Edit".

#include "classchooser.h"
#include "classentryeditform.h"
#include "classentryrow.h"
#include "entryfixture.h"

using namespace rw;
using namespace rw::test::entries;
using rw::test::TestDataFolder;
using F = ClassEntryField;

namespace {

// Keys of the show and of its three ordinary classes; the grouping class's key is looked up where
// it is needed.
struct Fixture {
    qint64 show = 0;
    QList<qint64> classes;
};

// Makes a show on 1 July 2025 with classes 01 to 03, each with section default O, a grouping class
// H1, and entry 3 of one horse and one rider with lorry A.
Fixture populate(DataStore &store)
{
    Fixture f;
    f.show = test::rows::addShow(store, QDate(2025, 7, 1));
    for (const char *id : {"01", "02", "03"})
        f.classes << test::rows::addClass(store, f.show, QDate(2025, 7, 1), id, "C", 11, {{"SectionDefault", "O"}});
    test::rows::addClass(store, f.show, QDate(2025, 7, 1), "H1", "Group", 0, {{"QuillbrookeGroup", "Y"}});
    addEntry(store, f.show, 3, addHorse(store, "Blaze"), addRider(store, "Smith", "Ann"), {{"Lorry", "A"}});
    return f;
}

// Class identifiers in list order, so class lists can be compared as plain strings.
QStringList identifiers(const QList<ClassRow> &classes)
{
    QStringList ids;
    for (const ClassRow &c : classes)
        ids << c.identifier;
    return ids;
}

} // namespace

class TestClassEntries : public QObject {
    Q_OBJECT
private slots:
    void chooserEntersEachClassAfterItsSection();
    void chooserWithNothingLeft();
    void chooserStopsAtAGroupingClass();
    void editorTimingMovesThePlaceholder();
    void editorLorryMovesThePlaceholder();
    void editorNotTogether_data();
    void editorNotTogether();
    void editorChooseYourOwnTest();
    void editorClosing();
};

void TestClassEntries::chooserEntersEachClassAfterItsSection()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    const ShowEntry entry = *ShowEntry::read(store.db(), f.show, 3);
    // The caption gives the bridle number, the rider's first name and surname, and the horse.
    QCOMPARE(classchooser::captionFor(entry), QString("Select Class(es) for Bridle Number 3 Ann Smith riding Blaze"));
    // The grouping class H1 is not offered, and neither is any class the entry is already in.
    QCOMPARE(identifiers(classchooser::classesLeft(store.db(), f.show, 3)), (QStringList{"01", "02", "03"}));
    QStringList asked;
    test::ScriptedTestChooser chooser;
    // The callback is asked once per class, in list order, for a section and is given the class's
    // default; every answer here is B.
    const int made = classchooser::enter(store, entry, f.classes, chooser, [&](const ClassRow &c) {
        asked << c.identifier + ":" + c.sectionDefault;
        return std::optional<QString>("B");
    });
    QCOMPARE(made, 3);
    QCOMPARE(asked, (QStringList{"01:O", "02:O", "03:O"}));
    QVERIFY(classchooser::classesLeft(store.db(), f.show, 3).isEmpty());
    // All three class entries take section B and the same start time, 22:45:00.
    QCOMPARE(count(store, "SELECT count(*) FROM ShowClassEntries WHERE Section = 'B' AND StartTime = '22:45:00'"), 3);
}

void TestClassEntries::chooserWithNothingLeft()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    test::ScriptedTestChooser chooser;
    // A section left unchosen makes nothing.
    QCOMPARE(classchooser::enter(store, *ShowEntry::read(store.db(), f.show, 3), {f.classes[0]}, chooser,
                                 [](const ClassRow &) { return std::nullopt; }),
             0);
    // A section left as nullopt by the callback makes no class entry, so all three classes are
    // still left.
    QCOMPARE(classchooser::classesLeft(store.db(), f.show, 3).size(), 3);
}

void TestClassEntries::chooserStopsAtAGroupingClass()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    const qint64 group = value(store, "SELECT ClassFCC FROM Classes WHERE Identifier = 'H1'").toLongLong();
    test::ScriptedTestChooser chooser;
    // The grouping class sits between two ordinary ones. Entering stops there, so only 01 is made
    // and 02 is never entered.
    const int made = classchooser::enter(store, *ShowEntry::read(store.db(), f.show, 3), {f.classes[0], group, f.classes[1]},
                                         chooser, [](const ClassRow &) { return std::optional<QString>("O"); });
    QCOMPARE(made, 1);
    QCOMPARE(folder.prompts.lastText(), QString("Entries cannot be allocated to a Grouping class"));
}

void TestClassEntries::editorTimingMovesThePlaceholder()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    test::ScriptedTestChooser chooser;
    classchooser::enter(store, *ShowEntry::read(store.db(), f.show, 3), {f.classes[0]}, chooser,
                        [](const ClassRow &) { return std::optional<QString>("O"); });
    // The one class entry made above; its key opens the editor.
    const qint64 fcc = value(store, "SELECT FCC FROM ShowClassEntries").toLongLong();
    auto form = ClassEntryEditForm::open(store, fcc);
    QVERIFY(form);
    QCOMPARE(form->startTimeText(), QString("22:45"));
    form->setText(F::Timing, "E");
    QVERIFY(form->leaving(F::Timing));
    QCOMPARE(form->startTimeText(), QString("00:15"));
    QCOMPARE(folder.prompts.lastText(),
             QString("Please use Manage Start Times to check that this entry is in the position that you require"));
    form->setText(F::Timing, "I");
    QVERIFY(form->leaving(F::Timing));
    QCOMPARE(form->startTimeText(), QString("22:45"));
    // Z is not a timing, so leaving the field is refused.
    form->setText(F::Timing, "Z");
    QVERIFY(!form->leaving(F::Timing));
    QCOMPARE(folder.prompts.lastText(), QString("Invalid Timing input Z"));
    form->setText(F::Timing, "E");
    // Accepting writes the moved start time, with seconds, and the new timing.
    QVERIFY(form->accept());
    QCOMPARE(value(store, "SELECT StartTime FROM ShowClassEntries WHERE FCC = ?", {fcc}).toString(), QString("00:15:00"));
    QCOMPARE(value(store, "SELECT Timing FROM ShowClassEntries WHERE FCC = ?", {fcc}).toString(), QString("E"));
}

void TestClassEntries::editorLorryMovesThePlaceholder()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    test::ScriptedTestChooser chooser;
    classchooser::enter(store, *ShowEntry::read(store.db(), f.show, 3), {f.classes[0]}, chooser,
                        [](const ClassRow &) { return std::optional<QString>("O"); });
    auto form = ClassEntryEditForm::open(store, value(store, "SELECT FCC FROM ShowClassEntries").toLongLong());
    QCOMPARE(form->keyTyped(F::Lorry, "b").replacement, QString("B"));
    // Clearing the lorry moves the start time from 22:45 to 23:00 and warns that all times need
    // resetting.
    form->setText(F::Lorry, "");
    QVERIFY(form->leaving(F::Lorry));
    QCOMPARE(form->startTimeText(), QString("23:00"));
    QCOMPARE(folder.prompts.lastText(),
             QString("To take full effect this change will require you to reset all the times in Manage Start Times"));
    // Section keys are filtered too: z is dropped and h is upper-cased.
    QCOMPARE(form->keyTyped(F::Section, "z").action, forms::KeyAction::Drop);
    QCOMPARE(form->keyTyped(F::Section, "h").replacement, QString("H"));
}

void TestClassEntries::editorNotTogether_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Entry 3 is the one being edited and 5 is the other entry. An empty message means leaving is
    // allowed and no prompt is shown.
    QTest::newRow("blank") << "" << "";
    QTest::newRow("another entry") << "5" << "";
    QTest::newRow("zero") << "0" << "Bridle Number cannot be less than 1";
    // 9 is above 5, the highest bridle number in the show.
    QTest::newRow("above the entries") << "9" << "Bridle Number must not be greater than 5";
    QTest::newRow("itself") << "3" << "An entry cannot be kept apart from itself";
}

void TestClassEntries::editorNotTogether()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    addEntry(store, f.show, 5, addHorse(store, "Comet"), addRider(store, "Jones", "Bo"));
    // A class entry for bridle 3 in class 01; it is the only row, so the query below finds its
    // key.
    test::rows::addClassEntry(store, f.show, f.classes[0], 3);
    auto form = ClassEntryEditForm::open(store, value(store, "SELECT FCC FROM ShowClassEntries").toLongLong());
    form->setText(F::NotTogether, text);
    QCOMPARE(form->leaving(F::NotTogether), message.isEmpty());
    QCOMPARE(folder.prompts.lastText(), message);
}

void TestClassEntries::editorChooseYourOwnTest()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    // The allowed choose-your-own codes are N24 and E10.
    store.state().preferences.pickYourOwnTestCodes = "N24 E10";
    const qint64 pyo = test::rows::addClass(store, f.show, QDate(2025, 7, 1), "04", "PYO", kChooseYourOwnTestNumber,
                                            {{"JudgingTime", 2}});
    // The stored entry starts with code N24 and lorry text 124.
    test::rows::addClassEntry(store, f.show, pyo, 3, {{"Info", "N24"}, {"Lorry", "124"}, {"Section", "O"}});
    auto form = ClassEntryEditForm::open(store, value(store, "SELECT FCC FROM ShowClassEntries").toLongLong());
    QVERIFY(form->isChooseYourOwn());
    QCOMPARE(form->pyoCode(), QString("N24"));
    test::ScriptedTestChooser chooser;
    // Queues the test the chooser returns next. Its code, E1, is not in the allowed list, so the
    // form asks about it.
    chooser.picks.enqueue(test::ScriptedTestChooser::test("Elem", "E1", 101, 5, "E1"));
    folder.prompts.reply(Button::No, "E1 not found in the PYO allocated tests.");
    form->changePyoTest(chooser);
    // After No the form keeps E1, and the lorry field takes the 101 given to the picked test.
    QCOMPARE(form->pyoCode(), QString("E1")); // No keeps the test chosen
    QCOMPARE(form->text(F::Lorry), QString("101"));
    QVERIFY(form->accept());
    // The stored duration 7 equals the 5 given to the picked test plus the class's JudgingTime of
    // 2.
    QCOMPARE(value(store, "SELECT Duration FROM ShowClassEntries").toInt(), 7);
    QCOMPARE(value(store, "SELECT Info FROM ShowClassEntries").toString(), QString("E1"));
}

void TestClassEntries::editorClosing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = populate(store);
    test::rows::addClassEntry(store, f.show, f.classes[0], 3, {{"Section", "O"}, {"Timing", "I"}});
    auto form = ClassEntryEditForm::open(store, value(store, "SELECT FCC FROM ShowClassEntries").toLongLong());
    // With nothing changed, closing abandons without asking. After a change, Cancel keeps the form
    // open and Yes stores.
    QCOMPARE(form->closing(), ClassEntryEditForm::Closing::Abandon); // nothing changed: no question
    form->setText(F::Section, "A");
    folder.prompts.reply(Button::Cancel, "Do you want to accept any changes made?");
    QCOMPARE(form->closing(), ClassEntryEditForm::Closing::Stay);
    folder.prompts.reply(Button::Yes, "Do you want to accept any changes made?");
    QCOMPARE(form->closing(), ClassEntryEditForm::Closing::Store);
}

QTEST_GUILESS_MAIN(TestClassEntries)
#include "test_classentries.moc"
