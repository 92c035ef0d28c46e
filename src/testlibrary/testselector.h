#pragma once

#include "keyrule.h"
#include "testlibraryrows.h"
#include "testselection.h"

#include <QList>
#include <QString>
#include <functional>

namespace rw {

class Prompts;
class TestLibrary;

// Whether a score sheet is already open on a test. Given by the caller that
// opens score sheets; the selector refuses such a test in scoring mode.
using ActiveTestCheck = std::function<bool(int testNumber)>;

// The rules of the test selector, without its window: the cascade
// organisation -> standard -> test, the choose-your-own test with its
// planned length, the checks and questions of Accept and the closing rules.
// The dialog shows the lists this holds and passes on what the user does.
class TestSelector {
public:
    // One entry of the organisation list. The first entry is blank; the
    // choose-your-own entry ("Rider Chooses Test") is the library's
    // organisation of that name, or added at the end when there is none.
    struct Organisation {
        QString name;
        int seq = 0;
        int fcc = 0;
        bool chooseYourOwn = false;
        bool blank = false;
    };

    // What the window does after a choice.
    enum class Next { Nothing, ShowLengthPanel, DropDownStandards, DropDownTests };
    // Where the window puts the focus after a refusal.
    enum class Focus { None, Organisation, Standard, Test, Length };
    // What happens to a key typed into the test length box.
    using KeyAction = forms::KeyAction;

    // Longest planned length of a choose-your-own test, in whole minutes.
    // The message says "less than 20", so 20 itself is refused too.
    static constexpr int kLongestChosenLength = 19;

    TestSelector(const TestLibrary &library, Prompts &prompts, TestSelectorMode mode, int initialLength,
                 ActiveTestCheck isTestActive = {});

    static QString chooseYourOwnName();    // "Rider Chooses Test"
    static QString authorityNotice();      // shown in the dialog
    static QString lengthPanelPrompt();    // above the test length box

    TestSelectorMode mode() const { return m_mode; }
    const QList<Organisation> &organisations() const { return m_organisations; }
    const QList<LibraryStandard> &standards() const { return m_standards; }
    const QList<LibraryTest> &tests() const { return m_tests; }
    // The chosen entry of each list, -1 when none.
    int organisationIndex() const { return m_organisation; }
    int standardIndex() const { return m_standard; }
    int testIndex() const { return m_test; }
    bool lengthPanelShown() const { return m_lengthPanel; }

    // Opening a list clears its choice, and with it the choices below.
    void openOrganisationList();
    void openStandardList();
    void openTestList();

    Next chooseOrganisation(int index);
    Next chooseStandard(int index);
    void chooseTest(int index);

    QString lengthText() const { return m_lengthText; }
    void setLengthText(const QString &text) { m_lengthText = text; }
    // Digits, Backspace, Tab and Enter are the box's; any other key is
    // refused with "Invalid input " + the key.
    KeyAction lengthKey(const QString &key);

    // Runs the checks and the question of Accept. True when the dialog
    // closes with the result set; otherwise focusRequest() says where the
    // user goes next.
    bool accept();
    // The outcome "Cancel" with the standard "Cancelled".
    void cancel();
    // Closing by any other means: only after Accept or Cancel.
    bool mayClose();

    Focus focusRequest() const { return m_focus; }
    const TestSelection &result() const { return m_result; }

private:
    const Organisation *chosenOrganisation() const;
    void clearStandards();
    void clearTests();
    bool acceptChooseYourOwn();
    bool acceptLibraryTest();
    bool refuse(const QString &text, Focus focus);

    const TestLibrary &m_library;
    Prompts &m_prompts;
    TestSelectorMode m_mode;
    ActiveTestCheck m_isTestActive;

    QList<Organisation> m_organisations;
    QList<LibraryStandard> m_standards;
    QList<LibraryTest> m_tests;
    int m_organisation = -1;
    int m_standard = -1;
    int m_test = -1;
    bool m_lengthPanel = false;
    QString m_lengthText;
    Focus m_focus = Focus::None;
    TestSelection m_result;
};

} // namespace rw
