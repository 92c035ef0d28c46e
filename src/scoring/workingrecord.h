#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace rw {

// One line of the manual scoring grid: a start of a class of the show, from
// its stored result or, when it has none yet, from its class entry. The grid
// works on these copies; nothing reaches the results until "Save".
struct WorkingRecord {
    qint64 fcc = 0; // line number within the grid, its key
    qint64 show = 0;
    qint64 bridleNumber = 0;
    qint64 classFcc = 0;
    QDate classDate;
    QString classIdentifier;
    qint64 classTestNumber = 0;
    QString horseName;
    QString riderSurname;
    QString riderFirstName;
    double totalPoints = 0;
    int ranking = 0;
    double collectivePoints = 0;
    double penaltyPoints = 0;
    double percentage = 0;
    double sortPoints = 0;
    QTime startTime;
    QString riderBDNumber; // the result's RiderNumber
    QString horseBDNumber; // the result's HorseNumber
    QString section;       // the result's OpenRestrictedHors
    QString info;
    QString classTestStandard;
    QString classTestIdentifier;
    int classTestYear = 0;
    int sectionRank = 0;
    QString tbNumber;
    QString rcNumber;
    QString passportNumber;
    QTime duration;
    double prizeMoney = 0;
    qint64 riderIndex = 0;
    qint64 horseIndex = 0;
    bool changed = false;

    // "Eliminated", "Withdrawn" or "Retired" in Info.
    bool hasStatusWord() const;
    // The cells a save needs: a section, a horse and a rider's surname, and
    // (unless the start has a status word) a positive total and percentage.
    bool isComplete() const;
};

} // namespace rw
