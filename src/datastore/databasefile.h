#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <QStringList>

// The show database as a file: what is found under its name before anything
// is opened for writing, and how a new one is put in place.
namespace rw::databasefile {

// Stamped into every show database this program makes (PRAGMA
// application_id); user_version keeps the layout's version.
constexpr qint32 kApplicationId = 0x52476c31; // "RGl1"
constexpr int kLayoutVersion = 1;

enum class State {
    Missing,   // nothing there, or a file without a single table (an
               // interrupted first start): a new database is laid down
    Ours,      // our show database
    Foreign,   // another program's file: refused, left as it is
    ReadOnly,  // ours, but the file or its folder cannot be written
};

struct Inspection {
    State state = State::Missing;
    bool needsStamp = false; // ours from before the application id was kept
    QString reason;          // for Foreign and ReadOnly: the message naming the file
};

// Reads the file's header and catalogue without changing the file, its
// permissions or its folder.
Inspection inspect(const QString &file);

// Whether a file or folder may be written: by its permissions for this
// process and by its owner's write bit, which marks it read-only on purpose.
bool isWritable(const QString &path);

// Lays down a complete new show database under a temporary name beside
// `file` and renames it into place, so that an interrupted start never
// leaves a half-made database under the real name. The file is readable by
// its owner alone. Returns false with a reason.
// `fill`, when given, writes the first rows into the new database before it
// is put in place (it throws sql::SqlError to give the file up).
using Fill = std::function<void(const QSqlDatabase &)>;
bool createNew(const QString &file, QString *reason, const Fill &fill = {});

// Tables of the older data folder format (Paradox tables, the Jet test
// library) found in the folder, by file name.
QStringList olderFormatTables(const QString &dataFolder);

// The one-time notice shown when such tables are found and no show database
// exists yet.
QString olderFormatNotice(const QString &dataFolder, const QStringList &files);

} // namespace rw::databasefile
