#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace rw {

class DataStore;

// One line of the tables status window: the table as the window names it,
// whether it can be reached, and its state.
struct TableStatusLine {
    QString caption;   // "ClassEntries"
    QString table;     // the table behind it: "ClassRecords"
    bool inTestLibrary = false;
    bool active = false;
    QString status;    // a CurrentStatus name
};

namespace tablesstatus {

// The state names a table can have; anything else is "other".
const QStringList &stateNames();

// The tables the window lists, in its order, with the table behind each.
QList<TableStatusLine> lines();

// Answers whether a test-library table can be read.
using LibraryProbe = std::function<bool(const QString &table)>;

// Whether a show-database table can be read.
bool showTableReachable(const DataStore &store, const QString &table);

// Fills reachability and state for every line.
QList<TableStatusLine> read(const DataStore &store, const LibraryProbe &libraryProbe);

// CurrentStatus: the state name of a table: "Inactive" when it cannot be
// reached, else the state a window registered ("Edit", "Insert"), else
// "Browse". With `show` the user is also told in an information box.
QString currentStatus(const DataStore &store, const QString &table, bool active, bool show = false);

} // namespace tablesstatus
} // namespace rw
