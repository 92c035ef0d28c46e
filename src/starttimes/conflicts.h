#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <optional>

namespace rw::conflicts {

inline const QString kConflict = QStringLiteral("Conflict");
inline const QString kLongWait = QStringLiteral("Long Wait");
inline const QString kNote = QStringLiteral("Conflict timing intervals can be changed in the Show Menu - Edit Show Details");

enum class Check { Horse, Rider, WaitTime, BridleNumber };

// One competitor's ride in the copy a check marks; nothing here is stored.
struct Ride {
    qint64 fcc = 0;
    qint64 classFcc = 0;
    qint64 bridleNumber = 0; // its own number (the base number in a grouped show)
    qint64 horseIndex = 0;
    qint64 riderIndex = 0;
    QString horseName;
    QString riderSurname;
    QString riderFirstName;
    QDate date;
    QTime startTime;
    QString arenaName;
    int togetherness = 0;
    QString info;
};

// The show's competitors' rides (breaks and withdrawn slots left out).
QList<Ride> ridesOf(const QSqlDatabase &db, qint64 showIndex);

// Sorts the copy in the check's order and marks its rows: the same horse or
// rider starting less than `minutes` after their previous ride on the same
// day ("Conflict"), a rider waiting more than `minutes` ("Long Wait"), or
// two entries that must not start within `minutes` of each other on the
// same day. A bridle-number check keeps only its marked rows.
void mark(QList<Ride> &rides, Check check, int minutes);

bool isMarked(const Ride &ride);

// "Potential 30 Minute Timing Conflicts for Horses"
QString heading(Check check, int minutes);

// The wait-time dialog's refusal of a typed value, or nothing.
std::optional<QString> waitTimeProblem(const QString &text);

} // namespace rw::conflicts
