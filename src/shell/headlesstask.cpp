/*
 * Runs a command-line job against the same data store the windows use, and gives jobs shared
 * helpers for their options and their --show value. runHeadlessTask first makes sure the data
 * folder exists, then takes the folder lock, then resolves where the store lives and opens it, all
 * before the job's run is called. Any failure before the job ends with BadArguments. Every exit
 * goes through finish, so the job name with ok or failed is printed last.
 */
#include "headlesstask.h"

#include "answeredprompts.h"
#include "clock.h"
#include "commandline.h"
#include "datastore.h"
#include "instancelock.h"
#include "paths.h"
#include "storesetting.h"
#include "testlibrarycompanion.h"

#include <QCommandLineParser>

#include <cstdio>

namespace rw {

int runHeadlessTask(const CommandLine &cl, const HeadlessTask &task)
{
    AnsweredPrompts prompts;
    const QByteArray name = task.name.toUtf8();
    // Only Done prints ok; Nothing and BadArguments both print failed, while the returned code
    // keeps them apart.
    auto finish = [&name](int code) {
        std::fprintf(stderr, "%s: %s\n", name.constData(), code == HeadlessTask::Done ? "ok" : "failed");
        return code;
    };
    const DataPaths paths = DataPaths::forDocuments(DataPaths::resolveDocuments(cl.documents));
    QString failure;
    if (!paths.ensureFolders(&failure)) {
        prompts.error(failure);
        return finish(HeadlessTask::BadArguments);
    }
    InstanceLock lock(paths.lockFile());
    if (!lock.tryLock()) {
        prompts.error(lock.heldByAnotherCopy() ? InstanceLock::alreadyRunningText() : lock.failureReason());
        return finish(HeadlessTask::BadArguments);
    }
    StoreSetting setting;
    if (!StoreSetting::resolve(cl.database, paths, &setting, &failure)) {
        prompts.error(failure);
        return finish(HeadlessTask::BadArguments);
    }
    SystemClock clock;
    DataStore store(prompts, clock);
    store.setStoreSetting(setting);
    attachTestLibrary(store);
    // An older data folder is brought over by a start with windows or by
    // --import-folder, never as a side effect of a job.
    store.setOlderFolderOffer([](const QString &, const QStringList &) { return false; });
    // Unlike the earlier steps, the failure text of open is not passed to prompts here.
    if (!store.open(paths, &failure))
        return finish(HeadlessTask::BadArguments);
    return finish(task.run(store, paths, prompts, cl.taskArguments));
}

bool parseJobArguments(QCommandLineParser &parser, const QStringList &arguments, Prompts &prompts)
{
    // QCommandLineParser takes the first word as the program name, so one is put before the job's
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("ringwell")} + arguments)) {
        prompts.error(parser.errorText());
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        prompts.error(QStringLiteral("Unexpected argument: ") + parser.positionalArguments().join(QLatin1Char(' ')));
        return false;
    }
    return true;
}

std::optional<ShowRow> jobShow(const DataStore &store, const QString &text, Prompts &prompts)
{
    bool ok = false;
    const qint64 index = text.toLongLong(&ok);
    // Text that is not a whole number skips the read and is reported the same way as a number with
    // no show.
    std::optional<ShowRow> show = ok ? ShowRow::read(store.db(), index) : std::nullopt;
    if (!show)
        prompts.error(QStringLiteral("No show numbered ") + text);
    return show;
}

} // namespace rw
