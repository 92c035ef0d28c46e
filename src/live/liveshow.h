#pragma once

#include "classentrylines.h"
#include "classrow.h"
#include "showresults.h"

#include <QList>
#include <QString>
#include <QVector>

namespace rw {
class DataStore;
}

// Everything the live pages of one show show, read in three queries: the
// show, its classes, their running orders and their results. The running
// orders and results come from the readers the printed reports use.
namespace rw::live {

struct LiveShow {
    qint64 showIndex = 0;
    bool found = false;
    QString name;
    QString location;
    QList<ClassRow> classes;                  // by date, then identifier
    QVector<reports::ClassEntryLine> entries; // by class, then start time
    QVector<reports::ResultLine> results;     // unordered; each page orders its own
};

LiveShow readLiveShow(const DataStore &store, qint64 showIndex);

// Where a class is in the day: nothing posted yet, some results in, or a
// result for every competitor of its running order.
enum class ClassState { ToCome, Running, Finished };
ClassState classState(const LiveShow &show, qint64 classFcc);
QString stateText(ClassState state); // "to come", "running", "finished"

// A competitor of a running order (not a break, a withdrawn or an empty slot).
bool isCompetitor(const reports::ClassEntryLine &line);

// The rider of a ride as a page key: 16 hex digits, the same for every ride
// of the same first name and surname (case ignored).
QString riderKey(const QString &firstName, const QString &surname);

} // namespace rw::live
