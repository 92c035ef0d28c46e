#include "commandline.h"
#include "commandwiring.h"
#include "datastore.h"
#include "developmentpasswordcommand.h"
#include "headlesstasks.h"
#include "importfoldercommand.h"
#include "instancelock.h"
#include "messageboxprompts.h"
#include "paths.h"
#include "startupoffer.h"
#include "stderrprompts.h"
#include "storecopycommand.h"
#include "folderimportwindow.h"
#include "mainwindow.h"
#include "startupwindows.h"
#include "testlibrarycompanion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <cstdio>
#include <memory>

namespace {

int runStartupCheck(const rw::CommandLine &cl)
{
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
        if (lock.heldByAnotherCopy())
            prompts.information(rw::InstanceLock::alreadyRunningText());
        else
            prompts.error(lock.failureReason());
        std::fprintf(stderr, "startup-check: failed\n");
        return 1;
    }
    rw::StoreSetting setting;
    if (!rw::StoreSetting::resolve(cl.database, paths, &setting, &failure)) {
        prompts.error(failure);
        std::fprintf(stderr, "startup-check: failed\n");
        return 1;
    }
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    store.setStoreSetting(setting);
    rw::attachTestLibrary(store);
    store.setOlderFolderOffer([&prompts](const QString &folder, const QStringList &files) {
        return rw::imports::offerImportAtStart(prompts, folder, files);
    });
    store.setProgress([](int done, int total, const QString &table) {
        std::fprintf(stderr, "startup-check: full check %d/%d %s\n", done, total, qPrintable(table));
    });
    if (!store.open(paths, &failure)) {
        std::fprintf(stderr, "startup-check: failed\n");
        return 1;
    }
    if (store.olderFolderAccepted() && !rw::imports::importAtStartWithoutWindows(store)) {
        std::fprintf(stderr, "startup-check: failed\n");
        return 1;
    }
    std::fprintf(stderr, "startup-check: ok %s\n",
                 qPrintable(setting.isServer() ? store.storeDescription() : paths.showDatabaseFile()));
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
    // Qt takes its own options (-style, -platform ...) first; ours are read
    // from what is left.
    if (rw::CommandLine::runsWithoutWindows(argc, argv)) {
        std::unique_ptr<QCoreApplication> app;
        if (rw::CommandLine::namesAJob(argc, argv)) {
            // Jobs lay out and draw pages (PDF reports, logs) with real
            // fonts, which only a GUI application has; never a window, nor a
            // screen needed.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        const rw::CommandLine cl = rw::CommandLine::parse(argc, argv);
        if (!cl.error.isEmpty()) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(cl.error), qPrintable(rw::CommandLine::usage()));
            return 2;
        }
        if (!cl.task.isEmpty()) {
            const rw::HeadlessTask *task = rw::findHeadlessTask(cl.task);
            if (!task) {
                std::fprintf(stderr, "--%s is not available in this version\n", qPrintable(cl.task));
                return 2;
            }
            return rw::runHeadlessTask(cl, *task);
        }
        if (cl.startupCheck)
            return runStartupCheck(cl);
        if (!cl.importFolder.isEmpty())
            return rw::imports::runImportFolderCommand(cl.documents, cl.importFolder);
        if (!cl.copyTo.isEmpty() || !cl.copyFrom.isEmpty())
            return rw::runStoreCopyCommand(cl);
        return rw::runDevelopmentPasswordCommand(cl);
    }

    QApplication app(argc, argv);
    const rw::CommandLine cl = rw::CommandLine::parse(argc, argv);
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(cl.error), qPrintable(rw::CommandLine::usage()));
        return 2;
    }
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
    rw::StartupWindows startup(boxes);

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

    // The lock above is this desk's: desks sharing a server database each
    // keep their own data folder.
    rw::StoreSetting setting;
    if (!rw::StoreSetting::resolve(cl.database, paths, &setting, &reason)) {
        prompts->error(reason);
        return 1;
    }
    rw::SystemClock clock;
    rw::DataStore store(*prompts, clock);
    store.setStoreSetting(setting);
    rw::attachTestLibrary(store);
    store.setOlderFolderOffer([&prompts](const QString &folder, const QStringList &files) {
        return rw::imports::offerImportAtStart(*prompts, folder, files);
    });
    if (!startup.openDataStore(store, paths))
        return 1;
    if (store.olderFolderAccepted())
        rw::FolderImportWindow::importAtStart(store, paths.dataFolder);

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
