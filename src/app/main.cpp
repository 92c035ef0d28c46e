#include "commandline.h"
#include "commandwiring.h"
#include "datastore.h"
#include "developmentpasswordcommand.h"
#include "importfoldercommand.h"
#include "instancelock.h"
#include "messageboxprompts.h"
#include "paths.h"
#include "stderrprompts.h"
#include "mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <cstdio>
#include <memory>

namespace {

int runStartupCheck(const rw::CommandLine &cl, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    rw::StderrPrompts prompts;
    const rw::DataPaths paths = rw::DataPaths::forDocuments(rw::DataPaths::resolveDocuments(cl.documents));
    // The check is a start of the program like any other: it must not open
    // the data store under a running copy (nor clear that copy's session
    // marker when it closes).
    QString failure;
    if (!paths.ensureFolders(&failure)) {
        prompts.error(failure);
        std::fprintf(stderr, "startup-check: failed\n");
        return 1;
    }
    rw::InstanceLock lock(paths.lockFile());
    if (!lock.tryLock()) {
        prompts.information(lock.heldByAnotherCopy() ? rw::InstanceLock::alreadyRunningText() : lock.failureReason());
        std::fprintf(stderr, "startup-check: failed\n");
        return 1;
    }
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (!store.open(paths, &failure)) {
        std::fprintf(stderr, "startup-check: failed\n");
        return 1;
    }
    std::fprintf(stderr, "startup-check: ok %s\n", qPrintable(paths.showDatabaseFile()));
    return 0;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/ringwell-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const rw::CommandLine cl = rw::CommandLine::parse(args);
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(cl.error), qPrintable(rw::CommandLine::usage()));
        return 2;
    }
    if (cl.startupCheck)
        return runStartupCheck(cl, argc, argv);
    if (!cl.importFolder.isEmpty()) {
        QCoreApplication app(argc, argv);
        return rw::imports::runImportFolderCommand(cl.documents, cl.importFolder);
    }
    if (cl.setDevelopmentPassword || cl.clearDevelopmentPassword) {
        QCoreApplication app(argc, argv);
        return rw::runDevelopmentPasswordCommand(cl);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ringwell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ringwell!"));
    QApplication::setWindowIcon(programIcon());

    // Without a screen nobody can answer a box: messages go to standard
    // error and take their default answer.
    std::unique_ptr<rw::Prompts> prompts;
    rw::MessageBoxPrompts *boxes = nullptr;
    if (QApplication::platformName() == QLatin1String("offscreen")) {
        prompts = std::make_unique<rw::StderrPrompts>();
    } else {
        auto owned = std::make_unique<rw::MessageBoxPrompts>();
        boxes = owned.get();
        prompts = std::move(owned);
    }

    // Only one copy runs on a data folder. The lock lives in the data folder,
    // which is made first on a new installation.
    const rw::DataPaths paths = rw::DataPaths::forDocuments(rw::DataPaths::resolveDocuments(cl.documents));
    QString reason;
    if (!paths.ensureFolders(&reason)) {
        prompts->error(reason);
        return 1;
    }
    rw::InstanceLock lock(paths.lockFile());
    if (!lock.tryLock()) {
        if (lock.heldByAnotherCopy()) {
            prompts->information(rw::InstanceLock::alreadyRunningText());
            return 0;
        }
        prompts->error(lock.failureReason());
        return 1;
    }

    rw::SystemClock clock;
    rw::DataStore store(*prompts, clock);
    if (!store.open(paths))
        return 1;

    rw::MainWindow window(store);
    rw::wireCommands(window);
    if (boxes) {
        boxes->setParent(&window);
        boxes->setHelpHandler([&window](int topic) { window.showHelpTopic(topic); });
    }
    window.showMaximized();
    window.showStartupScreen();
    return app.exec();
}
