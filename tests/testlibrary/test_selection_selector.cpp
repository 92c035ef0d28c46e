// The test selector's rules without its window: the cascade, the
// choose-your-own test in both modes with its length limits, the checks and
// questions of Accept, and the closing rules.

#include "selectorfixture.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// kPyo is the organisation name the selector treats as the choose-your-own entry. It is appended
// after the library's organisations unless the library already holds one of that name.
const QString kPyo = QStringLiteral("Rider Chooses Test");
const QString kWestmoor = QStringLiteral("Westmoor Riding Clubs");
// One error text covers every refused length: zero, 20 or more, empty text, text with non-digits
// and digits too many to fit a number.
const QString kLengthRefused = QStringLiteral("Test length must be greater than 0 and less than 20");

// Builds the confirmation question Accept asks before a choose-your-own test is taken, so a test
// can hand it to reply() with the button to answer. For example, pyoQuestion(8) reads
// "...scheduled at 8 minutes long, excluding judging time." with the \r\n break kept after "Test".
QString pyoQuestion(int minutes)
{
    return QStringLiteral("You have chosen that the Rider Chooses the Test \r\nand that every test will be "
                          "scheduled at %1 minutes long, excluding judging time.")
        .arg(minutes);
}

} // namespace

// Drives TestSelector with no widget at all. Every slot builds its own LibraryFolder and selector,
// so no choice, prompt or result carries from one case to the next.
class TestSelectionSelector : public QObject {
    Q_OBJECT
private slots:
    void organisationListStartsBlankAndEndsWithRiderChoosesTest();
    void libraryOrganisationOfThatNameIsTheChooseYourOwnEntry();
    void cascadeFollowsTheChoices();
    void openingAListClearsItsChoiceAndThoseBelow();
    void chooseYourOwnLength_data();
    void chooseYourOwnLength();
    void chooseYourOwnQuestionCancelledKeepsTheDialogOpen();
    void chooseYourOwnInScoringModeChoosesNothing();
    void acceptNeedsEveryChoice_data();
    void acceptNeedsEveryChoice();
    void acceptedTestIsHandedBack();
    void testWithoutCodeHandsBackAnEmptyCode();
    void questionCancelledChoosesNothing();
    void testOpenOnAScoreSheet_data();
    void testOpenOnAScoreSheet();
    void lengthKeys_data();
    void lengthKeys();
    void closingNeedsAcceptOrCancel();
};

// The list opens with a blank entry, then the library organisations in Seq order, then the
// appended choose-your-own entry. The length text starts as the number given to the constructor (6
// gives "6"). The outcome stays None until Accept or Cancel succeeds.
void TestSelectionSelector::organisationListStartsBlankAndEndsWithRiderChoosesTest()
{
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 6);
    const auto &orgs = s.organisations();
    // Four entries: blank, two library organisations and the choose-your-own entry.
    QCOMPARE(orgs.size(), 4);
    QVERIFY(orgs.at(0).blank);
    QCOMPARE(orgs.at(1).name, kWestmoor); // Seq 10
    QCOMPARE(orgs.at(2).name, QStringLiteral("Amberley Vale Dressage"));
    QCOMPARE(orgs.at(3).name, kPyo);
    QVERIFY(orgs.at(3).chooseYourOwn);
    QCOMPARE(s.lengthText(), QStringLiteral("6"));
    QCOMPARE(s.result().outcome, TestSelection::Outcome::None);
}

// When the library already has an organisation named kPyo, the selector flags that entry as
// choose-your-own instead of appending a second one. The count stays 4, and accepting hands back
// the library row's own key.
void TestSelectionSelector::libraryOrganisationOfThatNameIsTheChooseYourOwnEntry()
{
    LibraryFolder f;
    // Seq 15 places it after Westmoor at Seq 10, which is why it is expected at index 2 rather
    // than last.
    const int fcc = f.addOrganisation(kPyo, 15);
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    QCOMPARE(s.organisations().size(), 4);
    QCOMPARE(organisationAt(s, kPyo), 2); // in its Seq place, not added again
    QVERIFY(s.organisations().at(2).chooseYourOwn);
    QCOMPARE(s.chooseOrganisation(2), TestSelector::Next::ShowLengthPanel);
    // Queues the Ok answer for the length question that accept() asks.
    f.prompts().reply(Button::Ok);
    QVERIFY(s.accept());
    QCOMPARE(s.result().organisation, kPyo);
    QCOMPARE(s.result().organisationKey, fcc);
}

// Each level fills the one below it and leaves the new list unselected (index -1). Choosing a
// different organisation refills the standards and empties the tests. Choosing the blank entry
// undoes everything without a prompt.
void TestSelectionSelector::cascadeFollowsTheChoices()
{
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    QCOMPARE(s.chooseOrganisation(organisationAt(s, kWestmoor)), TestSelector::Next::DropDownStandards);
    QStringList standards;
    for (const LibraryStandard &st : s.standards())
        standards << st.standard;
    QCOMPARE(standards, QStringList({"Introductory", "Preliminary", "Novice", "Elementary"}));
    QCOMPARE(s.standardIndex(), -1);

    QCOMPARE(s.chooseStandard(standardAt(s, "Preliminary")), TestSelector::Next::DropDownTests);
    QStringList tests;
    for (const LibraryTest &t : s.tests())
        tests << t.testIdYear();
    // Both release years of Prelim 2 appear as separate entries, told apart by testIdYear().
    QCOMPARE(tests, QStringList({"Prelim 2 year 2023", "Prelim 2 year 2019", "Prelim 7 year 2023"}));
    QCOMPARE(s.testIndex(), -1);

    // Another organisation reads its own standards and forgets the tests.
    QCOMPARE(s.chooseOrganisation(organisationAt(s, "Amberley Vale Dressage")), TestSelector::Next::DropDownStandards);
    QCOMPARE(s.standards().first().standard, QStringLiteral("Walk and Trot"));
    QVERIFY(s.tests().isEmpty());
    // The blank entry chooses nothing.
    QCOMPARE(s.chooseOrganisation(0), TestSelector::Next::Nothing);
    QCOMPARE(s.organisationIndex(), -1);
    QVERIFY(s.standards().isEmpty());
    // Neither the change of organisation nor the blank entry raised any prompt.
    QVERIFY(f.prompts().records().isEmpty());
}

// Opening a drop-down clears that level's choice and every level under it, while the levels above
// are kept. After each opening, accept() reports the highest missing level and asks for focus
// there.
void TestSelectionSelector::openingAListClearsItsChoiceAndThoseBelow()
{
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    s.chooseOrganisation(organisationAt(s, kWestmoor));
    s.chooseStandard(standardAt(s, "Novice"));
    s.chooseTest(0);
    // Imitates the user dropping down the test list.
    s.openTestList();
    QCOMPARE(s.testIndex(), -1);
    QCOMPARE(s.standardIndex(), standardAt(s, "Novice"));
    QVERIFY(!s.accept());
    QCOMPARE(f.prompts().lastText(), QStringLiteral("A test must be selected"));
    QCOMPARE(s.focusRequest(), TestSelector::Focus::Test);

    s.chooseTest(0);
    s.openStandardList();
    QCOMPARE(s.standardIndex(), -1);
    QCOMPARE(s.testIndex(), -1);
    QVERIFY(!s.accept());
    QCOMPARE(f.prompts().lastText(), QStringLiteral("A Standard must be selected"));

    s.openOrganisationList();
    QCOMPARE(s.organisationIndex(), -1);
    QVERIFY(s.standards().isEmpty());
    QVERIFY(!s.accept());
    QCOMPARE(f.prompts().lastText(), QStringLiteral("Organisation must be selected"));
    QCOMPARE(s.focusRequest(), TestSelector::Focus::Organisation);
}

// Each row pairs the typed text with the minutes expected back, where 0 means Accept refuses it.
// The accepted range is 1 to 19. "07" reads as 7, and "99999999999" is refused rather than
// wrapping.
void TestSelectionSelector::chooseYourOwnLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("minutes"); // 0: refused

    QTest::newRow("1 is the shortest") << "1" << 1;
    QTest::newRow("the preference length") << "5" << 5;
    QTest::newRow("leading zero") << "07" << 7;
    QTest::newRow("19 is the longest") << "19" << 19;
    QTest::newRow("20 is not less than 20") << "20" << 0;
    QTest::newRow("21") << "21" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "5a" << 0;
    QTest::newRow("too large for a number") << "99999999999" << 0;
}

// A refused length gives exactly one error prompt, focus on the length box and no result. An
// accepted length asks an Ok/Cancel question and then fills the fixed choose-your-own fields.
// These are standard "Choose Your Own", identifier "Test", number 367, version "P", code "PYO",
// zero year, movements and score, and the minutes typed.
void TestSelectionSelector::chooseYourOwnLength()
{
    QFETCH(QString, typed);
    QFETCH(int, minutes);
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    QCOMPARE(s.chooseOrganisation(organisationAt(s, kPyo)), TestSelector::Next::ShowLengthPanel);
    QVERIFY(s.lengthPanelShown());
    s.setLengthText(typed);
    if (minutes == 0) {
        QVERIFY(!s.accept());
        QCOMPARE(f.prompts().texts(), QStringList{kLengthRefused});
        QCOMPARE(f.prompts().records().last().kind, MessageKind::Error);
        QCOMPARE(s.focusRequest(), TestSelector::Focus::Length);
        QCOMPARE(s.result().outcome, TestSelection::Outcome::None);
        return;
    }
    f.prompts().reply(Button::Ok, pyoQuestion(minutes));
    QVERIFY(s.accept());
    // The choose-your-own question offers both Ok and Cancel.
    QCOMPARE(f.prompts().records().last().buttons, Button::Ok | Button::Cancel);
    const TestSelection &r = s.result();
    QCOMPARE(r.outcome, TestSelection::Outcome::Accept);
    QVERIFY(r.chosen());
    QVERIFY(r.isChooseYourOwn());
    QCOMPARE(r.organisation, kPyo);
    QCOMPARE(r.standard, QStringLiteral("Choose Your Own"));
    QCOMPARE(r.testIdentifier, QStringLiteral("Test"));
    QCOMPARE(r.testNumber, 367);
    QCOMPARE(r.releaseYear, 0);
    QCOMPARE(r.movements, 0);
    QCOMPARE(r.maxScore, 0.0);
    QCOMPARE(r.version, QStringLiteral("P"));
    QCOMPARE(r.minutes, minutes);
    QCOMPARE(r.code, QStringLiteral("PYO"));
    // An accepted result also lets the selector close.
    QVERIFY(s.mayClose());
}

// Answering Cancel to the length question leaves no outcome. There is no focus request either,
// since nothing the user typed was wrong.
void TestSelectionSelector::chooseYourOwnQuestionCancelledKeepsTheDialogOpen()
{
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 8);
    s.chooseOrganisation(organisationAt(s, kPyo));
    f.prompts().reply(Button::Cancel, pyoQuestion(8));
    QVERIFY(!s.accept());
    QCOMPARE(s.result().outcome, TestSelection::Outcome::None);
    QCOMPARE(s.focusRequest(), TestSelector::Focus::None);
}

// Scoring needs a real test, so the choose-your-own entry only shows guidance, returns Nothing and
// keeps the length panel hidden. Accept then asks for a test with focus on the organisation,
// chooses nothing and still forbids closing.
void TestSelectionSelector::chooseYourOwnInScoringModeChoosesNothing()
{
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::Scoring, 5);
    QCOMPARE(s.chooseOrganisation(organisationAt(s, kPyo)), TestSelector::Next::Nothing);
    QVERIFY(!s.lengthPanelShown());
    QCOMPARE(f.prompts().lastText(),
             QStringLiteral("Please select an appropriate Organisation, Standard and Test\r\nFor a Rider Chooses Test class"));

    // Accepting it anyway asks for the test itself; nothing is chosen.
    QVERIFY(!s.accept());
    QCOMPARE(f.prompts().lastText(), QStringLiteral("To facilate scoring please select the required test"));
    QCOMPARE(s.focusRequest(), TestSelector::Focus::Organisation);
    QVERIFY(!s.result().chosen());
    QCOMPARE(s.result().testNumber, 0);
    QVERIFY(!s.mayClose());
}

// Rows add one choice at a time. Each row names the message and focus for the first level still
// missing.
void TestSelectionSelector::acceptNeedsEveryChoice_data()
{
    QTest::addColumn<bool>("organisation");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("message");
    // The Focus enum is carried in the data table as an int and compared as an int.
    QTest::addColumn<int>("focus");

    QTest::newRow("nothing chosen") << false << false << "Organisation must be selected"
                                    << int(TestSelector::Focus::Organisation);
    QTest::newRow("no standard") << true << false << "A Standard must be selected" << int(TestSelector::Focus::Standard);
    QTest::newRow("no test") << true << true << "A test must be selected" << int(TestSelector::Focus::Test);
}

// Every refusal raises exactly one Error prompt and leaves the result untouched.
void TestSelectionSelector::acceptNeedsEveryChoice()
{
    QFETCH(bool, organisation);
    QFETCH(bool, standard);
    QFETCH(QString, message);
    QFETCH(int, focus);
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    if (organisation)
        s.chooseOrganisation(organisationAt(s, kWestmoor));
    if (standard)
        s.chooseStandard(0);
    QVERIFY(!s.accept());
    // texts() holding a single entry shows that only the first missing level is reported.
    QCOMPARE(f.prompts().texts(), QStringList{message});
    QCOMPARE(f.prompts().records().last().kind, MessageKind::Error);
    QCOMPARE(int(s.focusRequest()), focus);
    QCOMPARE(s.result().outcome, TestSelection::Outcome::None);
}

// Adds an organisation, standard and test with a version, a code and minutes, then accepts in
// Scoring mode. The question names the organisation, standard, identifier, release year, movements
// and maximum score, and every field comes back in the result.
void TestSelectionSelector::acceptedTestIsHandedBack()
{
    LibraryFolder f;
    const int org = f.addOrganisation(QStringLiteral("Northfield Dressage"), 30);
    const int standard = f.addStandard(org, QStringLiteral("Medium"), 1, QStringLiteral("M3"));
    const int number = f.addTest(standard, QStringLiteral("Medium 70"), 2021, QStringLiteral("NFD-M70"), 7);

    // The last constructor argument is asked whether a test number is open on a score sheet; this
    // one always answers false.
    TestSelector s(f.library, f.prompts(), TestSelectorMode::Scoring, 5, [](int) { return false; });
    s.chooseOrganisation(organisationAt(s, QStringLiteral("Northfield Dressage")));
    s.chooseStandard(standardAt(s, QStringLiteral("Medium")));
    s.chooseTest(testAt(s, QStringLiteral("Medium 70"), 2021));
    f.prompts().reply(Button::Ok);
    QVERIFY(s.accept());
    QCOMPARE(f.prompts().records().last().text,
             QStringLiteral("You have chosen a Northfield Dressage test\r\nMedium Medium 70\r\n"
                            "release year 2021 (3 movements, 30 maximum score)"));
    QCOMPARE(f.prompts().records().last().buttons, Button::Ok | Button::Cancel);

    const TestSelection &r = s.result();
    QVERIFY(r.chosen());
    QVERIFY(!r.isChooseYourOwn());
    QCOMPARE(r.organisation, QStringLiteral("Northfield Dressage"));
    QCOMPARE(r.organisationKey, org);
    QCOMPARE(r.standard, QStringLiteral("Medium"));
    QCOMPARE(r.testIdentifier, QStringLiteral("Medium 70"));
    QCOMPARE(r.testNumber, number);
    QCOMPARE(r.releaseYear, 2021);
    QCOMPARE(r.movements, 3);
    QCOMPARE(r.maxScore, 30.0);
    QCOMPARE(r.version, QStringLiteral("M3"));
    QCOMPARE(r.minutes, 7);
    QCOMPARE(r.code, QStringLiteral("NFD-M70"));
}

// A test added without a code comes back with an empty code after Accept.
void TestSelectionSelector::testWithoutCodeHandsBackAnEmptyCode()
{
    LibraryFolder f;
    const int org = f.addOrganisation(QStringLiteral("Northfield Dressage"), 30);
    // This addStandard and addTest call leave out the version, code and minutes arguments used
    // elsewhere.
    f.addTest(f.addStandard(org, QStringLiteral("Medium")), QStringLiteral("Medium 71"), 2022);
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    s.chooseOrganisation(organisationAt(s, QStringLiteral("Northfield Dressage")));
    s.chooseStandard(0);
    s.chooseTest(0);
    f.prompts().reply(Button::Ok);
    QVERIFY(s.accept());
    QVERIFY(s.result().code.isEmpty());
}

// Cancelling the confirmation leaves the result empty. Its fields, the standard among them, are
// filled only after Ok.
void TestSelectionSelector::questionCancelledChoosesNothing()
{
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    s.chooseOrganisation(organisationAt(s, kWestmoor));
    s.chooseStandard(0);
    s.chooseTest(0);
    f.prompts().reply(Button::Cancel, QStringLiteral("You have chosen a Westmoor Riding Clubs test"));
    QVERIFY(!s.accept());
    QCOMPARE(s.result().outcome, TestSelection::Outcome::None);
    QVERIFY(s.result().standard.isEmpty());
}

// The mode is carried as an int. Refusal is expected only in Scoring mode.
void TestSelectionSelector::testOpenOnAScoreSheet_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    QTest::newRow("scoring") << int(TestSelectorMode::Scoring) << true;
    QTest::newRow("class planning") << int(TestSelectorMode::ClassPlanning) << false;
}

// The callback counts how often it is asked and answers true only for openTest. openTest is set to
// Prelim 7's number after choosing it, so Scoring refuses that test as already active. It then
// accepts Prelim 2 of 2023. Class planning never consults the callback, so asked stays 0.
void TestSelectionSelector::testOpenOnAScoreSheet()
{
    QFETCH(int, mode);
    QFETCH(bool, refused);
    LibraryFolder f;
    int asked = 0;
    int openTest = 0;
    TestSelector s(f.library, f.prompts(), TestSelectorMode(mode), 5, [&](int testNumber) {
        ++asked;
        return testNumber == openTest;
    });
    s.chooseOrganisation(organisationAt(s, kWestmoor));
    s.chooseStandard(standardAt(s, "Preliminary"));
    s.chooseTest(testAt(s, "Prelim 7", 2023));
    // Reads the number from the selector's own list so it matches whatever number the library gave
    // Prelim 7.
    openTest = s.tests().at(s.testIndex()).testNumber;
    if (refused) {
        QVERIFY(!s.accept());
        QCOMPARE(f.prompts().texts(), QStringList{QStringLiteral("This Test is already active")});
        QCOMPARE(s.focusRequest(), TestSelector::Focus::Test);
        // Another test is free.
        s.chooseTest(testAt(s, "Prelim 2", 2023));
    }
    f.prompts().reply(Button::Ok);
    QVERIFY(s.accept());
    // The callback is asked in Scoring mode only.
    QCOMPARE(asked > 0, refused);
}

// Digits and the backspace, tab and enter controls pass. Any other key is refused with "Invalid
// input " followed by the key itself.
void TestSelectionSelector::lengthKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digit") << "7" << true;
    QTest::newRow("backspace") << "\b" << true;
    QTest::newRow("tab") << "\t" << true;
    QTest::newRow("enter") << "\r" << true;
    QTest::newRow("letter") << "m" << false;
    QTest::newRow("minus") << "-" << false;
    QTest::newRow("point") << "." << false;
}

void TestSelectionSelector::lengthKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    // lengthKey judges a single keystroke before it reaches the length text.
    QCOMPARE(s.lengthKey(key) == TestSelector::KeyAction::Accept, accepted);
    if (accepted) {
        QVERIFY(f.prompts().records().isEmpty());
    } else {
        QCOMPARE(f.prompts().texts(), QStringList{QStringLiteral("Invalid input ") + key});
    }
}

// mayClose refuses while nothing is accepted or cancelled, with one reminder prompt. cancel() then
// marks the outcome Cancel with the standard "Cancelled", chooses nothing and allows closing
// without another prompt.
void TestSelectionSelector::closingNeedsAcceptOrCancel()
{
    LibraryFolder f;
    TestSelector s(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    s.chooseOrganisation(organisationAt(s, kWestmoor));
    QVERIFY(!s.mayClose());
    QCOMPARE(f.prompts().lastText(), QStringLiteral("Please use Accept or Cancel button to close"));

    s.cancel();
    QVERIFY(s.mayClose());
    QCOMPARE(s.result().outcome, TestSelection::Outcome::Cancel);
    QCOMPARE(s.result().standard, QStringLiteral("Cancelled"));
    QVERIFY(!s.result().chosen());
    // Only the reminder was shown; cancelling adds no prompt.
    QCOMPARE(f.prompts().records().size(), 1);
}

// The selector needs no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestSelectionSelector)
#include "test_selection_selector.moc"
