#pragma once

#include <QString>

namespace rw::bench {

// Writes an old data folder of `years` years of shows in the old table format
// (seeded, so every run gives the same folder): per year 10,000 riders and
// horses with their extra rows, 2,000 owners, 30 shows of two days with 20
// classes each, 500 entries per show riding two classes each, and a result for
// every class entry. Ten years give 100,000 riders and horses and 300,000
// class entries and results. Returns the number of rows written.
qint64 writeLegacyFolder(const QString &folder, int years);

} // namespace rw::bench
