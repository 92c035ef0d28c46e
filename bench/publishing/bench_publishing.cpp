// Times the whole publishing of a results page: a generated show of 1,000
// starts (50 classes of 20 results) read, laid out and written as the web
// page, uploaded under a temporary name, checked on the server (folder,
// listing line, size, date) and renamed live, over explicit FTPS to
// scripts/ftp-test-server on 127.0.0.1. Target: a median under 2 s.
// Also times "Abort Upload": from the request, honoured at the next progress
// report, to the call's return with the temporary file removed (target:
// within 1 s). Prints the figures and exits non-zero when a target is missed.

#include "clock.h"
#include "datastore.h"
#include "ftptestserver.h"
#include "preferences.h"
#include "stderrprompts.h"
#include "publishpages.h"
#include "showdbgenerator.h"
#include "showrow.h"
#include "uploadverify.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace rw;
using namespace rw::publishing;

namespace {

constexpr double kTargetMs = 2000;
constexpr double kAbortTargetMs = 1000;
constexpr int kRuns = 7;

// Asks for the abort once the upload has moved for a moment, and notes when.
class AbortingObserver : public TransferObserver {
public:
    QElapsedTimer sinceStart;
    QElapsedTimer sinceAbort;
    void transferStarted(qint64) override { sinceStart.start(); }
    bool abortRequested() override
    {
        if (!sinceAbort.isValid() && sinceStart.isValid() && sinceStart.elapsed() >= 200)
            sinceAbort.start();
        return sinceAbort.isValid();
    }
};

// The median time from "Abort Upload" to the end of the call.
double abortMs(const test::FtpTestServer &server, Prompts &prompts, const Clock &clock, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("7$Results.HTML"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return -1;
        const QByteArray block(1024 * 1024, 'x');
        for (int i = 0; i < 256; ++i)
            f.write(block);
    }
    QList<double> times;
    for (int run = 0; run < kRuns; ++run) {
        AbortingObserver observer;
        UploadAndVerify upload(server.account(), prompts, clock);
        upload.setObserver(&observer);
        if (upload.run(path, moduleTitleOf(PageKind::Results), TransferMode::Upload, folderOf(PageKind::Results))
            || !observer.sinceAbort.isValid())
            return -1; // the 256 MB upload ended before it could be aborted
        times << double(observer.sinceAbort.elapsed());
    }
    return bench::median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("RINGWELL_SOURCE_DIR"))
        qputenv("RINGWELL_SOURCE_DIR", RINGWELL_SOURCE_DIR);
    QTemporaryDir dir;
    bench::GeneratorSizes sizes;
    sizes.riders = 2000;
    sizes.horses = 2000;
    sizes.owners = 10;
    sizes.judges = 20;
    sizes.shows = 1;
    sizes.classesPerShow = 50;
    sizes.startsPerClass = 20;
    QString error;
    if (!bench::generateShowDatabase(dir.path(), sizes, 20261215, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    StderrPrompts prompts; // a failing step says why
    SystemClock clock; // the server lists today's date
    DataStore store(prompts, clock);
    if (!store.open(DataPaths::forDocuments(dir.path()), &error)) {
        std::fprintf(stderr, "the generated database did not open: %s\n", qPrintable(error));
        return 2;
    }
    preferences::writeFields(store.db(), {{QStringLiteral("PrefName2"), QStringLiteral("7")}});
    store.readPreferences();
    const QList<ShowRow> shows = ShowRow::newestFirst(store.db());
    if (shows.isEmpty()) {
        std::fprintf(stderr, "the generated database has no show\n");
        return 2;
    }
    test::FtpTestServer server({}, QString());
    if (!server.isRunning()) {
        std::fprintf(stderr, "the FTP test server did not start: %s\n", qPrintable(server.error()));
        return 2;
    }

    PageRequest request;
    request.kind = PageKind::Results;
    request.show = shows.first().showIndex;
    QList<double> times;
    qint64 bytes = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QString path = buildPage(store, request);
        UploadAndVerify upload(server.account(), prompts, clock);
        const bool ok = !path.isEmpty()
            && upload.run(path, moduleTitleOf(request.kind), TransferMode::Upload, folderOf(request.kind));
        times << double(timer.elapsed());
        if (!ok) {
            std::fprintf(stderr, "publishing failed: %s\n", qPrintable(upload.status()));
            return 2;
        }
        bytes = QFileInfo(path).size();
    }
    const double ms = bench::median(times);
    std::printf("results page of 1,000 starts (%lld bytes) built, uploaded over FTPS and verified: median %.0f ms "
                "of %d runs (target < %.0f ms)\n",
                static_cast<long long>(bytes), ms, kRuns, kTargetMs);

    QTemporaryDir big;
    const double abort = abortMs(server, prompts, clock, big.path());
    if (abort < 0) {
        std::fprintf(stderr, "the upload could not be aborted\n");
        return 2;
    }
    std::printf("Abort Upload honoured and the call ended: median %.0f ms of %d runs (target < %.0f ms)\n", abort,
                kRuns, kAbortTargetMs);
    return ms < kTargetMs && abort < kAbortTargetMs ? 0 : 1;
}
