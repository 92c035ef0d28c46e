#pragma once

#include "schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace rw::schemacheck {

// One way in which the show database differs from its description.
struct Finding {
    enum class Kind {
        MissingTable,
        MissingColumn,
        WrongColumnType,
        MissingIndex,
        WrongIndex,
        MissingView,
        WrongView,
    };
    Kind kind;
    QString table;  // the table (for a view: the view's name)
    QString object; // the column, index or view concerned
    QString detail; // what was found, for the user

    // Indexes and views are rebuilt from the description; tables and their
    // columns hold data and cannot be.
    bool repairable() const;
};

struct Options {
    // Before the schema upgrade an older database lacks the upgrade fields
    // (and the indexes on them): that is expected, not damage.
    bool allowMissingUpgradeFields = false;
};

// Compares every permanent table's columns, every named index and every
// lookup view with the schema description. Catalogue queries only, so it is
// cheap enough for every start.
QList<Finding> compare(const QSqlDatabase &db, const Options &options = {});

// Rebuilds the indexes and views of the findings that can be rebuilt, in one
// transaction. Throws sql::SqlError when that fails.
void repair(const QSqlDatabase &db, const QList<Finding> &findings);

// The same for a database described by other tables and views (the test
// library).
QList<Finding> compare(const QSqlDatabase &db, const QList<schema::TableDef> &tables,
                       const QList<schema::ViewDef> &views, const Options &options = {});
void repair(const QSqlDatabase &db, const QList<Finding> &findings, const QList<schema::TableDef> &tables,
            const QList<schema::ViewDef> &views);

// Whether the table holds every field that the schema upgrade adds: its
// indexes are then the upgraded layout's.
bool hasUpgradeFields(const QSqlDatabase &db, const schema::TableDef &table);

} // namespace rw::schemacheck
