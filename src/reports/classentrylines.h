#pragma once

#include "reportmodel.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace rw {
class DataStore;
class Prompts;
} // namespace rw

// The class entries of a show with their class and show, as the class
// schedule, the entries list, the running order and the labels read them.
namespace rw::reports {

struct ClassEntryLine {
    // The class entry.
    qint64 bridleNumber = 0;
    QString section;
    QString info;
    QString riderFirstName;
    QString riderSurname;
    QString horseName;
    QTime startTime;
    qint64 runningSeq = 0;

    // Its class.
    qint64 classFcc = 0;
    qint64 classShow = 0;
    QDate classDate;
    int testNumber = 0;
    QString classIdentifier;
    QString arenaName;
    QString description;
    QString code;
    QString classSponsor;
    int numberOfJudges = 1;
    int entries = 0;
    QString judgeNames[5];     // first name and surname of judges 1..5
    QString judgePositions[5]; // [0] the first judge's own position

    // Its show.
    QString showName;
    QString showSponsor;
    QString location;
    int lastBridleNumber = 0;

    // A tea or lunch break in the running order.
    bool isBreak() const;
    // The place of an entry withdrawn from its class.
    bool isWithdrawnSlot() const;
};

// The orders the reports read the class entries of a show in; ties on a
// start time go by running order, then bridle number.
enum class LineOrder {
    Schedule,        // class date, identifier, start time
    Riders,          // surname, first name, horse, class identifier
    DayArenaStart,   // class date, arena, start time
    DayStart,        // class date, start time
    ClassesAsMade,   // show, class key, start time
};

// One bound, ordered query over the class entries of the classes of a show
// (the labels: over the class entries of the show).
QVector<ClassEntryLine> readClassEntryLines(const DataStore &store, qint64 showIndex, LineOrder order);

// "Rider Firstname" as the reports print a name: no stray space when a part
// is empty.
QString riderFullName(const ClassEntryLine &line);

// The warning of the entries list and the running order about rows that
// the start times have not been worked out for.
QString unknownDateOrArenaWarning();
bool lacksDateOrArena(const ClassEntryLine &line);

QString lastBridleNumberCaption(); // "Last Bridle Number Allocated:"

// The foot of these reports' pages: the last bridle number given out, any
// further lines, and "Page " with its number.
PageBandProvider lastBridleNumberFooter(double widthMm, int lastBridleNumber, const QStringList &moreLines = {});

// A caption with its value just after it ("Arena:" "Main").
void addCaptioned(Band &band, double x, double y, const QString &caption, const QString &value,
                  const FontSpec &font);

} // namespace rw::reports
