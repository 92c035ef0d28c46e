/*
 * Runs two headless command-line jobs on a chosen show. The first builds a results sheet or an
 * event sheet and writes it as an .xlsx file. The second turns a show into a one-day event by
 * generating its companion classes. Each job declares its options on a QCommandLineParser, checks
 * them one by one and resolves the show through jobShow, stopping at the first rejected value. The
 * return codes are BadArguments for rejected input, Nothing when no file or class was produced,
 * and Done on success. workbookTask lets extra named workbook jobs take over the --workbook job
 * before the built-in sheets are tried.
 */
#include "workbookjobs.h"

#include "answeredprompts.h"
#include "datastore.h"
#include "eventconversion.h"
#include "eventsheet.h"
#include "resultssheet.h"
#include "sheettexts.h"
#include "showrow.h"
#include "xlsxfile.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace rw::workbooks {

namespace {

// Reports the reason and yields the BadArguments code, so that each validation failure in the jobs
// is a single return statement.
int badArguments(Prompts &prompts, const QString &reason)
{
    prompts.error(reason);
    return HeadlessTask::BadArguments;
}

// Matching is exact and case-sensitive: "Bridle" or an empty word gives nullopt, which the caller
// reports as an unknown sequence.
std::optional<ResultsSequence> sequenceOf(const QString &name)
{
    static const QHash<QString, ResultsSequence> names{{QStringLiteral("bridle"), ResultsSequence::BridleNumber},
                                                       {QStringLiteral("surname"), ResultsSequence::SurnameFirstName},
                                                       {QStringLiteral("firstname"), ResultsSequence::FirstNameSurname},
                                                       {QStringLiteral("horse"), ResultsSequence::Horse},
                                                       {QStringLiteral("start"), ResultsSequence::StartTime},
                                                       {QStringLiteral("place"), ResultsSequence::SectionPlace}};
    const auto it = names.constFind(name);
    return it == names.cend() ? std::nullopt : std::optional<ResultsSequence>(*it);
}

// A failed write shows writeXlsx's reason and returns Nothing rather than BadArguments, because
// the arguments themselves were accepted.
int writeBook(const Workbook &book, const QString &path, Prompts &prompts)
{
    QString error;
    if (!writeXlsx(book, path, &error)) {
        prompts.error(error);
        return HeadlessTask::Nothing;
    }
    return HeadlessTask::Done;
}

int runWorkbook(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption workbook(QStringLiteral("workbook"), QString(), QStringLiteral("name"));
    const QCommandLineOption show(QStringLiteral("show"), QString(), QStringLiteral("N"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("file"));
    const QCommandLineOption entries(QStringLiteral("entries"));
    const QCommandLineOption sections(QStringLiteral("sections"), QString(), QStringLiteral("letters"));
    const QCommandLineOption sequence(QStringLiteral("sequence"), QString(), QStringLiteral("order"));
    const QCommandLineOption starters(QStringLiteral("starters"), QString(), QStringLiteral("FCC:SECTION=N"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("start|blank"));
    const QCommandLineOption font(QStringLiteral("font"), QString(), QStringLiteral("name"));
    parser.addOptions({workbook, show, out, entries, sections, sequence, starters, format, font});
    // A rejected argument list ends the job here, before any option value is read.
    if (!parseJobArguments(parser, arguments, prompts))
        return HeadlessTask::BadArguments;

    const QString name = parser.value(workbook);
    // A missing --workbook reads as an empty name, which fails both comparisons and produces
    // "Unknown workbook: " with nothing after it.
    if (name != QLatin1String("results-sheet") && name != QLatin1String("event-sheet"))
        return badArguments(prompts, QStringLiteral("Unknown workbook: ") + name
                                         + QStringLiteral(" (results-sheet or event-sheet)"));
    const QString path = parser.value(out);
    // The suffix test ignores case, so "Results.XLSX" passes. A missing --out gives an empty
    // suffix and is rejected.
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        return badArguments(prompts, QStringLiteral("--out must name an .xlsx file"));
    // An unresolved show ends the job with BadArguments. No message is added here.
    const std::optional<ShowRow> chosen = jobShow(store, parser.value(show), prompts);
    if (!chosen)
        return HeadlessTask::BadArguments;
    // The font choice applies to both kinds of sheet. The options --entries, --sections,
    // --sequence and --starters are read only for the results sheet, and --format only for the
    // event sheet.
    const QString fontName = parser.isSet(font) ? parser.value(font) : kDefaultFontName;

    if (name == QLatin1String("event-sheet")) {
        const QString f = parser.isSet(format) ? parser.value(format) : QStringLiteral("start");
        if (f != QLatin1String("start") && f != QLatin1String("blank"))
            return badArguments(prompts, QStringLiteral("Unknown format: ") + f + QStringLiteral(" (start or blank)"));
        EventSheetOptions o;
        o.format = f == QLatin1String("start") ? EventFormat::StartTimes : EventFormat::BlankForResults;
        o.fontName = fontName;
        // The entry count is checked before building, so that an event with no entries gives its
        // own error instead of an empty workbook.
        if (eventEntryCount(store, chosen->showIndex) == 0) {
            prompts.error(kNoEventEntries);
            return HeadlessTask::Nothing;
        }
        const std::optional<Workbook> book = buildEventWorkbook(store, chosen->showIndex, o);
        // A build that yields no workbook ends with Nothing and no message from this function.
        return book ? writeBook(*book, path, prompts) : HeadlessTask::Nothing;
    }

    // The default order follows the mode: scored results sort by section place, and entry lists
    // sort by start time.
    const ResultsMode mode = parser.isSet(entries) ? ResultsMode::Entries : ResultsMode::Scored;
    ResultsSequence order = mode == ResultsMode::Scored ? ResultsSequence::SectionPlace : ResultsSequence::StartTime;
    if (parser.isSet(sequence)) {
        const std::optional<ResultsSequence> given = sequenceOf(parser.value(sequence));
        // "place" is refused in entries mode and is reported with the same wording as an unknown
        // word.
        if (!given || (mode == ResultsMode::Entries && *given == ResultsSequence::SectionPlace))
            return badArguments(prompts, QStringLiteral("Unknown sequence: ") + parser.value(sequence));
        order = *given;
    }
    // Maps a (class FCC, section) pair to the typed starter count, which stays text.
    QHash<QPair<qint64, QString>, QString> typed;
    // The pattern takes digits, a colon, exactly one character of any kind, "=" and digits. For
    // example, "123:A=14" stores key (123, "A") with value "14". A repeated pair keeps the last
    // value, because QHash::insert replaces.
    static const QRegularExpression starterRe(QStringLiteral("^([0-9]+):(.)=([0-9]+)$"));
    for (const QString &s : parser.values(starters)) {
        const QRegularExpressionMatch m = starterRe.match(s);
        if (!m.hasMatch())
            return badArguments(prompts, QStringLiteral("--starters takes FCC:SECTION=N, not ") + s);
        typed.insert({m.captured(1).toLongLong(), m.captured(2)}, m.captured(3));
    }
    // If the show has no sections at all in this mode, there is nothing to write, and the user is
    // told so as information rather than as an error.
    const QStringList available = resultsSections(store, chosen->showIndex, mode);
    if (available.isEmpty()) {
        prompts.information(kNoRecords);
        return HeadlessTask::Nothing;
    }
    // Without --sections every available section is written. With it, each character becomes one
    // section: "ORH" gives O, R and H. Those letters are not checked against `available` here.
    QStringList ticked = available;
    if (parser.isSet(sections)) {
        ticked.clear();
        for (const QChar c : parser.value(sections))
            ticked << QString(c);
    }
    // Sections can be chosen and still hold no rows, so this is a second check for no records.
    const QList<ResultsRow> rows = readResultsRows(store, chosen->showIndex, mode, ticked, order);
    if (rows.isEmpty()) {
        prompts.information(kNoRecords);
        return HeadlessTask::Nothing;
    }
    ResultsSheetOptions o;
    o.mode = mode;
    o.showText = showText(chosen->name, chosen->location);
    o.showStartDate = chosen->startDate;
    o.fontName = fontName;
    // The lambda reads `typed` by reference, so it is usable only while this call runs. A pair not
    // given on the command line yields an empty string.
    o.starters = [&typed](qint64 classFcc, const QString &section) { return typed.value({classFcc, section}); };
    return writeBook(buildResultsWorkbook(rows, o, prompts), path, prompts);
}

// Starts from the show's default settings and overrides them with the given options. It then
// checks the show, deals with any existing companion classes and generates the new ones, stopping
// at the first step that is not Done.
int runConvertEvent(DataStore &store, const DataPaths &, AnsweredPrompts &prompts, const QStringList &arguments)
{
    QCommandLineParser parser;
    // A plain flag, registered so that the parser accepts the job's own switch.
    const QCommandLineOption convert(QStringLiteral("convert-event"));
    const QCommandLineOption show(QStringLiteral("show"), QString(), QStringLiteral("N"));
    const QCommandLineOption start(QStringLiteral("dressage-start"), QString(), QStringLiteral("hh:mm"));
    const QCommandLineOption sjGap(QStringLiteral("sj-gap"), QString(), QStringLiteral("M"));
    const QCommandLineOption xcGap(QStringLiteral("xc-gap"), QString(), QStringLiteral("M"));
    const QCommandLineOption sjInterval(QStringLiteral("sj-interval"), QString(), QStringLiteral("M"));
    const QCommandLineOption xcInterval(QStringLiteral("xc-interval"), QString(), QStringLiteral("M"));
    const QCommandLineOption sjArena(QStringLiteral("sj-arena"), QString(), QStringLiteral("text"));
    const QCommandLineOption xcArena(QStringLiteral("xc-arena"), QString(), QStringLiteral("text"));
    const QCommandLineOption replace(QStringLiteral("replace"));
    parser.addOptions({convert, show, start, sjGap, xcGap, sjInterval, xcInterval, sjArena, xcArena, replace});
    if (!parseJobArguments(parser, arguments, prompts))
        return HeadlessTask::BadArguments;
    const std::optional<ShowRow> chosen = jobShow(store, parser.value(show), prompts);
    if (!chosen)
        return HeadlessTask::BadArguments;

    eventconversion::Settings s = eventconversion::defaultSettings(store, chosen->showIndex);
    // One to four digits only: "-5", "7.5" and "10000" are all refused.
    static const QRegularExpression minutesRe(QStringLiteral("^[0-9]{1,4}$"));
    // Pairs each minutes option with the settings field it overrides, so that one loop validates
    // all four. The message names the option by its first name, for example "--sj-gap".
    const std::pair<const QCommandLineOption *, int *> minutes[] = {
        {&sjGap, &s.sjGap}, {&xcGap, &s.xcGap}, {&sjInterval, &s.sjInterval}, {&xcInterval, &s.xcInterval}};
    for (const auto &[option, value] : minutes) {
        if (!parser.isSet(*option))
            continue;
        if (!minutesRe.match(parser.value(*option)).hasMatch())
            return badArguments(prompts, QStringLiteral("--") + option->names().first()
                                             + QStringLiteral(" takes whole minutes, not ") + parser.value(*option));
        *value = parser.value(*option).toInt();
    }
    if (parser.isSet(start)) {
        const QTime t = QTime::fromString(parser.value(start), QStringLiteral("hh:mm"));
        // An impossible time such as "25:00" gives an invalid QTime and is refused. A valid time
        // replaces the default start.
        if (!t.isValid())
            return badArguments(prompts, QStringLiteral("--dressage-start takes hh:mm, not ") + parser.value(start));
        s.dressageStart = t;
    }
    if (parser.isSet(sjArena))
        s.sjArena = parser.value(sjArena);
    if (parser.isSet(xcArena))
        s.xcArena = parser.value(xcArena);

    // The show is checked before any companion classes are deleted, so a show that fails the check
    // is left untouched.
    if (eventconversion::checkShow(store, chosen->showIndex) != Outcome::Done)
        return HeadlessTask::Nothing;
    // Existing ShowJumping and Cross Country classes are deleted only on --replace. Without it,
    // the job warns and changes nothing. If the deletion fails, generation is not attempted.
    if (!eventconversion::companionClasses(store, chosen->showIndex).isEmpty()) {
        if (!parser.isSet(replace)) {
            prompts.warning(QStringLiteral("ShowJumping and Cross Country classes found and will be deleted")
                            + QStringLiteral(" (run again with --replace)"));
            return HeadlessTask::Nothing;
        }
        if (eventconversion::deleteCompanions(store, chosen->showIndex) != Outcome::Done)
            return HeadlessTask::Nothing;
    }
    if (eventconversion::generate(store, chosen->showIndex, s) != Outcome::Done)
        return HeadlessTask::Nothing;
    prompts.information(eventconversion::createdMessage());
    return HeadlessTask::Done;
}

} // namespace

// The workbook named by "--workbook NAME" or "--workbook=NAME".
static QString workbookName(const QStringList &arguments)
{
    // The first "--workbook" wins. When it is the last argument, value(i + 1) yields an empty
    // name. In the "=" form, the 11 characters of "--workbook=" are cut off, so
    // "--workbook=team-quest" gives "team-quest".
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--workbook"))
            return arguments.value(i + 1);
        if (arguments.at(i).startsWith(QLatin1String("--workbook=")))
            return arguments.at(i).mid(int(qstrlen("--workbook=")));
    }
    return {};
}

// `more` is copied into the task. Its names are looked up before the built-in ones, so an entry
// called "results-sheet" would replace the built-in sheet. Any other name falls through to
// runWorkbook, which rejects it.
HeadlessTask workbookTask(const QHash<QString, NamedWorkbookJob> &more)
{
    return {QStringLiteral("workbook"),
            [more](DataStore &store, const DataPaths &paths, AnsweredPrompts &prompts, const QStringList &arguments) {
                const auto it = more.constFind(workbookName(arguments));
                if (it != more.cend())
                    return (*it)(store, paths, prompts, arguments);
                return runWorkbook(store, paths, prompts, arguments);
            }};
}

HeadlessTask convertEventTask()
{
    return {QStringLiteral("convert-event"), runConvertEvent};
}

} // namespace rw::workbooks
