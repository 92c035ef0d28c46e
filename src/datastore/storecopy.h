#pragma once

#include "paths.h"
#include "storesetting.h"

#include <QList>
#include <QPair>
#include <QString>

// Moving a show office between the data folder's SQLite file and a database
// server: every permanent table copied with its keys, all or nothing. The
// test library is a local file in every case and is not copied.
namespace rw::storecopy {

struct Outcome {
    bool ok = false;
    QString error;                       // why nothing was copied
    QList<QPair<QString, qint64>> rows;  // rows copied, per table, in schema order
};

// Copies the data folder's show database into the server database of
// `target`, which must hold no tables. One server transaction: on any failure
// the server database is left empty. Identity keys go on past the highest
// key copied.
Outcome copyToServer(const DataPaths &paths, const StoreSetting &target);

// Copies the show database on the server of `source` into the data folder,
// which must hold no show database (or an empty file). The copy is written
// under a temporary name and renamed into place when complete.
Outcome copyFromServer(const StoreSetting &source, const DataPaths &paths);

} // namespace rw::storecopy
