/*
 * Checks the class chooser, the class data and new-class forms and the entry-record editor against
 * a fresh data folder for each test. init opens a TestDataFolder and adds one show on kToday, and
 * cleanup destroys the folder so no rows carry over between tests. Answers to questions are queued
 * on ScriptedPrompts with reply() before the call under test, and texts() returns every message
 * shown, in order. Rows are seeded with the rows:: builders and read back through ClassRow and
 * ResultRow, so each test checks what reached the database as well as the Outcome returned.
 */
#include "classforms.h"
#include "classrow.h"
#include "entryrecord.h"
#include "formats.h"
#include "resultrow.h"
#include "rowbuilders.h"
#include "scoringclasschooser.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// Shared by every test so that dates formatted into expected messages ("dated 15/06/25") match
// what the forms print.
const QDate kToday = TestDataFolder::today();

// Keeps the order the rows come back in, so comparing the result against a list also checks order.
QStringList identifiers(const QList<ClassRow> &rows)
{
    QStringList out;
    for (const ClassRow &r : rows)
        out << r.identifier;
    return out;
}

} // namespace

// QtTest runs each private slot between init and cleanup, and each slot ending in _data supplies
// rows to the slot of the same name.
class TestClassForms : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chooserOffersTodaysClassesOfTheTest();
    void chooserQuestions_data();
    void chooserQuestions();
    void chosenClassCarriesJudgesAndChooseYourOwn();

    void judgeCountKey_data();
    void judgeCountKey();
    void descriptionFromCaption_data();
    void descriptionFromCaption();
    void newClassNeedsAnIdentifierAndBelongsToNoShow();
    void newClassClashingWithAnotherIsRefused();
    void classDataFallsBackToTheDefaultSectionAndSavesJudges();
    void sameNameWarningCancelStopsTheSave();
    void showClassCannotBeDeletedHere();
    void freeClassIsDeletedWithItsResults();

    void entryRecordCorrectsTheCompetitor();
    void entryRecordRemovesTheResultAfterAsking();

private:
    // Owned per test: created in init and reset in cleanup, so store() and prompts() are valid
    // only inside a test.
    std::unique_ptr<TestDataFolder> m_folder;
    // Show added by init. Classes built with it belong to a show; the free-class test passes 0
    // instead.
    qint64 m_show = 0;
    DataStore &store() { return *m_folder->store; }
    ScriptedPrompts &prompts() { return m_folder->prompts; }
};

void TestClassForms::init()
{
    // The folder must be opened before store() is used to add the show.
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), kToday);
}

void TestClassForms::cleanup()
{
    m_folder.reset();
}

// Only today's classes whose test is the chosen one (101), test 367 or no test at all (0) are
// expected. Test 102, the class marked QuillbrookeGroup and tomorrow's class are left out.
void TestClassForms::chooserOffersTodaysClassesOfTheTest()
{
    rows::addClass(store(), m_show, kToday, QStringLiteral("01"), QStringLiteral("Prelim"), 101);
    rows::addClass(store(), m_show, kToday, QStringLiteral("02"), QStringLiteral("Novice"), 102);
    rows::addClass(store(), m_show, kToday, QStringLiteral("03"), QStringLiteral("Own test"), 367);
    rows::addClass(store(), m_show, kToday, QStringLiteral("04"), QStringLiteral("No test yet"), 0);
    rows::addClass(store(), m_show, kToday, QStringLiteral("H1"), QStringLiteral("Group"), 101,
                   {{QStringLiteral("QuillbrookeGroup"), QStringLiteral("Y")}});
    rows::addClass(store(), m_show, kToday.addDays(1), QStringLiteral("05"), QStringLiteral("Tomorrow"), 101);
    QCOMPARE(identifiers(scoringclasschooser::classes(store(), kToday, 101)),
             (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04")}));
}

// Each row scripts the answers to give, the expected start of every message in order, and whether
// a class comes back. openSheet is the caption of a sheet already open, or empty for none.
void TestClassForms::chooserQuestions_data()
{
    QTest::addColumn<int>("classTest");
    QTest::addColumn<int>("judges");
    QTest::addColumn<QString>("openSheet");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("starts"); // the start of each message, in order
    QTest::addColumn<bool>("chosen");

    const QString active = QStringLiteral("This Class is already active");
    const QString multiple = QStringLiteral("If you continue there will be multiple tests");
    const QString otherTest = QStringLiteral("The test allocated to this Class is not the same");
    const QString sure = QStringLiteral("You have selected a class with a date of 15/06/25 and the identifier 07 - is this correct?");
    const QString judges = QStringLiteral("This is a class with multiple judges\r\nAll judges and their positions have "
                                          "not been defined\r\nPlease correct using the Edit button");
    // Buttons are stored as ints because the answers column is a QList<int>.
    const int yes = int(Button::Yes), no = int(Button::No), cancel = int(Button::Cancel);

    QTest::newRow("plain class") << 101 << 1 << QString() << QList<int>{yes} << QStringList{sure} << true;
    QTest::newRow("not correct") << 101 << 1 << QString() << QList<int>{no} << QStringList{sure} << false;
    // Class test 0 differs from the requested 101, so a warning comes before the usual
    // confirmation. Yes then Yes goes through.
    QTest::newRow("other test, continue")
        << 0 << 1 << QString() << QList<int>{yes, yes} << QStringList{otherTest, sure} << true;
    QTest::newRow("other test, cancel") << 0 << 1 << QString() << QList<int>{cancel} << QStringList{otherTest} << false;
    // Two judges with only one defined stops the choice before any question, so no answers are
    // queued.
    QTest::newRow("judges incomplete") << 101 << 2 << QString() << QList<int>{} << QStringList{judges} << false;
    // The open caption names Class 07, so the active-class question comes first. Yes leads to the
    // multiple-tests question, where No means carry on to the confirmation.
    QTest::newRow("open elsewhere, not thinking again")
        << 101 << 1 << QStringLiteral("Class 07 - Prelim") << QList<int>{yes, no, yes}
        << QStringList{active, multiple, sure} << true;
    // Yes at the multiple-tests question means stop, and no confirmation follows.
    QTest::newRow("open elsewhere, thinking again")
        << 101 << 1 << QStringLiteral("Class 07 - Prelim") << QList<int>{yes, yes} << QStringList{active, multiple}
        << false;
    QTest::newRow("open elsewhere, no") << 101 << 1 << QStringLiteral("Class 07 - Prelim") << QList<int>{no}
                                        << QStringList{active} << false;
    // An open sheet for a different identifier raises no active-class question.
    QTest::newRow("another class open") << 101 << 1 << QStringLiteral("Class 08 - Prelim") << QList<int>{yes}
                                        << QStringList{sure} << true;
    // Class 07 is not Class 070.
    QTest::newRow("a longer identifier open") << 101 << 1 << QStringLiteral("Class 070 - Prelim") << QList<int>{yes}
                                              << QStringList{sure} << true;
    // The identifier is still found when it ends the caption rather than being followed by " - ".
    QTest::newRow("open, identifier at the end") << 101 << 1 << QStringLiteral("PYO Class 07") << QList<int>{no}
                                                 << QStringList{active} << false;
}

// Answers are queued before choose() runs. Afterwards each shown text must start with its expected
// prefix, and the message count must equal the expected count.
void TestClassForms::chooserQuestions()
{
    QFETCH(int, classTest);
    QFETCH(int, judges);
    QFETCH(QString, openSheet);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, starts);
    QFETCH(bool, chosen);
    const qint64 fcc = rows::addClass(store(), m_show, kToday, QStringLiteral("07"), QStringLiteral("Prelim"), classTest,
                                      {{QStringLiteral("NumberofJudges"), judges}});
    for (int a : answers)
        prompts().reply(Button(a));
    const ClassRow row = *ClassRow::read(store().db(), fcc);
    // An empty caption stands for no open sheet, so an empty list is passed rather than a list
    // holding "".
    const auto result = scoringclasschooser::choose(store(), row, 101,
                                                    openSheet.isEmpty() ? QStringList() : QStringList{openSheet});
    QCOMPARE(result.has_value(), chosen);
    const QStringList texts = prompts().texts();
    QCOMPARE(texts.size(), starts.size());
    for (int i = 0; i < starts.size(); ++i)
        QVERIFY2(texts[i].startsWith(starts[i]), qPrintable(texts[i]));
    // Fails if a queued answer was never asked for, which catches a path that asks fewer questions
    // than scripted.
    QVERIFY(prompts().scriptUsedUp());
}

// Judge two's name is built as first name then surname, giving "Kit Wells". Judge one's name and
// position are not set here and come from the row builder. Test 367 sets chooseYourOwn.
void TestClassForms::chosenClassCarriesJudgesAndChooseYourOwn()
{
    const qint64 fcc = rows::addClass(store(), m_show, kToday, QStringLiteral("09"), QStringLiteral("Own"), 367,
                                      {{QStringLiteral("NumberofJudges"), 2},
                                       {QStringLiteral("JudgeSurname2"), QStringLiteral("Wells")},
                                       {QStringLiteral("JudgeFirstName2"), QStringLiteral("Kit")},
                                       {QStringLiteral("JudgePosition2"), QStringLiteral("E")},
                                       {QStringLiteral("Colour"), QStringLiteral("clYellow")}});
    const ChosenClass c = scoringclasschooser::chosen(*ClassRow::read(store().db(), fcc));
    QCOMPARE(c.dateText, QStringLiteral("15/06/25"));
    QCOMPARE(c.classFcc, fcc);
    QCOMPARE(c.show, m_show);
    QCOMPARE(c.numberOfJudges, 2);
    QCOMPARE(c.judges[0].position, QStringLiteral("C"));
    QCOMPARE(c.judges[0].name, QStringLiteral("Ann Judge"));
    QCOMPARE(c.judges[1].name, QStringLiteral("Kit Wells"));
    QCOMPARE(c.colour, QStringLiteral("clYellow"));
    QVERIFY(c.chooseYourOwn);
}

// Columns: the form kind, the key typed into the number-of-judges box, the expected action, the
// text put back into the box, and the single message shown (empty means none).
void TestClassForms::judgeCountKey_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("message");

    const int accept = int(forms::KeyAction::Accept), drop = int(forms::KeyAction::Drop),
              next = int(forms::KeyAction::MoveNext);
    const int data = int(classforms::Kind::ClassData), fresh = int(classforms::Kind::NewClass);
    QTest::newRow("digit") << data << QStringLiteral("3") << accept << QString() << QString();
    QTest::newRow("backspace") << fresh << QStringLiteral("\b") << accept << QString() << QString();
    QTest::newRow("enter moves on in class data") << data << QStringLiteral("\r") << next << QString() << QString();
    // On the class data form, an out-of-range digit is dropped and a message shown.
    QTest::newRow("six in class data")
        << data << QStringLiteral("6") << drop << QString() << QStringLiteral("Invalid input 6 enter a number from 1 to 5");
    // On a new class form, an invalid key is accepted but the box is reset to "1" after the same
    // message.
    QTest::newRow("letter in a new class resets to 1")
        << fresh << QStringLiteral("x") << accept << QStringLiteral("1")
        << QStringLiteral("Invalid input x enter a number from 1 to 5");
}

void TestClassForms::judgeCountKey()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(int, action);
    QFETCH(QString, replacement);
    QFETCH(QString, message);
    // prompts() is passed in because the filter shows its own message for invalid keys.
    const forms::KeyResult r = classforms::judgeCountKey(classforms::Kind(kind), key, prompts());
    QCOMPARE(int(r.action), action);
    QCOMPARE(r.replacement, replacement);
    QCOMPARE(prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

// A test-sheet caption "Test - <name> Release Year <year>" gives back only the name. A class-sheet
// caption comes back unchanged.
void TestClassForms::descriptionFromCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    QTest::newRow("test sheet") << QStringLiteral("Test - Novice N24 Release Year 2024") << QStringLiteral("Novice N24");
    QTest::newRow("class sheet") << QStringLiteral("Class 03 - Novice") << QStringLiteral("Class 03 - Novice");
}

void TestClassForms::descriptionFromCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, description);
    QCOMPARE(classforms::descriptionFromCaption(caption), description);
}

// A new class cannot be saved without an identifier. Once saved, it has no show (show 0), and with
// a SheetOrigin it takes its description from the caption and its test number (102) from the
// origin.
void TestClassForms::newClassNeedsAnIdentifierAndBelongsToNoShow()
{
    classforms::ClassForm form = classforms::newClass(store(), kToday);
    QCOMPARE(form.date, QStringLiteral("15/06/25"));
    QCOMPARE(classforms::saveNewClass(store(), form, std::nullopt), Outcome::Refused);
    QCOMPARE(prompts().texts(), QStringList{classforms::kIdentifierRequired});

    form.identifier = QStringLiteral("X1");
    // Judge fields in order: surname, first name, position and a fourth field left empty.
    form.judges[0] = {QStringLiteral("Reed"), QStringLiteral("Lou"), QStringLiteral("C"), QString()};
    QCOMPARE(classforms::saveNewClass(store(), form,
                                      classforms::SheetOrigin{QStringLiteral("Test - Novice N24 Release Year 2024"), 102}),
             Outcome::Done);
    // The first save writes the new key back into the form. That key is what makes the next save
    // update this row.
    QVERIFY(form.classFcc != 0);
    ClassRow row = *ClassRow::read(store().db(), form.classFcc);
    QCOMPARE(row.show, 0);
    QCOMPARE(row.date, kToday);
    QCOMPARE(row.description, QStringLiteral("Novice N24"));
    QCOMPARE(row.testNumber, 102);
    QCOMPARE(row.numberOfJudges, 1);
    QCOMPARE(row.judges[0].surname, QStringLiteral("Reed"));

    // Posted again after an edit, the same row changes.
    form.numberOfJudges = QStringLiteral("2");
    form.judges[1] = {QStringLiteral("Ash"), QStringLiteral("Bo"), QStringLiteral("E"), QString()};
    QCOMPARE(classforms::saveNewClass(store(), form, std::nullopt), Outcome::Done);
    row = *ClassRow::read(store().db(), form.classFcc);
    QCOMPARE(row.numberOfJudges, 2);
    QCOMPARE(row.judges[1].position, QStringLiteral("E"));
    // Only one Classes row exists after two saves, proving the second save updated the row rather
    // than inserting another.
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT COUNT(*) FROM Classes")).toInt(), 1);
}

// A new class with the same identifier and date as an existing class is refused even though the
// existing one belongs to a show, and the form gets no key.
void TestClassForms::newClassClashingWithAnotherIsRefused()
{
    rows::addClass(store(), m_show, kToday, QStringLiteral("01"), QStringLiteral("Prelim"), 101);
    classforms::ClassForm form = classforms::newClass(store(), kToday);
    form.identifier = QStringLiteral("01");
    QCOMPARE(classforms::saveNewClass(store(), form, std::nullopt), Outcome::Refused);
    QCOMPARE(prompts().texts(), QStringList{QStringLiteral("There is already a Class 01 dated 15/06/25")});
    QCOMPARE(form.classFcc, 0);
}

void TestClassForms::classDataFallsBackToTheDefaultSectionAndSavesJudges()
{
    // The preference is set before load, since load is where a blank section default is replaced.
    store().state().preferences.defaultSection = QLatin1Char('R');
    const qint64 fcc = rows::addClass(store(), m_show, kToday, QStringLiteral("01"), QStringLiteral("Prelim"), 101,
                                      {{QStringLiteral("SectionDefault"), QStringLiteral(" ")}});
    classforms::ClassForm form = *classforms::load(store(), fcc);
    QCOMPARE(form.sectionDefault, QStringLiteral("R"));
    // Growing the count to 3 gives rows that judges two and three can fill.
    classforms::setJudgeCount(form, 3);
    form.judges[1] = {QStringLiteral("Ash"), QStringLiteral("Bo"), QStringLiteral("E"), QString()};
    form.judges[2] = {QStringLiteral("Fern"), QStringLiteral("Cy"), QStringLiteral("M"), QString()};
    form.description = QStringLiteral("Prelim 12");
    QCOMPARE(classforms::saveClassData(store(), form), Outcome::Done);
    const ClassRow row = *ClassRow::read(store().db(), fcc);
    QCOMPARE(row.sectionDefault, QStringLiteral("R"));
    QCOMPARE(row.numberOfJudges, 3);
    QCOMPARE(row.judges[2].surname, QStringLiteral("Fern"));
    QCOMPARE(row.description, QStringLiteral("Prelim 12"));
    // Saving class data keeps the class in its show.
    QCOMPARE(row.show, m_show);

    // Fewer judges clear the rows beyond.
    classforms::setJudgeCount(form, 1);
    QCOMPARE(form.judges[1], judgerows::JudgeRow());
}

// When two judges share a name, a warning is shown. Cancel there returns Cancelled and writes
// nothing, so the stored description is still "Prelim".
void TestClassForms::sameNameWarningCancelStopsTheSave()
{
    const qint64 fcc = rows::addClass(store(), m_show, kToday, QStringLiteral("01"), QStringLiteral("Prelim"), 101);
    classforms::ClassForm form = *classforms::load(store(), fcc);
    classforms::setJudgeCount(form, 2);
    // The copy gives judge two the same name as judge one, and a different position avoids any
    // other clash.
    form.judges[1] = form.judges[0];
    form.judges[1].position = QStringLiteral("E");
    form.description = QStringLiteral("Changed");
    prompts().reply(Button::Cancel, QStringLiteral("Judge One has the same name as Judge Two"));
    QCOMPARE(classforms::saveClassData(store(), form), Outcome::Cancelled);
    QCOMPARE(ClassRow::read(store().db(), fcc)->description, QStringLiteral("Prelim"));
}

// A class that belongs to a show is refused before any question is asked, and its row stays.
void TestClassForms::showClassCannotBeDeletedHere()
{
    const qint64 fcc = rows::addClass(store(), m_show, kToday, QStringLiteral("01"), QStringLiteral("Prelim"), 101);
    QCOMPARE(classforms::deleteClass(store(), fcc), Outcome::Refused);
    QCOMPARE(prompts().texts(),
             QStringList{QStringLiteral("Class 01 dated 15/06/25 is allocated to a Show. Show classes can only be "
                                        "deleted by deleting the whole Show.")});
    QVERIFY(ClassRow::read(store().db(), fcc));
}

void TestClassForms::freeClassIsDeletedWithItsResults()
{
    // Show is forced to 0 in the row's extra fields, making this a free class.
    const qint64 fcc = rows::addClass(store(), 0, kToday, QStringLiteral("X1"), QStringLiteral("Free"), 0,
                                      {{QStringLiteral("Show"), 0}});
    // A result with the same date and identifier as the class is expected to go with it.
    rows::addResult(store(), 0, kToday, QStringLiteral("X1"), QStringLiteral("Pip"), QStringLiteral("O"));
    // Yes answers the confirmation that deleteClass asks before removing anything.
    prompts().reply(Button::Yes);
    QCOMPARE(classforms::deleteClass(store(), fcc), Outcome::Done);
    QVERIFY(!ClassRow::read(store().db(), fcc));
    QCOMPARE(ResultRow::ofClass(store().db(), kToday, QStringLiteral("X1")).size(), 0);
}

// Edits one result through the entry-record form. The section key is upper-cased, the remark is
// cut to its field, points are left as they were, and a rename that would match another result's
// key is refused.
void TestClassForms::entryRecordCorrectsTheCompetitor()
{
    rows::addResult(store(), m_show, kToday, QStringLiteral("01"), QStringLiteral("Pip"), QStringLiteral("O"));
    rows::addResult(store(), m_show, kToday, QStringLiteral("01"), QStringLiteral("Bo"), QStringLiteral("O"));
    const QList<ResultRow> before = ResultRow::ofClass(store().db(), kToday, QStringLiteral("01"));
    // Picks Pip by name, because the order ofClass returns is not relied on.
    const ResultRow pip = before.at(before.at(0).horseName == QLatin1String("Pip") ? 0 : 1);
    entryrecord::Entry e = entryrecord::fromRow(pip);
    QCOMPARE(e.section, QStringLiteral("O"));

    std::optional<QString> box = entryrecord::sectionKey(QStringLiteral("r"), prompts());
    QCOMPARE(box, std::optional<QString>(QStringLiteral("R")));
    e.section = *box;
    e.startTime = QStringLiteral("11:05");
    e.info = QStringLiteral("a very long remark");
    QCOMPARE(entryrecord::save(store(), pip.classEntriesFcc, e), Outcome::Done);
    const ResultRow after = *ResultRow::read(store().db(), pip.classEntriesFcc);
    QCOMPARE(after.openRestrictedHors, QStringLiteral("R"));
    QCOMPARE(after.startTime, QTime(11, 5));
    // The remark is cut to 12 characters: "a very long remark" becomes "a very long ".
    QCOMPARE(after.info, QStringLiteral("a very long "));
    QCOMPARE(after.totalPoints, pip.totalPoints);

    // Renaming the horse onto the other result's key is refused.
    e.horseName = QStringLiteral("Bo");
    // The refused rename leaves the stored horse name unchanged.
    QCOMPARE(entryrecord::save(store(), pip.classEntriesFcc, e), Outcome::Refused);
    QCOMPARE(ResultRow::read(store().db(), pip.classEntriesFcc)->horseName, QStringLiteral("Pip"));
    QCOMPARE(entryrecord::sectionHint(), QStringLiteral("Use one of: 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U"));
}

// remove() asks kDeleteQuestion first. No returns Abandoned and keeps the row. Yes returns Done
// and removes it.
void TestClassForms::entryRecordRemovesTheResultAfterAsking()
{
    rows::addResult(store(), m_show, kToday, QStringLiteral("01"), QStringLiteral("Pip"), QStringLiteral("O"));
    const qint64 key = ResultRow::ofClass(store().db(), kToday, QStringLiteral("01")).first().classEntriesFcc;
    prompts().reply(Button::No, entryrecord::kDeleteQuestion);
    QCOMPARE(entryrecord::remove(store(), key), Outcome::Abandoned);
    QVERIFY(ResultRow::read(store().db(), key));
    prompts().reply(Button::Yes, entryrecord::kDeleteQuestion);
    QCOMPARE(entryrecord::remove(store(), key), Outcome::Done);
    QVERIFY(!ResultRow::read(store().db(), key));
}

QTEST_GUILESS_MAIN(TestClassForms)
#include "test_scoring_classforms.moc"
