/*
 * Covers adding one class to an existing show through newclass, and the section rules of
 * sectionchoice. A show is built with the test helpers, and then rows are moved, renumbered or
 * added by hand so that addClass meets the case under test. Each case then checks what addClass
 * returns, the new Classes row, the counters in the Shows row and the messages captured by the
 * test folder's prompts. A refused or failed add must leave both the class rows and the show's
 * counts unchanged.
 */
#include "newclass.h"
#include "preferences.h"
#include "sectionchoice.h"
#include "showfixture.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
using Mode = newclass::Mode;

namespace {

// Collects the identifiers in the order listClasses returned them.
QStringList identifiers(const QList<newclass::ListedClass> &list)
{
    QStringList ids;
    for (const auto &c : list)
        ids << c.identifier;
    return ids;
}

// Reads one integer column of the show's Shows row. The column name is put into the SQL text, so
// it must be a real column name.
int showField(const QSqlDatabase &db, int show, const QString &field)
{
    return sql::scalar(db, QStringLiteral("SELECT %1 FROM Shows WHERE ShowIndex = ?").arg(field), {show}).toInt();
}

} // namespace

class TestNewClass : public QObject {
    Q_OBJECT
private slots:
    void addsAfterTheHighestNumberedClass();
    void highestNumberWhereverItIsListed();
    void refusedPastNinetyNine();
    void addsAGroupingClass();
    void keyClashLeavesTheShowCount();
    void arenaChoicesAreSorted();
    void sectionChoice();
};

void TestNewClass::addsAfterTheHighestNumberedClass()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    // A two-day show with eight classes, "01" to "08", all on its first day.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 2, 8);
    // Classes 06 to 08 are moved to the second day, so "08" is both the highest number and the
    // last in the list.
    sql::exec(db, "UPDATE Classes SET Date = '2025-06-02' WHERE Show = ? AND Identifier >= '06'", {show});
    QCOMPARE(identifiers(newclass::listClasses(db, show, Mode::Ordinary)).last(), QStringLiteral("08"));

    const newclass::AddResult r = newclass::addClass(store, show, Mode::Ordinary, "Indoor", "R");
    QCOMPARE(r.outcome, Outcome::Done);
    // The new identifier is the highest number plus one, 08 + 1 = 09, kept at two digits.
    QCOMPARE(r.identifier, QStringLiteral("09"));
    QSqlQuery q = sql::exec(db,
                            "SELECT Date, ArenaName, SectionDefault, QuillbrookeGroup, QuillbrookeGroupID, TestLength, "
                            "JudgingTime, Show FROM Classes WHERE ClassFCC = ?",
                            {r.classFcc});
    QVERIFY(q.next());
    // The new class goes on the show's first day even though "08" is on the second. Its arena and
    // section come from the arguments, its lengths from the preferences, and its Quillbrooke
    // fields are "N" and "00".
    QCOMPARE(q.value(0).toString(), QStringLiteral("2025-06-01"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Indoor"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("R"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("00"));
    QCOMPARE(q.value(5).toInt(), store.preferences().testLength);
    QCOMPARE(q.value(6).toInt(), store.preferences().judgingTime);
    QCOMPARE(q.value(7).toInt(), show);
    // The show's class count rises from 8 to 9.
    QCOMPARE(showField(db, show, "Classes"), 9);
    // The list orders by date and then identifier, so "09" falls after "05" on the first day,
    // ahead of the second day's "06" to "08".
    QCOMPARE(identifiers(newclass::listClasses(db, show, Mode::Ordinary)),
             QStringList({"01", "02", "03", "04", "05", "09", "06", "07", "08"}));
}

void TestNewClass::highestNumberWhereverItIsListed()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 2, 3);
    // Class 01 moved to the second day is listed last.
    sql::exec(db, "UPDATE Classes SET Date = '2025-06-02' WHERE Show = ? AND Identifier = '01'", {show});
    // The last listed class is "01", yet the next identifier is "04": it follows the highest
    // number, 03, and not the last row listed.
    QCOMPARE(identifiers(newclass::listClasses(db, show, Mode::Ordinary)).last(), QStringLiteral("01"));
    QCOMPARE(newclass::nextIdentifier(db, show, Mode::Ordinary), std::optional<QString>("04"));
    QCOMPARE(newclass::addClass(store, show, Mode::Ordinary, "Main", "O").identifier, QStringLiteral("04"));
    // A normal add asks nothing of the user.
    QVERIFY(f.prompts.records().isEmpty());
}

void TestNewClass::refusedPastNinetyNine()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 1);
    // The only class is renumbered 99, so the next would be 100. That is refused with no row added
    // and the show count left at 1.
    sql::exec(db, "UPDATE Classes SET Identifier = '99' WHERE Show = ?", {show});
    const newclass::AddResult r = newclass::addClass(store, show, Mode::Ordinary, "Main", "O");
    QCOMPARE(r.outcome, Outcome::Refused);
    QCOMPARE(f.prompts.texts(), QStringList{"A show cannot have a class numbered above 99"});
    QCOMPARE(test::countRows(db, "SELECT COUNT(*) FROM Classes WHERE Show = ?", {show}), 1);
    QCOMPARE(showField(db, show, "Classes"), 1);
}

void TestNewClass::addsAGroupingClass()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    // A one-day Quillbrooke show with two ordinary classes and two groups.
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 2,
                                    {{NewShowField::QuillbrookeFormat, "Y"}, {NewShowField::QuillbrookeGroups, "2"},
                                     {NewShowField::QuillbrookeEntries, "2"}});
    // Grouping and ordinary classes are listed separately: H1 and H2 apart from 01 and 02.
    QCOMPARE(identifiers(newclass::listClasses(db, show, Mode::Grouping)), QStringList({"H1", "H2"}));
    QCOMPARE(identifiers(newclass::listClasses(db, show, Mode::Ordinary)), QStringList({"01", "02"}));

    const newclass::AddResult r = newclass::addClass(store, show, Mode::Grouping, "Main", "O");
    // The next grouping class is H3. It raises the show's QuillbrookeGroups from 2 to 3 while
    // Classes stays at 2.
    QCOMPARE(r.identifier, QStringLiteral("H3"));
    QSqlQuery q = sql::exec(db, "SELECT QuillbrookeGroup, Description, Sponser FROM Classes WHERE ClassFCC = ?",
                            {r.classFcc});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Y"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Quillbrooke Grouping Class"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Dummy class for grouping only"));
    QCOMPARE(showField(db, show, "QuillbrookeGroups"), 3);
    QCOMPARE(showField(db, show, "Classes"), 2);

    // With 9 groups already, another grouping class would make 10 and is refused with the range
    // message.
    sql::exec(db, "UPDATE Shows SET QuillbrookeGroups = 9 WHERE ShowIndex = ?", {show});
    QCOMPARE(newclass::addClass(store, show, Mode::Grouping, "Main", "O").outcome, Outcome::Refused);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Quillbrooke Groups must between 1 and 9"));
}

void TestNewClass::keyClashLeavesTheShowCount()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const QSqlDatabase db = store.db();
    const int show = test::makeShow(store, QDate(2025, 6, 1), 1, 3);
    // A row of no show already holds "04" on the show's first day.
    sql::exec(db, "INSERT INTO Classes (Date, Identifier) VALUES ('2025-06-01', '04')");
    const newclass::AddResult r = newclass::addClass(store, show, Mode::Ordinary, "Main", "O");
    QCOMPARE(r.outcome, Outcome::Failed);
    QCOMPARE(f.prompts.texts(), QStringList{"Key violation."});
    QCOMPARE(showField(db, show, "Classes"), 3);
    QCOMPARE(test::countRows(db, "SELECT COUNT(*) FROM Classes WHERE Show = ?", {show}), 3);
}

void TestNewClass::arenaChoicesAreSorted()
{
    PreferenceValues prefs;
    // The blank name is dropped and the rest are sorted alphabetically.
    prefs.arenaNames = {"Main", "Two", "Three", "Four", ""};
    QCOMPARE(newclass::arenaChoices(prefs), QStringList({"Four", "Main", "Three", "Two"}));
    QCOMPARE(newclass::sectionHint(), QStringLiteral("Use one of: 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U"));
}

void TestNewClass::sectionChoice()
{
    TestDataFolder f;
    using keyrules::KeyAction;
    QCOMPARE(sectionchoice::listHint(), QStringLiteral("Available Sections are: 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U"));
    // Only a valid section is preselected: "R" is, while a blank and "X" are not.
    QVERIFY(sectionchoice::preselects("R"));
    QVERIFY(!sectionchoice::preselects(" "));
    QVERIFY(!sectionchoice::preselects("X"));

    // A lower-case key is accepted and replaced by its capital.
    keyrules::KeyResult r = sectionchoice::keyTyped("r", f.prompts);
    QCOMPARE(r.action, KeyAction::Accept);
    QCOMPARE(r.replacement, QStringLiteral("R"));
    // An invalid letter is dropped with a message naming it in capitals.
    QCOMPARE(sectionchoice::keyTyped("x", f.prompts).action, KeyAction::Drop);
    QVERIFY(f.prompts.lastText().startsWith("Invalid Section X"));
    // Backspace is accepted so the box can still be edited.
    QCOMPARE(sectionchoice::keyTyped("\b", f.prompts).action, KeyAction::Accept);

    f.prompts.clear();
    QVERIFY(sectionchoice::confirm("O", f.prompts));
    // An empty section is refused with one message, and the valid "O" before it raised none.
    QVERIFY(!sectionchoice::confirm("", f.prompts));
    QCOMPARE(f.prompts.texts(), QStringList{"Invalid input,\n\renter one of 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U"});
}

QTEST_GUILESS_MAIN(TestNewClass)
#include "test_newclass.moc"
