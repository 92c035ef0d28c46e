#pragma once

#include "reportmodel.h"

#include <QSet>
#include <QString>
#include <QVector>

// The two printed reports of the test library: the test book (tests with
// their movements, under their organisations and standards) and the list of
// tests. They are built from plain rows, so that any source of tests (the
// library, a selection of it, a test) can produce them.
namespace rw::reports {

struct BookMovement {
    int number = 0;
    int maxMarks = 10;
    double multiplier = 1.0;
    QString collective = QStringLiteral("N");
    int decimalPlaces = 0;
};

struct BookTest {
    int testNumber = 0;
    QString identifier;
    int releaseYear = 0;
    int numberMovements = 0;
    int maxScore = 0;
    int minutes = 0;
    QString code;
    QVector<BookMovement> movements; // in movement order
};

struct BookStandard {
    QString standard;
    QString version;
    int seq = 0;
    QVector<BookTest> tests;
};

struct BookOrganisation {
    QString organisation;
    QVector<BookStandard> standards;
};

// The marks a movement allows, in words: 0 "No decimal places allowed",
// 1 "Half points .0 or .5 allowed", 3 "One decimal place .0 to .9 allowed";
// any other value is shown as it stands.
QString decimalTypeText(int decimalPlaces);

// The line under a test's movements, from the collective mark of its last
// movement: "Standard Collective Processing" (Y), "Artistic ..." (A),
// "Faulted Artistic ..." (F), else "Unknown Collective Processing".
QString collectiveProcessingText(const BookTest &test);

// A multiplier as "0.#": 2 -> "2", 1.5 -> "1.5".
QString multiplierText(double multiplier);

// Keeps only the tests whose numbers are given, with their standards and
// organisations; standards and organisations left without a test go.
QVector<BookOrganisation> selectTests(const QVector<BookOrganisation> &library, const QSet<int> &testNumbers);

// For each organisation its name, for each standard its name, version and
// Seq, for each test its identifier, release year, movements, maximum score,
// minutes and code, then the test's movements and its collective processing.
// The organisation, standard and test lines are repeated at the top of a
// page that continues them. Footer "Page Number: " with the page number.
Report buildTestBook(const QVector<BookOrganisation> &library);

// One line of the list of tests. An organisation without standards, or a
// standard without tests, has a line with the test columns empty.
struct TestListRow {
    QString organisation;
    QString standard;
    bool hasTest = false;
    QString identifier;
    int releaseYear = 0;
    int numberMovements = 0;
    int minutes = 0;
    int testNumber = 0;
    int maxScore = 0;
};

// The rows of the list in library order: every organisation, standard and
// test, an empty organisation or standard on a line of its own.
QVector<TestListRow> testListRows(const QVector<BookOrganisation> &library);

// Columns "Organisation", "Standard", "Test", "Year", "Movements", "Minutes",
// "FCC", "Max Score", repeated at the top of each page; footer "Page Number: ".
Report buildTestList(const QVector<TestListRow> &rows);

} // namespace rw::reports
