// The live results server under a show's load.
//   bench_live [--runs N]
// 1. A 200-start class page (with 100 results) built and served after a
//    change, in this process: median time of a request (figure: < 20 ms).
// 2. `ringwell --serve-live` in its own process with 200 clients holding the
//    class page's event stream while this process posts 100 results through
//    the scoring service, one every 50 ms; during the second half 8 more
//    clients ask for pages as fast as they are answered. Figures: pages
//    served a second (>= 500), every stream receives every posted ride, the
//    server's memory, and the time of a post compared with posting while no
//    server runs (<= 10 % slower).
// Exits non-zero when a figure is missed or a stream lost a ride.
#include "clock.h"
#include "datastore.h"
#include "formats.h"
#include "liveclient.h"
#include "livepages.h"
#include "liveroutes.h"
#include "liveserver.h"
#include "prompts.h"
#include "resultposting.h"
#include "sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>

using namespace rw;
using rw::test::live::HttpReply;
using rw::test::live::StreamClient;

namespace {

constexpr int kStarts = 200;
constexpr int kPosted = 100;
constexpr int kStreams = 200;
constexpr int kPageClients = 8;
constexpr int kGapMs = 50; // between two posted rides
const QDate kDay(2025, 7, 1);

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

qint64 classWithStarts(DataStore &store, qint64 show, const QString &identifier, int starts, int firstBridle)
{
    const qint64 cls = sql::insertRow(store.db(), "Classes",
                                      {{"Show", show}, {"Date", formats::isoDate(kDay)}, {"Identifier", identifier},
                                       {"Description", "Novice " + identifier}, {"TestNumber", 24},
                                       {"ArenaName", "Main"}, {"StartTime", "08:00:00"}, {"NumberofJudges", 1},
                                       {"JudgePosition", "C"}});
    sql::Transaction t(store.db());
    for (int i = 0; i < starts; ++i) {
        const int bridle = firstBridle + i;
        sql::insertRow(store.db(), "ShowClassEntries",
                       {{"Show", show}, {"ClassFCC", cls}, {"BridleNumber", bridle},
                        {"StartTime", formats::isoTime(QTime(8, 0).addSecs(i * 7 * 60 % (16 * 3600)))},
                        {"RunningSeq", (i + 1) * 10}, {"RiderFirstName", QString("Rider%1").arg(bridle)},
                        {"RiderSurname", QString("Surname%1").arg(bridle)},
                        {"HorseName", QString("Horse %1").arg(bridle)}, {"RiderIndex", bridle},
                        {"HorseIndex", bridle}, {"Section", "O"}});
    }
    t.commit();
    return cls;
}

// One ride posted as the score sheet posts it.
bool post(DataStore &store, qint64 show, qint64 cls, const QString &identifier, int bridle, double percentage)
{
    ScoreHandover h;
    h.classDate = kDay;
    h.classIdentifier = identifier;
    h.show = show;
    h.classFcc = cls;
    h.testNumber = 24;
    h.percentage = percentage;
    h.sortPoints = qRound(percentage * 100) * 10000.0 + 30;
    h.total = 250;
    h.collective = 30;
    resultposting::TypedEntry t;
    t.bridleNumber = QString::number(bridle);
    t.riderFirstName = QString("Rider%1").arg(bridle);
    t.riderSurname = QString("Surname%1").arg(bridle);
    t.horseName = QString("Horse %1").arg(bridle);
    t.section = "O";
    return resultposting::post(store, h, t).outcome == Outcome::Done;
}

QString rss(qint64 pid)
{
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return QString::fromLatin1(line.mid(6).simplified());
    }
    return "?";
}

// Page clients: each asks for the next page as soon as the last one is in.
class PageClient {
public:
    PageClient(quint16 port, QByteArray path, int intervalMs) : m_path(std::move(path)), m_interval(intervalMs)
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] { ask(); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { read(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    static inline std::atomic<int> answered{0};
    static inline std::atomic<int> failed{0};

private:
    void ask() { m_socket.write("GET " + m_path + " HTTP/1.1\r\nHost: bench\r\n\r\n"); }
    void read()
    {
        m_data += m_socket.readAll();
        HttpReply r;
        while (rw::test::live::headComplete(m_data, &r)) {
            const qint64 length = rw::test::live::contentLength(r.head);
            if (r.body.size() < length)
                return;
            m_data = r.body.mid(length);
            if (r.status == 200)
                ++answered;
            else
                ++failed;
            if (m_interval > 0)
                QTimer::singleShot(m_interval, &m_socket, [this] { ask(); });
            else
                ask();
        }
    }
    QByteArray m_path;
    int m_interval;
    QTcpSocket m_socket;
    QByteArray m_data;
};

// The clients run in a thread of their own, so that posting in this thread
// does not hold them up: page clients asking every `interval` ms, or stream
// clients that check at the end that they saw every posted ride.
class Clients : public QThread {
public:
    Clients(quint16 port, QList<QByteArray> pagePaths, int intervalMs, int streams, QByteArray streamPath)
        : m_port(port), m_pagePaths(std::move(pagePaths)), m_interval(intervalMs), m_streams(streams),
          m_streamPath(std::move(streamPath))
    {
    }
    std::atomic<int> open{0};
    int complete = 0; // streams that saw every ride (read after wait())
    int fewestEvents = 0;

protected:
    void run() override
    {
        std::vector<std::unique_ptr<PageClient>> pages;
        for (const QByteArray &path : m_pagePaths)
            pages.push_back(std::make_unique<PageClient>(m_port, path, m_interval));
        std::vector<std::unique_ptr<StreamClient>> streams;
        for (int i = 0; i < m_streams; ++i) {
            streams.push_back(std::make_unique<StreamClient>());
            streams.back()->open(m_port, m_streamPath);
        }
        QTimer counter;
        QObject::connect(&counter, &QTimer::timeout, [&] {
            open = int(std::count_if(streams.cbegin(), streams.cend(), [](const auto &c) { return c->isOpen(); }));
        });
        counter.start(20);
        exec();
        fewestEvents = streams.empty() ? 0 : INT_MAX;
        for (const auto &c : streams) {
            bool all = true;
            for (int i = 0; i < kPosted && all; ++i)
                all = c->received.contains(QByteArray("Horse ") + QByteArray::number(2 + 2 * i) + "</td><td class=\"n\">");
            complete += all ? 1 : 0;
            fewestEvents = std::min(fewestEvents, c->events());
        }
    }

private:
    quint16 m_port;
    QList<QByteArray> m_pagePaths;
    int m_interval;
    int m_streams;
    QByteArray m_streamPath;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.contains("--runs") ? args.value(args.indexOf("--runs") + 1).toInt() : 31;

    QTemporaryDir folder;
    DefaultAnswerPrompts prompts;
    SystemClock clock;
    DataStore store(prompts, clock);
    if (!store.open(DataPaths::forDocuments(folder.path()))) {
        std::fprintf(stderr, "cannot open a data folder\n");
        return 1;
    }
    const qint64 show = sql::insertRow(store.db(), "Shows",
                                       {{"Name", "Bench show"}, {"StartDate", formats::isoDate(kDay)},
                                        {"BridleNumberEndOfSet", 999}, {"StartTime", "08:00:00"}});
    const qint64 big = classWithStarts(store, show, "A", kStarts, 1);
    const qint64 quiet = classWithStarts(store, show, "B", kPosted, 500);
    for (int i = 0; i < kStarts / 2; ++i)
        post(store, show, big, "A", 1 + 2 * i, 60 + (i % 50) * 0.25);
    const QByteArray classPage = live::classPath(big).toLatin1();

    // 1. The class page after a change, built and served.
    QList<double> cold;
    QList<double> warm;
    {
        live::LiveServer server(store, show);
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            std::fprintf(stderr, "cannot listen\n");
            return 1;
        }
        qint64 bytes = 0;
        for (int r = 0; r < runs; ++r) {
            server.refresh();
            QElapsedTimer t;
            t.start();
            const HttpReply reply = rw::test::live::get(server.port(), classPage);
            cold << t.nsecsElapsed() / 1e6;
            bytes = reply.body.size();
            if (reply.status != 200)
                return 1;
            t.restart();
            rw::test::live::get(server.port(), classPage);
            warm << t.nsecsElapsed() / 1e6;
        }
        QList<double> read;
        QList<double> build;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            const live::LiveShow rows = live::readLiveShow(store, show);
            read << t.nsecsElapsed() / 1e6;
            t.restart();
            live::classPage(rows, big);
            build << t.nsecsElapsed() / 1e6;
        }
        std::printf("of which reading the show %.2f ms, building the page %.2f ms (medians)\n", median(read),
                    median(build));
        std::printf("class page of %d starts and %d results (%lld bytes): median %.2f ms after a change, %.2f ms "
                    "unchanged, over %d runs\n",
                    kStarts, kStarts / 2, bytes, median(cold), median(warm), runs);
    }

    // Posting with no server running, for comparison.
    QList<double> alone;
    for (int i = 0; i < kPosted; ++i) {
        QElapsedTimer t;
        t.start();
        if (!post(store, show, quiet, "B", 500 + i, 61.5))
            return 1;
        alone << t.nsecsElapsed() / 1e6;
        spin(kGapMs);
    }

    // 2. The program serving the show while results post.
    QProcess job;
    job.start(QStringLiteral(RW_RINGWELL), {"--documents", folder.path(), "--serve-live", "--show",
                                            QString::number(show), "--listen", "127.0.0.1:0"});
    QByteArray out;
    const QRegularExpression address("Live results: http://127\\.0\\.0\\.1:(\\d+)/");
    QElapsedTimer wait;
    wait.start();
    while (!address.match(QString::fromUtf8(out)).hasMatch() && wait.elapsed() < 30000) {
        job.waitForReadyRead(200);
        out += job.readAllStandardOutput();
    }
    const quint16 port = quint16(address.match(QString::fromUtf8(out)).captured(1).toUInt());
    if (port == 0) {
        std::fprintf(stderr, "the server did not start: %s\n", job.readAllStandardError().constData());
        return 1;
    }
    const QString rssStart = rss(job.processId());

    // a. 200 streams while the results post: every stream gets every ride,
    //    and posting is compared with posting alone.
    Clients streams(port, {}, 0, kStreams, live::streamPath(QString::fromLatin1(classPage)).toLatin1());
    streams.start();
    wait.start();
    while (wait.elapsed() < 20000 && streams.open.load() < kStreams)
        spin(20);
    const QString rssStreams = rss(job.processId());
    QList<double> loaded;
    QList<double> loadedWithPages;
    for (int i = 0; i < kPosted / 2; ++i) {
        QElapsedTimer t;
        t.start();
        if (!post(store, show, big, "A", 2 + 2 * i, 70 + i * 0.05))
            return 1;
        loaded << t.nsecsElapsed() / 1e6;
        spin(kGapMs);
    }

    // b. Pages asked for by 8 clients, each asking again as soon as it has its answer, while the rest post.
    QList<QByteArray> paths;
    for (int i = 0; i < kPageClients; ++i)
        paths << (i % 2 ? classPage : QByteArray("/"));
    Clients pages(port, paths, 0, 0, {});
    pages.start();
    spin(300);
    const int answeredBefore = PageClient::answered.load();
    QElapsedTimer during;
    during.start();
    for (int i = kPosted / 2; i < kPosted; ++i) {
        QElapsedTimer t;
        t.start();
        if (!post(store, show, big, "A", 2 + 2 * i, 70 + i * 0.05))
            return 1;
        loadedWithPages << t.nsecsElapsed() / 1e6;
        spin(kGapMs);
    }
    const double seconds = during.nsecsElapsed() / 1e9;
    const int served = PageClient::answered.load() - answeredBefore;
    pages.quit();
    pages.wait();
    spin(2000); // the last change reaches the streams
    const QString rssEnd = rss(job.processId());
    streams.quit();
    streams.wait();
    const int completeStreams = streams.complete;
    const int fewest = streams.fewestEvents;
    const int failedPages = PageClient::failed.load();
    job.terminate();
    job.waitForFinished(10000);

    const double rate = served / seconds;
    const double slowdown = median(loaded) / median(alone) - 1;
    std::printf("pages served while %d results posted: %d in %.1f s, %.0f a second (%d refused)\n", kPosted, served,
                seconds, rate, failedPages);
    std::printf("%d streams: %d received every posted ride; fewest updates on one stream: %d\n", kStreams,
                completeStreams, fewest);
    std::printf("posting a ride: median %.2f ms with the server and %d streams, %.2f ms with the page clients too,"
                " %.2f ms with no server (%+.0f %% with the streams)\n",
                median(loaded), kStreams, median(loadedWithPages), median(alone), slowdown * 100);
    std::printf("server memory: %s at start, %s with %d streams, %s after the posts\n", qPrintable(rssStart),
                qPrintable(rssStreams), kStreams, qPrintable(rssEnd));
    const bool ok = median(cold) < 20 && rate >= 500 && completeStreams == kStreams && slowdown <= 0.10;
    std::printf("%s\n", ok ? "all figures met" : "a figure was missed");
    return ok ? 0 : 1;
}
