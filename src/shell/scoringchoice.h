#pragma once

#include "classrow.h"
#include "testlibraryrows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>

namespace rw {

class DataStore;
class OpenScoreSheets;
class TestLibrary;
struct ChosenShow;

// The dates whose classes may be scored.
struct ScoringRange {
    QDate from;
    QDate to;

    static ScoringRange forShow(const ChosenShow &show); // StartDate .. StartDate + Days - 1
    static ScoringRange forDay(const QDate &day);        // "Today is Showday"
};

// One row of the show-class picker. The first row of the list is empty. For a
// choose-your-own class the test number is the one its entries asked for.
struct PickerRow {
    QString identifier;
    QString description;
    qint64 classFcc = 0;
    int testNumber = 0;

    bool isEmpty() const { return identifier.trimmed().isEmpty(); }
};

// The picker's answer: the class and test to score.
struct PickedClass {
    qint64 classFcc = 0;
    int testNumber = 0;
    QString description; // for the score sheet
    QString colour;
};

// The show-class picker window. `choose` applies the rules to the row the
// user settled on (nothing when it is refused, the user having been told).
// Returns nothing when the user cancelled.
class ShowClassPickerView {
public:
    using RowRule = std::function<std::optional<PickedClass>(const PickerRow &)>;
    virtual ~ShowClassPickerView() = default;
    virtual std::optional<PickedClass> pickClass(const QList<PickerRow> &rows, const RowRule &choose) = 0;
};

// Where the class's test is read from: the test library's read of one test
// with its standard and organisation.
class TestReader {
public:
    virtual ~TestReader() = default;
    virtual std::optional<TestWithStandard> testWithStandard(int testNumber) const = 0;
};

// The program's test library as the class choice's source of tests.
class LibraryTestReader : public TestReader {
public:
    explicit LibraryTestReader(const TestLibrary &library) : m_library(library) {}
    std::optional<TestWithStandard> testWithStandard(int testNumber) const override;

private:
    const TestLibrary &m_library;
};

struct JudgeSeat {
    QString position;
    QString name; // first name + " " + surname
};

// What a new score sheet is given.
struct ScoringContext {
    // The test.
    QString organisation;
    int organisationFcc = 0;
    QString standard;
    QString standardVersion;
    QString testIdentifier;
    int testNumber = 0;
    int releaseYear = 0;
    int numberOfMovements = 0;
    int maxScore = 0;
    int minutes = 0;
    // The class.
    QString classIdentifier;
    QDate classDate;
    QString classDateText; // dd/mm/yy
    qint64 show = 0;
    qint64 classFcc = 0;
    QString colour;
    int numberOfJudges = 1;
    std::array<JudgeSeat, 5> judges;
    int entries = 0; // competitors entered in the class
    int scored = 0;  // results already recorded
    QString description; // the picked row's description

    // "Class " + identifier + " - " + description.
    QString sheetCaption() const;
};

// The class choice of "Start Test Scoring" and "Today is Showday".
class ScoringChoice {
public:
    ScoringChoice(DataStore &store, const TestReader &tests, const OpenScoreSheets &openSheets);

    // The picker's rows for the classes of the range (first row empty).
    // Nothing when there is nothing to pick, the user having been told why.
    std::optional<QList<PickerRow>> pickerRows(const ScoringRange &range);

    // The picker's rule for the row the user settled on.
    std::optional<PickedClass> chooseRow(const PickerRow &row);

    // The class's test and judges checked and gathered for the score sheet.
    std::optional<ScoringContext> contextFor(const PickedClass &picked, const ScoringRange &range);

    // The whole choice: rows, picker, context. Nothing when it stopped.
    std::optional<ScoringContext> run(const ScoringRange &range, ShowClassPickerView &picker);

    // How many of the fields that must name the judges are blank.
    static int blankJudgeFields(const ClassRow &classRow);

private:
    DataStore &m_store;
    const TestReader &m_tests;
    const OpenScoreSheets &m_openSheets;
};

} // namespace rw
