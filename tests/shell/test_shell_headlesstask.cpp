/*
 * Checks how jobs run from the command line. CommandLine::parse separates the program's own
 * options, such as --documents and -platform, from the job's, and runsWithoutWindows decides from
 * the raw argv whether a flag starts a windowless job. runHeadlessTask opens the data folder
 * before calling the job, and refuses when the folder's lock is held elsewhere. AnsweredPrompts
 * gives only the answers set up in advance and falls back to a refusal for everything else. Each
 * test builds its own input, so none depends on another.
 */
#include "answeredprompts.h"
#include "commandline.h"
#include "datastore.h"
#include "headlesstask.h"
#include "instancelock.h"
#include "paths.h"

#include <QTemporaryDir>
#include <QTest>

using namespace rw;

// Jobs run from the command line: the program's own options are told from
// the job's, the data folder is opened as any start does, and questions are
// answered only from what the job was given.
class TestHeadlessTask : public QObject {
    Q_OBJECT

private slots:
    void commandLineSplitsTheJob_data();
    void commandLineSplitsTheJob();
    void jobsRunWithoutWindows_data();
    void jobsRunWithoutWindows();
    void jobRunsOnTheOpenStore();
    void aHeldFolderStopsTheJobBeforeItRuns();
    void questionsAreAnsweredOnlyByTheJob();
};

// When --documents is not given, documents is empty, as in the third row. The second row shows
// that -platform offscreen and --documents=D are taken out of the job's arguments wherever they
// stand.
void TestHeadlessTask::commandLineSplitsTheJob_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QStringList>("taskArguments");
    QTest::newRow("report with its options")
        << QStringList{"ringwell", "--documents", "D", "--report", "show-results", "--show", "3", "--out", "x.pdf"}
        << "report" << "D" << QStringList{"--report", "show-results", "--show", "3", "--out", "x.pdf"};
    QTest::newRow("program options anywhere, = forms")
        << QStringList{"ringwell", "--export=riders", "-platform", "offscreen", "--out", "r.csv", "--documents=D"}
        << "export" << "D" << QStringList{"--export=riders", "--out", "r.csv"};
    // --report after --file is read as the file's value, so the job stays import and --report
    // stays among its arguments.
    QTest::newRow("a job's option that looks like a job")
        << QStringList{"ringwell", "--import", "riders", "--file", "--report"} << "import" << ""
        << QStringList{"--import", "riders", "--file", "--report"};
    // --import-folder names no job, so task is empty and no arguments are passed on.
    QTest::newRow("--import-folder is not the import job")
        << QStringList{"ringwell", "--documents", "D", "--import-folder", "OLD"} << "" << "D" << QStringList{};
}

void TestHeadlessTask::commandLineSplitsTheJob()
{
    QFETCH(QStringList, args);
    QFETCH(QString, task);
    QFETCH(QString, documents);
    QFETCH(QStringList, taskArguments);
    const CommandLine c = CommandLine::parse(args);
    QVERIFY2(c.error.isEmpty(), qPrintable(c.error));
    QCOMPARE(c.task, task);
    QCOMPARE(c.documents, documents);
    QCOMPARE(c.taskArguments, taskArguments);
}

// A flag is matched whole, with an =value part allowed: --workbook=results-sheet counts, --reports
// does not.
void TestHeadlessTask::jobsRunWithoutWindows_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<bool>("without");
    QTest::newRow("--report") << QByteArray("--report") << true;
    QTest::newRow("--workbook=results-sheet") << QByteArray("--workbook=results-sheet") << true;
    QTest::newRow("--convert-event") << QByteArray("--convert-event") << true;
    QTest::newRow("--reports is not a flag") << QByteArray("--reports") << false;
}

void TestHeadlessTask::jobsRunWithoutWindows()
{
    QFETCH(QByteArray, flag);
    QFETCH(bool, without);
    QByteArray program("ringwell");
    // argv is built as main would receive it, with a null after the last argument; argc 2 counts
    // the program name and the flag.
    char *argv[] = {program.data(), flag.data(), nullptr};
    QCOMPARE(CommandLine::runsWithoutWindows(2, argv), without);
}

// The job only records what it sees: whether the store was open when it ran, and the arguments
// left after the program's own options.
void TestHeadlessTask::jobRunsOnTheOpenStore()
{
    QTemporaryDir documents;
    const CommandLine c =
        CommandLine::parse({"ringwell", "--documents", documents.path(), "--report", "x", "--show", "1"});
    QStringList seen;
    bool open = false;
    const HeadlessTask task{QStringLiteral("report"),
                            [&](DataStore &store, const DataPaths &, AnsweredPrompts &, const QStringList &arguments) {
                                open = store.isOpen();
                                seen = arguments;
                                return HeadlessTask::Nothing;
                            }};
    QCOMPARE(runHeadlessTask(c, task), HeadlessTask::Nothing);
    QVERIFY(open);
    QCOMPARE(seen, (QStringList{"--report", "x", "--show", "1"}));
}

// Another holder of the folder's lock makes runHeadlessTask return BadArguments without ever
// calling the job.
void TestHeadlessTask::aHeldFolderStopsTheJobBeforeItRuns()
{
    QTemporaryDir documents;
    const DataPaths paths = DataPaths::forDocuments(documents.path());
    QString failure;
    // The folders must exist before the lock file inside them can be taken.
    QVERIFY(paths.ensureFolders(&failure));
    InstanceLock running(paths.lockFile());
    QVERIFY(running.tryLock());
    bool ran = false;
    const HeadlessTask task{QStringLiteral("export"), [&](DataStore &, const DataPaths &, AnsweredPrompts &,
                                                          const QStringList &) {
                                ran = true;
                                return HeadlessTask::Done;
                            }};
    const CommandLine c = CommandLine::parse({"ringwell", "--documents", documents.path(), "--export", "riders"});
    QCOMPARE(runHeadlessTask(c, task), HeadlessTask::BadArguments);
    QVERIFY(!ran);
}

// Answers are matched by the question's text. confirm matches its message, and askText matches its
// prompt, the second argument, not its title.
void TestHeadlessTask::questionsAreAnsweredOnlyByTheJob()
{
    AnsweredPrompts prompts;
    prompts.answer(QStringLiteral("Do you want to print in start time sequence?"), Button::Yes);
    prompts.answerText(QStringLiteral("Please enter the number of Starters"), QStringLiteral("8"));

    QCOMPARE(prompts.confirm(QStringLiteral("Do you want to print in start time sequence?"), Button::Yes | Button::No),
             Button::Yes);
    // An information message needs no answer, so it is not counted as unanswered.
    prompts.information(QStringLiteral("Export Completed"));
    QVERIFY(!prompts.unanswered());
    QCOMPARE(prompts.askText(QStringLiteral("Section Starters"), QStringLiteral("Please enter the number of Starters"),
                             QString()),
             std::optional<QString>(QStringLiteral("8")));

    // An unanswered confirm falls back to Cancel when Cancel is offered and to No otherwise. An
    // unanswered askText gives no text, even with a default of 5. All three questions are listed
    // in the order they were asked.
    QCOMPARE(prompts.confirm(QStringLiteral("Replace?"), Button::Yes | Button::No | Button::Cancel), Button::Cancel);
    QCOMPARE(prompts.confirm(QStringLiteral("Go on?"), Button::Yes | Button::No), Button::No);
    QCOMPARE(prompts.askText(QStringLiteral("X"), QStringLiteral("Other"), QStringLiteral("5")), std::nullopt);
    QCOMPARE(prompts.unansweredQuestions(), (QStringList{"Replace?", "Go on?", "Other"}));
}

QTEST_GUILESS_MAIN(TestHeadlessTask)
#include "test_shell_headlesstask.moc"
