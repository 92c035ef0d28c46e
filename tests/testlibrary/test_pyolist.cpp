/*
 * Tests for the pick-your-own test code list form. Each test writes a list line straight into the
 * Preferences table and only then builds a PyoListForm on the store. It then drives the form by
 * code (addCode, removeCode), through a scripted chooser (addTest, removeTest), or by clear, and
 * checks four things: the form's line, the returned flag, the prompts shown and what store writes
 * back. ScriptedChooser stands in for the test selector and answers from a queue of codes.
 */
#include "datastore.h"
#include "pyolistform.h"
#include "pyotests.h"
#include "selectorfixture.h"
#include "sql.h"
#include "testselection.h"

#include <QTest>

using namespace rw;
using rw::test::LibraryFolder;

namespace {

// Hands back the scripted test codes, one per choice, and records captions.
class ScriptedChooser : public TestChooser {
public:
    // Each chooseTest call consumes the first entry, so the list must hold at least as many
    // entries as there will be calls; takeFirst on an empty QStringList is not allowed.
    QStringList codes; // an entry "-" cancels
    // Filled in call order, so a test can check which caption each add or remove showed.
    QStringList captions;
    TestSelection chooseTest(const QString &caption, TestSelectorMode, int) override
    {
        captions << caption;
        TestSelection s;
        const QString code = codes.takeFirst();
        // A cancel carries no code and no test number; only the outcome and the standard text are
        // set.
        if (code == QLatin1String("-")) {
            s.outcome = TestSelection::Outcome::Cancel;
            s.standard = QStringLiteral("Cancelled");
            return s;
        }
        // Every accepted choice reports standard "Novice" and test number 1; only the code differs
        // between answers.
        s.outcome = TestSelection::Outcome::Accept;
        s.standard = QStringLiteral("Novice");
        s.testNumber = 1;
        s.code = code;
        return s;
    }
};

void storeList(DataStore &store, const QString &list)
{
    // The UPDATE has no WHERE, so every Preferences row gets the line. readPreferences follows so
    // the store's preferences match the row before a form is built on it.
    sql::exec(store.db(), QStringLiteral("UPDATE Preferences SET PrefName6 = ?"), {list});
    store.readPreferences();
}

} // namespace

class TestPyoList : public QObject {
    Q_OBJECT
private slots:
    void listRules_data();
    void listRules();
    void storedListReadsAlikeWithOrWithoutItsBlank_data();
    void storedListReadsAlikeWithOrWithoutItsBlank();
    void selectorCaptionsAndCancel();
    void clearAndStore();
};

void TestPyoList::listRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");

    // Worked numbers: "ABCDEFGHI " is 10 characters, so five copies make 50, and "ABCDEFG " brings
    // it to 58. Adding "X " reaches exactly 60 and is accepted, while "XY " would make 61, so it
    // is refused with the message and the line stays as it was.
    const QString line58 = QString("ABCDEFGHI ").repeated(5) + "ABCDEFG "; // 58 characters
    QTest::newRow("58 + X") << line58 << "add" << "X" << line58 + "X " << "";
    QTest::newRow("58 + XY") << line58 << "add" << "XY" << line58
                             << "The addition of code XY will make the description longer than the allowed 60 "
                                "Characters";
    QTest::newRow("remove P7") << "P7 P17 " << "remove" << "P7" << "P17 " << "";
    // Removal matches whole codes: P7 inside XP7 is left alone.
    QTest::newRow("remove P7 after XP7") << "XP7 P7 " << "remove" << "P7" << "XP7 " << "";
    QTest::newRow("remove every copy") << "P7 A P7 " << "remove" << "P7" << "A " << "";
    QTest::newRow("remove absent") << "P17 " << "remove" << "Q1" << "P17 " << "Q1 not found in the allocated tests";
    // Presence and removal compare alike, exactly as the entries' check does.
    QTest::newRow("remove other case") << "p7 " << "remove" << "P7" << "p7 " << "P7 not found in the allocated tests";
    // A stored line without its trailing blank; removing its only code leaves an empty line, not a
    // lone blank.
    QTest::newRow("remove last, no blank") << "P7" << "remove" << "P7" << "" << "";
    QTest::newRow("add empty") << "P7 " << "add" << "" << "P7 " << "";
    QTest::newRow("add with blank") << "P7 " << "add" << "Prix St" << "P7 "
                                    << "The code Prix St holds a blank and cannot be listed";
    QTest::newRow("add to empty") << "" << "add" << "E1" << "E1 " << "";
}

void TestPyoList::listRules()
{
    QFETCH(QString, line);
    QFETCH(QString, action);
    QFETCH(QString, code);
    QFETCH(QString, after);
    QFETCH(QString, message);
    LibraryFolder f;
    storeList(f.store, line);
    PyoListForm form(f.store);
    // The expected flag is true only when no message is shown and the line actually changed. In
    // "add empty", for example, "P7 " normalises to "P7 ", which equals after, so the flag must be
    // false.
    const bool changed = action == "add" ? form.addCode(code) : form.removeCode(code);
    QCOMPARE(form.line(), after);
    QCOMPARE(changed, message.isEmpty() && pyotests::normalised(line) != after);
    // Either no prompt at all or exactly the one expected message.
    QCOMPARE(f.prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // What remains is still read by the entries' check as the same codes.
    for (const QString &c : pyotests::codes(after))
        QVERIFY(pyotests::allows(form.line(), c));
}

void TestPyoList::storedListReadsAlikeWithOrWithoutItsBlank_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("no blank") << "P7";
    QTest::newRow("with blank") << "P7 ";
    QTest::newRow("extra blanks") << " P7  ";
}

void TestPyoList::storedListReadsAlikeWithOrWithoutItsBlank()
{
    QFETCH(QString, stored);
    LibraryFolder f;
    storeList(f.store, stored);
    // A second opening reads back what the first stored, so the normalised "P7 " must survive a
    // store and re-read unchanged.
    for (int opening = 0; opening < 2; ++opening) {
        PyoListForm form(f.store);
        QCOMPARE(form.line(), QStringLiteral("P7 "));
        QCOMPARE(form.store(), Outcome::Done);
        QCOMPARE(sql::scalar(f.store.db(), "SELECT PrefName6 FROM Preferences").toString(), QStringLiteral("P7 "));
        QCOMPARE(f.store.preferences().pickYourOwnTestCodes, QStringLiteral("P7 "));
    }
}

void TestPyoList::selectorCaptionsAndCancel()
{
    LibraryFolder f;
    storeList(f.store, "P7 ");
    PyoListForm form(f.store);
    ScriptedChooser chooser;
    // Four scripted answers for four calls: add E1, a cancelled add, remove P7, a cancelled
    // remove. From "P7 " this leaves "E1 ".
    chooser.codes = {"E1", "-", "P7", "-"};
    QVERIFY(form.addTest(chooser));
    // A cancelled choice returns false and leaves the line unchanged.
    QVERIFY(!form.addTest(chooser));
    QVERIFY(form.removeTest(chooser));
    QVERIFY(!form.removeTest(chooser));
    QCOMPARE(chooser.captions, (QStringList{"Select Test to be Added", "Select Test to be Added",
                                            "Select Test to be Removed", "Select Test to be Removed"}));
    QCOMPARE(form.line(), QStringLiteral("E1 "));
    QCOMPARE(f.prompts().texts(), QStringList());
}

void TestPyoList::clearAndStore()
{
    LibraryFolder f;
    storeList(f.store, "P7 P17 ");
    PyoListForm form(f.store);
    form.clear();
    QCOMPARE(form.line(), QString());
    // Nothing is stored until OK.
    QCOMPARE(f.store.preferences().pickYourOwnTestCodes, QStringLiteral("P7 P17 "));
    // store writes the emptied line, and the preference then reads back as an empty string.
    QCOMPARE(form.store(), Outcome::Done);
    QCOMPARE(f.store.preferences().pickYourOwnTestCodes, QString());
}

QTEST_GUILESS_MAIN(TestPyoList)
#include "test_pyolist.moc"
