/*
 * Holds the rules behind the test-selection dialog, without the window itself. The constructor
 * builds the organisation list: a blank entry first, then the library's organisations, then the
 * choose-your-own entry appended if the library lacks it. Choosing an organisation loads its
 * standards, and choosing a standard loads its tests. Each choice clears the choices below it.
 * accept() checks the choices, asks for confirmation through Prompts and fills the result, or sets
 * a focus request when it refuses. cancel() fills a Cancel result. mayClose() lets the dialog
 * close only once either has set an outcome.
 */
#include "testselector.h"

#include "prompts.h"
#include "testlibrary.h"
#include "validation.h"

namespace rw {

namespace {

// The characters for Backspace, Tab, carriage return and line feed.
bool isCloseKey(QChar c)
{
    return c == QLatin1Char('\b') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

TestSelector::TestSelector(const TestLibrary &library, Prompts &prompts, TestSelectorMode mode, int initialLength,
                           ActiveTestCheck isTestActive)
    : m_library(library), m_prompts(prompts), m_mode(mode), m_isTestActive(std::move(isTestActive)),
      m_lengthText(QString::number(initialLength))
{
    // The blank entry sits at index 0. chooseOrganisation treats index 0 as no choice.
    Organisation blank;
    blank.blank = true;
    m_organisations.append(blank);
    bool haveChooseYourOwn = false;
    for (const LibraryOrganisation &o : m_library.organisations()) {
        // The fields are in declaration order: name, seq, fcc, then chooseYourOwn and blank both
        // false until the match below.
        Organisation entry{o.organisation, o.seq, o.fcc, false, false};
        // A library that carries the choose-your-own entry as an organisation
        // keeps it in its place.
        entry.chooseYourOwn = o.organisation.trimmed().compare(chooseYourOwnName(), Qt::CaseInsensitive) == 0;
        haveChooseYourOwn = haveChooseYourOwn || entry.chooseYourOwn;
        m_organisations.append(entry);
    }
    if (!haveChooseYourOwn) {
        // The added entry keeps seq and fcc at 0, and that fcc becomes the result's
        // organisationKey.
        Organisation entry;
        entry.name = chooseYourOwnName();
        entry.chooseYourOwn = true;
        m_organisations.append(entry);
    }
}

QString TestSelector::chooseYourOwnName()
{
    return QStringLiteral("Rider Chooses Test");
}

QString TestSelector::authorityNotice()
{
    return QStringLiteral("No test may be used without the appropriate authority of the issuing organisation");
}

QString TestSelector::lengthPanelPrompt()
{
    return QStringLiteral("Please enter a maximum test length, in whole minutes excluding judging time.");
}

const TestSelector::Organisation *TestSelector::chosenOrganisation() const
{
    // No organisation is returned for an out-of-range index or for the blank entry.
    if (m_organisation < 0 || m_organisation >= m_organisations.size())
        return nullptr;
    const Organisation &o = m_organisations.at(m_organisation);
    return o.blank ? nullptr : &o;
}

void TestSelector::clearStandards()
{
    m_standards.clear();
    m_standard = -1;
    clearTests();
}

void TestSelector::clearTests()
{
    m_tests.clear();
    m_test = -1;
}

void TestSelector::openOrganisationList()
{
    // Reopening the list hides the length panel, because no organisation is chosen any more.
    m_organisation = -1;
    m_lengthPanel = false;
    clearStandards();
}

void TestSelector::openStandardList()
{
    m_standard = -1;
    clearTests();
}

void TestSelector::openTestList()
{
    m_test = -1;
}

TestSelector::Next TestSelector::chooseOrganisation(int index)
{
    m_lengthPanel = false;
    clearStandards();
    // Index 0 is the blank line, so 0 and out-of-range indexes both leave no organisation. For
    // example, index 0 returns Nothing with both lists empty.
    m_organisation = (index > 0 && index < m_organisations.size()) ? index : -1;
    const Organisation *org = chosenOrganisation();
    if (!org)
        return Next::Nothing;
    if (org->chooseYourOwn) {
        // In planning mode the choose-your-own entry opens the length panel. In scoring mode it
        // only shows a notice and leaves the standard list empty.
        if (m_mode == TestSelectorMode::ClassPlanning) {
            m_lengthPanel = true;
            return Next::ShowLengthPanel;
        }
        m_prompts.information(QStringLiteral("Please select an appropriate Organisation, Standard and Test") + kCrLf
                              + QStringLiteral("For a Rider Chooses Test class"));
        return Next::Nothing;
    }
    m_standards = m_library.standardsOf(org->fcc);
    return Next::DropDownStandards;
}

TestSelector::Next TestSelector::chooseStandard(int index)
{
    clearTests();
    // An out-of-range index clears the standard and leaves the test list empty.
    if (index < 0 || index >= m_standards.size()) {
        m_standard = -1;
        return Next::Nothing;
    }
    m_standard = index;
    m_tests = m_library.testsOf(m_standards.at(index).standardFcc);
    return Next::DropDownTests;
}

void TestSelector::chooseTest(int index)
{
    m_test = (index >= 0 && index < m_tests.size()) ? index : -1;
}

TestSelector::KeyAction TestSelector::lengthKey(const QString &key)
{
    // A key with no text passes to the box.
    if (key.isEmpty())
        return KeyAction::Accept;
    const QChar c = key.at(0);
    // Keys without a character of their own (the arrows, Delete) are the
    // box's business, as are Backspace, Tab and Enter.
    if (c.isDigit() || isCloseKey(c) || c.category() == QChar::Other_Control)
        return KeyAction::Accept;
    m_prompts.error(forms::invalidInput(key));
    return KeyAction::Drop;
}

bool TestSelector::refuse(const QString &text, Focus focus)
{
    m_prompts.error(text);
    m_focus = focus;
    return false;
}

bool TestSelector::accept()
{
    m_focus = Focus::None;
    const Organisation *org = chosenOrganisation();
    if (!org)
        return refuse(QStringLiteral("Organisation must be selected"), Focus::Organisation);
    return org->chooseYourOwn ? acceptChooseYourOwn() : acceptLibraryTest();
}

bool TestSelector::acceptChooseYourOwn()
{
    // A score sheet needs the test the rider actually rides.
    if (m_mode == TestSelectorMode::Scoring) {
        m_prompts.information(QStringLiteral("To facilate scoring please select the required test"));
        m_focus = Focus::Organisation;
        return false;
    }
    const std::optional<int> minutes = validation::typedWholeNumber(m_lengthText);
    // For example, "12" passes. "0", "20", or text that typedWholeNumber cannot read are refused,
    // with focus on the length box.
    if (!minutes || *minutes < 1 || *minutes > kLongestChosenLength)
        return refuse(QStringLiteral("Test length must be greater than 0 and less than 20"), Focus::Length);

    const QString question = QStringLiteral("You have chosen that the Rider Chooses the Test ") + kCrLf
        + QStringLiteral("and that every test will be scheduled at ") + QString::number(*minutes)
        + QStringLiteral(" minutes long, excluding judging time.");
    // Any answer but Ok returns false with no result set. The focus request stays None, as
    // accept() cleared it.
    if (m_prompts.confirm(question, Button::Ok | Button::Cancel) != Button::Ok)
        return false;

    const Organisation *org = chosenOrganisation();
    TestSelection r;
    r.outcome = TestSelection::Outcome::Accept;
    r.organisation = org->name;
    r.organisationKey = org->fcc;
    r.standard = QStringLiteral("Choose Your Own");
    r.testIdentifier = QStringLiteral("Test");
    // Release year, movements and maximum score stay 0 for this test.
    r.testNumber = kChooseYourOwnTestNumber;
    r.version = QStringLiteral("P");
    r.minutes = *minutes;
    r.code = QStringLiteral("PYO");
    m_result = r;
    return true;
}

bool TestSelector::acceptLibraryTest()
{
    if (m_standard < 0)
        return refuse(QStringLiteral("A Standard must be selected"), Focus::Standard);
    if (m_test < 0)
        return refuse(QStringLiteral("A test must be selected"), Focus::Test);

    const Organisation *org = chosenOrganisation();
    const LibraryStandard &standard = m_standards.at(m_standard);
    const LibraryTest &test = m_tests.at(m_test);
    // The active-test check runs only in scoring mode and only when the caller gave one.
    if (m_mode == TestSelectorMode::Scoring && m_isTestActive && m_isTestActive(test.testNumber))
        return refuse(QStringLiteral("This Test is already active"), Focus::Test);

    const QString question = QStringLiteral("You have chosen a ") + org->name + QStringLiteral(" test") + kCrLf
        + standard.standard + QStringLiteral(" ") + test.testIdentifier + kCrLf + QStringLiteral("release year ")
        + QString::number(test.releaseYear) + QStringLiteral(" (") + QString::number(test.numberMovements)
        + QStringLiteral(" movements, ") + QString::number(test.maxScore) + QStringLiteral(" maximum score)");
    if (m_prompts.confirm(question, Button::Ok | Button::Cancel) != Button::Ok)
        return false;

    TestSelection r;
    r.outcome = TestSelection::Outcome::Accept;
    r.organisation = org->name;
    r.organisationKey = org->fcc;
    r.standard = standard.standard;
    r.testIdentifier = test.testIdentifier;
    r.testNumber = test.testNumber;
    r.releaseYear = test.releaseYear;
    r.movements = test.numberMovements;
    r.maxScore = test.maxScore;
    r.version = standard.version;
    r.minutes = test.minutes;
    r.code = test.code;
    m_result = r;
    return true;
}

void TestSelector::cancel()
{
    // Every field is reset first, so nothing from an earlier Accept remains.
    m_result = TestSelection{};
    m_result.outcome = TestSelection::Outcome::Cancel;
    m_result.standard = QStringLiteral("Cancelled");
}

bool TestSelector::mayClose()
{
    // After Accept or Cancel has set an outcome, closing is allowed without a message.
    if (m_result.outcome != TestSelection::Outcome::None)
        return true;
    m_prompts.information(QStringLiteral("Please use Accept or Cancel button to close"));
    return false;
}

} // namespace rw
