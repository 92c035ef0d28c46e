#pragma once

#include "schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The test library file described as data: its four tables with their
// fields, keys and indexes, generated into SQL the same way as the show
// database.
namespace rw::testlibraryschema {

// RingwellOrganisations, RingwellStandards, RingwellTests, RingwellMovements.
const QList<schema::TableDef> &tables();
const schema::TableDef &table(const QString &name);

// Lays down the four tables, their indexes and the guard of the reserved
// test number in an empty database. The caller holds the transaction.
void create(const QSqlDatabase &db);

// Makes sure the database will never number an ordinary test 367: the key
// sequence of RingwellTests is moved past it when it has not reached it yet.
void reserveChooseYourOwnNumber(const QSqlDatabase &db);

// Why the database is not a test library (a missing table or field), or an
// empty text when it has every table and field.
QString shapeProblem(const QSqlDatabase &db);

// True when the database holds no tables at all (a brand-new, empty file).
bool isEmptyDatabase(const QSqlDatabase &db);

} // namespace rw::testlibraryschema
