/*
 * Runs one export as a headless task. runExport parses the options and checks them in a fixed
 * order, refusing the first bad one with an error prompt. It then hands the show and a fixed
 * output path to the chosen text export or to the bd-word export. exportTask registers this as the
 * "export" task.
 */
#include "exportjob.h"

#include "answeredprompts.h"
#include "bdresultsexport.h"
#include "datastore.h"
#include "showselection.h"
#include "textexports.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace rw::exports {

namespace {

// Written maps to Done, and Nothing or Cancelled map to Nothing. Failed, and any value the switch
// does not name, becomes BadArguments.
int exitCode(ExportOutcome outcome)
{
    switch (outcome) {
    case ExportOutcome::Written:
        return HeadlessTask::Done;
    case ExportOutcome::Nothing:
    case ExportOutcome::Cancelled:
        return HeadlessTask::Nothing;
    case ExportOutcome::Failed:
        break;
    }
    return HeadlessTask::BadArguments;
}

// Builds the export names for the unknown-export message, separated by single spaces, with bd-word
// last.
QString names()
{
    QStringList list;
    for (const TextExportInfo &i : textExports())
        list << i.jobName;
    list << kBdWordJob;
    return list.join(QLatin1Char(' '));
}

int refuse(Prompts &prompts, const QString &reason)
{
    prompts.error(reason);
    return HeadlessTask::BadArguments;
}

int runExport(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption exportOption(QStringLiteral("export"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption showOption(QStringLiteral("show"), QString(), QStringLiteral("N"));
    const QCommandLineOption outOption(QStringLiteral("out"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption startersOption(QStringLiteral("starters"), QString(), QStringLiteral("FCC:SECTION=N"));
    parser.addOptions({exportOption, showOption, outOption, startersOption});
    if (!parseJobArguments(parser, arguments, prompts))
        return HeadlessTask::BadArguments;

    const QString name = parser.value(exportOption);
    const TextExportInfo *text = findTextExport(name);
    const bool bdWord = name == kBdWordJob;
    if (!text && !bdWord)
        return refuse(prompts, QStringLiteral("Unknown export \"%1\"; one of: %2").arg(name, names()));

    const QString out = parser.value(outOption);
    if (out.isEmpty())
        return refuse(prompts, QStringLiteral("--out FILE is required"));
    const QString suffix = bdWord ? QStringLiteral("rtf") : QStringLiteral("csv");
    // The extension is compared without regard to case, so "OUT.CSV" passes for a text export;
    // bd-word needs .rtf.
    if (QFileInfo(out).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        return refuse(prompts, QStringLiteral("The file of %1 must end in .%2: %3").arg(name, suffix, out));

    GivenStarters given;
    const QStringList startersGiven = parser.values(startersOption);
    if (!bdWord && !startersGiven.isEmpty())
        return refuse(prompts, QStringLiteral("--starters belongs to %1 only").arg(kBdWordJob));
    // Every --starters value is parsed into the same GivenStarters, so several may be given; the
    // first malformed one refuses the run.
    for (const QString &s : startersGiven) {
        if (!parseGivenStarters(s, given))
            return refuse(prompts, QStringLiteral("--starters takes FCC:SECTION=N, not \"%1\"").arg(s));
    }

    // When bdWord is true the OR stops before text, which is null in that case, is read.
    const bool needsShow = bdWord || text->needsShow;
    qint64 show = 0;
    if (needsShow) {
        bool ok = false;
        show = parser.value(showOption).toLongLong(&ok);
        // Both an absent --show and one that is not a whole number are refused; the show is then
        // loaded into the store before the export runs.
        if (!parser.isSet(showOption) || !ok)
            return refuse(prompts, QStringLiteral("%1 needs --show N").arg(name));
        if (!showselection::loadShow(store, show))
            return refuse(prompts, QStringLiteral("There is no show %1").arg(show));
    } else if (parser.isSet(showOption)) {
        return refuse(prompts, QStringLiteral("%1 takes no --show").arg(name));
    }

    // The exports ask this callback for a file name. It ignores the suggested defaults and always
    // answers with --out, so no file dialog is needed.
    const ChooseExportFile toOut = [out](const ExportFileDefaults &) { return std::optional<QString>(out); };
    if (bdWord)
        return exitCode(runBdWordExport(store, show, toOut, givenStarters(given)));
    return exitCode(runTextExport(store, text->kind, show, toOut));
}

} // namespace

HeadlessTask exportTask()
{
    return HeadlessTask{QStringLiteral("export"), runExport};
}

} // namespace rw::exports
