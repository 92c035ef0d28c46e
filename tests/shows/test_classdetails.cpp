/*
 * Checks the class-details editing rules against a real data folder: loading, date and field
 * checks in accept, writes to Classes, judge rows, the Quillbrooke group, warnings and questions,
 * results that move with a class, applying a picked test, and per-key checks. Each test builds a
 * Fixture, a fresh folder with a three-day show whose classes 01 to 03 all sit on its first day.
 * It then loads one class, edits the ClassDetails value and calls classdetails::accept, checking
 * the outcome, the focus field, the texts recorded by folder.prompts and the stored columns.
 * Replies scripted on prompts drive the warning and question paths.
 */
#include "classdetails.h"
#include "classrecordrules.h"
#include "classwrite.h"
#include "registerrules.h"
#include "showfixture.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::ScriptedTestChooser;
using rw::test::TestDataFolder;
using K = ClassEditorKind;

// Lets both enums serve as QTest data columns.
Q_DECLARE_METATYPE(rw::ClassEditorKind)
Q_DECLARE_METATYPE(rw::ClassField)

namespace {

// A three-day show from 10/05/25 with classes 01 to 03 on its first day.
struct Fixture {
    // Declared before store, which points into it, so the folder is built first and outlives every
    // use of the pointer.
    TestDataFolder folder;
    DataStore *store = nullptr;
    int show = 0;

    explicit Fixture(const QMap<NewShowField, QString> &extra = {})
    {
        store = &folder.open();
        // The show runs 10/05/25 to 12/05/25, the range the date rows rely on.
        show = test::makeShow(*store, QDate(2025, 5, 10), 3, 3, extra);
    }
    QSqlDatabase db() const { return store->db(); }
    qint64 fcc(const QString &id) const { return test::classOf(db(), show, id); }
    // load gives nothing for an unknown key, as loadsTheClass shows, so only identifiers the show
    // has may be passed here.
    ClassDetails details(const QString &id) const { return *classdetails::load(*store, fcc(id)); }
    QVariant field(const QString &id, const QString &column) const
    {
        // The column name is pasted into the SQL text; only fixed names from these tests are
        // passed.
        return sql::scalar(db(), QStringLiteral("SELECT %1 FROM Classes WHERE ClassFCC = ?").arg(column), {fcc(id)});
    }
    void addResult(const QString &date, const QString &id)
    {
        // One result row for a class date and identifier; every other value is the same each time.
        QVERIFY(classrecordrules::insertResult(
            *store, {{"ClassDate", date}, {"ClassIdentifier", id}, {"ClassTestNumber", 12}, {"HorseName", "Blue"},
                     {"RiderSurname", "Smith"}, {"RiderFirstName", "Jo"}, {"TotalPoints", 200},
                     {"CollectivePoints", 30}, {"PenaltyPoints", 0}, {"Percentage", 66.5},
                     {"SortPoints", 665030}, {"OpenRestrictedHors", "O"}}));
    }
    qint64 addJudge(const QString &surname, const QString &first)
    {
        // Returns the new judge's register key.
        return *registerrules::insertJudge(*store, {{"Surname", surname}, {"Firstname", first}});
    }
};

} // namespace

class TestClassDetails : public QObject {
    Q_OBJECT
private slots:
    void loadsTheClass();
    void datesOfTheShow_data();
    void datesOfTheShow();
    void acceptChecks_data();
    void acceptChecks();
    void writesEveryBox();
    void clearedStartTimeIsStoredEmpty();
    void fewerJudgesClearsTheRowsBelow();
    void sameNameWarning();
    void qualifierDescriptionQuestion();
    void quillbrookeGroup();
    void newDateTakesTheResultsAlong();
    void newIdentifierTakesTheResultsAlong();
    void clashWithAnotherClassWritesNothing();
    void vanishedClassClosesWithoutTouchingJudges();
    void judgesPickedAreMarkedUsed();
    void testFromTheSelector();
    void judgeRowRules();
    void keys();
};

// A fresh class comes back with its date shown as dd/MM/yy, no start time, one judge at position C
// and group "00".
void TestClassDetails::loadsTheClass()
{
    Fixture fx;
    const ClassDetails d = fx.details("02");
    QCOMPARE(d.identifier, QStringLiteral("02"));
    QCOMPARE(d.showIndex, qint64(fx.show));
    QCOMPARE(d.date, QStringLiteral("10/05/25"));
    QCOMPARE(d.startTime, QString());
    QCOMPARE(d.numberOfJudges, QStringLiteral("1"));
    QCOMPARE(d.judges[0].position, QStringLiteral("C"));
    QCOMPARE(d.groupId, QStringLiteral("00"));
    QVERIFY(!d.isGroupingClass());
    QCOMPARE(classdetails::caption(d), QStringLiteral("Edit Details for Class 02 dated 10/05/25"));
    QVERIFY(!classdetails::load(*fx.store, 99999));
}

void TestClassDetails::datesOfTheShow_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<K>("kind");
    QTest::addColumn<QString>("message");

    // With the show on 10 to 12/05/25, 12/05/25 is accepted, 13/05/25 is too late and 09/05/25 too
    // early.
    QTest::newRow("last day") << "12/05/25" << K::ClassDetails << "";
    QTest::newRow("four-digit year") << "11/05/2025" << K::ClassDetails << "";
    QTest::newRow("day after") << "13/05/25" << K::ClassDetails
                               << "Date entered is later than Show date plus number of show days";
    QTest::newRow("day before") << "09/05/25" << K::ClassDetails << "Date entered is earlier than Show date";
    // "99" is read as 2099, not 1999, so it is too late rather than too early.
    QTest::newRow("two-digit year is never 19yy") << "10/05/99" << K::ClassDetails
                                                  << "Date entered is later than Show date plus number of show days";
    // An impossible calendar day gets a different message in the new-show editor than in the
    // class-details editor.
    QTest::newRow("no such day") << "31/02/25" << K::ClassDetails << "Show date is not a valid format";
    QTest::newRow("empty mask") << "  /  /  " << K::ClassDetails << "Show date is not a valid format";
    QTest::newRow("no such day, new-show editor") << "31/02/25" << K::NewShowClass << "Date entered is not valid";
}

void TestClassDetails::datesOfTheShow()
{
    QFETCH(QString, date);
    QFETCH(K, kind);
    QFETCH(QString, message);
    Fixture fx;
    ClassDetails d = fx.details("01");
    d.date = date;
    const classdetails::AcceptResult r = classdetails::accept(*fx.store, d, kind, false);
    if (message.isEmpty()) {
        QCOMPARE(r.outcome, Outcome::Done);
        QVERIFY(r.closeEditor);
        // The store keeps ISO dates; "11/05/2025" becomes "2025-05-11".
        QCOMPARE(fx.field("01", "Date").toString(), formats::isoDate(*formats::parseDate(date)));
        return;
    }
    // A refusal keeps the editor open, focuses Date, shows exactly one message and leaves the
    // stored date at the first show day.
    QCOMPARE(r.outcome, Outcome::Refused);
    QVERIFY(!r.closeEditor);
    QCOMPARE(r.focus, std::optional<ClassField>(ClassField::Date));
    QCOMPARE(fx.folder.prompts.texts(), QStringList{message});
    QCOMPARE(fx.field("01", "Date").toString(), QStringLiteral("2025-05-10"));
}

void TestClassDetails::acceptChecks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<ClassField>("focus");

    // An arena of only a space counts as empty.
    QTest::newRow("no arena") << "arena" << " " << "Arena must contain a value" << ClassField::Arena;
    QTest::newRow("start time 25:00") << "start" << "25:00" << "Time entered is not valid" << ClassField::StartTime;
    QTest::newRow("start time half typed") << "start" << "9:" << "Time entered is not valid" << ClassField::StartTime;
    QTest::newRow("no judges") << "judges" << "0" << "Number of Judges must between 1 and 5" << ClassField::NumberOfJudges;
    QTest::newRow("six judges") << "judges" << "6" << "Number of Judges must between 1 and 5" << ClassField::NumberOfJudges;
    QTest::newRow("empty judges") << "judges" << "" << "Number of Judges must between 1 and 5" << ClassField::NumberOfJudges;
    QTest::newRow("test length 60") << "length" << "60" << "DBEditTestLength must be less than 60" << ClassField::TestLength;
    QTest::newRow("no judging time") << "judging" << ""
                                     << "DBEditJudgeTime must contain a numeric value less than 60" << ClassField::JudgingTime;
}

void TestClassDetails::acceptChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(ClassField, focus);
    Fixture fx;
    ClassDetails d = fx.details("01");
    d.description = "Changed";
    if (box == "arena")
        d.arena = text;
    else if (box == "start")
        d.startTime = text;
    else if (box == "judges")
        d.numberOfJudges = text;
    else if (box == "length")
        d.testLength = text;
    else if (box == "judging")
        d.judgingTime = text;
    const classdetails::AcceptResult r = classdetails::accept(*fx.store, d, K::ClassDetails, false);
    QCOMPARE(r.outcome, Outcome::Refused);
    QCOMPARE(r.focus, std::optional<ClassField>(focus));
    QCOMPARE(fx.folder.prompts.texts(), QStringList{message});
    QCOMPARE(fx.field("01", "Description").toString(), QString());
}

void TestClassDetails::writesEveryBox()
{
    Fixture fx;
    const qint64 judge = fx.addJudge("Brown", "Ann");
    ClassDetails d = fx.details("03");
    d.description = "Novice 24";
    // An empty test number is stored as "0", the start time gains seconds, a judge with no key
    // gets a NULL JudgeFCC2, and a class in no group keeps group "00" with key 0.
    d.testNumber = "";
    d.sponsor = "The Saddlery";
    d.code = "N24";
    d.sectionDefault = "O";
    d.numberOfJudges = "2";
    d.arena = "Indoor";
    d.date = "11/05/25";
    d.startTime = "13:45";
    d.colour = "clTeal";
    d.testLength = "6";
    d.judgingTime = "3";
    d.judges[0] = {"Brown", "Ann", "C", QString::number(judge)};
    d.judges[1] = {"Green", "Bo", "E", ""};
    QCOMPARE(classdetails::accept(*fx.store, d, K::ClassDetails, false).outcome, Outcome::Done);
    QSqlQuery q = sql::exec(fx.db(),
                            "SELECT Description, TestNumber, Sponser, Code, SectionDefault, NumberofJudges, ArenaName, "
                            "Date, StartTime, Colour, TestLength, JudgingTime, JudgeSurname, JudgeFirstName, "
                            "JudgePosition, JudgeFCC, JudgeSurname2, JudgeFirstName2, JudgePosition2, JudgeFCC2, "
                            "QuillbrookeGroupID, QuillbrookeGroupFCC FROM Classes WHERE ClassFCC = ?",
                            {fx.fcc("03")});
    QVERIFY(q.next());
    QStringList values;
    // Twenty-two columns; a NULL is shown as "NULL" so it cannot be mistaken for an empty text.
    for (int i = 0; i < 22; ++i)
        values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
    QCOMPARE(values, QStringList({"Novice 24", "0", "The Saddlery", "N24", "O", "2", "Indoor", "2025-05-11", "13:45:00",
                                 "clTeal", "6", "3", "Brown", "Ann", "C", QString::number(judge), "Green", "Bo", "E",
                                 "NULL", "00", "0"}));
}

void TestClassDetails::clearedStartTimeIsStoredEmpty()
{
    Fixture fx;
    sql::exec(fx.db(), "UPDATE Classes SET StartTime = '09:00:00' WHERE ClassFCC = ?", {fx.fcc("01")});
    ClassDetails d = fx.details("01");
    // The stored 09:00:00 loads without seconds.
    QCOMPARE(d.startTime, QStringLiteral("09:00"));
    // An empty time mask counts as cleared and is stored as NULL, not as a time.
    d.startTime = "  :  ";
    QCOMPARE(classdetails::accept(*fx.store, d, K::ClassDetails, false).outcome, Outcome::Done);
    QVERIFY(fx.field("01", "StartTime").isNull());
}

void TestClassDetails::fewerJudgesClearsTheRowsBelow()
{
    Fixture fx;
    const qint64 judge = fx.addJudge("Gray", "Di");
    ClassDetails d = fx.details("01");
    d.numberOfJudges = "3";
    d.judges[0] = {"Brown", "Ann", "C", ""};
    d.judges[1] = {"Green", "Bo", "E", ""};
    d.judges[2] = {"Gray", "Di", "B", QString::number(judge)};
    QCOMPARE(classdetails::accept(*fx.store, d, K::ClassDetails, false).outcome, Outcome::Done);

    d = fx.details("01");
    // The third judge's register key survives the reload.
    QCOMPARE(d.judges[2].registerKey, QString::number(judge));
    d.numberOfJudges = "1";
    judgerows::JudgeRows rows = d.judges;
    // setUp for one judge empties every row from index 1 on, while d itself keeps its rows filled
    // for the accept below.
    judgerows::setUp(rows, 1);
    QCOMPARE(rows[1], judgerows::JudgeRow());
    QCOMPARE(rows[0].surname, QStringLiteral("Brown"));
    // Even a caller that left the rows filled stores them empty.
    QCOMPARE(classdetails::accept(*fx.store, d, K::ClassDetails, false).outcome, Outcome::Done);
    QSqlQuery q = sql::exec(fx.db(),
                            "SELECT JudgeSurname2, JudgeFirstName2, JudgePosition2, JudgeFCC2, JudgeSurname3, "
                            "JudgeFirstName3, JudgePosition3, JudgeFCC3, JudgeSurname FROM Classes WHERE ClassFCC = ?",
                            {fx.fcc("01")});
    QVERIFY(q.next());
    // Columns 0 to 7, judges two and three, must all be empty text; the first judge is kept.
    for (int i = 0; i < 8; ++i)
        QVERIFY2(q.value(i).toString().isEmpty(), qPrintable(QString::number(i)));
    // JudgeFCC2 in particular is NULL, not 0.
    QVERIFY(q.value(3).isNull());
    QCOMPARE(q.value(8).toString(), QStringLiteral("Brown"));
}

void TestClassDetails::sameNameWarning()
{
    Fixture fx;
    ClassDetails d = fx.details("01");
    d.numberOfJudges = "4";
    d.judges[0] = {"Brown", "Ann", "C", ""};
    d.judges[1] = {"Brown", "Ann", "E", ""};
    d.judges[2] = {"", "", "B", ""}; // two empty rows warn of nothing
    d.judges[3] = {"", "", "H", ""};
    d.description = "Kept";

    // The Cancel reply to this warning gives Cancelled with the editor still open, one Warning
    // record and nothing written.
    fx.folder.prompts.reply(Button::Cancel, "Judge One has the same name as Judge Two");
    classdetails::AcceptResult r = classdetails::accept(*fx.store, d, K::ClassDetails, false);
    QCOMPARE(r.outcome, Outcome::Cancelled);
    QVERIFY(!r.closeEditor);
    QCOMPARE(fx.folder.prompts.records().size(), 1);
    QCOMPARE(fx.folder.prompts.records().first().kind, MessageKind::Warning);
    QCOMPARE(fx.field("01", "Description").toString(), QString());

    // With Ok the same input is saved.
    fx.folder.prompts.reply(Button::Ok, "Judge One has the same name as Judge Two");
    r = classdetails::accept(*fx.store, d, K::ClassDetails, false);
    QCOMPARE(r.outcome, Outcome::Done);
    QCOMPARE(fx.field("01", "Description").toString(), QStringLiteral("Kept"));
}

void TestClassDetails::qualifierDescriptionQuestion()
{
    Fixture fx;
    ClassDetails d = fx.details("01");
    d.sectionDefault = "Q";
    d.description = "Novice 24 (Q)";
    // The text must match exactly, including its "\n\r" pairs, or the scripted reply will not
    // apply.
    const QString question = "The default section for this class is \"Q\" and the Description is:\n\rNovice 24 (Q)"
                             "\n\rDo you want to change this?";
    // Yes means the user wants to change the description: Abandoned, focus on Description, nothing
    // saved, and the question is shown as Information.
    fx.folder.prompts.reply(Button::Yes, question);
    classdetails::AcceptResult r = classdetails::accept(*fx.store, d, K::ClassDetails, false);
    QCOMPARE(r.outcome, Outcome::Abandoned);
    QCOMPARE(r.focus, std::optional<ClassField>(ClassField::Description));
    QCOMPARE(fx.folder.prompts.lastText(), question);
    QCOMPARE(fx.folder.prompts.records().last().kind, MessageKind::Information);
    QCOMPARE(fx.field("01", "SectionDefault").toString(), QString());

    // No keeps the text as typed and saves the class.
    fx.folder.prompts.reply(Button::No, question);
    QCOMPARE(classdetails::accept(*fx.store, d, K::ClassDetails, false).outcome, Outcome::Done);
    QCOMPARE(fx.field("01", "SectionDefault").toString(), QStringLiteral("Q"));
}

void TestClassDetails::quillbrookeGroup()
{
    // Two Quillbrooke groups give the choices "00", H1 and H2; group fields show for a normal
    // class but not for a group class itself.
    Fixture fx({{NewShowField::QuillbrookeFormat, "Y"}, {NewShowField::QuillbrookeGroups, "2"},
                {NewShowField::QuillbrookeEntries, "2"}});
    const auto show = classdetails::showFrame(*fx.store, fx.show);
    QVERIFY(show);
    QCOMPARE(classdetails::groupIds(*show), QStringList({"00", "H1", "H2"}));
    QVERIFY(classdetails::showsGroupFields(*show, fx.details("01")));
    QVERIFY(!classdetails::showsGroupFields(*show, fx.details("H1")));

    ClassDetails d = fx.details("01");
    d.groupId = "H2";
    // Both the group identifier and that group class's key are written.
    QCOMPARE(classdetails::accept(*fx.store, d, K::ClassDetails, false).outcome, Outcome::Done);
    QCOMPARE(fx.field("01", "QuillbrookeGroupID").toString(), QStringLiteral("H2"));
    QCOMPARE(fx.field("01", "QuillbrookeGroupFCC").toLongLong(), fx.fcc("H2"));

    // H3 is not among the groups: refused with focus on the group field, and the earlier H2 stays.
    d.groupId = "H3";
    const classdetails::AcceptResult r = classdetails::accept(*fx.store, d, K::ClassDetails, false);
    QCOMPARE(r.outcome, Outcome::Refused);
    QCOMPARE(r.focus, std::optional<ClassField>(ClassField::GroupId));
    QCOMPARE(fx.folder.prompts.lastText(), QStringLiteral("Quillbrooke Group not found"));
    QCOMPARE(fx.field("01", "QuillbrookeGroupID").toString(), QStringLiteral("H2"));
}

void TestClassDetails::newDateTakesTheResultsAlong()
{
    Fixture fx;
    // Results for 01 and 02 both sit on the first day; moving 01 to the third day moves only its
    // own row.
    fx.addResult("2025-05-10", "01");
    fx.addResult("2025-05-10", "02");
    ClassDetails d = fx.details("01");
    d.date = "12/05/25";
    QCOMPARE(classdetails::accept(*fx.store, d, K::ClassDetails, false).outcome, Outcome::Done);
    QCOMPARE(test::countRows(fx.db(), "SELECT COUNT(*) FROM ClassRecords WHERE ClassDate = '2025-05-12' "
                                      "AND ClassIdentifier = '01'"),
             1);
    // Other classes' results stay where they are.
    QCOMPARE(test::countRows(fx.db(), "SELECT COUNT(*) FROM ClassRecords WHERE ClassDate = '2025-05-10'"), 1);
}

void TestClassDetails::newIdentifierTakesTheResultsAlong()
{
    Fixture fx;
    fx.addResult("2025-05-10", "03");
    // Changing the identifier through updateClass renames the result rows from 03 to 07.
    QCOMPARE(classwrite::updateClass(*fx.store, fx.fcc("03"), {{"Identifier", "07"}}), Outcome::Done);
    QCOMPARE(test::countRows(fx.db(), "SELECT COUNT(*) FROM ClassRecords WHERE ClassIdentifier = '07'"), 1);
    QCOMPARE(test::countRows(fx.db(), "SELECT COUNT(*) FROM ClassRecords WHERE ClassIdentifier = '03'"), 0);
}

void TestClassDetails::clashWithAnotherClassWritesNothing()
{
    Fixture fx;
    fx.addResult("2025-05-10", "02");
    // A class 02 already rides on the second day (as after classes were
    // swapped between days).
    sql::exec(fx.db(), "INSERT INTO Classes (Date, Identifier, Show) VALUES ('2025-05-11', '02', ?)", {fx.show});
    ClassDetails d = fx.details("02");
    d.date = "11/05/25";
    d.description = "Not written";
    const classdetails::AcceptResult r = classdetails::accept(*fx.store, d, K::ClassDetails, false);
    QCOMPARE(r.outcome, Outcome::Refused);
    QVERIFY(!r.closeEditor);
    QCOMPARE(fx.folder.prompts.texts(), QStringList{"There is already a Class 02 dated 11/05/25"});
    QCOMPARE(fx.field("02", "Date").toString(), QStringLiteral("2025-05-10"));
    QCOMPARE(fx.field("02", "Description").toString(), QString());
    QCOMPARE(test::countRows(fx.db(), "SELECT COUNT(*) FROM ClassRecords WHERE ClassDate = '2025-05-10'"), 1);
}

void TestClassDetails::vanishedClassClosesWithoutTouchingJudges()
{
    Fixture fx;
    const qint64 judge = fx.addJudge("Brown", "Ann");
    ClassDetails d = fx.details("01");
    d.judges[0].registerKey = QString::number(judge);
    // The class row is deleted while the editor still holds it; accept refuses, asks to close the
    // editor, and marks no judge as used.
    sql::exec(fx.db(), "DELETE FROM Classes WHERE ClassFCC = ?", {d.classFcc});
    const classdetails::AcceptResult r = classdetails::accept(*fx.store, d, K::ClassDetails, true);
    QCOMPARE(r.outcome, Outcome::Refused);
    QVERIFY(r.closeEditor);
    QCOMPARE(fx.folder.prompts.texts(), QStringList{"Class Record Not Located"});
    QVERIFY(sql::scalar(fx.db(), "SELECT DateLastUsed FROM JudgesExtra WHERE JudgeIndex = ?", {judge}).isNull());
}

void TestClassDetails::judgesPickedAreMarkedUsed()
{
    Fixture fx;
    const qint64 ann = fx.addJudge("Brown", "Ann");
    const qint64 bo = fx.addJudge("Green", "Bo");
    // Returns empty text while DateLastUsed is NULL.
    auto lastUsed = [&](qint64 judge) {
        return sql::scalar(fx.db(), "SELECT DateLastUsed FROM JudgesExtra WHERE JudgeIndex = ?", {judge}).toString();
    };
    ClassDetails d = fx.details("01");
    d.date = "11/05/25";
    d.numberOfJudges = "3";
    d.judges[0] = {"Brown", "Ann", "C", QString::number(ann)};
    // Key 999 has no register row.
    d.judges[1] = {"Gone", "Al", "E", "999"};
    d.judges[2] = {"Green", "Bo", "B", QString::number(bo)};

    // Not picked from the register: nothing marked.
    QCOMPARE(classdetails::accept(*fx.store, d, K::ClassDetails, false).outcome, Outcome::Done);
    QCOMPARE(lastUsed(ann), QString());

    // Refused: nothing marked.
    ClassDetails refused = d;
    refused.arena = "";
    QCOMPARE(classdetails::accept(*fx.store, refused, K::ClassDetails, true).outcome, Outcome::Refused);
    QCOMPARE(lastUsed(ann), QString());

    // Cleared so only the messages of the next accept are compared.
    fx.folder.prompts.clear();
    // Judges with real keys get the class date, 2025-05-11, as their last use; key 999 only raises
    // a message, yet the class is saved with 999 in JudgeFCC2.
    QCOMPARE(classdetails::accept(*fx.store, d, K::NewShowClass, true).outcome, Outcome::Done);
    QCOMPARE(lastUsed(ann), QStringLiteral("2025-05-11"));
    QCOMPARE(lastUsed(bo), QStringLiteral("2025-05-11"));
    QCOMPARE(fx.folder.prompts.texts(), QStringList{"No record found for Judge Index999"});
    QCOMPARE(fx.field("01", "JudgeFCC2").toInt(), 999);
}

void TestClassDetails::testFromTheSelector()
{
    ClassDetails d;
    d.sectionDefault = "Q";
    d.description = "Old";
    d.testLength = "5";
    // A pick with 0 minutes, or one whose standard is "Cancelled", is not applied and leaves the
    // description as it was.
    QVERIFY(!classdetails::applyTest(d, ScriptedTestChooser::test("Novice", "24", 30, 0)));
    TestSelection cancelled = ScriptedTestChooser::test("Cancelled", "", 0, 5);
    QVERIFY(!classdetails::applyTest(d, cancelled));
    QCOMPARE(d.description, QStringLiteral("Old"));

    // With section default Q the description becomes the standard and identifier plus " (Q)";
    // minutes fill the test length and number fill the test number.
    QVERIFY(classdetails::applyTest(d, ScriptedTestChooser::test("Novice", "24", 30, 6, "N24")));
    QCOMPARE(d.description, QStringLiteral("Novice 24 (Q)"));
    QCOMPARE(d.testLength, QStringLiteral("6"));
    QCOMPARE(d.testNumber, QStringLiteral("30"));
    QCOMPARE(d.code, QStringLiteral("N24"));
    QVERIFY(!d.isChooseYourOwn());

    // The choose-your-own pick gets no " (Q)", even though the section default is still Q.
    QVERIFY(classdetails::applyTest(d, ScriptedTestChooser::test("Choose Your Own", "Test", 367, 8, "PYO")));
    QCOMPARE(d.description, QStringLiteral("Choose Your Own Test"));
    QVERIFY(d.isChooseYourOwn());
}

void TestClassDetails::judgeRowRules()
{
    TestDataFolder f;
    using keyrules::KeyAction;
    judgerows::JudgeRows rows;
    // A lower-case c is accepted and replaced by "C"; a position already held, or a letter outside
    // the list, is dropped with a message, and backspace is always accepted.
    keyrules::KeyResult r = judgerows::positionKey("c", rows, f.prompts);
    QCOMPARE(r.action, KeyAction::Accept);
    QCOMPARE(r.replacement, QStringLiteral("C"));
    rows[0].position = "C";
    QCOMPARE(judgerows::positionKey("C", rows, f.prompts).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(),
             QStringLiteral("Duplicate Marker: C\r\nThis position has been allocated to another Judge"));
    QCOMPARE(judgerows::positionKey("x", rows, f.prompts).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid Marker X enter K, V, E, S, H, C, M, R, B, P, F"));
    QCOMPARE(judgerows::positionKey("\b", rows, f.prompts).action, KeyAction::Accept);

    f.prompts.clear();
    // An empty count yields nothing without a message; 7 is out of range and gets one.
    QCOMPARE(judgerows::judgeCount("3", f.prompts), std::optional<int>(3));
    QCOMPARE(judgerows::judgeCount("", f.prompts), std::nullopt);
    QVERIFY(f.prompts.records().isEmpty());
    QCOMPARE(judgerows::judgeCount("7", f.prompts), std::nullopt);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid number of judges 7 re-enter a number 1 to 5"));
    // Row 0 is the President's button, row 4 "Judge Five".
    QCOMPARE(judgerows::pickButtonText(0), QStringLiteral("President"));
    QCOMPARE(judgerows::pickButtonText(4), QStringLiteral("Judge Five"));
}

void TestClassDetails::keys()
{
    TestDataFolder f;
    using keyrules::KeyAction;
    // Each field accepts its own characters and drops the rest with a message of its own; the
    // group field takes Enter but no typed letters.
    QCOMPARE(classdetails::keyTyped(ClassField::Date, "/", f.prompts).action, KeyAction::Accept);
    QCOMPARE(classdetails::keyTyped(ClassField::Date, "-", f.prompts).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input -"));
    QCOMPARE(classdetails::keyTyped(ClassField::StartTime, "a", f.prompts).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input a"));
    QCOMPARE(classdetails::keyTyped(ClassField::TestLength, "x", f.prompts).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid input x must be numeric"));
    QCOMPARE(classdetails::keyTyped(ClassField::GroupId, "\r", f.prompts).action, KeyAction::Accept);
    QCOMPARE(classdetails::keyTyped(ClassField::GroupId, "h", f.prompts).action, KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Please select Quillbrooke Group Id from the drop down list"));
    QCOMPARE(classdetails::keyTyped(ClassField::Description, "%", f.prompts).action, KeyAction::Accept);
}

QTEST_GUILESS_MAIN(TestClassDetails)
#include "test_classdetails.moc"
