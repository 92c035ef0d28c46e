/*
 * Builds the two targets of a repair from the data folder's paths, and picks unused names for the
 * side files placed beside them.
 */
#include "target.h"

#include "testlibraryschema.h"

#include <QFileInfo>

namespace rw::indexmend {

QString Target::fileName() const
{
    return QFileInfo(file).fileName();
}

Target showDatabase(const DataPaths &paths)
{
    // The show database carries views and is required; the test library has no views and may be
    // absent.
    return {paths.showDatabaseFile(), QStringLiteral("ringwell"), schema::permanentTables(), schema::views(), true};
}

Target testLibrary(const DataPaths &paths)
{
    return {paths.testLibraryFile(), QStringLiteral("RingwellTests"), testlibraryschema::tables(), {}, false};
}

QString freeSideName(const QString &folder, const QString &baseName, const QString &what, const QString &stamp)
{
    // Two runs in the same second never write over each other's files.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1/%2-%3-%4%5.sqlite")
                                 .arg(folder, baseName, what, stamp,
                                      n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QStringLiteral("-wal")))
            return name;
    }
}

} // namespace rw::indexmend
