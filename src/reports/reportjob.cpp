/*
 * Runs one report from the command line. It parses the options, picks the named entry of
 * reportJobs, takes the output format from the file's suffix and checks the show or class key
 * against the data store. The job then answers its report's questions through AnsweredPrompts, and
 * only after that is the report built, paginated and saved. Every failure goes through
 * prompts.error and ends in one of the exit codes below. A file is written only when a report was
 * built and no question went unanswered.
 */
#include "reportjob.h"

#include "answeredprompts.h"
#include "classrow.h"
#include "datastore.h"
#include "paginator.h"
#include "reportsave.h"
#include "showrow.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace rw::reports {

namespace {

// The exit codes of every command-line job (the shell's HeadlessTask).
constexpr int kWritten = 0;
// The builder returned no report, so no file is written.
constexpr int kNothingToPrint = 1;
// Bad or stray options, an unknown report, a missing or unknown key, an unknown suffix, an
// unanswered question and a failed save all end with this code.
constexpr int kNotUnderstood = 2;

// Exact, case-sensitive match on the name; null when no job has it, which includes an absent
// --report.
const ReportJob *findJob(const QString &name)
{
    for (const ReportJob &job : reportJobs()) {
        if (job.name == name)
            return &job;
    }
    return nullptr;
}

// The known names in table order, listed in the unknown-report message.
QStringList jobNames()
{
    QStringList names;
    for (const ReportJob &job : reportJobs())
        names << job.name;
    return names;
}

// The format comes from the suffix alone, ignoring case: "Results.PDF" is written as PDF. No
// suffix or any other suffix gives nothing.
std::optional<SaveFormat> formatOfFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return SaveFormat::Pdf;
    if (suffix == QLatin1String("csv"))
        return SaveFormat::Csv;
    if (suffix == QLatin1String("txt"))
        return SaveFormat::Text;
    if (suffix == QLatin1String("rtf"))
        return SaveFormat::Rtf;
    return std::nullopt;
}

// A key given on the command line: a whole number above 0.
std::optional<qint64> keyOption(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    // Text that is not a whole number, or is 0 or below, gives nothing: " 12 " gives 12, while
    // "12x", "0" and "-3" give nothing.
    bool ok = false;
    const qint64 key = parser.value(option).trimmed().toLongLong(&ok);
    if (!ok || key <= 0)
        return std::nullopt;
    return key;
}

} // namespace

int runReportJob(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("The report to make."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption show(QStringLiteral("show"), QStringLiteral("The show's number."), QStringLiteral("N"));
    const QCommandLineOption cls(QStringLiteral("class"), QStringLiteral("The class's number."), QStringLiteral("FCC"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The file to write."), QStringLiteral("FILE"));
    const QCommandLineOption order(QStringLiteral("order"), QStringLiteral("start or rank."), QStringLiteral("ORDER"));
    const QCommandLineOption sectionPages(QStringLiteral("section-pages"), QStringLiteral("A page per section."));
    const QCommandLineOption ranks(QStringLiteral("ranks"), QStringLiteral("Show ranks and sections."));
    const QCommandLineOption arenaPages(QStringLiteral("arena-pages"), QStringLiteral("A page per arena."));
    QCommandLineParser parser;
    // With this mode, "-report" is read the same as "--report".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({report, show, cls, out, order, sectionPages, ranks, arenaPages});
    // The parser takes the first entry as the program name, so one is put before the given
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("ringwell")} + arguments)) {
        prompts.error(parser.errorText());
        return kNotUnderstood;
    }
    // Any leftover word that is not an option's value fails the whole job rather than being
    // ignored.
    if (!parser.positionalArguments().isEmpty()) {
        prompts.error(QStringLiteral("Not understood: ") + parser.positionalArguments().join(QLatin1Char(' ')));
        return kNotUnderstood;
    }

    const QString name = parser.value(report);
    const ReportJob *job = findJob(name);
    if (!job) {
        prompts.error(QStringLiteral("Unknown report ") + name + QStringLiteral(" (the reports are ")
                      + jobNames().join(QStringLiteral(", ")) + QLatin1Char(')'));
        return kNotUnderstood;
    }
    // An --out made only of spaces counts as missing.
    if (!parser.isSet(out) || parser.value(out).trimmed().isEmpty()) {
        prompts.error(QStringLiteral("--out FILE is missing"));
        return kNotUnderstood;
    }
    const QString path = parser.value(out);
    const std::optional<SaveFormat> format = formatOfFile(path);
    if (!format) {
        prompts.error(QStringLiteral("A report is written as a .pdf, .csv, .txt or .rtf file, not ") + path);
        return kNotUnderstood;
    }

    ReportJobOptions options;
    // Without --order, order stays NotGiven; an unknown word is refused rather than ignored.
    if (parser.isSet(order)) {
        const QString o = parser.value(order);
        if (o == QLatin1String("start"))
            options.order = ReportJobOptions::Order::Start;
        else if (o == QLatin1String("rank"))
            options.order = ReportJobOptions::Order::Rank;
        else {
            prompts.error(QStringLiteral("--order is start or rank, not ") + o);
            return kNotUnderstood;
        }
    }
    options.sectionPages = parser.isSet(sectionPages);
    options.ranks = parser.isSet(ranks);
    options.arenaPages = parser.isSet(arenaPages);

    using Needs = ReportJob::Needs;
    // A ShowOrClass job takes either key, and when both are given --class wins because it is
    // checked first. A Needs::Show job given only --class falls through to the "--show N is
    // missing" error, and a Needs::None job ignores both keys and keeps them at 0.
    const bool takesShow = job->needs == Needs::Show || job->needs == Needs::ShowOrClass;
    const bool takesClass = job->needs == Needs::Class || job->needs == Needs::ShowOrClass;
    if (takesClass && parser.isSet(cls)) {
        const std::optional<qint64> key = keyOption(parser, cls);
        // The key must name a row that exists; the row read is used here only to test that.
        if (!key || !ClassRow::read(store.db(), *key)) {
            prompts.error(QStringLiteral("There is no class ") + parser.value(cls));
            return kNotUnderstood;
        }
        options.classFcc = *key;
    } else if (takesShow && parser.isSet(show)) {
        const std::optional<qint64> key = keyOption(parser, show);
        if (!key || !ShowRow::read(store.db(), *key)) {
            prompts.error(QStringLiteral("There is no show ") + parser.value(show));
            return kNotUnderstood;
        }
        options.showIndex = *key;
    } else if (job->needs != Needs::None) {
        prompts.error(job->needs == Needs::Show    ? QStringLiteral("--show N is missing")
                      : job->needs == Needs::Class ? QStringLiteral("--class FCC is missing")
                                                   : QStringLiteral("--show N or --class FCC is missing"));
        return kNotUnderstood;
    }

    // Answers must be stored before the build, because the builder asks its questions through
    // these same prompts.
    job->answer(options, prompts);
    const std::optional<Report> built = job->build(store, prompts, options);
    // Checked before the build result, so a question the options left open makes the run "not
    // understood" even when a report came back.
    if (prompts.unanswered())
        return kNotUnderstood;
    if (!built)
        return kNothingToPrint;
    QString error;
    // The saver gets the paginated pages and the suffix's format, and its reason is passed on as
    // the error.
    if (!saveReport(paginate(*built), *format, path, &error)) {
        prompts.error(error);
        return kNotUnderstood;
    }
    return kWritten;
}

} // namespace rw::reports
