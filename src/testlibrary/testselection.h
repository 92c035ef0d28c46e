#pragma once

#include "testlibraryrows.h" // kChooseYourOwnTestNumber, the choose-your-own test (367)

#include <QString>
#include <optional>

namespace rw {

// How the test selector is used: planning classes allows "Rider Chooses
// Test"; scoring does not.
enum class TestSelectorMode { ClassPlanning, Scoring };

// What the test selector hands back to its caller.
struct TestSelection {
    enum class Outcome { None, Accept, Cancel };
    Outcome outcome = Outcome::None;
    QString organisation;
    int organisationKey = 0;
    QString standard;       // "Cancelled" after Cancel; "Choose Your Own" for the choose-your-own test
    QString testIdentifier; // "Test" for the choose-your-own test
    int testNumber = 0;     // 367 for the choose-your-own test
    int releaseYear = 0;
    int movements = 0;
    double maxScore = 0;
    QString version;        // "P" for the choose-your-own test
    int minutes = 0;        // the typed length for the choose-your-own test
    QString code;           // empty when none; "PYO" for the choose-your-own test

    bool chosen() const { return outcome == Outcome::Accept && standard != QLatin1String("Cancelled"); }
    bool isChooseYourOwn() const { return testNumber == kChooseYourOwnTestNumber; }
};

// The seam through which windows open the test selector, so that their rules
// can be tested with a scripted choice.
class TestChooser {
public:
    virtual ~TestChooser() = default;
    // `caption` is the dialog's caption (e.g. "Select Test For Class 01");
    // `initialLength` the test length the choose-your-own panel starts at.
    virtual TestSelection chooseTest(const QString &caption, TestSelectorMode mode, int initialLength) = 0;
};

} // namespace rw
