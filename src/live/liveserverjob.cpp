/*
 * Runs the headless serve-live job: it reads the options, checks that the show exists, reads an
 * optional listen address, starts a LiveServer and prints its address, then runs an event loop
 * until SIGINT or SIGTERM. The signal handler only sets a flag. A 100 ms timer in the loop reads
 * that flag and quits, so the server is closed from ordinary code and not from inside the handler.
 * parseListen splits "host:port" text at its last colon and is also declared for use outside this
 * file.
 */
#include "liveserverjob.h"

#include "answeredprompts.h"
#include "datastore.h"
#include "liveaddress.h"
#include "liveserver.h"
#include "showrow.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace rw::live {

namespace {

// Written only by requestStop and read only by the timer. Being volatile sig_atomic_t is what lets
// a signal handler write it.
volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void requestStop(int)
{
    g_stopRequested = 1;
}

// SIGINT and SIGTERM end the job's event loop; the previous handlers come
// back when the job ends.
class StopSignals {
public:
    StopSignals()
    {
        // Cleared first, so a stop flag left over from an earlier run does not end this one at
        // once.
        g_stopRequested = 0;
        m_int = std::signal(SIGINT, requestStop);
        m_term = std::signal(SIGTERM, requestStop);
    }
    // In run the server is declared after this object, so it is destroyed first and the old
    // handlers come back only after it is gone.
    ~StopSignals()
    {
        std::signal(SIGINT, m_int);
        std::signal(SIGTERM, m_term);
    }

private:
    void (*m_int)(int);
    void (*m_term)(int);
};

// Returns BadArguments for an unusable command line, Nothing when the show is missing or the
// address cannot be opened, and Done after a stop signal.
int run(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption serve(QStringLiteral("serve-live"));
    const QCommandLineOption show(QStringLiteral("show"), QString(), QStringLiteral("N"));
    const QCommandLineOption listenOption(QStringLiteral("listen"), QString(), QStringLiteral("ADDRESS:PORT"));
    parser.addOptions({serve, show, listenOption});
    if (!parseJobArguments(parser, arguments, prompts))
        return HeadlessTask::BadArguments;
    if (!parser.isSet(show)) {
        prompts.error(QStringLiteral("--serve-live needs --show N"));
        return HeadlessTask::BadArguments;
    }
    bool ok = false;
    const qint64 showIndex = parser.value(show).toLongLong(&ok);
    // A number with no show row gives the same message as text that is not a number.
    if (!ok || !ShowRow::read(store.db(), showIndex)) {
        prompts.error(QStringLiteral("No show numbered ") + parser.value(show));
        return HeadlessTask::Nothing;
    }
    QHostAddress address(QHostAddress::LocalHost);
    quint16 port = kDefaultPort;
    if (parser.isSet(listenOption) && !parseListen(parser.value(listenOption), &address, &port)) {
        prompts.error(QStringLiteral("Not an address and port: ") + parser.value(listenOption));
        return HeadlessTask::BadArguments;
    }

    StopSignals stopSignals;
    LiveServer server(store, showIndex);
    QString failure;
    if (!server.listen(address, port, &failure)) {
        prompts.error(QStringLiteral("Cannot listen on %1:%2: %3").arg(address.toString()).arg(port).arg(failure));
        return HeadlessTask::Nothing;
    }
    QString url = server.url();
    // When listening on every address, the printed address is the one noticeBoardUrl picks from
    // this machine's own addresses; if it gives none, the server's own url stays.
    if (address == QHostAddress(QHostAddress::AnyIPv4) || address == QHostAddress(QHostAddress::Any)) {
        const QString shared = noticeBoardUrl(address, server.port(), ownAddresses());
        if (!shared.isEmpty())
            url = shared;
    }
    std::fprintf(stdout, "Live results: %s\n", qPrintable(url));
    std::fflush(stdout);

    QEventLoop loop;
    QTimer stopCheck;
    stopCheck.setInterval(100);
    // A signal can wait up to one 100 ms tick before the loop ends.
    QObject::connect(&stopCheck, &QTimer::timeout, &loop, [&loop] {
        if (g_stopRequested)
            loop.quit();
    });
    stopCheck.start();
    loop.exec();
    server.close();
    return HeadlessTask::Done;
}

} // namespace

HeadlessTask serveLiveTask()
{
    return {QStringLiteral("serve-live"), run};
}

// Splitting at the last colon keeps the colons of a bracketed IPv6 host: "[::1]:8080" gives host
// ::1 and port 8080. "::1:8080" is refused because its unbracketed host holds a colon, and ":8080"
// is refused because the colon is at index 0. On any failure both outputs are left untouched.
bool parseListen(const QString &text, QHostAddress *address, quint16 *port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    else if (host.contains(QLatin1Char(':')))
        return false; // an IPv6 address goes in brackets
    const QString portText = text.mid(colon + 1);
    bool ok = false;
    const uint number = portText.toUInt(&ok);
    if (!ok || number > 65535 || portText.isEmpty())
        return false;
    QHostAddress parsed;
    // "localhost" is the only name accepted; any other host must be a literal address for
    // setAddress to take it.
    if (host == QLatin1String("localhost"))
        parsed = QHostAddress(QHostAddress::LocalHost);
    else if (!parsed.setAddress(host))
        return false;
    *address = parsed;
    *port = quint16(number);
    return true;
}

} // namespace rw::live
