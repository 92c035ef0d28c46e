#pragma once

#include "paths.h"
#include "schema.h"

#include <QList>
#include <QString>

namespace rw::indexmend {

// One database file of the data folder with its description.
struct Target {
    QString file;     // full path
    QString baseName; // "ringwell" or "RingwellTests": names the backup and side files
    QList<schema::TableDef> tables;
    QList<schema::ViewDef> views;
    bool required = true; // the show database must be there; the library is laid down by ringwell

    QString fileName() const; // without its folder
};

Target showDatabase(const DataPaths &paths);
Target testLibrary(const DataPaths &paths);

// A name beside `file` of the form <baseName>-<what>-<stamp>.sqlite that no
// file (nor its -wal) holds yet.
QString freeSideName(const QString &folder, const QString &baseName, const QString &what, const QString &stamp);

} // namespace rw::indexmend
