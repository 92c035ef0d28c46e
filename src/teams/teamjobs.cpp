/*
 * Runs the team results jobs from the command line. team-rank prints the ranked teams as
 * tab-separated lines on standard output, and the workbook job writes the team results to an .xlsx
 * file. Both jobs add the shared --show and --continue-unranked options to their own, then look up
 * the show through jobShow. They then call rankForJob, which warns about unranked classes, ranks
 * and stores the teams, and stops the job with an exit code when there is nothing to output.
 * Argument errors return BadArguments before any ranking is done.
 */
#include "teamjobs.h"

#include "answeredprompts.h"
#include "datastore.h"
#include "sheettexts.h"
#include "showrow.h"
#include "teamranking.h"
#include "teamworkbook.h"
#include "xlsxfile.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace rw::teams {

namespace {

// --show takes a value shown as N, while --continue-unranked is a plain flag; both are shared by
// the two jobs.
const QCommandLineOption kShow(QStringLiteral("show"), QString(), QStringLiteral("N"));
const QCommandLineOption kContinueUnranked(QStringLiteral("continue-unranked"));

// Both jobs take the show and the going-on past an unranked class.
bool parse(QCommandLineParser &parser, const QStringList &arguments, Prompts &prompts)
{
    // These are added next to options the caller has already put on the parser, so
    // parseJobArguments sees the job's full set.
    parser.addOptions({kShow, kContinueUnranked});
    return parseJobArguments(parser, arguments, prompts);
}

// The ranking both jobs start with: the unranked check (going on only when
// told to), then ranking and storing. Nothing when the job stops here, with
// its exit code in `exitCode`.
std::optional<QList<Team>> rankForJob(DataStore &store, const ShowRow &show, bool continueUnranked,
                                      Prompts &prompts, int &exitCode)
{
    // exitCode starts as Nothing, so every early return reports Nothing; only the end of the
    // function sets Done.
    exitCode = HeadlessTask::Nothing;
    // An unranked class is always warned about. Without the flag, a second warning follows and the
    // job stops before ranking.
    if (const std::optional<QString> unranked = firstUnrankedClass(store.db(), show.showIndex)) {
        prompts.warning(unrankedMessage(*unranked), kRankClassHelpTopic);
        if (!continueUnranked) {
            prompts.warning(kUnrankedQuestion + QStringLiteral(" (run again with --continue-unranked)"));
            return std::nullopt;
        }
    }
    // rankAndStore ranks and stores the teams. Any outcome other than Done stops the job.
    const Ranking ranking = rankAndStore(store, show.showIndex);
    if (ranking.outcome != Outcome::Done)
        return std::nullopt;
    // A show whose ranking produces no teams only gets a message and exits with Nothing.
    if (ranking.teams.isEmpty()) {
        prompts.information(noResultsMessage(show.startDate));
        return std::nullopt;
    }
    exitCode = HeadlessTask::Done;
    return ranking.teams;
}

int runTeamRank(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    // --team-rank is accepted among the arguments so the job's own name does not fail parsing.
    parser.addOption(QCommandLineOption(QStringLiteral("team-rank")));
    if (!parse(parser, arguments, prompts))
        return HeadlessTask::BadArguments;
    const std::optional<ShowRow> show = jobShow(store, parser.value(kShow), prompts);
    if (!show)
        return HeadlessTask::BadArguments;
    int exitCode = HeadlessTask::Nothing;
    const std::optional<QList<Team>> teams =
        rankForJob(store, *show, parser.isSet(kContinueUnranked), prompts, exitCode);
    if (!teams)
        return exitCode;
    // The first line is kGridTitles joined by tabs, then one tab-joined line for each row from
    // gridLines.
    QTextStream out(stdout);
    out << kGridTitles.join(QLatin1Char('\t')) << '\n';
    for (const QStringList &line : gridLines(*teams))
        out << line.join(QLatin1Char('\t')) << '\n';
    out.flush();
    return HeadlessTask::Done;
}

} // namespace

HeadlessTask teamRankTask()
{
    // Registers the job under the name team-rank with its run function.
    return {QStringLiteral("team-rank"), runTeamRank};
}

int runTeamQuestWorkbook(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption workbook(QStringLiteral("workbook"), QString(), QStringLiteral("name"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("file"));
    const QCommandLineOption starters(QStringLiteral("starters"), QString(), QStringLiteral("FCC:SECTION=N"));
    const QCommandLineOption font(QStringLiteral("font"), QString(), QStringLiteral("name"));
    parser.addOptions({workbook, out, starters, font});
    if (!parse(parser, arguments, prompts))
        return HeadlessTask::BadArguments;
    const QString path = parser.value(out);
    // The suffix is compared without regard to case, so "results.XLSX" passes while a name with no
    // suffix is refused. This happens before any ranking.
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) {
        prompts.error(QStringLiteral("--out must name an .xlsx file"));
        return HeadlessTask::BadArguments;
    }
    // Class sheets by class key, team sheets by "team"; sections by letter.
    QHash<QPair<QString, QString>, QString> given;
    // The section is exactly one character. "12:A=5" stores key ("12","A") with "5", and
    // "team:B=3" stores ("team","B") with "3". A repeated key keeps its last value.
    static const QRegularExpression starterRe(QStringLiteral("^([0-9]+|team):(.)=([0-9]+)$"));
    for (const QString &s : parser.values(starters)) {
        const QRegularExpressionMatch m = starterRe.match(s);
        if (!m.hasMatch()) {
            prompts.error(QStringLiteral("--starters takes FCC:SECTION=N or team:SECTION=N, not ") + s);
            return HeadlessTask::BadArguments;
        }
        given.insert({m.captured(1), m.captured(2)}, m.captured(3));
    }
    const std::optional<ShowRow> show = jobShow(store, parser.value(kShow), prompts);
    if (!show)
        return HeadlessTask::BadArguments;

    int exitCode = HeadlessTask::Nothing;
    const std::optional<QList<Team>> teams =
        rankForJob(store, *show, parser.isSet(kContinueUnranked), prompts, exitCode);
    if (!teams)
        return exitCode;
    TeamWorkbookOptions o;
    o.showText = workbooks::showText(show->name, show->location);
    o.fontName = parser.isSet(font) ? parser.value(font) : workbooks::kDefaultFontName;
    // Class 0 reads the "team" entries. A pair never given returns "N/A". given is captured by
    // reference, which holds because the workbook is built before this function returns.
    o.starters = [&given](qint64 classFcc, const QString &, const QString &section) {
        const QString sheet = classFcc == 0 ? QStringLiteral("team") : QString::number(classFcc);
        return given.value({sheet, section}, QStringLiteral("N/A"));
    };
    const workbooks::Workbook book =
        buildTeamWorkbook(readClassResults(store.db(), show->showIndex), *teams, o, prompts);
    QString error;
    // A write failure shows its error and returns Nothing, not BadArguments. Success reports the
    // file name followed by kCreatedSuffix.
    if (!workbooks::writeXlsx(book, path, &error)) {
        prompts.error(error);
        return HeadlessTask::Nothing;
    }
    prompts.information(QFileInfo(path).fileName() + workbooks::kCreatedSuffix);
    return HeadlessTask::Done;
}

} // namespace rw::teams
