#pragma once

#include <QDate>
#include <QString>

namespace rw {

// Rows of the test library: organisations issue standards (levels), each
// standard holds tests, each test its numbered movements.

// The choose-your-own test: each rider asks for a test of their own. No
// library test ever carries this number.
inline constexpr int kChooseYourOwnTestNumber = 367;

struct LibraryOrganisation {
    int fcc = 0; // key, numbered by the database
    QString organisation;
    int seq = 0;
    int orgPriceBand = 0;
};

struct LibraryStandard {
    int standardFcc = 0; // key
    int organisationFcc = 0;
    QString standard;
    int seq = 0;
    QString version;
};

struct LibraryTest {
    int testNumber = 0; // key; what classes and results point at
    QString testIdentifier;
    int releaseYear = 0;
    int numberMovements = 1;
    int maxScore = 1;
    int minutes = 5;
    int standardFcc = 0;
    QString code;
    QDate downloadDate;
    QDate purchaseDate;
    QString paypalRef;
    int priceBand = 0;

    // How lists name one version of a test: "Prelim 2 year 2023".
    QString testIdYear() const { return testIdentifier + QStringLiteral(" year ") + QString::number(releaseYear); }
};

struct LibraryMovement {
    int movementFcc = 0; // key
    int testNumber = 0;
    int movementNumber = 0;
    int maxMarks = 10;
    double multiplier = 1.0;
    QString collective = QStringLiteral("N"); // N technical; Y, A or F a collective mark
    int decimalPlaces = 0;                    // 0 whole, 1 half marks, 3 one decimal place
};

// One test with the standard and organisation it belongs to, as scoring and
// the scoring-class choice read it.
struct TestWithStandard {
    LibraryOrganisation organisation;
    LibraryStandard standard;
    LibraryTest test;
};

} // namespace rw
