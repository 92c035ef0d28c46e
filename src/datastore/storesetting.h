#pragma once

#include "paths.h"

#include <QSqlDatabase>
#include <QString>

namespace rw {

// Where the show database lives: the SQLite file of the data folder (no
// setting), or a PostgreSQL server, named by an address
//   postgresql://USER@HOST[:PORT]/DATABASE[?sslmode=MODE]
// given with --database, in RINGWELL_DATABASE, or in the owner-only file
// DressTests/database.conf (one line, the address). The password is never
// part of the setting: libpq reads it from the user's ~/.pgpass.
struct StoreSetting {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString sslMode = QStringLiteral("prefer"); // libpq's sslmode

    bool isServer() const { return !database.isEmpty(); }
    // For the user and for --startup-check; never holds a password.
    QString describe(const DataPaths &paths) const;
    QString url() const;
    // Names the server, database, user and TLS mode on a server connection
    // not yet opened. No password: libpq reads it from ~/.pgpass (or PGPASSFILE).
    void applyTo(QSqlDatabase &connection) const;

    // Reads an address. Refuses one that carries a password, or that lacks
    // a host, database or user; *error says why.
    static bool parse(const QString &url, StoreSetting *out, QString *error);

    // The setting of this installation: the command-line address when given,
    // else RINGWELL_DATABASE, else the settings file; without any, SQLite.
    static bool resolve(const QString &commandLineUrl, const DataPaths &paths, StoreSetting *out, QString *error);

    static QString settingsFile(const DataPaths &paths); // DressTests/database.conf
};

} // namespace rw
