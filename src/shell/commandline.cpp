/*
 * Turns the program's arguments into a CommandLine value. runsWithoutWindows and namesAJob read
 * the raw argv and so can be asked before any application object exists. parse first splits off a
 * named job: the program keeps its own options and the job gets every other argument, which it
 * parses itself. The program's part then goes through QCommandLineParser. Failures are reported in
 * error, not thrown; the checks of single options return at the first failure, while the later
 * checks across options keep going, so the last one that fails sets the message.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QFile>
#include <cstring>
#include <utility>

namespace rw {

namespace {

// Flags that mean the run needs no windows; each must match a whole argument or be followed by
// '='.
const char *const kWithoutWindows[] = {"--startup-check", "--import-folder", "--set-development-password",
                                       "--clear-development-password", "--copy-to", "--copy-from",
                                       "--report", "--export", "--workbook", "--convert-event", "--import", "--team-rank",
                                       "--serve-live", "--publish", "--set-publishing-account",
                                       "--clear-publishing-account", "--set-organiser-id"};

// Jobs without windows: each parses its own options.
const char *const kTasks[] = {"report", "export", "workbook", "convert-event", "import", "team-rank", "serve-live",
                              "publish", "set-publishing-account", "clear-publishing-account", "set-organiser-id"};

// Options of the program itself, with a value, that a job leaves to it.
bool isProgramOption(const QString &argument, bool *takesNext)
{
    // Both "--style" and "-style" count. The bare form takes the next argument as its value; the
    // "=" form, e.g. "--style=fusion", carries its own.
    for (const char *name : {"documents", "database", "platform", "style", "stylesheet", "qwindowgeometry",
                             "qwindowtitle"}) {
        for (const QString &dash : {QStringLiteral("--"), QStringLiteral("-")}) {
            const QString flag = dash + QLatin1String(name);
            if (argument == flag) {
                *takesNext = true;
                return true;
            }
            if (argument.startsWith(flag + QLatin1Char('='))) {
                *takesNext = false;
                return true;
            }
        }
    }
    return false;
}

// Splits a job's arguments from the program's own; empty when no job is named.
QString splitTask(const QStringList &arguments, QStringList *program, QStringList *task)
{
    QString name;
    // argv[0] is skipped, and the first argument naming a job wins; "--report=x" names "report".
    for (const QString &a : arguments.mid(1)) {
        for (const char *t : kTasks) {
            if (a == QStringLiteral("--") + QLatin1String(t) || a.startsWith(QStringLiteral("--") + QLatin1String(t) + QLatin1Char('='))) {
                name = QLatin1String(t);
                break;
            }
        }
        if (!name.isEmpty())
            break;
    }
    // With no job named, neither list is filled.
    if (name.isEmpty())
        return {};
    *program << arguments.value(0);
    // E.g. [ringwell, --report, daily, --database, u] gives program [ringwell, --database, u] and
    // task [--report, daily]; the job's own flag goes to the job.
    for (int i = 1; i < arguments.size(); ++i) {
        bool takesNext = false;
        if (isProgramOption(arguments.at(i), &takesNext)) {
            *program << arguments.at(i);
            // A program option at the very end with no value is passed on alone, and the parser
            // then reports the missing value.
            if (takesNext && i + 1 < arguments.size())
                *program << arguments.at(++i);
        } else {
            *task << arguments.at(i);
        }
    }
    return name;
}

} // namespace

bool CommandLine::runsWithoutWindows(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *flag : kWithoutWindows) {
            const size_t length = std::strlen(flag);
            // Prefix plus boundary check: "--report" and "--report=x" match, "--reporter" does
            // not.
            if (std::strncmp(argv[i], flag, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

bool CommandLine::namesAJob(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *task : kTasks) {
            // Same boundary rule as runsWithoutWindows, limited to the job flags.
            const QByteArray flag = QByteArray("--") + task;
            const QByteArray given(argv[i]);
            if (given == flag || given.startsWith(flag + '='))
                return true;
        }
    }
    return false;
}

CommandLine CommandLine::parse(const QStringList &given)
{
    CommandLine c;
    QStringList arguments = given;
    QStringList program;
    QStringList task;
    // With a job, the parser sees only the program's options and the job's arguments are kept
    // unparsed.
    c.task = splitTask(given, &program, &task);
    if (!c.task.isEmpty()) {
        arguments = program;
        c.taskArguments = task;
    }
    QCommandLineParser parser;
    // "-style=fusion" is one option with its value, never letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption documents(QStringLiteral("documents"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption check(QStringLiteral("startup-check"));
    const QCommandLineOption setPassword(QStringLiteral("set-development-password"));
    const QCommandLineOption clearPassword(QStringLiteral("clear-development-password"));
    const QCommandLineOption importFolder(QStringLiteral("import-folder"), QString(), QStringLiteral("OLD"));
    const QCommandLineOption database(QStringLiteral("database"), QString(), QStringLiteral("URL"));
    const QCommandLineOption copyTo(QStringLiteral("copy-to"), QString(), QStringLiteral("URL"));
    const QCommandLineOption copyFrom(QStringLiteral("copy-from"), QString(), QStringLiteral("URL"));
    parser.addOptions({documents, check, setPassword, clearPassword, importFolder, database, copyTo, copyFrom});
    // Qt's own options with a value, left in place by a core application.
    for (const char *qtOption : {"platform", "style", "stylesheet", "qwindowgeometry", "qwindowtitle"}) {
        QCommandLineOption o(QString::fromLatin1(qtOption), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    // Unknown options or missing values stop here with the parser's text.
    if (!parser.parse(arguments)) {
        c.error = parser.errorText();
        return c;
    }
    // Arguments that are not options are rejected; the first one is named.
    if (!parser.positionalArguments().isEmpty()) {
        c.error = QStringLiteral("Unknown argument: ") + parser.positionalArguments().first();
        return c;
    }
    if (parser.isSet(documents)) {
        // A repeated option keeps its last value: "--documents a --documents b" gives b.
        c.documents = parser.values(documents).constLast();
        if (c.documents.isEmpty()) {
            // An empty folder would silently mean the desktop's own.
            c.error = QStringLiteral("--documents needs a folder");
            return c;
        }
    }
    if (parser.isSet(database)) {
        c.database = parser.values(database).constLast();
        if (c.database.isEmpty()) {
            c.error = QStringLiteral("--database needs an address");
            return c;
        }
    }
    if (parser.isSet(importFolder)) {
        c.importFolder = parser.values(importFolder).constLast();
        if (c.importFolder.isEmpty()) {
            c.error = QStringLiteral("--import-folder needs a folder");
            return c;
        }
    }
    // --copy-to and --copy-from go through the same check; the message names the option, e.g.
    // "--copy-to needs an address".
    for (const auto &[option, target] : {std::pair{&copyTo, &c.copyTo}, std::pair{&copyFrom, &c.copyFrom}}) {
        if (!parser.isSet(*option))
            continue;
        *target = parser.values(*option).constLast();
        if (target->isEmpty()) {
            c.error = QStringLiteral("--%1 needs an address").arg(option->names().constFirst());
            return c;
        }
    }
    c.startupCheck = parser.isSet(check);
    // With a job, the parser only saw the program's options, so the checks below apply only to
    // runs without a job.
    if (!c.task.isEmpty())
        return c;
    c.setDevelopmentPassword = parser.isSet(setPassword);
    c.clearDevelopmentPassword = parser.isSet(clearPassword);
    if (c.setDevelopmentPassword && c.clearDevelopmentPassword)
        c.error = QStringLiteral("--set-development-password and --clear-development-password exclude each other");
    // These checks set error without returning; a later failing check replaces the message.
    if (!c.importFolder.isEmpty() && (c.startupCheck || c.setDevelopmentPassword || c.clearDevelopmentPassword))
        c.error = QStringLiteral("--import-folder runs on its own");
    const bool copies = !c.copyTo.isEmpty() || !c.copyFrom.isEmpty();
    // Both copy options given makes the two emptiness tests equal: "--copy-to a --copy-from b" is
    // rejected, as is either one together with another mode or with --database.
    if (copies && (!c.copyTo.isEmpty() == !c.copyFrom.isEmpty() || !c.importFolder.isEmpty() || !c.database.isEmpty()
                   || c.startupCheck || c.setDevelopmentPassword || c.clearDevelopmentPassword))
        c.error = QStringLiteral("--copy-to and --copy-from each run on their own");
    return c;
}

CommandLine CommandLine::parse(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray given(argv[i]);
        const QString text = QFile::decodeName(given);
        // An argument whose bytes do not survive decoding and re-encoding in the local encoding is
        // rejected, named by its index, where 0 is the program itself.
        if (QFile::encodeName(text) != given) {
            CommandLine c;
            c.error = QStringLiteral("Argument %1 is not valid text in this system's encoding: %2").arg(i).arg(text);
            return c;
        }
        arguments << text;
    }
    return parse(arguments);
}

QString CommandLine::usage()
{
    return QStringLiteral("Usage: ringwell [--documents DIR] [--database URL] [--startup-check]\n"
                          "       ringwell [--documents DIR] --import-folder OLD\n"
                          "       ringwell [--documents DIR] --copy-to URL     (into an empty server database)\n"
                          "       ringwell [--documents DIR] --copy-from URL   (into a data folder without a show database)\n"
                          "       ringwell [--documents DIR] --set-development-password   (password on standard input)\n"
                          "       ringwell [--documents DIR] --clear-development-password\n"
                          "       ringwell [--documents DIR] [--database URL] --report NAME | --export NAME | --workbook NAME\n"
                          "                | --convert-event | --import riders|horses | --team-rank   [the job's own options]\n"
                          "       ringwell [--documents DIR] [--database URL] --serve-live --show N [--listen ADDRESS:PORT]\n"
                          "       ringwell [--documents DIR] --publish shows|entries|results --show N [--by-section]\n"
                          "       ringwell [--documents DIR] --set-publishing-account --host H --user U [--port P]\n"
                          "                [--plain-ftp] [--ca-file F]   (password on standard input)\n"
                          "       ringwell [--documents DIR] --clear-publishing-account | --set-organiser-id ID");
}

} // namespace rw
