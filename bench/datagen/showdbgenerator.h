#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace rw::bench {

// Sizes of a generated show database. The defaults are a large, realistic
// installation after many years of use.
struct GeneratorSizes {
    int riders = 100000;
    int horses = 100000;
    int owners = 2000;
    int judges = 500;
    int shows = 1000;
    int classesPerShow = 30;
    int startsPerClass = 10; // class entries, and results, per class

    GeneratorSizes scaled(double factor) const;
};

// Writes a show database below `documents` (Ringwell/DressTests/ringwell.sqlite),
// deterministic for a given seed. Replaces a database that is there.
// Returns false with a reason on failure.
bool generateShowDatabase(const QString &documents, const GeneratorSizes &sizes, std::uint32_t seed,
                          QString *error = nullptr);

// What the benchmarks on the large database take from their command line,
// `[DOCUMENTS_DIR] [--runs N]`, and its database, generated (seed 20261215)
// when the folder has none. Exits with the reason when it cannot be made.
struct LargeDatabaseRun {
    QString documents;
    int runs = 0;
};
LargeDatabaseRun largeDatabaseFromArguments(const QStringList &arguments, int defaultRuns);

// The median of timed runs (0 when there are none).
double median(QList<double> values);

} // namespace rw::bench
