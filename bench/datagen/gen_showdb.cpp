// Writes a large, realistic show database for benchmarks.
//   rw_gen_showdb DOCUMENTS_DIR [--seed N] [--scale F]
#include "showdbgenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

// Checks the folder argument, reads optional flag pairs, generates, and prints the elapsed
// seconds; exits 2 on a usage error and 1 on a failed generation.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.at(1).startsWith(QLatin1String("-"))) {
        std::fprintf(stderr, "usage: rw_gen_showdb DOCUMENTS_DIR [--seed N] [--scale F]\n");
        return 2;
    }
    std::uint32_t seed = 20261215;
    double scale = 1.0;
    // Flags are read in pairs from the second argument on; an unknown flag is skipped along with
    // its value, and a final flag without a value is ignored.
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--seed"))
            seed = args.at(i + 1).toUInt();
        else if (args.at(i) == QLatin1String("--scale"))
            scale = args.at(i + 1).toDouble();
    }
    QElapsedTimer t;
    t.start();
    QString error;
    // The scale changes riders, horses, owners, judges and shows only; classes per show and starts
    // per class keep their defaults.
    if (!rw::bench::generateShowDatabase(args.at(1), rw::bench::GeneratorSizes().scaled(scale), seed, &error)) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("generated in %.1f s\n", t.elapsed() / 1000.0);
    return 0;
}
