// indexmend: checks, backs up, reindexes and recovers a Ringwell data folder.
// With a screen it shows its window; without one (or with --check-only) it
// runs at once and prints its messages to standard error.
#include "commandline.h"
#include "paths.h"
#include "repairservice.h"
#include "stderrprompts.h"
#include "ui/repairwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

// Picks the windowed or the console path. A --check-only anywhere among the arguments forces the
// console, and so does a Qt platform of offscreen or minimal; otherwise a set DISPLAY or
// WAYLAND_DISPLAY counts as a screen.
bool hasScreen(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check-only") == 0)
            return false;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char **argv)
{
    // The console path builds only a QCoreApplication, so no window system is touched, and the
    // process exit code is the one RepairService::run returns.
    if (!hasScreen(argc, argv)) {
        QCoreApplication app(argc, argv);
        // mid(1) drops the program name before parsing. A parse error is reported with the usage
        // text before any folder is looked at.
        const rw::indexmend::CommandLine cl = rw::indexmend::CommandLine::parse(app.arguments().mid(1));
        if (!cl.error.isEmpty()) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(cl.error), qPrintable(rw::indexmend::CommandLine::usage()));
            return rw::indexmend::kBadArguments;
        }
        rw::StderrPrompts prompts;
        rw::SystemClock clock;
        const rw::DataPaths paths = rw::DataPaths::forDocuments(rw::DataPaths::resolveDocuments(cl.documents));
        rw::indexmend::RepairService service(paths, prompts, clock);
        rw::indexmend::RepairService::Options options;
        options.checkOnly = cl.checkOnly;
        return service.run(options).exitCode;
    }

    QApplication app(argc, argv);
    const rw::indexmend::CommandLine cl = rw::indexmend::CommandLine::parse(app.arguments().mid(1));
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(cl.error), qPrintable(rw::indexmend::CommandLine::usage()));
        return rw::indexmend::kBadArguments;
    }
    // The name is set only on the windowed path, once the arguments have been accepted.
    QApplication::setApplicationName(QStringLiteral("indexmend"));
    const rw::DataPaths paths = rw::DataPaths::forDocuments(rw::DataPaths::resolveDocuments(cl.documents));
    // The window is given only the paths; the run itself starts from the window.
    rw::indexmend::RepairWindow window(paths);
    window.show();
    return app.exec();
}
