#pragma once

#include "keyrule.h"
#include "rowrules.h"
#include "testlibraryrows.h"

#include <QList>
#include <QString>
#include <optional>

namespace rw {

class Prompts;
class TestLibrary;

// The boxes of "Test Maintenance" that Accept checks; a failing box's label
// turns red and the first one takes the cursor.
enum class EditorBox {
    OrganisationName,
    OrganisationSequence,
    StandardName,
    StandardSequence,
    StandardOrganisation,
    TestIdentifier,
    MaxScore,
    Length,
    Movements,
    Year,
    StandardFcc,
    PriceBand,
    DecimalPlaces,
};

enum class EditorLevel { Organisation, Standard, Test };

// The texts of each level's boxes as typed.
struct OrganisationBoxes {
    QString name;
    QString sequence;
};
struct StandardBoxes {
    QString name;
    QString sequence;
    QString organisationKey;
};
struct TestBoxes {
    QString identifier;
    QString maxScore;
    QString length;
    QString movements;
    QString year;
    QString standardKey;
    QString price;
    QString code;
    QString decimalPlaces; // the chooser's value: "0", "1" or "3"
};

struct EditorAccept {
    bool stored = false;
    QList<EditorBox> failed; // in the order checked
    int key = 0;             // the row written
};

// What the movements' Validate found: at most one error (the calculated
// maximum) and one warning (mixed decimal places); a missing or miscounted
// set of movements is one error that stops the rest.
struct TestValidation {
    int errors = 0;
    int warnings = 0;
    double calculatedMaxScore = 0;
};

// The rules of "Test Maintenance": the numeric boxes' keys, each level's
// Accept, the change and delete guard, the deletions and the movements'
// Validate. Every message goes through the prompts.
class TestEditor {
public:
    TestEditor(TestLibrary &library, Prompts &prompts);

    // "Sequence", "Year", "Movements", "Max Score", "Length" and "Price" take
    // digits, Backspace and Tab; Enter is explained, anything else refused.
    static forms::KeyResult numberKey(const QString &key, Prompts &prompts);
    // What a number box keeps of pasted text: its digits.
    static QString digitsOnly(const QString &text);
    // The widest text each box takes, from the library's schema.
    static int maximumLength(EditorBox box);

    // Accept of each level. `changing` is the row being changed, or nothing
    // for a new row. Nothing is stored when a check fails.
    EditorAccept acceptOrganisation(const std::optional<LibraryOrganisation> &changing, const OrganisationBoxes &boxes);
    EditorAccept acceptStandard(const std::optional<LibraryStandard> &changing, const StandardBoxes &boxes);
    // `row` is the new test (TestLibrary::newTest) or the test being changed;
    // a new test is made with its movements and the user told what next.
    EditorAccept acceptTest(const LibraryTest &row, bool isNew, const TestBoxes &boxes);

    // The guard of the change and delete buttons: a choice must be made and
    // still be the list's current row. False after its message.
    enum class GuardAction { Change, Delete };
    bool guard(EditorLevel level, GuardAction action, std::optional<int> chosenKey, std::optional<int> listKey);
    // Looks the row up and deletes it through the library's rule (which asks
    // and goes down the levels).
    Outcome deleteRow(EditorLevel level, int key);

    // Checks the movements of a test against its number of movements and
    // maximum score, showing each finding and the summary.
    TestValidation validate(int testNumber);

    static QString newTestInformation();
    // The hint shown while the cursor is in a column of the movements grid.
    static QString columnHint(int column);
    // The side panel's explanation of the collective codes.
    static QString collectiveExplanation();
    static QString movementsPanelText();

private:
    bool check(EditorBox box, const QString &text, qint64 maximumValue, int maximumLength, const QString &label,
               int &errors, QList<EditorBox> &failed, bool wholeNumber, bool aboveZero = false);

    TestLibrary &m_library;
    Prompts &m_prompts;
};

} // namespace rw
