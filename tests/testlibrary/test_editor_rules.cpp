/*
 * Checks TestEditor's rules without any window: accepting the boxes of a new or changed test,
 * organisation or standard, validating a stored test's movements, filtering keys typed into number
 * boxes, guarding change and delete, and confirming deletes. Each case builds a LibraryFolder,
 * hands its library and scripted prompts to the editor, and compares the stored rows and the exact
 * prompt texts. Prompts are cleared before the step under test, so only that step's messages are
 * compared. Movement values are sometimes written straight into RingwellMovements with SQL to set
 * up a state the editor must report.
 */
#include "selectorfixture.h"
#include "sql.h"
#include "testeditor.h"

#include <QTest>

using namespace rw;
using rw::test::LibraryFolder;

namespace {

// The button set expected on delete confirmations; compared with the first recorded prompt when an
// organisation is deleted.
const Buttons kYesNoCancel = Button::Yes | Button::No | Button::Cancel;

// Renders a test's fields as the strings the editor's boxes would hold, each number through
// QString::number, so the boxes of a valid test pass as they are and a case can break just one of
// them.
TestBoxes boxesFor(const LibraryTest &t, const QString &decimalPlaces = QStringLiteral("0"))
{
    TestBoxes b;
    b.identifier = t.testIdentifier;
    b.maxScore = QString::number(t.maxScore);
    b.length = QString::number(t.minutes);
    b.movements = QString::number(t.numberMovements);
    b.year = QString::number(t.releaseYear);
    b.standardKey = QString::number(t.standardFcc);
    b.price = QString::number(t.priceBand);
    b.code = t.code;
    b.decimalPlaces = decimalPlaces;
    return b;
}

} // namespace

class TestEditorRules : public QObject {
    Q_OBJECT
private slots:
    void newTestGetsItsMovementsAndTheHint();
    void acceptRefusesBadBoxes_data();
    void acceptRefusesBadBoxes();
    void changeKeepsTheNumberOfMovements();
    void organisationAndStandardAccept();
    void validateReports_data();
    void validateReports();
    void validateStopsOnMissingMovements();
    void numberBoxesTakeDigitsOnly_data();
    void numberBoxesTakeDigitsOnly();
    void guardNeedsACurrentChoice_data();
    void guardNeedsACurrentChoice();
    void deletingAMissingRowSaysSo();
    void deletingAnOrganisationAsksAtEachLevel();
    void boxLengthsComeFromTheLibrary();
};

// Accepting as new with 10 movements and decimal places "1" should create movement rows 1 to 10,
// each with 1 decimal place, and end with an information prompt.
void TestEditorRules::newTestGetsItsMovementsAndTheHint()
{
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    const int org = f.addOrganisation("Club", 1);
    const int std = f.addStandard(org, "Novice");
    LibraryTest t = f.library.newTest(std);
    t.testIdentifier = "N 30";
    TestBoxes boxes = boxesFor(t, "1");
    boxes.movements = "10";
    boxes.maxScore = "100";
    const EditorAccept a = editor.acceptTest(t, true, boxes);
    QVERIFY(a.stored);
    QVERIFY(a.failed.isEmpty());
    const QList<LibraryMovement> moves = f.library.movementsOf(a.key);
    QCOMPARE(moves.size(), 10);
    for (int i = 0; i < moves.size(); ++i) {
        QCOMPARE(moves.at(i).movementNumber, i + 1);
        QCOMPARE(moves.at(i).decimalPlaces, 1);
    }
    // Compared character for character, including the \r\n line breaks.
    QCOMPARE(f.prompts().lastText(),
             QStringLiteral("Now select the test to insert the correct collective values,\r\nany movement multipliers "
                            "and movement decimal places.\r\nThen validate and where necessary change test movement "
                            "records"));
    QCOMPARE(f.prompts().records().last().kind, MessageKind::Information);
    // The year box was filled from the test newTest returned, and the stored test is expected to
    // end up with release year 2025.
    QCOMPARE(f.library.test(a.key)->releaseYear, 2025);
}

// Each row puts one bad value into one box. failedBox is the only EditorBox expected to fail, and
// message is the only prompt expected; an empty message means the box fails without any prompt, as
// for decimal places "2".
void TestEditorRules::acceptRefusesBadBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("failedBox");
    QTest::addColumn<QString>("message");

    QTest::newRow("identifier empty") << "identifier" << "" << int(EditorBox::TestIdentifier)
                                      << "Testidentifier must contain a value";
    // Thirteen characters, one more than the 12 that maximumLength gives for the identifier box.
    QTest::newRow("identifier 13") << "identifier" << "ABCDEFGHIJKLM" << int(EditorBox::TestIdentifier)
                                   << "Testidentifier must be equal to, or less than, 12 characters";
    QTest::newRow("max score 1001") << "maxScore" << "1001" << int(EditorBox::MaxScore)
                                    << "Maximum Score must less than 1000";
    QTest::newRow("max score 0") << "maxScore" << "0" << int(EditorBox::MaxScore)
                                 << "Maximum Score must be greater than 0";
    QTest::newRow("movements 0") << "movements" << "0" << int(EditorBox::Movements)
                                 << "Number of Movements must be greater than 0";
    QTest::newRow("movements 100") << "movements" << "100" << int(EditorBox::Movements)
                                   << "Number of Movements must less than 99";
    // A value pasted with text after the digits must be refused as not a whole number, rather than
    // read as 5.
    QTest::newRow("pasted length") << "length" << "5 min" << int(EditorBox::Length)
                                   << "Test Length must be a whole number";
    QTest::newRow("year 3001") << "year" << "3001" << int(EditorBox::Year) << "Release Year must less than 3000";
    QTest::newRow("price 11") << "price" << "11" << int(EditorBox::PriceBand) << "Price Band must less than 10";
    QTest::newRow("decimal places 2") << "decimalPlaces" << "2" << int(EditorBox::DecimalPlaces) << "";
}

void TestEditorRules::acceptRefusesBadBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(int, failedBox);
    QFETCH(QString, message);
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    const int std = f.addStandard(f.addOrganisation("Club", 1), "Novice");
    LibraryTest t = f.library.newTest(std);
    t.testIdentifier = "N 1";
    TestBoxes boxes = boxesFor(t);
    // Maps the data column to a TestBoxes member. Any name not listed falls through to
    // decimalPlaces, so a misspelt box name silently tests decimal places.
    QString *target = box == "identifier" ? &boxes.identifier
        : box == "maxScore"               ? &boxes.maxScore
        : box == "movements"              ? &boxes.movements
        : box == "length"                 ? &boxes.length
        : box == "year"                   ? &boxes.year
        : box == "price"                  ? &boxes.price
                                          : &boxes.decimalPlaces;
    *target = value;
    // Counting before and after the call shows that a refused accept inserts no test.
    const int before = int(f.library.testsOf(std).size());
    f.prompts().clear();
    const EditorAccept a = editor.acceptTest(t, true, boxes);
    QVERIFY(!a.stored);
    // The list must contain exactly the one box; a second failure in the otherwise valid boxes
    // would break this.
    QCOMPARE(a.failed, QList<EditorBox>{EditorBox(failedBox)});
    QCOMPARE(f.prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(int(f.library.testsOf(std).size()), before);
}

// Accepting an existing test (new = false) saves the identifier and code but ignores the movements
// box: the test keeps 3 movements and 3 movement rows, and no new-test hint appears.
void TestEditorRules::changeKeepsTheNumberOfMovements()
{
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    const int std = f.addStandard(f.addOrganisation("Club", 1), "Novice");
    const int number = f.addTest(std, "N 1", 2020, "N1");
    LibraryTest t = *f.library.test(number);
    TestBoxes boxes = boxesFor(t);
    boxes.movements = "7"; // the box is read-only while changing; a stray value is ignored
    boxes.identifier = "N 1a";
    boxes.code = "N1A";
    f.prompts().clear();
    const EditorAccept a = editor.acceptTest(t, false, boxes);
    QVERIFY(a.stored);
    QCOMPARE(f.prompts().texts(), QStringList()); // no new-test hint
    QCOMPARE(f.library.test(number)->numberMovements, 3);
    QCOMPARE(f.library.test(number)->testIdentifier, QStringLiteral("N 1a"));
    QCOMPARE(f.library.test(number)->code, QStringLiteral("N1A"));
    QCOMPARE(f.library.movementsOf(number).size(), 3);
}

// Organisation accept: with both boxes bad, both fail in box order, name then sequence, with one
// message each. Passing an existing organisation updates that row under the same key. A standard
// whose sequence is empty fails only on that box; the third standard box carries the organisation
// key as text.
void TestEditorRules::organisationAndStandardAccept()
{
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    // Both boxes fail: both labels go red, nothing is stored.
    EditorAccept a = editor.acceptOrganisation(std::nullopt, {"", "100001"});
    QCOMPARE(a.failed, (QList<EditorBox>{EditorBox::OrganisationName, EditorBox::OrganisationSequence}));
    QCOMPARE(f.prompts().texts(), (QStringList{"Organisation must contain a value",
                                                "Organisation Sequence must less than 100000"}));
    a = editor.acceptOrganisation(std::nullopt, {"Riding Club", "12"});
    QVERIFY(a.stored);
    QCOMPARE(f.library.organisation(a.key)->seq, 12);
    LibraryOrganisation o = *f.library.organisation(a.key);
    a = editor.acceptOrganisation(o, {"Riding Clubs", "3"});
    QVERIFY(a.stored);
    QCOMPARE(f.library.organisation(o.fcc)->organisation, QStringLiteral("Riding Clubs"));

    f.prompts().clear();
    // Cleared first so the organisation messages above are not counted again.
    EditorAccept s = editor.acceptStandard(std::nullopt, {"Prelim", "", QString::number(o.fcc)});
    QCOMPARE(s.failed, QList<EditorBox>{EditorBox::StandardSequence});
    QCOMPARE(f.prompts().texts(), QStringList{"Standard Sequence must contain a value"});
    s = editor.acceptStandard(std::nullopt, {"Prelim", "2", QString::number(o.fcc)});
    QVERIFY(s.stored);
    QCOMPARE(f.library.standard(s.key)->organisationFcc, o.fcc);
}

// Rows set each of ten movements' multiplier and decimal places and give the exact prompts and
// counts validate must produce. The expected totals fit each movement being worth 10 marks: 10 ×
// (8×1 + 2×2) = 120.
void TestEditorRules::validateReports_data()
{
    QTest::addColumn<int>("maxScore");
    QTest::addColumn<QList<double>>("multipliers");
    QTest::addColumn<QList<int>>("decimals");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("warnings");

    const QList<double> eightAndTwo{1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
    const QList<int> ones(10, 1);
    // Summary for one error and no warnings; shared by both rows that fail on the total.
    const QString summary0 = "Validation completed with:\r\n1 error(s) that need correcting and \r\n0 warning(s) that "
                             "may need checking and/or correcting";
    QTest::newRow("120 adds up") << 120 << eightAndTwo << ones
                                 << QStringList{"Validation completed without any errors or warnings"} << 0 << 0;
    QTest::newRow("against 100")
        << 100 << eightAndTwo << ones
        << QStringList{"The calculated max score of 120\r\nis not equal to max score of 100 entered for this test above",
                       summary0}
        << 1 << 0;
    QList<int> mixed = ones;
    mixed[0] = 0;
    // Movement 1 has 0 decimal places and the rest have 1, which gives a warning, not an error,
    // while the total of 120 still matches.
    QTest::newRow("mixed decimals")
        << 120 << eightAndTwo << mixed
        << QStringList{"These test movements contain more than one Decimal Places value.\r\nThis is not an necessarily "
                       "an error but each movement should be checked to ensure that this is what is wanted.",
                       "Validation completed with:\r\n0 error(s) that need correcting and \r\n1 warning(s) that may "
                       "need checking and/or correcting"}
        << 0 << 1;
    QList<double> halves(10, 1);
    halves[0] = 0.5;
    halves[1] = 1.5;
    // Multipliers 0.5 and 1.5 plus eight ones sum to 10, so the total is 10 × 10 = 100 and matches
    // the maximum score of 100.
    QTest::newRow("halves count as stored") << 100 << halves << ones
                                            << QStringList{"Validation completed without any errors or warnings"} << 0
                                            << 0;
    // Nine ones and 0.05 sum to 9.05, giving 90.5 against 100: one error, with the total reported
    // to one decimal place.
    QTest::newRow("a half total")
        << 100 << QList<double>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0.05} << ones
        << QStringList{"The calculated max score of 90.5\r\nis not equal to max score of 100 entered for this test above",
                       summary0}
        << 1 << 0;
}

// Creates a 10-movement test, then writes each movement's multiplier and decimal places with SQL,
// bypassing the editor, so validate sees exactly the row's values. Each data list has one entry
// for each of the ten movements.
void TestEditorRules::validateReports()
{
    QFETCH(int, maxScore);
    QFETCH(QList<double>, multipliers);
    QFETCH(QList<int>, decimals);
    QFETCH(QStringList, messages);
    QFETCH(int, errors);
    QFETCH(int, warnings);
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    const int std = f.addStandard(f.addOrganisation("Club", 1), "Novice");
    LibraryTest t = f.library.newTest(std);
    t.testIdentifier = "N 10";
    t.numberMovements = 10;
    t.maxScore = maxScore;
    const int number = f.library.createTest(t, 1).value();
    const QList<LibraryMovement> moves = f.library.movementsOf(number);
    for (int i = 0; i < moves.size(); ++i) {
        // Bound values go in the order of the placeholders: multiplier, decimal places, then the
        // movement key.
        sql::exec(f.library.db(), "UPDATE RingwellMovements SET Multiplier = ?, DecimalPlaces = ? WHERE MovementFCC = ?",
                  {multipliers.at(i), decimals.at(i), moves.at(i).movementFcc});
    }
    f.prompts().clear();
    const TestValidation v = editor.validate(number);
    QCOMPARE(f.prompts().texts(), messages);
    QCOMPARE(v.errors, errors);
    QCOMPARE(v.warnings, warnings);
}

// Validate must report a wrong movement count as one error when a movement row is missing, and a
// separate message when all of a test's movement rows are gone.
void TestEditorRules::validateStopsOnMissingMovements()
{
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    const int std = f.addStandard(f.addOrganisation("Club", 1), "Novice");
    LibraryTest t = f.library.newTest(std);
    t.testIdentifier = "N 10";
    t.numberMovements = 10;
    t.maxScore = 100;
    const int number = f.library.createTest(t, 0).value();
    // Removing movement 10 leaves 9 rows against the test's stated 10, hence "Should be 10 Only 9
    // found".
    sql::exec(f.library.db(), "DELETE FROM RingwellMovements WHERE TestNumber = ? AND MovementNumber = 10", {number});
    f.prompts().clear();
    QCOMPARE(editor.validate(number).errors, 1);
    QCOMPARE(f.prompts().texts(),
             QStringList{"Number of Movement records for this test  is wrong\r\n Should be 10 Only 9 found"});
    sql::exec(f.library.db(), "DELETE FROM RingwellMovements WHERE TestNumber = ?", {number});
    f.prompts().clear();
    // Only the message is checked here; the error count for a test with no movement rows is not
    // compared.
    editor.validate(number);
    QCOMPARE(f.prompts().texts(), QStringList{"No Test records Found"});
}

// Digits, backspace and tab are accepted silently. Enter is dropped with a hint to use Tab, and
// any other character is dropped with "Invalid input" followed by that character.
void TestEditorRules::numberBoxesTakeDigitsOnly_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("digit") << "7" << int(forms::KeyAction::Accept) << "";
    QTest::newRow("backspace") << "\b" << int(forms::KeyAction::Accept) << "";
    QTest::newRow("tab") << "\t" << int(forms::KeyAction::Accept) << "";
    QTest::newRow("enter") << "\r" << int(forms::KeyAction::Drop) << "Use Tab key instead of Enter";
    QTest::newRow("point") << "." << int(forms::KeyAction::Drop) << "Invalid input .";
    QTest::newRow("minus") << "-" << int(forms::KeyAction::Drop) << "Invalid input -";
    QTest::newRow("letter") << "a" << int(forms::KeyAction::Drop) << "Invalid input a";
}

void TestEditorRules::numberBoxesTakeDigitsOnly()
{
    QFETCH(QString, key);
    QFETCH(int, action);
    QFETCH(QString, message);
    rw::test::ScriptedPrompts prompts;
    QCOMPARE(int(TestEditor::numberKey(key, prompts).action), action);
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Pasted text keeps its digits only.
    QCOMPARE(TestEditor::digitsOnly("1 2a.5-"), QStringLiteral("125"));
}

// chosen is the key the user picked and current is the key now current, with 0 meaning no key. At
// the Test level the missing-choice message depends on the action: Change asks for the Test
// Identifier, Delete for the Test. Chosen 5 against current 6 reports key 5 as not found, and
// matching keys pass with no message.
void TestEditorRules::guardNeedsACurrentChoice_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("chosen");  // 0: none
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("message");
    using A = TestEditor::GuardAction;
    QTest::newRow("org none") << int(EditorLevel::Organisation) << int(A::Change) << 0 << 0
                              << "Please select Organisation first";
    QTest::newRow("standard none") << int(EditorLevel::Standard) << int(A::Delete) << 0 << 0
                                   << "Please select Standard first";
    QTest::newRow("test change none") << int(EditorLevel::Test) << int(A::Change) << 0 << 0
                                      << "Please select Test Identifier first";
    QTest::newRow("test delete none") << int(EditorLevel::Test) << int(A::Delete) << 0 << 0
                                      << "Please select Test first";
    QTest::newRow("moved") << int(EditorLevel::Organisation) << int(A::Change) << 5 << 6
                           << "Organisation Key Value 5 not Found";
    QTest::newRow("current") << int(EditorLevel::Test) << int(A::Delete) << 5 << 5 << "";
}

void TestEditorRules::guardNeedsACurrentChoice()
{
    QFETCH(int, level);
    QFETCH(int, action);
    QFETCH(int, chosen);
    QFETCH(int, current);
    QFETCH(QString, message);
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    // Turns the data's 0 into an empty optional and any other value into that key.
    const auto key = [](int k) { return k ? std::optional<int>(k) : std::nullopt; };
    // guard must return true exactly when no message is expected.
    QCOMPARE(editor.guard(EditorLevel(level), TestEditor::GuardAction(action), key(chosen), key(current)),
             message.isEmpty());
    QCOMPARE(f.prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

// Deleting a key that no row has is refused at every level, with one "not found" message each, in
// call order.
void TestEditorRules::deletingAMissingRowSaysSo()
{
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    QCOMPARE(editor.deleteRow(EditorLevel::Organisation, 9999), Outcome::Refused);
    QCOMPARE(editor.deleteRow(EditorLevel::Standard, 9998), Outcome::Refused);
    QCOMPARE(editor.deleteRow(EditorLevel::Test, 9997), Outcome::Refused);
    QCOMPARE(f.prompts().texts(), (QStringList{"Organisation Key Value 9999 not found",
                                                "Standard Key Value 9998 not found", "Test Key Value 9997 not found"}));
}

// An organisation with one standard and one test is deleted after a confirmation at each level.
// One Yes reply is queued for each, organisation, standard and test, and scriptUsedUp shows all
// three were asked. The test and its movements must be gone along with the organisation.
void TestEditorRules::deletingAnOrganisationAsksAtEachLevel()
{
    LibraryFolder f;
    TestEditor editor(f.library, f.prompts());
    const int org = f.addOrganisation("Club", 1);
    const int std = f.addStandard(org, "Novice");
    const int test = f.addTest(std, "N 1", 2020);
    f.prompts().reply(Button::Yes, "Are you sure that you want to delete Organisation ");
    f.prompts().reply(Button::Yes, "Are you sure that you want to delete: ");
    f.prompts().reply(Button::Yes, "Are you sure that you want to delete test");
    QCOMPARE(editor.deleteRow(EditorLevel::Organisation, org), Outcome::Done);
    QVERIFY(f.prompts().scriptUsedUp());
    QVERIFY(!f.library.organisation(org));
    QVERIFY(!f.library.test(test));
    QVERIFY(f.library.movementsOf(test).isEmpty());
    // Only the first confirmation's buttons are checked against Yes, No and Cancel.
    QCOMPARE(f.prompts().records().first().buttons, kYesNoCancel);
}

// The 12 for the test identifier is the limit that acceptRefusesBadBoxes hits with 13 characters.
void TestEditorRules::boxLengthsComeFromTheLibrary()
{
    QCOMPARE(TestEditor::maximumLength(EditorBox::OrganisationName), 100);
    QCOMPARE(TestEditor::maximumLength(EditorBox::StandardName), 48);
    QCOMPARE(TestEditor::maximumLength(EditorBox::TestIdentifier), 12);
}

QTEST_GUILESS_MAIN(TestEditorRules)
#include "test_editor_rules.moc"
