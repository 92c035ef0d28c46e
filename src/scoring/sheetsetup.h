#pragma once

#include "scoringchoice.h"
#include "scoringwindows.h"
#include "testlibraryrows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace rw {

class DataStore;
class Prompts;
class TestLibrary;

// The test a score sheet scores.
struct SheetTest {
    QString standard; // "BHDTA" keeps the penalty for the posting
    QString testIdentifier;
    int testNumber = 0;
    int releaseYear = 0;
    int numberOfMovements = 0;
    double maxScore = 0;
    QString code; // compared with the test a choose-your-own rider asked for
};

// The class a score sheet posts into. A sheet opened on a test alone has
// none until the class is chosen when the first ride is posted or ranked.
struct SheetClass {
    QDate date;
    QString dateText; // dd/mm/yy
    QString identifier;
    qint64 show = 0;
    qint64 classFcc = 0;
    QString colour;
    int numberOfJudges = 1;
    std::array<JudgeSeat, 5> judges;
    bool chooseYourOwn = false; // the class's own test is the choose-your-own test

    static SheetClass from(const ChosenClass &chosen);
};

// Everything a new score sheet is given.
struct SheetSetup {
    SheetTest test;
    std::optional<SheetClass> sheetClass;
    QList<LibraryMovement> movements; // the test's rows, in stored order
    QString caption;
    int entries = 0; // shown at opening only
    int scored = 0;

    // Why the sheet cannot score this test, or nothing when it can: the
    // movement rows must be as many as the test says and the maximum score
    // must not be 0, or every percentage and ranking key would be wrong.
    std::optional<QString> refusal() const;
};

namespace sheetsetup {

// The caption of a sheet opened on a test alone.
QString testCaption(const SheetTest &test);

// A sheet for the class and test chosen in the show-class picker: the test's
// code and movement rows from the library, the class's own test from the
// show database. Nothing when the test is gone or refused (the user told).
std::optional<SheetSetup> forClass(DataStore &store, const TestLibrary &library, const ScoringContext &context);

// A sheet opened on a test chosen in the test selector.
std::optional<SheetSetup> forTest(const TestLibrary &library, Prompts &prompts, int testNumber);

// How many results the class has.
int postedResults(DataStore &store, qint64 classFcc);

} // namespace sheetsetup
} // namespace rw
