/*
 * Starts the program by parsing the command line. It then either runs a windowless startup check
 * or opens the data store and shows the main window. A command-line error exits 2 with a usage
 * line, and a failed store open exits 1. Otherwise the Qt event loop's result is returned.
 */
#include "commandline.h"
#include "datastore.h"
#include "messageboxprompts.h"
#include "paths.h"
#include "stderrprompts.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

namespace {

int runStartupCheck(const rw::CommandLine &cl, int argc, char **argv)
{
    // Only a QCoreApplication is made here, so the check needs no display or widgets.
    QCoreApplication app(argc, argv);
    rw::StderrPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    QString failure;
    const rw::DataPaths paths = rw::DataPaths::forDocuments(rw::DataPaths::resolveDocuments(cl.documents));
    if (!store.open(paths, &failure)) {
        std::fprintf(stderr, "startup-check: failed\n");
        return 1;
    }
    std::fprintf(stderr, "startup-check: ok %s\n", qPrintable(paths.showDatabaseFile()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const rw::CommandLine cl = rw::CommandLine::parse(args);
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "%s\nUsage: ringwell [--documents DIR] [--startup-check]\n", qPrintable(cl.error));
        return 2;
    }
    if (cl.startupCheck)
        return runStartupCheck(cl, argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ringwell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ringwell"));
    rw::MessageBoxPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    const rw::DataPaths paths = rw::DataPaths::forDocuments(rw::DataPaths::resolveDocuments(cl.documents));
    if (!store.open(paths))
        return 1;
    rw::MainWindow window(store);
    // The prompts object exists before the window it is parented to, so it is attached once the
    // window has been made.
    prompts.setParent(&window);
    window.show();
    return app.exec();
}
