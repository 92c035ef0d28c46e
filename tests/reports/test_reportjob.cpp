// ringwell --report, started as a script would start it: every report in
// every format, the options that answer its questions, and the refusals
// (exit 2 with the reason, no file) and nothing to print (exit 1, no file).

#include "formats.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace rw;
using namespace rw::test;

class TestReportJob : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_folder.reset(); }
    void everyReportInEveryFormat_data();
    void everyReportInEveryFormat();
    void refusedWithTheReason_data();
    void refusedWithTheReason();
    void optionsAnswerTheQuestions_data();
    void optionsAnswerTheQuestions();

private:
    // exitCode stays -1 on a timeout or a crash, which no expected exit code matches.
    struct Run {
        int exitCode = -1;
        QString err;
    };
    Run run(QStringList args);
    QString outFile(const QString &name) const { return m_out.filePath(name); }
    static QString pdfText(const QString &path);

    QString m_program;
    std::unique_ptr<TestDataFolder> m_folder;
    QString m_documents;
    QDir m_out;
    qint64 m_show = 0;
    qint64 m_emptyShow = 0;
    qint64 m_class = 0;
};

void TestReportJob::initTestCase()
{
    // RINGWELL_BINARY_DIR must name the build tree; without the binary every test fails here,
    // showing the path it tried.
    m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    const QDate day(2024, 6, 5);
    m_show = rows::addShow(store, day, 1,
                           {{QStringLiteral("Name"), QStringLiteral("Spring Show")},
                            {QStringLiteral("Location"), QStringLiteral("Hill Farm")}});
    m_class = rows::addClass(store, m_show, day, QStringLiteral("1"), QStringLiteral("Novice"), 12,
                             {{QStringLiteral("Code"), QStringLiteral("N1")}});
    // Bridles 11, 12 and 13 go to the entries in loop order, so Horse 12 ranks 1, Horse 11 ranks 2
    // and Horse 13 ranks 3; 11 and 12 are in section A and 13 is in B.
    int bridle = 11;
    for (const auto &[section, rank, start] : {std::tuple{"A", 2, "10:00:00"}, std::tuple{"A", 1, "10:06:00"},
                                               std::tuple{"B", 3, "10:12:00"}}) {
        rows::addClassEntry(store, m_show, m_class, bridle,
                            {{QStringLiteral("StartTime"), QString::fromLatin1(start)},
                             {QStringLiteral("Section"), QString::fromLatin1(section)}});
        // Each entry also gets a result row; points and percentage are worked out from the bridle,
        // so the rows differ.
        sql::insertRow(store.db(), QStringLiteral("ClassRecords"),
                       {{QStringLiteral("Show"), m_show},
                        {QStringLiteral("ClassFCC"), m_class},
                        {QStringLiteral("ClassDate"), formats::isoDate(day)},
                        {QStringLiteral("ClassIdentifier"), QStringLiteral("1")},
                        {QStringLiteral("ClassTestNumber"), 12},
                        {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(bridle)},
                        {QStringLiteral("RiderSurname"), QStringLiteral("Rider %1").arg(bridle)},
                        {QStringLiteral("RiderFirstName"), QStringLiteral("Jo")},
                        {QStringLiteral("BridleNumber"), bridle},
                        {QStringLiteral("StartTime"), QString::fromLatin1(start)},
                        {QStringLiteral("TotalPoints"), 200 + bridle},
                        {QStringLiteral("CollectivePoints"), 30},
                        {QStringLiteral("PenaltyPoints"), 0},
                        {QStringLiteral("Percentage"), 60 + bridle},
                        {QStringLiteral("SortPoints"), 0},
                        {QStringLiteral("Ranking"), rank},
                        {QStringLiteral("SectionRank"), rank},
                        {QStringLiteral("OpenRestrictedHors"), QString::fromLatin1(section)}});
        ++bridle;
    }
    // A show without classes or entries, for the cases with nothing to print.
    m_emptyShow = rows::addShow(store, day.addDays(7));
    m_documents = m_folder->paths.documents;
    // The program takes the folder's lock and opens the store itself.
    m_folder->store.reset();
    m_out = QDir(m_documents);
    QVERIFY(m_out.mkpath(QStringLiteral("out")));
    QVERIFY(m_out.cd(QStringLiteral("out")));
}

TestReportJob::Run TestReportJob::run(QStringList args)
{
    // The second prepend ends up first, giving "--documents FOLDER" followed by the caller's
    // arguments.
    args.prepend(m_documents);
    args.prepend(QStringLiteral("--documents"));
    QProcess p;
    p.start(m_program, args);
    Run r;
    // A run longer than 60 seconds returns exitCode -1 and no error text.
    if (!p.waitForFinished(60000))
        return r;
    // A crash also maps to -1, because exitCode means nothing after an abnormal exit.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString TestReportJob::pdfText(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // An empty result tells the caller pdftotext is missing; the caller then stops after checking
    // that the file starts with %PDF.
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestReportJob::everyReportInEveryFormat_data()
{
    QTest::addColumn<QStringList>("args"); // SHOW and CLASS stand for the fixture's keys
    QTest::addColumn<QString>("expect");  // a text every format holds
    const QStringList formats{"pdf", "csv", "txt", "rtf"};
    for (const QString &f : formats) {
        QTest::addRow("show-results %s", qPrintable(f))
            << QStringList{"--report", "show-results", "--show", "SHOW", "--out", "show-results." + f}
            << "Results - Class 1 05/06/24 N1";
        // The "=" form of the option is covered here, along with a single class printed in rank
        // order.
        QTest::addRow("show-results --class %s", qPrintable(f))
            << QStringList{"--report=show-results", "--class", "CLASS", "--ranks", "--order", "rank", "--out",
                           "class-form." + f}
            << "Horse 12";
        QTest::addRow("class-results %s", qPrintable(f))
            << QStringList{"--report", "class-results", "--out", "class-results." + f} << "Venue:Hill Farm";
        QTest::addRow("results-worksheet %s", qPrintable(f))
            << QStringList{"--report", "results-worksheet", "--show", "SHOW", "--out", "worksheet." + f}
            << "Last Bridle Number Allocated:";
    }
}

void TestReportJob::everyReportInEveryFormat()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expect);
    args.replaceInStrings(QStringLiteral("SHOW"), QString::number(m_show));
    args.replaceInStrings(QStringLiteral("CLASS"), QString::number(m_class));
    // The last argument is always the --out name: it is moved into the out folder, and any earlier
    // copy is removed so the file checked can only come from this run.
    const QString file = outFile(args.last());
    args.last() = file;
    QFile::remove(file);
    const Run r = run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Success is announced by "report: ok" as the final line of standard error.
    QVERIFY(r.err.endsWith(QLatin1String("report: ok\n")));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QString text;
    if (file.endsWith(QLatin1String(".pdf"))) {
        QVERIFY(bytes.startsWith("%PDF"));
        text = pdfText(file);
        if (text.isEmpty())
            return; // no pdftotext here: the file's start is all that can be checked
    } else {
        // The other formats are read as Latin-1; the expected texts are plain ASCII, so a simple
        // search finds them.
        text = QString::fromLatin1(bytes);
    }
    QVERIFY2(text.contains(expect), qPrintable(text.left(2000)));
    // The out folder must hold no *.tmp or hidden file once the run ends.
    QVERIFY(QDir(m_out).entryList({QStringLiteral("*.tmp"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestReportJob::refusedWithTheReason_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such name") << QStringList{"--report", "nonsense", "--out", "x.pdf"} << 2
                                  << "Unknown report nonsense";
    QTest::newRow("unknown show") << QStringList{"--report", "show-results", "--show", "99999", "--out", "x.pdf"} << 2
                                  << "There is no show 99999";
    // A show key that is not a number is refused in the same words as a show that does not exist.
    QTest::newRow("show not a number") << QStringList{"--report", "results-worksheet", "--show", "ten", "--out", "x.pdf"}
                                       << 2 << "There is no show ten";
    QTest::newRow("unknown class") << QStringList{"--report", "show-results", "--class", "99999", "--out", "x.pdf"}
                                   << 2 << "There is no class 99999";
    QTest::newRow("bad extension") << QStringList{"--report", "class-results", "--out", "x.doc"} << 2
                                   << "A report is written as a .pdf, .csv, .txt or .rtf file, not ";
    QTest::newRow("no --out") << QStringList{"--report", "class-results"} << 2 << "--out FILE is missing";
    QTest::newRow("no --show") << QStringList{"--report", "results-worksheet", "--out", "x.pdf"} << 2
                               << "--show N is missing";
    QTest::newRow("bad order") << QStringList{"--report", "show-results", "--show", "SHOW", "--order", "time",
                                              "--out", "x.pdf"}
                               << 2 << "--order is start or rank, not time";
    // Nothing to print exits with 1, not 2, which keeps an empty result apart from a refused
    // request.
    QTest::newRow("nothing to print") << QStringList{"--report", "show-results", "--show", "EMPTY", "--out", "x.pdf"}
                                      << 1 << "No Records to Preview for this Show";
    QTest::newRow("worksheet of a show without entries")
        << QStringList{"--report", "results-worksheet", "--show", "EMPTY", "--out", "x.txt"} << 1
        << "No Entries allocated to Classes - no preview possible";
}

void TestReportJob::refusedWithTheReason()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);
    args.replaceInStrings(QStringLiteral("EMPTY"), QString::number(m_emptyShow));
    args.replaceInStrings(QStringLiteral("SHOW"), QString::number(m_show));
    // In the "no --out" row indexOf returns -1 and no path is rewritten; elsewhere the name after
    // --out moves into the out folder.
    const int out = int(args.indexOf(QStringLiteral("--out")));
    if (out >= 0)
        args[out + 1] = outFile(args.at(out + 1));
    const Run r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    // Refusals and empty results alike end standard error with "report: failed".
    QVERIFY(r.err.endsWith(QLatin1String("report: failed\n")));
    // After any refusal, no file whose name contains "x." may appear, hidden ones included.
    QVERIFY(QDir(m_out).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("x.")).isEmpty());
}

void TestReportJob::optionsAnswerTheQuestions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines"); // in this order in the text file
    // With no options the rows come in rank order: Horse 12 (rank 1), then Horse 11, then Horse
    // 13.
    QTest::newRow("no options: by rank, no time")
        << QStringList{} << QStringList{"Horse 12", "Horse 11", "Horse 13"};
    QTest::newRow("--order start: start times")
        << QStringList{"--order", "start"} << QStringList{"10:00", "10:06", "10:12"};
    // Section A's rows come first, then a form feed, then Section B, so each section starts a new
    // page in the text file.
    QTest::newRow("--section-pages: a page per section")
        << QStringList{"--section-pages"} << QStringList{"Section A", "Horse 12", "Horse 11", "\f", "Section B"};
}

void TestReportJob::optionsAnswerTheQuestions()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    const QString file = outFile(QStringLiteral("answered.txt"));
    const Run r = run(QStringList{"--report", "show-results", "--show", QString::number(m_show), "--out", file} + options);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // No message about an unanswered question may appear; the options given must settle everything
    // the report asks.
    QVERIFY(!r.err.contains(QLatin1String("unanswered")));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(written.readAll());
    qsizetype at = 0;
    for (const QString &line : lines) {
        // Each line is searched from one character after the start of the previous match, so the
        // list must appear in the order given.
        const qsizetype found = text.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(line + QStringLiteral(" after ") + QString::number(at) + QLatin1Char('\n') + text));
        at = found + 1;
    }
    if (options.isEmpty())
        QVERIFY(!text.contains(QLatin1String("Time")));
}

QTEST_MAIN(TestReportJob)
#include "test_reportjob.moc"
