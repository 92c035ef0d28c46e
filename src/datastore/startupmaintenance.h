#pragma once

#include <QSqlDatabase>

namespace rw {

class DataStore;
class Prompts;

// The start-up work on an opened show database, in the order it runs.
namespace startup {

// First-use defaults of the PrefName fields that still hold their own names.
void applyFirstUsePreferences(const QSqlDatabase &db);

// Brings every RidersExtra/HorsesExtra row in line with its register,
// telling the user about count differences.
void repairRegisters(DataStore &store);

// The one-time data conversions recorded by PrefNumber1.
void convertDataVersions(DataStore &store);

// Adds the judge, ClassEntriesFCC and team fields to an older database.
// Returns true when anything was changed.
bool upgradeSchema(const QSqlDatabase &db);

// Key fields of unique indexes hold '' (0 for numbers) rather than NULL;
// tables of an older layout are rebuilt once with NULLs converted.
void storeKeyNullsAsEmpty(const QSqlDatabase &db, Prompts &prompts);

} // namespace startup
} // namespace rw
