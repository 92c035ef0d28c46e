// The published results page as a browser reads it: headless Chromium loads
// the file the window uploads, served over HTTP as a web site serves an
// .HTML file (text/html, no character set named), and the test reads back
// the document it built.
// The page must arrive as one table with its group titles spanning the
// columns, names with accents intact (the page says it is UTF-8) and a
// name holding markup shown as text, never taken for a tag.

#include "datastore.h"
#include "publishingfixture.h"
#include "publishpages.h"
#include "testdatafolder.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>

using namespace rw;
using namespace rw::publishing;
using namespace rw::test;
using namespace rw::test::publishing;

namespace {

QString browser()
{
    for (const QString &name : {QStringLiteral("chromium-headless-shell"), QStringLiteral("chromium")}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// Answers every request with the page, as "text/html" without a character
// set: the page itself must say how it is encoded.
class PageServer : public QTcpServer {
public:
    explicit PageServer(const QByteArray &page) : m_page(page)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                  "Content-Length: "
                                  + QByteArray::number(m_page.size()) + "\r\n\r\n" + m_page);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    QByteArray m_page;
};

// The document Chromium made of the page, serialised again.
QString documentOf(const QString &browserPath, const QString &page, QString *error)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    PageServer server(file.readAll());
    if (!server.listen(QHostAddress::LocalHost)) {
        *error = server.errorString();
        return {};
    }
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(browserPath, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                QStringLiteral("--disable-gpu"), QStringLiteral("--dump-dom"),
                                QStringLiteral("http://127.0.0.1:%1/Results/7$Results.HTML").arg(server.serverPort())});
    loop.exec(); // the server answers while the browser runs
    if (process.state() != QProcess::NotRunning || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class BrowserTest : public QObject {
    Q_OBJECT

private slots:
    void resultsPageAsTheBrowserReadsIt();
};

void BrowserTest::resultsPageAsTheBrowserReadsIt()
{
    const QString chromium = browser();
    if (chromium.isEmpty())
        QSKIP("no headless Chromium here (scripts/bootstrap installs chromium-headless-shell)");
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    addResult(store, show, fcc,
              {1, QStringLiteral("Zo\u00eb"), QStringLiteral("<Ann> & Co"), QStringLiteral("Se\u00f1or Jazz"),
               QStringLiteral("O"), 1, 1, 68.75});
    addResult(store, show, fcc,
              {2, QStringLiteral("J\u00fcrgen"), QStringLiteral("M\u00fcller"), QStringLiteral("Bramble \u00a3 Rose"),
               QStringLiteral("R"), 2, 1, 68.75});

    PageRequest request;
    request.kind = PageKind::Results;
    request.show = show;
    request.order = ResultsOrder::BySection;
    const QString page = buildPage(store, request);
    QVERIFY2(!page.isEmpty(), qPrintable(folder.prompts.texts().join(QLatin1Char('\n'))));

    QString error;
    const QString dom = documentOf(chromium, page, &error);
    QVERIFY2(!dom.isEmpty(), qPrintable(error));
    QCOMPARE(dom.count(QStringLiteral("<table")), 1);
    // Read as UTF-8: no letter turned into two.
    for (const QString &text : {QStringLiteral("Se\u00f1or Jazz"), QStringLiteral("J\u00fcrgen M\u00fcller"),
                                QStringLiteral("Bramble \u00a3 Rose"), QStringLiteral("Hill Farm - 5 June 2024")})
        QVERIFY2(dom.contains(text), qPrintable(text));
    QVERIFY(!dom.contains(QStringLiteral("\u00c3")));
    // The markup in a name stayed text.
    QVERIFY(dom.contains(QStringLiteral("Zo\u00eb &lt;Ann&gt; &amp; Co")));
    QVERIFY(!dom.contains(QStringLiteral("<ann>"), Qt::CaseInsensitive));
    // The group titles still span the table.
    QVERIFY(dom.contains(QStringLiteral("colspan=")));
    QVERIFY(dom.contains(QStringLiteral("68.75")));
}

QTEST_GUILESS_MAIN(BrowserTest)
#include "test_publishing_browser.moc"
