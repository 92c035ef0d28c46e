/*
 * Builds the show's CSV exports. Each kind has an entry in a static list that gives its job name,
 * file stem and flags. runTextExport loads the show when the kind needs one, checks with
 * hasRowsToExport that there is something to write, asks for a path, then builds the table through
 * buildTextExport and writes it whole. Each builder runs one SQL query and reads its columns by
 * alias through Fields, converting values with the helpers of values. Warnings go through the
 * store's prompts: once per file for a missing date or arena, and one joined message for riders
 * lacking a group or grade. The RDA export first rewrites the starters of the show's classes in
 * the database.
 */
#include "textexports.h"

#include "datastore.h"
#include "exportfilenames.h"
#include "exportvalues.h"
#include "formats.h"
#include "prompts.h"
#include "showresults.h"
#include "rowkinds.h"
#include "showselection.h"
#include "sql.h"
#include "starters.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QSqlQuery>

namespace rw::exports {

namespace {

using namespace values;

// Every query that lists judges selects these ten aliases from Classes under the name c, and
// judgeCells reads them back by the same names, so the two must stay in step.
const QString kJudgeColumns = QStringLiteral(
    " c.JudgeFirstName AS J1F, c.JudgeSurname AS J1S, c.JudgeFirstName2 AS J2F, c.JudgeSurname2 AS J2S,"
    " c.JudgeFirstName3 AS J3F, c.JudgeSurname3 AS J3S, c.JudgeFirstName4 AS J4F, c.JudgeSurname4 AS J4S,"
    " c.JudgeFirstName5 AS J5F, c.JudgeSurname5 AS J5S");

// A rider's extra row (one per rider: RiderIndex is its key).
QString extraJoin(const QString &riderKey)
{
    // A LEFT OUTER join, so a rider without an extra row still appears, with the extra columns
    // null.
    return QStringLiteral(" LEFT OUTER JOIN RidersExtra x ON x.RiderIndex = %1").arg(riderKey);
}

// The columns of a query by name, looked up once rather than for every
// value (a name is matched without case: the server folds unquoted names).
class Fields {
public:
    // Indexes are read once, from the record of a query that has already run, so the column names
    // are known.
    explicit Fields(const QSqlQuery &q) : m_q(q)
    {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m_index.insert(r.fieldName(i).toLower(), i);
    }
    // An unknown name looks up index -1, and QSqlQuery::value gives an invalid QVariant for it, so
    // a misspelt alias reads as empty.
    QVariant value(const QString &name) const { return m_q.value(m_index.value(name.toLower(), -1)); }

private:
    // Held by reference: a Fields must not outlive its query, and it always reads the row the
    // query is on.
    const QSqlQuery &m_q;
    QHash<QString, int> m_index;
};

const QStringList kJudgeHeadings{QStringLiteral("Judge 1"), QStringLiteral("Judge 2"), QStringLiteral("Judge 3"),
                                 QStringLiteral("Judge 4"), QStringLiteral("Judge 5")};

QStringList judgeCells(const Fields &f)
{
    // Always five cells, one per judge slot, so each row lines up with kJudgeHeadings; each slot's
    // first name and surname go to judgeName.
    static const QString names[5][2] = {{QStringLiteral("J1F"), QStringLiteral("J1S")},
                                        {QStringLiteral("J2F"), QStringLiteral("J2S")},
                                        {QStringLiteral("J3F"), QStringLiteral("J3S")},
                                        {QStringLiteral("J4F"), QStringLiteral("J4S")},
                                        {QStringLiteral("J5F"), QStringLiteral("J5S")}};
    QStringList cells;
    for (const auto &judge : names)
        cells << judgeName(f.value(judge[0]), f.value(judge[1]));
    return cells;
}

QString text(const Fields &f, const char *name)
{
    // A null column and an unknown alias both read as an empty text.
    return f.value(QLatin1String(name)).toString();
}

QVariant value(const Fields &f, const char *name)
{
    return f.value(QLatin1String(name));
}

// Class entries of a show with their lookups, in the given order.
QSqlQuery classEntries(DataStore &store, qint64 show, const QString &orderBy)
{
    // Left joins keep every ShowClassEntries row even when its class, horse or rider is missing;
    // the callers treat such rows as breaks, withdrawn or empty slots. orderBy is pasted into the
    // statement as text, so only this file's fixed order texts are passed.
    return sql::exec(
        store.db(),
        QStringLiteral("SELECT e.Date AS EntryDate, e.ArenaName AS Arena, e.StartTime AS StartTime,"
                       " e.BridleNumber AS Bridle, e.Section AS Section, e.Info AS Info, e.HorseName AS HorseCopy,"
                       " c.Date AS ClassDate, c.Identifier AS ClassId, c.Description AS Description, c.Code AS Code,"
                       " h.HorseName AS Horse, h.HorseBDNumber AS HorseNumber,"
                       " r.Surname AS Surname, r.FirstName AS FirstName, r.BDNumber AS RiderNumber,"
                       " x.Phone AS Phone, x.Mobile AS Mobile, x.Fax AS Fax, x.Email AS Email, x.RiderNumber1 AS RiderGroup,")
            + kJudgeColumns
            + QStringLiteral(" FROM ShowClassEntries e"
                             " LEFT OUTER JOIN Classes c ON c.ClassFCC = e.ClassFCC"
                             " LEFT OUTER JOIN Horses h ON h.HorseIndex = e.HorseIndex"
                             " LEFT OUTER JOIN Riders r ON r.RiderIndex = e.RiderIndex")
            + extraJoin(QStringLiteral("e.RiderIndex")) + QStringLiteral(" WHERE e.Show = ? ORDER BY ") + orderBy,
        {show});
}

// Day, arena and running order; a row without a date first, then the key.
const QString kRunningOrder = QStringLiteral(
    "CASE WHEN e.Date IS NULL THEN 0 ELSE 1 END, e.Date, COALESCE(e.ArenaName, ''), e.RunningSeq,"
    " e.ClassFCC, e.BridleNumber");

// Warns at most once per export. The first row with no valid entry date or with a blank arena
// raises kDateOrArenaUnknown, and later rows are no longer checked.
class DateOrArenaCheck {
public:
    explicit DateOrArenaCheck(Prompts &prompts) : m_prompts(prompts) {}
    void check(const Fields &f)
    {
        if (m_warned)
            return;
        // Both must be present for a row to pass: a dated row whose arena is only spaces still
        // warns.
        if (dateOf(value(f, "EntryDate")).isValid() && !text(f, "Arena").trimmed().isEmpty())
            return;
        m_warned = true;
        m_prompts.warning(kDateOrArenaUnknown);
    }

private:
    Prompts &m_prompts;
    bool m_warned = false;
};

CsvTable entriesList(DataStore &store, const ExportShow &show)
{
    // One row per real entry, with the rider's contact details taken from RidersExtra.
    CsvTable t;
    t.headings = {QStringLiteral("Surname"), QStringLiteral("First Name"), QStringLiteral("Horse"),
                  QStringLiteral("Bridle Number"), QStringLiteral("Date"), QStringLiteral("Class"),
                  QStringLiteral("Description"), QStringLiteral("Arena"), QStringLiteral("Start Time"),
                  QStringLiteral("Phone"), QStringLiteral("Mobile"), QStringLiteral("Fax"), QStringLiteral("Email")};
    // Sorted by rider, then horse, with undated entries before dated ones, so each rider's classes
    // sit together.
    QSqlQuery q = classEntries(
        store, show.showIndex,
        QStringLiteral("COALESCE(r.Surname, ''), COALESCE(r.FirstName, ''), COALESCE(h.HorseName, ''),"
                       " CASE WHEN e.Date IS NULL THEN 0 ELSE 1 END, e.Date, e.ClassFCC, e.BridleNumber"));
    DateOrArenaCheck check(store.prompts());
    const Fields f(q);
    while (q.next()) {
        // All three must be empty for a row to be skipped; a row with a horse but no rider is
        // kept.
        if (text(f, "Surname").isEmpty() && text(f, "FirstName").isEmpty() && text(f, "Horse").isEmpty())
            continue; // a break, a withdrawn or an empty slot
        // The check runs only on kept rows, so a skipped slot without a date or arena raises no
        // warning here.
        check.check(f);
        // The start time goes through timeWithSeconds here, where classSchedule uses time().
        t.rows.append({text(f, "Surname"), text(f, "FirstName"), text(f, "Horse"), text(f, "Bridle"),
                       date(value(f, "EntryDate")), text(f, "ClassId"), text(f, "Description"), text(f, "Arena"),
                       timeWithSeconds(value(f, "StartTime")), text(f, "Phone"), text(f, "Mobile"), text(f, "Fax"),
                       text(f, "Email")});
    }
    return t;
}

CsvTable classSchedule(DataStore &store, const ExportShow &show)
{
    CsvTable t;
    t.headings = QStringList{QStringLiteral("Date"), QStringLiteral("Class"), QStringLiteral("Class Description"),
                             QStringLiteral("Arena"), QStringLiteral("Start Time"), QStringLiteral("Bridle No."),
                             QStringLiteral("Horse"), QStringLiteral("Rider Surname"),
                             QStringLiteral("Rider First Name"), QStringLiteral("Section"),
                             QStringLiteral("Other Info")}
                 + kJudgeHeadings;
    // Every entry is written, breaks included, in running order, and each one counts for the
    // date-or-arena check.
    QSqlQuery q = classEntries(store, show.showIndex, kRunningOrder);
    DateOrArenaCheck check(store.prompts());
    const Fields f(q);
    while (q.next()) {
        check.check(f);
        QString horse = text(f, "Horse");
        // With no horse from Horses, the entry's own horse text is shown when
        // rowkinds::isWithdrawn takes it; otherwise the row reads "Break".
        if (horse.isEmpty())
            horse = rowkinds::isWithdrawn(text(f, "HorseCopy")) ? text(f, "HorseCopy") : QStringLiteral("Break");
        t.rows.append(QStringList{date(value(f, "EntryDate")), text(f, "ClassId"), text(f, "Description"),
                                  text(f, "Arena"), time(value(f, "StartTime")), text(f, "Bridle"), horse,
                                  text(f, "Surname"), text(f, "FirstName"), text(f, "Section"), text(f, "Info")}
                      + judgeCells(f));
    }
    return t;
}

const QStringList kResultHeadings{
    QStringLiteral("Date"), QStringLiteral("Class"), QStringLiteral("Code"), QStringLiteral("Horse BD Number"),
    QStringLiteral("Horse Name"), QStringLiteral("Rider BD Number"), QStringLiteral("Rider Surname"),
    QStringLiteral("Rider First name"), QStringLiteral("Percentage"), QStringLiteral("Class Ranking"),
    QStringLiteral("Section"), QStringLiteral("Section Ranking"), QStringLiteral("Prize Money"),
    QStringLiteral("Group"), QStringLiteral("Venue"), QStringLiteral("Test")};

// The results of a show in the order of their key.
const QString kResultOrder = QStringLiteral(
    " ORDER BY r.ClassDate, r.ClassIdentifier, r.ClassTestNumber, r.HorseName, r.RiderSurname, r.RiderFirstName");

CsvTable bdInformation(DataStore &store, const ExportShow &show)
{
    CsvTable t;
    t.headings = kResultHeadings + kJudgeHeadings;
    // Reads ClassRecords, which carry their own copies of class, horse and rider fields; only Code
    // and the judges come from Classes, joined by ClassFCC.
    QSqlQuery q = sql::exec(
        store.db(),
        QStringLiteral("SELECT r.ClassDate AS ClassDate, r.ClassIdentifier AS ClassId, c.Code AS Code,"
                       " r.HorseNumber AS HorseNumber, r.HorseName AS Horse, r.RiderNumber AS RiderNumber,"
                       " r.RiderSurname AS Surname, r.RiderFirstName AS FirstName, r.Percentage AS Percentage,"
                       " r.Ranking AS Ranking, r.OpenRestrictedHors AS Section, r.SectionRank AS SectionRank,"
                       " r.Info AS Info, r.PrizeMoney AS PrizeMoney, x.RiderNumber1 AS RiderGroup,"
                       " r.ClassTestStandard AS Standard, r.ClassTestIdentifier AS TestId, r.ClassTestYear AS TestYear,")
            + kJudgeColumns
            + QStringLiteral(" FROM ClassRecords r LEFT OUTER JOIN Classes c ON c.ClassFCC = r.ClassFCC")
            + extraJoin(QStringLiteral("r.RiderIndex")) + QStringLiteral(" WHERE r.Show = ?") + kResultOrder,
        {show.showIndex});
    const Fields f(q);
    while (q.next()) {
        // holdsPlace decides from the section and info whether rankings are printed, and that one
        // answer goes to place() for both the class ranking and the section ranking.
        const bool placed = reports::holdsPlace(text(f, "Section"), text(f, "Info"));
        t.rows.append(QStringList{date(value(f, "ClassDate")), text(f, "ClassId"), text(f, "Code"),
                                  text(f, "HorseNumber"), text(f, "Horse"), text(f, "RiderNumber"),
                                  text(f, "Surname"), text(f, "FirstName"), number(value(f, "Percentage")),
                                  place(value(f, "Ranking"), placed), text(f, "Section"),
                                  place(value(f, "SectionRank"), placed), money(value(f, "PrizeMoney")),
                                  nonZero(value(f, "RiderGroup")), show.venue,
                                  testText(value(f, "Standard"), value(f, "TestId"), value(f, "TestYear"))}
                      + judgeCells(f));
    }
    return t;
}

CsvTable bdInfoWithoutResults(DataStore &store, const ExportShow &show)
{
    CsvTable t;
    t.headings = kResultHeadings + kJudgeHeadings;
    // The same columns as the results file, but filled from the entries. Percentage, both rankings
    // and prize money stay empty, and the Test column carries the class description.
    QSqlQuery q = classEntries(store, show.showIndex, kRunningOrder);
    const Fields f(q);
    while (q.next()) {
        // Only the horse decides here: an entry with a horse but no rider is written, unlike in
        // entriesList.
        if (text(f, "Horse").isEmpty())
            continue; // a break, a withdrawn or an empty slot
        t.rows.append(QStringList{date(value(f, "ClassDate")), text(f, "ClassId"), text(f, "Code"),
                                  text(f, "HorseNumber"), text(f, "Horse"), text(f, "RiderNumber"),
                                  text(f, "Surname"), text(f, "FirstName"), QString(), QString(), text(f, "Section"),
                                  QString(), QString(), nonZero(value(f, "RiderGroup")), show.venue,
                                  text(f, "Description")}
                      + judgeCells(f));
    }
    return t;
}

CsvTable rdaFormat(DataStore &store, const ExportShow &show)
{
    // This writes the starters of every class of the show to the database before the query reads
    // c.Starters. It runs when the table is built, which is after a path has been chosen.
    countStarters(store, show.showIndex);
    // Classes are joined by date and identifier rather than ClassFCC. Group and grade come through
    // the show's Entries row with the same bridle number, so they are null when no such entry or
    // extra row exists.
    CsvTable t;
    t.headings = {QStringLiteral("Date"), QStringLiteral("Class"), QStringLiteral("Starters"),
                  QStringLiteral("Test"), QStringLiteral("Rider Surname"), QStringLiteral("Rider First name"),
                  QStringLiteral("Horse Name"), QStringLiteral("Group Name"), QStringLiteral("Grade"),
                  QStringLiteral("Total Points"), QStringLiteral("Collective"), QStringLiteral("Percentage"),
                  QStringLiteral("Penalties"), QStringLiteral("Class Ranking"), QStringLiteral("Section"),
                  QStringLiteral("Section Ranking"), QStringLiteral("Qualified?")};
    // The rider is the one of the show entry under the result's bridle
    // number; hors concours rows are not written.
    QSqlQuery q = sql::exec(
        store.db(),
        QStringLiteral("SELECT r.ClassDate AS ClassDate, r.ClassIdentifier AS ClassId, c.Starters AS Starters,"
                       " r.ClassTestStandard AS Standard, r.ClassTestIdentifier AS TestId, r.ClassTestYear AS TestYear,"
                       " r.RiderSurname AS Surname, r.RiderFirstName AS FirstName, r.HorseName AS Horse,"
                       " x.RidingClub AS RidingClub, x.RiderAlpha1 AS Grade, r.TotalPoints AS TotalPoints,"
                       " r.CollectivePoints AS CollectivePoints, r.Percentage AS Percentage,"
                       " r.PenaltyPoints AS PenaltyPoints, r.Ranking AS Ranking, r.OpenRestrictedHors AS Section,"
                       " r.SectionRank AS SectionRank, r.Info AS Info"
                       " FROM ClassRecords r"
                       " LEFT OUTER JOIN Classes c ON c.Date = r.ClassDate AND c.Identifier = r.ClassIdentifier"
                       " LEFT OUTER JOIN Entries en ON en.Show = r.Show AND en.BridleNumber = r.BridleNumber"
                       " LEFT OUTER JOIN Riders rd ON rd.RiderIndex = en.Rider")
            + extraJoin(QStringLiteral("rd.RiderIndex"))
            + QStringLiteral(" WHERE r.Show = ? AND COALESCE(r.OpenRestrictedHors, '') <> 'H'") + kResultOrder,
        {show.showIndex});
    // missing keeps the messages in the order first met, and told drops repeats, so a rider with
    // several results is named once for each kind of gap.
    QStringList missing;
    QSet<QString> told;
    auto note = [&](const QString &message) {
        if (!told.contains(message)) {
            told.insert(message);
            missing << message;
        }
    };
    const Fields f(q);
    while (q.next()) {
        const QString first = text(f, "FirstName");
        const QString surname = text(f, "Surname");
        const QString group = text(f, "RidingClub");
        const QString grade = text(f, "Grade");
        if (group.isEmpty())
            note(groupMissing(first, surname));
        if (grade.isEmpty())
            note(gradeMissing(first, surname));
        const bool placed = reports::holdsPlace(text(f, "Section"), text(f, "Info"));
        // Qualified at 55 percent or more: 54.99 gives an empty cell, and 55 gives "Qualified". A
        // null percentage reads as 0.
        const double percentage = value(f, "Percentage").toDouble();
        // A null Starters, from a result whose class did not join, is written as 0.
        t.rows.append({date(value(f, "ClassDate")), text(f, "ClassId"),
                       QString::number(value(f, "Starters").toLongLong()),
                       testText(value(f, "Standard"), value(f, "TestId"), value(f, "TestYear")), surname, first,
                       text(f, "Horse"), group, grade, number(value(f, "TotalPoints")),
                       number(value(f, "CollectivePoints")), number(value(f, "Percentage")),
                       number(value(f, "PenaltyPoints")), place(value(f, "Ranking"), placed), text(f, "Section"),
                       place(value(f, "SectionRank"), placed),
                       percentage >= 55 ? QStringLiteral("Qualified") : QString()});
    }
    // One warning for the whole file, each rider once.
    if (!missing.isEmpty())
        store.prompts().warning(missing.join(kCrLf));
    return t;
}

CsvTable riders(DataStore &store)
{
    // Not tied to a show: every rider is listed, by surname with blank surnames first, then by
    // key.
    CsvTable t;
    t.headings = {QStringLiteral("Surname"), QStringLiteral("First Name"), QStringLiteral("Address Line 1"),
                  QStringLiteral("Address Line 2"), QStringLiteral("Address Line 3"), QStringLiteral("Post Town"),
                  QStringLiteral("County"), QStringLiteral("Post Code"), QStringLiteral("Country"),
                  QStringLiteral("Last Show Date"), QStringLiteral("Mobile"), QStringLiteral("Phone"),
                  QStringLiteral("Fax"), QStringLiteral("Email Address"), QStringLiteral("BD Number"),
                  QStringLiteral("BD Group"), QStringLiteral("RC Number"), QStringLiteral("RC Name"),
                  QStringLiteral("TB Number")};
    QSqlQuery q = sql::exec(
        store.db(),
        QStringLiteral("SELECT r.Surname AS Surname, r.FirstName AS FirstName, r.AddressLine1 AS A1,"
                       " r.AddressLine2 AS A2, r.AddressLine3 AS A3, r.PostTown AS PostTown, r.County AS County,"
                       " r.PostCode AS PostCode, r.Country AS Country, r.LastShow AS LastShow, x.Mobile AS Mobile,"
                       " x.Phone AS Phone, x.Fax AS Fax, x.Email AS Email, r.BDNumber AS BDNumber,"
                       " x.RiderNumber1 AS RiderGroup, r.RCNumber AS RCNumber, x.RidingClub AS RidingClub,"
                       " r.TBNumber AS TBNumber FROM Riders r")
            + extraJoin(QStringLiteral("r.RiderIndex"))
            + QStringLiteral(" ORDER BY COALESCE(r.Surname, ''), r.RiderIndex"));
    const Fields f(q);
    while (q.next()) {
        t.rows.append({text(f, "Surname"), text(f, "FirstName"), text(f, "A1"), text(f, "A2"), text(f, "A3"),
                       text(f, "PostTown"), text(f, "County"), text(f, "PostCode"), text(f, "Country"),
                       date(value(f, "LastShow")), text(f, "Mobile"), text(f, "Phone"), text(f, "Fax"),
                       text(f, "Email"), text(f, "BDNumber"), nonZero(value(f, "RiderGroup")),
                       text(f, "RCNumber"), text(f, "RidingClub"), text(f, "TBNumber")});
    }
    return t;
}

bool exists(DataStore &store, const QString &statement, const QVariantList &values)
{
    // True when the statement yields at least one row; only the first row is fetched.
    QSqlQuery q = sql::exec(store.db(), statement, values);
    return q.next();
}

} // namespace

const std::vector<TextExportInfo> &textExports()
{
    // The two exports built from results share the file stem "Results". infoOf and findTextExport
    // search this list in this order.
    static const std::vector<TextExportInfo> list{
        {TextExport::EntriesList, QStringLiteral("entries-list"), QStringLiteral("Entries"), true, false},
        {TextExport::ClassSchedule, QStringLiteral("class-schedule"), QStringLiteral("Schedule"), true, false},
        {TextExport::BdInformation, QStringLiteral("bd-information"), QStringLiteral("Results"), true, true},
        {TextExport::BdInfoWithoutResults, QStringLiteral("bd-info-without-results"), QStringLiteral("ClassEntries"),
         true, false},
        {TextExport::RdaFormat, QStringLiteral("rda"), QStringLiteral("Results"), true, true},
        {TextExport::Riders, QStringLiteral("riders"), exportfiles::kRiders, false, false},
    };
    return list;
}

const TextExportInfo &infoOf(TextExport kind)
{
    for (const TextExportInfo &i : textExports()) {
        if (i.kind == kind)
            return i;
    }
    // A kind missing from the list falls back to the first entry.
    return textExports().front();
}

const TextExportInfo *findTextExport(const QString &jobName)
{
    for (const TextExportInfo &i : textExports()) {
        if (i.jobName == jobName)
            return &i;
    }
    // nullptr when no entry has that job name; the match is case-sensitive.
    return nullptr;
}

QString noRecordsMessage(const QDate &showStart)
{
    return QStringLiteral("No records to Preview for ") + formats::date(showStart);
}

QString noClassRecordsMessage(const QDate &showStart)
{
    return QStringLiteral("No Class records to Preview for ") + formats::date(showStart);
}

QString groupMissing(const QString &firstName, const QString &surname)
{
    // The same rider names always give the same text, which is what lets rdaFormat's note() drop
    // repeats.
    return QStringLiteral("Group Name missing for rider: ") + firstName + QLatin1Char(' ') + surname
           + QStringLiteral(". Manual Input required!");
}

QString gradeMissing(const QString &firstName, const QString &surname)
{
    return QStringLiteral("Grade missing for rider: ") + firstName + QLatin1Char(' ') + surname
           + QStringLiteral(". Manual Input required!");
}

std::optional<ExportShow> exportShow(DataStore &store, qint64 showIndex)
{
    const std::optional<ChosenShow> chosen = showselection::loadShow(store, showIndex);
    // No export show when showselection finds no show under the index.
    if (!chosen)
        return std::nullopt;
    return ExportShow{showIndex, chosen->startDate, chosen->location};
}

bool hasRowsToExport(DataStore &store, TextExport kind, const ExportShow &show)
{
    Prompts &prompts = store.prompts();
    // Any rider at all is enough for the riders export; otherwise a warning is shown.
    if (kind == TextExport::Riders) {
        if (exists(store, QStringLiteral("SELECT RiderIndex FROM Riders"), {}))
            return true;
        prompts.warning(kNoRiderData);
        return false;
    }
    // Result exports need a ClassRecords row of the show. For RDA the row must not be hors
    // concours, as in rdaFormat's own query, so a show whose results are all "H" draws the
    // no-records information instead of an empty file.
    if (infoOf(kind).ofResults) {
        // A file only with a result to write; the RDA export leaves hors
        // concours results out.
        const QString statement = kind == TextExport::RdaFormat
                                      ? QStringLiteral("SELECT Show FROM ClassRecords WHERE Show = ?"
                                                       " AND COALESCE(OpenRestrictedHors, '') <> 'H'")
                                      : QStringLiteral("SELECT Show FROM ClassRecords WHERE Show = ?");
        if (exists(store, statement, {show.showIndex}))
            return true;
        prompts.information(noClassRecordsMessage(show.startDate));
        return false;
    }
    // BdInfoWithoutResults counts only entries whose HorseIndex has a Horses row (inner join); the
    // other entry exports accept any entry of the show.
    const QString statement = kind == TextExport::BdInfoWithoutResults
                                  ? QStringLiteral("SELECT e.Show FROM ShowClassEntries e"
                                                   " INNER JOIN Horses h ON h.HorseIndex = e.HorseIndex"
                                                   " WHERE e.Show = ?")
                                  : QStringLiteral("SELECT Show FROM ShowClassEntries WHERE Show = ?");
    if (exists(store, statement, {show.showIndex}))
        return true;
    // A warning here, where a missing result gives only information.
    prompts.warning(noRecordsMessage(show.startDate));
    return false;
}

CsvTable buildTextExport(DataStore &store, TextExport kind, const ExportShow &show)
{
    switch (kind) {
    case TextExport::EntriesList:
        return entriesList(store, show);
    case TextExport::ClassSchedule:
        return classSchedule(store, show);
    case TextExport::BdInformation:
        return bdInformation(store, show);
    case TextExport::BdInfoWithoutResults:
        return bdInfoWithoutResults(store, show);
    case TextExport::RdaFormat:
        return rdaFormat(store, show);
    case TextExport::Riders:
        return riders(store);
    }
    // Reached only for a value outside the enum, and gives an empty table.
    return {};
}

ExportOutcome runTextExport(DataStore &store, TextExport kind, qint64 showIndex, const ChooseExportFile &chooseFile)
{
    const TextExportInfo &info = infoOf(kind);
    // For an export that needs no show, this stays default-built, and its null start date goes to
    // the file-name defaults as it is.
    ExportShow show;
    if (info.needsShow) {
        const std::optional<ExportShow> found = exportShow(store, showIndex);
        if (!found)
            return ExportOutcome::Nothing;
        show = *found;
    }
    // Emptiness is checked before the file dialog, so the user is never asked for a path when
    // there is nothing to write.
    if (!hasRowsToExport(store, kind, show))
        return ExportOutcome::Nothing;
    const std::optional<QString> path = chooseFile(
        exportfiles::defaultsFor(info.fileStem, show.startDate, store.clock().today(), store.paths().output));
    // Cancel returns before any table is built, so for RDA the starters are not recounted either.
    if (!path)
        return ExportOutcome::Cancelled;
    // The whole table is built in memory and written in one go; on failure the reason is shown as
    // an error and Failed is returned.
    const CsvTable table = buildTextExport(store, kind, show);
    QString failure;
    if (!writeFileWhole(*path, csvBytes(table), &failure)) {
        store.prompts().error(failure);
        return ExportOutcome::Failed;
    }
    return ExportOutcome::Written;
}

} // namespace rw::exports
