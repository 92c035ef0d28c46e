/*
 * Turns four command-line jobs into HeadlessTask entries, each pairing a job name with a function
 * that parses its own options, does the work and returns a HeadlessTask code. The publish job
 * reads the FTP account first, builds the page through buildPage and hands its path to
 * UploadAndVerify, with StderrObserver printing progress. The account jobs write or clear the
 * stored FTP account. The organiser-identifier job stores the prefix of the published file names.
 * Argument faults give BadArguments, refusals and failures mostly Nothing, and success Done.
 */
#include "publishjob.h"

#include "accountsettings.h"
#include "answeredprompts.h"
#include "datastore.h"
#include "preferences.h"
#include "publishedfiles.h"
#include "publishpages.h"
#include "uploadverify.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>

namespace rw::publishing {

namespace {

// Progress of the job on standard error: each status once, and the
// transfer's rate at every tenth of the file.
class StderrObserver : public TransferObserver {
public:
    void status(const QString &text) override { say(text); }
    // Each transfer resets the tenths count, so a later transfer on the same observer reports
    // again from its first tenth.
    void transferStarted(qint64 total) override
    {
        m_total = total;
        m_nextTenth = 1;
    }
    void transferProgress(qint64 done, const QString &speed) override
    {
        // Prints once when done reaches the next tenth of total, then moves the target past every
        // tenth already passed. With total 1000, done 100 prints and sets the next tenth to 2; a
        // jump to done 350 prints once and sets it to 4. A total of 0 or less prints nothing.
        if (m_total > 0 && done * 10 >= m_nextTenth * m_total) {
            say(speed);
            m_nextTenth = int(done * 10 / m_total) + 1;
        }
    }

private:
    static void say(const QString &text)
    {
        // Encoded in the local 8-bit encoding and flushed at once, so each line is written out as
        // soon as it is said.
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    qint64 m_total = 0;
    int m_nextTenth = 1;
};

int runPublish(DataStore &store, const DataPaths &paths, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption publish(QStringLiteral("publish"), QString(), QStringLiteral("page"));
    const QCommandLineOption show(QStringLiteral("show"), QString(), QStringLiteral("N"));
    const QCommandLineOption bySection(QStringLiteral("by-section"));
    parser.addOptions({publish, show, bySection});
    if (!parseJobArguments(parser, arguments, prompts))
        return HeadlessTask::BadArguments;
    PageRequest request;
    const QString page = parser.value(publish);
    // Only these three lowercase words are accepted; anything else, including a missing --publish
    // with its empty value, is refused.
    if (page == QLatin1String("shows"))
        request.kind = PageKind::Shows;
    else if (page == QLatin1String("entries"))
        request.kind = PageKind::Entries;
    else if (page == QLatin1String("results"))
        request.kind = PageKind::Results;
    else {
        prompts.error(QStringLiteral("--publish takes shows, entries or results"));
        return HeadlessTask::BadArguments;
    }
    bool ok = false;
    request.show = parser.value(show).toLongLong(&ok);
    // Refused when --show is absent or its value is not a whole number, such as "abc".
    if (!parser.isSet(show) || !ok) {
        prompts.error(QStringLiteral("--show N names the show to publish"));
        return HeadlessTask::BadArguments;
    }
    if (parser.isSet(bySection) && request.kind != PageKind::Results) {
        prompts.error(QStringLiteral("--by-section belongs to --publish results"));
        return HeadlessTask::BadArguments;
    }
    // --by-section was checked above to go with results only, so shows and entries requests always
    // carry ByClass, which buildPage does not read for them.
    request.order = parser.isSet(bySection) ? ResultsOrder::BySection : ResultsOrder::ByClass;

    // The account first: nothing is written for a job that cannot upload.
    const std::optional<FtpAccount> account = accountsettings::readUsable(paths, prompts);
    // Checked before the page is built, so a job without a usable account leaves no new file in
    // the Output folder.
    if (!account)
        return HeadlessTask::Nothing;
    const QString path = buildPage(store, request);
    // A refused or unwritten page gives an empty path, and nothing is uploaded.
    if (path.isEmpty())
        return HeadlessTask::Nothing;

    StderrObserver observer;
    UploadAndVerify upload(*account, prompts, store.clock());
    // The observer is attached before run, so status lines and progress from the start of the
    // transfer reach standard error.
    upload.setObserver(&observer);
    // The page kind picks both the module title and the server folder, matching the file buildPage
    // just wrote.
    if (!upload.run(path, moduleTitleOf(request.kind), TransferMode::Upload, folderOf(request.kind))) {
        prompts.error(QStringLiteral("Publishing failed: ") + upload.status());
        return HeadlessTask::Nothing;
    }
    return HeadlessTask::Done;
}

int runSetAccount(DataStore &, const DataPaths &paths, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption flag(QStringLiteral("set-publishing-account"));
    const QCommandLineOption host(QStringLiteral("host"), QString(), QStringLiteral("name"));
    // The port defaults to 21 when --port is absent; a value that is not a number leaves ok false
    // and is refused with the host and user check.
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("N"), QStringLiteral("21"));
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("name"));
    const QCommandLineOption plain(QStringLiteral("plain-ftp"));
    const QCommandLineOption caFile(QStringLiteral("ca-file"), QString(), QStringLiteral("file"));
    parser.addOptions({flag, host, port, user, plain, caFile});
    if (!parseJobArguments(parser, arguments, prompts))
        return HeadlessTask::BadArguments;
    FtpAccount account;
    account.host = parser.value(host);
    bool ok = false;
    account.port = parser.value(port).toInt(&ok);
    account.user = parser.value(user);
    // TLS is on unless --plain-ftp is given.
    account.tls = !parser.isSet(plain);
    account.caFile = parser.value(caFile);
    if (!ok || account.host.isEmpty() || account.user.isEmpty()) {
        prompts.error(QStringLiteral("--set-publishing-account needs --host and --user (and the password on standard input)"));
        return HeadlessTask::BadArguments;
    }
    // The password never travels on the command line, where others can see it.
    QTextStream in(stdin);
    // Only the first line of standard input is read; an empty line or closed input gives an empty
    // password, which is refused.
    account.password = in.readLine();
    if (account.password.isEmpty()) {
        prompts.error(QStringLiteral("No password was given on standard input"));
        return HeadlessTask::BadArguments;
    }
    QString error;
    // A failed write returns BadArguments with the reason from accountsettings, while a failed
    // clear below returns Nothing.
    if (!accountsettings::write(paths, account, &error)) {
        prompts.error(error);
        return HeadlessTask::BadArguments;
    }
    return HeadlessTask::Done;
}

int runClearAccount(DataStore &, const DataPaths &paths, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    // The job takes no option but its own flag.
    parser.addOption(QCommandLineOption(QStringLiteral("clear-publishing-account")));
    if (!parseJobArguments(parser, arguments, prompts))
        return HeadlessTask::BadArguments;
    QString error;
    if (!accountsettings::clear(paths, &error)) {
        prompts.error(error);
        return HeadlessTask::Nothing;
    }
    return HeadlessTask::Done;
}

int runSetOrganiserId(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption flag(QStringLiteral("set-organiser-id"), QString(), QStringLiteral("ID"));
    parser.addOption(flag);
    if (!parseJobArguments(parser, arguments, prompts))
        return HeadlessTask::BadArguments;
    const QString id = parser.value(flag);
    // checkOrganiserId reports an unset, placeholder or non-alphanumeric identifier; the limit of
    // 24 characters is checked after it.
    if (!checkOrganiserId(id, prompts))
        return HeadlessTask::BadArguments;
    if (id.size() > 24) {
        prompts.error(QStringLiteral("The organiser identifier may have at most 24 characters"));
        return HeadlessTask::BadArguments;
    }
    // The identifier is kept in the PrefName2 preference column; rereading the preferences lets
    // store.preferences(), from which buildPage takes the identifier, give the new value within
    // this run.
    preferences::writeFields(store.db(), {{QStringLiteral("PrefName2"), id}});
    store.readPreferences();
    return HeadlessTask::Done;
}

} // namespace

HeadlessTask publishTask()
{
    return {QStringLiteral("publish"), runPublish};
}

HeadlessTask setAccountTask()
{
    return {QStringLiteral("set-publishing-account"), runSetAccount};
}

HeadlessTask clearAccountTask()
{
    return {QStringLiteral("clear-publishing-account"), runClearAccount};
}

HeadlessTask setOrganiserIdTask()
{
    return {QStringLiteral("set-organiser-id"), runSetOrganiserId};
}

const std::vector<HeadlessTask> &publishingTasks()
{
    // Built once on the first call; every later call returns the same vector.
    static const std::vector<HeadlessTask> tasks{publishTask(), setAccountTask(), clearAccountTask(),
                                                 setOrganiserIdTask()};
    return tasks;
}

} // namespace rw::publishing
