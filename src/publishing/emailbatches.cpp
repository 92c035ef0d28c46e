/*
 * Builds, batches and sends the show's result or start-time emails through the TableOfEmails work
 * table. buildTable reads entries or class records, makes a row for each rider and a separate row
 * for an owner who differs from the rider, drops invalid addresses and numbers the recipients.
 * cutBatches assigns batch numbers with a cap on distinct names per batch. writeBatchFile exports
 * one batch to XLS, and sendBatch checks the server copy, opens the sending page and then calls
 * stampBatch. stampBatch marks the rows processed and stores the time in PrefDate2/PrefTime2. The
 * SendEmail flags let a batch be re-sent to chosen recipients only.
 */
#include "emailbatches.h"

#include "datastore.h"
#include "formats.h"
#include "preferences.h"
#include "prompts.h"
#include "publishedfiles.h"
#include "rowrules.h"
#include "rowvalues.h"
#include "sql.h"
#include "testlibraryrows.h"
#include "uploadverify.h"
#include "validation.h"
#include "worktables.h"
#include "xlswriter.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace rw::publishing::emails {

namespace {

const QString kTable = QStringLiteral("TableOfEmails");

// One row of the table as it is built.
struct EmailRow {
    qint64 bridleNumber = 0;
    QString startTime; // stored form
    QString date;      // stored form
    QString classIdentifier;
    QString test;
    QString arena;
    QString horse;
    QString surname;
    QString firstName;
    // Built as first name, space and surname. Numbering and batching compare this exact text, so
    // two people with the same full name count as one recipient.
    QString fullName;
    // Trimmed when read. An empty address means the row is dropped before the table is written.
    QString email;
    qint64 classFcc = 0;
    // Zero when the horse has no owner key.
    qint64 ownerFcc = 0;
    // One of "Rider", "Owner" or "Owner Rider". cutBatches and recipientCounts select rows by this
    // value.
    QString recType;
    qint64 ranking = 0;
    qint64 sectionRank = 0;
    QString section;
    double percentage = 0;
};

QString folded(const QString &text)
{
    return validation::foldCase(text);
}

// The test a row names: for the choose-your-own test "PYO test " and the
// entry's Info when it has one, else Info alone.
QString testOf(int testNumber, const QString &description, const QString &info)
{
    // An empty Info gives empty text, not a bare "PYO test ".
    if (testNumber == kChooseYourOwnTestNumber)
        return info.isEmpty() ? info : QStringLiteral("PYO test ") + info;
    return description;
}

QString statement(EmailType type)
{
    // Times reads the entries, and Results reads the class records together with their rank
    // columns.
    const QString source = type == EmailType::Times ? QStringLiteral("ShowClassEntries") : QStringLiteral("ClassRecords");
    // The results text starts with a comma and ends with a space so that it fits between
    // owner_email and FROM. The other case is a single space for the same join.
    const QString results = type == EmailType::Results
        ? QStringLiteral(", e.Ranking AS ranking, e.SectionRank AS section_rank, e.OpenRestrictedHors AS section, "
                         "e.Percentage AS percentage ")
        : QStringLiteral(" ");
    // Only Classes is an inner join, so an entry whose class is missing is skipped. A missing
    // rider, horse or owner just gives null columns.
    return QStringLiteral("SELECT e.BridleNumber AS bridle, e.StartTime AS start_time, e.Info AS info, "
                          "e.ClassFCC AS class_key, c.Date AS class_date, c.Identifier AS identifier, "
                          "c.Description AS description, c.TestNumber AS test_number, c.ArenaName AS arena, "
                          "r.Surname AS rider_surname, r.FirstName AS rider_first, r.AddressLine1 AS rider_address, "
                          "rx.Email AS rider_email, h.HorseName AS horse, hx.OwnerIndex AS owner_key, "
                          "o.Surname AS owner_surname, o.FirstName AS owner_first, o.AddressLine1 AS owner_address, "
                          "o.Email AS owner_email")
        + results + QStringLiteral("FROM ") + source
        + QStringLiteral(" e JOIN Classes c ON c.ClassFCC = e.ClassFCC "
                         "LEFT JOIN Riders r ON r.RiderIndex = e.RiderIndex "
                         "LEFT JOIN RidersExtra rx ON rx.RiderIndex = e.RiderIndex "
                         "LEFT JOIN Horses h ON h.HorseIndex = e.HorseIndex "
                         "LEFT JOIN HorsesExtra hx ON hx.HorseIndex = e.HorseIndex "
                         "LEFT JOIN Owners o ON o.OwnerFCC = hx.OwnerIndex "
                         "WHERE e.Show = ? "
                         "ORDER BY r.Surname, r.FirstName, e.BridleNumber, c.Identifier");
}

// Stores empty text as NULL rather than as an empty string.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

QString typeText(EmailType type)
{
    return type == EmailType::Times ? QStringLiteral("Times") : QStringLiteral("Results");
}

int buildTable(DataStore &store, EmailType type, qint64 show, const QString &showDates)
{
    using namespace rowvalues;
    QList<EmailRow> rows;
    int found = 0;
    // found counts query rows, not table rows. One query row can add two table rows (rider and
    // owner).
    const Outcome read = rowrules::guarded(store, [&] {
        QSqlQuery q = run(store.db(), statement(type), {show});
        while (q.next()) {
            ++found;
            EmailRow row;
            row.bridleNumber = key(q, "bridle");
            row.startTime = text(q, "start_time");
            row.date = text(q, "class_date");
            row.classIdentifier = text(q, "identifier");
            row.test = testOf(integer(q, "test_number"), text(q, "description"), text(q, "info"));
            row.arena = text(q, "arena");
            row.horse = text(q, "horse");
            row.classFcc = key(q, "class_key");
            if (type == EmailType::Results) {
                row.ranking = key(q, "ranking");
                row.sectionRank = key(q, "section_rank");
                row.section = text(q, "section");
                row.percentage = number(q, "percentage");
            }
            // rider and the owner copy o both start from row, so they share the class and result
            // fields.
            EmailRow rider = row;
            rider.surname = text(q, "rider_surname");
            rider.firstName = text(q, "rider_first");
            rider.fullName = rider.firstName + QLatin1Char(' ') + rider.surname;
            rider.email = text(q, "rider_email").trimmed();
            rider.recType = QStringLiteral("Rider");
            const qint64 owner = key(q, "owner_key");
            // A horse with no owner key gives only the rider row.
            if (owner > 0) {
                const QString riderText = rider.fullName + QLatin1Char(' ') + text(q, "rider_address");
                EmailRow o = row;
                o.surname = text(q, "owner_surname");
                o.firstName = text(q, "owner_first");
                o.fullName = o.firstName + QLatin1Char(' ') + o.surname;
                o.email = text(q, "owner_email").trimmed();
                o.ownerFcc = owner;
                o.recType = QStringLiteral("Owner");
                rider.ownerFcc = owner;
                // Compares name and first address line together. Rider "Ann Lee 1 High St" against
                // owner "Ann Lee 1 High St" gives one "Owner Rider" row instead of two, and that
                // row still carries the owner key.
                if (riderText == o.fullName + QLatin1Char(' ') + text(q, "owner_address")) {
                    rider.recType = QStringLiteral("Owner Rider");
                    rows << rider;
                } else {
                    rows << rider << o;
                }
            } else {
                rows << rider;
            }
        }
        return Outcome::Done;
    });
    if (read != Outcome::Done)
        return -1;
    // When no rows are found, TableOfEmails is not recreated, so its earlier contents stay.
    if (found == 0) {
        store.prompts().error(QStringLiteral("No records found for this show"));
        return 0;
    }

    // Addresses are checked quietly; each invalid one is told in one box.
    DefaultAnswerPrompts quiet;
    QList<EmailRow> kept;
    for (const EmailRow &row : rows) {
        // Rows with no address are dropped without a message.
        if (row.email.isEmpty())
            continue;
        if (!validation::validEmailAddress(row.email, quiet)) {
            store.prompts().error(QStringLiteral("Invalid email found: ") + row.email + kCrLf + QStringLiteral("Record Type: ")
                                  + row.recType + kCrLf + QStringLiteral("Name: ") + row.fullName + kCrLf
                                  + QStringLiteral("Test: ") + row.test + kCrLf
                                  + QStringLiteral("Record removed from TableOfEmails"));
            continue;
        }
        kept << row;
    }

    // Numbered in EmailSort order: one number per name; every row of a
    // second address of the same name is marked " (2)".
    std::stable_sort(kept.begin(), kept.end(), [](const EmailRow &a, const EmailRow &b) {
        const auto key = [](const EmailRow &r) {
            return std::make_tuple(folded(r.surname), folded(r.firstName), folded(r.email), folded(r.horse),
                                   r.bridleNumber, r.date, folded(r.classIdentifier));
        };
        return key(a) < key(b);
    });
    QList<int> numbers;
    // fullName always contains a space, so it never equals "None" and the first row always opens
    // number 1.
    QString previousName = QStringLiteral("None");
    QString firstAddress = QStringLiteral("None");
    int number = 0;
    for (EmailRow &row : kept) {
        // Example: Ann Lee a@x, Ann Lee a@x, Ann Lee b@y, Bob Roe c@z get numbers 1, 1, 1, 2, and
        // the b@y row becomes "Ann Lee (2)". Any address other than the first one seen for that
        // name is marked " (2)", including a third address.
        if (row.fullName != previousName) {
            ++number;
            previousName = row.fullName;
            firstAddress = row.email;
        } else if (folded(row.email) != folded(firstAddress)) {
            row.fullName += QStringLiteral(" (2)");
            row.surname += QStringLiteral(" (2)");
        }
        numbers << number;
    }

    // The sender address comes from the Email column of the preferences row.
    const QString fromEmail = store.preferences().row.value(QStringLiteral("Email")).toString();
    const Outcome written = rowrules::inTransaction(store, [&] {
        // The table is recreated and filled inside one transaction. Any outcome other than Done
        // makes buildTable return -1.
        if (!worktables::createTable(store, kTable))
            return Outcome::Failed;
        QSqlQuery insert = sql::prepare(
            store.db(),
            QStringLiteral("INSERT INTO TableOfEmails (FCC, GridBridleNumber, StartTime, GridDate, GridClass, "
                           "GridTestDescription, ArenaName, GridHorseName, Surname, FirstName, ShowFCC, ClassFCC, "
                           "FullName, GridEmail, FromEmail, OwnerFCC, ShowDates, RecType, SendEmail, EmailNumber, "
                           "Ranking, Percentage, OpenRestrictedHors, SectionRank, EmailType) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // FCC is the 1-based position in sorted order, which is why later queries use FCC as the
        // last sort key. Text is cut to the column widths with left(). SendEmail starts as 0, and
        // result-only columns are NULL for Times.
        for (int i = 0; i < kept.size(); ++i) {
            const EmailRow &r = kept[i];
            sql::execPrepared(insert,
                              {i + 1, r.bridleNumber, textOrNull(r.startTime), textOrNull(r.date),
                               r.classIdentifier.left(6), r.test.left(36), r.arena.left(12), r.horse.left(36),
                               r.surname.left(36), r.firstName.left(25), show, r.classFcc, r.fullName.left(65),
                               r.email.left(100), fromEmail.left(100), r.ownerFcc, showDates.left(36), r.recType, 0,
                               numbers[i], type == EmailType::Results ? QVariant(r.ranking) : QVariant(),
                               type == EmailType::Results ? QVariant(r.percentage) : QVariant(),
                               textOrNull(r.section.left(1)),
                               type == EmailType::Results ? QVariant(r.sectionRank) : QVariant(), typeText(type)});
        }
        return Outcome::Done;
    });
    // Returns the number of query rows read, not the number of rows kept.
    return written == Outcome::Done ? found : -1;
}

// A name counts once per set. "Owner Rider" rows count as both rider and owner. Example: Rider A,
// Owner B and Owner Rider C give 2 riders, 2 owners and 3 in all. Names marked " (2)" count as
// separate names.
RecipientCounts recipientCounts(const DataStore &store)
{
    RecipientCounts counts;
    QSet<QString> riders;
    QSet<QString> owners;
    QSet<QString> both;
    QSqlQuery q = rowvalues::run(store.db(), QStringLiteral("SELECT FullName AS name, RecType AS kind FROM TableOfEmails"), {});
    while (q.next()) {
        const QString name = rowvalues::text(q, "name");
        const QString kind = rowvalues::text(q, "kind");
        if (kind != QLatin1String("Owner"))
            riders.insert(name);
        if (kind != QLatin1String("Rider"))
            owners.insert(name);
        both.insert(name);
    }
    counts.riders = int(riders.size());
    counts.owners = int(owners.size());
    counts.both = int(both.size());
    return counts;
}

int cutBatches(DataStore &store, Recipients choice)
{
    QStringList kinds;
    if (choice != Recipients::Owners)
        kinds << QStringLiteral("Rider");
    if (choice != Recipients::Riders)
        kinds << QStringLiteral("Owner");
    // "Owner Rider" rows are always included, whatever the choice.
    kinds << QStringLiteral("Owner Rider");
    int batches = 0;
    const Outcome outcome = rowrules::inTransaction(store, [&] {
        QSqlQuery q = rowvalues::run(store.db(),
                                     QStringLiteral("SELECT FCC AS fcc, FullName AS name, RecType AS kind FROM TableOfEmails "
                                                    "ORDER BY Surname, FirstName, GridHorseName, GridBridleNumber, GridDate, "
                                                    "GridClass, FCC"),
                                     {});
        QList<QVariantList> numbers;
        int batch = 1;
        int recipients = 0;
        QString previous = QStringLiteral("\n"); // no name yet
        while (q.next()) {
            if (!kinds.contains(rowvalues::text(q, "kind")))
                continue;
            const QString name = rowvalues::text(q, "name");
            // The batch changes only when a new name starts, so rows of one name are never split
            // between batches. With a cap of N, the (N+1)th distinct name opens batch 2 and the
            // count restarts at 1.
            if (name != previous) {
                if (++recipients > kRecipientsPerBatch) {
                    ++batch;
                    recipients = 1;
                }
                previous = name;
            }
            numbers << QVariantList{rowvalues::key(q, "fcc"), batch};
        }
        // When nothing matches, no row is updated and 0 is returned. Rows of kinds that were not
        // chosen keep whatever BatchNumber they had.
        if (!numbers.isEmpty()) {
            sql::updateIntegersByKey(store.db(), kTable, QStringLiteral("FCC"), {QStringLiteral("BatchNumber")}, numbers);
            batches = batch;
        }
        return Outcome::Done;
    });
    return outcome == Outcome::Done ? batches : -1;
}

std::optional<QDateTime> nextBatchTime(const QDateTime &lastBatch, const QDateTime &now)
{
    // An invalid time, or a time of exactly midnight, means there is no earlier batch, so there is
    // no wait.
    if (!lastBatch.isValid() || lastBatch.time() <= QTime(0, 0))
        return std::nullopt;
    // Example: last batch at 12:00 with the clock now at 09:00 makes the wait count from 09:00,
    // not 12:00.
    const QDateTime last = std::min(lastBatch, now); // a clock set back does not lock mailing out
    const QDateTime next = last.addSecs(kMinutesBetweenBatches * 60);
    // With a gap of k minutes, the result is last + k only while that time is still ahead of now.
    // Once it has passed, mailing may start.
    return next > now ? std::optional<QDateTime>(next) : std::nullopt;
}

bool mayStartMailing(const DataStore &store)
{
    // Returns true at once when nothing blocks mailing. Otherwise it shows the time to wait for,
    // with a help button, and returns false.
    const std::optional<QDateTime> next = nextBatchTime(store.preferences().nextEmailBatch, store.clock().now());
    if (!next)
        return true;
    Message m;
    m.kind = MessageKind::Error;
    m.text = QStringLiteral("The next batch of emails cannot be selcted for processing before: ")
        + formats::date(next->date()) + QLatin1Char(' ') + formats::time(next->time());
    m.buttons = Button::Ok | Button::Help;
    m.helpTopic = 7387;
    store.prompts().ask(m);
    return false;
}

namespace {

xls::Value dateCell(const QString &stored)
{
    const QDate d = formats::fromIsoDate(stored);
    // An unparsable or empty stored date gives an empty cell.
    return d.isValid() ? xls::Value(d) : xls::Value();
}

xls::Value timeCell(const QString &stored)
{
    const QTime t = formats::fromIsoTime(stored);
    return t.isValid() ? xls::Value(t) : xls::Value();
}

QString outputPath(const DataStore &store, const QString &kind)
{
    return QDir(store.paths().output)
        .filePath(publishedFileName(store.preferences().organiserId, kind, QStringLiteral(".XLS")));
}

} // namespace

namespace {

// Where a step's rows are chosen: the batch, and in re-send mode its
// flagged rows only.
QString rowsOf(BatchRows which)
{
    // The placeholders here must match rowsValues for the same value. WholeTable uses "1 = 1" so
    // the WHERE stays valid with no parameters.
    switch (which) {
    case BatchRows::Flagged: return QStringLiteral("BatchNumber = ? AND SendEmail = ?");
    case BatchRows::WholeTable: return QStringLiteral("1 = 1");
    case BatchRows::All: break;
    }
    return QStringLiteral("BatchNumber = ?");
}

QVariantList rowsValues(int batch, BatchRows which)
{
    switch (which) {
    // true matches rows whose SendEmail flag is set.
    case BatchRows::Flagged: return {batch, true};
    case BatchRows::WholeTable: return {};
    case BatchRows::All: break;
    }
    return {batch};
}

// The order must match batchColumnTitles, batchRowTexts and the cell list in writeBatchFile,
// because all of them are filtered by index through batchColumnShown.
enum BatchColumn {
    NameColumn,
    HorseColumn,
    BridleColumn,
    DateColumn,
    ClassColumn,
    TimeColumn,
    ArenaColumn,
    TestColumn,
    PercentageColumn,
    ClassPlaceColumn,
    SectionColumn,
    SectionPlaceColumn,
    ToEmailColumn,
    FromEmailColumn,
};

} // namespace

QList<BatchRow> batchRows(const DataStore &store, int batch, BatchRows which)
{
    QSqlQuery q = rowvalues::run(store.db(),
                                 QStringLiteral("SELECT FullName AS name, GridHorseName AS horse, GridBridleNumber AS bridle, "
                                                "GridDate AS class_date, GridClass AS identifier, StartTime AS start_time, "
                                                "ArenaName AS arena, GridTestDescription AS test, Percentage AS percentage, "
                                                "Ranking AS ranking, OpenRestrictedHors AS section, SectionRank AS section_rank, "
                                                "GridEmail AS email, FromEmail AS from_email FROM TableOfEmails WHERE ")
                                     + rowsOf(which)
                                     + QStringLiteral(" ORDER BY Surname, FirstName, GridHorseName, GridBridleNumber, "
                                                      "GridDate, GridClass, FCC"),
                                 rowsValues(batch, which));
    using namespace rowvalues;
    QList<BatchRow> rows;
    while (q.next()) {
        BatchRow r;
        r.fullName = text(q, "name");
        r.horse = text(q, "horse");
        r.bridleNumber = key(q, "bridle");
        r.date = formats::fromIsoDate(text(q, "class_date"));
        r.classIdentifier = text(q, "identifier");
        r.startTime = formats::fromIsoTime(text(q, "start_time"));
        r.arena = text(q, "arena");
        r.test = text(q, "test");
        // Rows with no test text show "No Test Specified" in both the grid and the file.
        if (r.test.isEmpty())
            r.test = QStringLiteral("No Test Specified");
        r.percentage = number(q, "percentage");
        r.classPlace = key(q, "ranking");
        r.section = text(q, "section");
        r.sectionPlace = key(q, "section_rank");
        r.email = text(q, "email");
        r.fromEmail = text(q, "from_email");
        rows << r;
    }
    return rows;
}

QStringList batchColumnTitles()
{
    return {QStringLiteral("Name"),       QStringLiteral("Horse"),       QStringLiteral("Bridle Number"),
            QStringLiteral("Date"),       QStringLiteral("Class"),       QStringLiteral("Time"),
            QStringLiteral("Arena Name"), QStringLiteral("Test"),        QStringLiteral("Percentage"),
            QStringLiteral("Class Place"), QStringLiteral("Section"),    QStringLiteral("Section Place"),
            QStringLiteral("To Email"),   QStringLiteral("From Email")};
}

bool batchColumnShown(EmailType type, int column)
{
    // Of the 14 columns, Times shows 10 (no percentage, places or section) and Results shows 11
    // (no bridle, time or arena). An index outside the enum gives false.
    switch (column) {
    case BridleColumn:
    case TimeColumn:
    case ArenaColumn:
        return type == EmailType::Times;
    case PercentageColumn:
    case ClassPlaceColumn:
    case SectionColumn:
    case SectionPlaceColumn:
        return type == EmailType::Results;
    default:
        return column >= 0 && column <= FromEmailColumn;
    }
}

QStringList batchRowTexts(const BatchRow &r)
{
    // Gives all 14 texts whatever the type, so callers filter with batchColumnShown. The
    // percentage uses two decimals, so 72.5 shows as "72.50".
    return {r.fullName,
            r.horse,
            QString::number(r.bridleNumber),
            r.date.isValid() ? formats::date(r.date) : QString(),
            r.classIdentifier,
            r.startTime.isValid() ? formats::time(r.startTime) : QString(),
            r.arena,
            r.test,
            QString::number(r.percentage, 'f', 2),
            QString::number(r.classPlace),
            r.section,
            QString::number(r.sectionPlace),
            r.email,
            r.fromEmail};
}

QString writeBatchFile(DataStore &store, EmailType type, int batch, BatchRows which)
{
    // The output file name is built from the organiser id, so it is checked before any work is
    // done.
    if (!checkOrganiserId(store.preferences().organiserId, store.prompts()))
        return {};
    xls::Table table;
    table.sheetName = QStringLiteral("Emails");
    const QStringList titles = batchColumnTitles();
    for (int c = 0; c < titles.size(); ++c)
        if (batchColumnShown(type, c))
            table.titles << titles[c];
    for (const BatchRow &r : batchRows(store, batch, which)) {
        const QList<xls::Value> cells{r.fullName,
                                      r.horse,
                                      double(r.bridleNumber),
                                      r.date.isValid() ? xls::Value(r.date) : xls::Value(),
                                      r.classIdentifier,
                                      r.startTime.isValid() ? xls::Value(r.startTime) : xls::Value(),
                                      r.arena,
                                      r.test,
                                      r.percentage,
                                      double(r.classPlace),
                                      r.section,
                                      double(r.sectionPlace),
                                      r.email,
                                      r.fromEmail};
        QList<xls::Value> row;
        for (int c = 0; c < cells.size(); ++c)
            if (batchColumnShown(type, c))
                row << cells[c];
        table.rows << row;
    }
    const QString path =
        outputPath(store, type == EmailType::Times ? QStringLiteral("Emails") : QStringLiteral("EmailResults"));
    // An empty batch is reported as a failure and no file is written.
    if (table.rows.isEmpty() || !xls::writeXls(table, path)) {
        store.prompts().error(QStringLiteral("Module Email Entries\n\rUpload file not created"));
        return {};
    }
    return path;
}

QString writeTableFile(DataStore &store, EmailType type)
{
    if (!checkOrganiserId(store.preferences().organiserId, store.prompts()))
        return {};
    // The same names serve as the select list and as the sheet titles, so q.value(i) lines up with
    // fields[i].
    const QStringList fields{"FCC", "GridBridleNumber", "StartTime", "GridDate", "GridClass", "GridTestDescription",
                             "ArenaName", "GridHorseName", "Surname", "FirstName", "FullName", "GridEmail", "FromEmail",
                             "RecType", "EmailNumber", "Ranking", "Percentage", "OpenRestrictedHors", "SectionRank",
                             "EmailType"};
    xls::Table table;
    table.sheetName = QStringLiteral("TableOfEmails");
    table.titles = fields;
    QSqlQuery q = rowvalues::run(store.db(),
                                 QStringLiteral("SELECT ") + fields.join(QStringLiteral(", "))
                                     + QStringLiteral(" FROM TableOfEmails ORDER BY Surname COLLATE NOCASE, "
                                                      "FirstName COLLATE NOCASE, GridEmail COLLATE NOCASE, "
                                                      "GridHorseName COLLATE NOCASE, GridBridleNumber, GridDate, "
                                                      "GridClass COLLATE NOCASE, FCC"),
                                 {});
    while (q.next()) {
        QList<xls::Value> row;
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = q.value(i);
            // Dates and times are stored as ISO text and become date and time cells. Other
            // non-null values become text or numbers, and every number is written as a double.
            if (fields[i] == QLatin1String("GridDate"))
                row << dateCell(v.toString());
            else if (fields[i] == QLatin1String("StartTime"))
                row << timeCell(v.toString());
            else if (v.isNull())
                row << xls::Value();
            else if (v.typeId() == QMetaType::QString)
                row << v.toString();
            else
                row << v.toDouble();
        }
        table.rows << row;
    }
    const QString path = outputPath(store, type == EmailType::Times ? QStringLiteral("TableOfEmailsTimes")
                                                                     : QStringLiteral("TableOfEmailsResults"));
    if (!xls::writeXls(table, path)) {
        store.prompts().error(QStringLiteral("Module Email Entries\n\rUpload file not created"));
        return {};
    }
    return path;
}

QString sendingPage(const QString &host, EmailType type, const QString &organiserId, const QString &signature)
{
    // Empty text here makes sendBatch report "Valid URL not created".
    if (host.isEmpty() || organiserId.isEmpty())
        return {};
    auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QString address = QStringLiteral("http://") + host
        + (type == EmailType::Times ? QStringLiteral("/SendEmails.aspx") : QStringLiteral("/SendResultsEmails.aspx"))
        + QStringLiteral("?UID=") + enc(organiserId) + QStringLiteral("&Sender=") + enc(signature);
    // Results also names the results web page, built from the host, a backslash path and the
    // organiser id.
    if (type == EmailType::Results)
        address += QStringLiteral("&WebPage=")
            + enc(host + QStringLiteral("\\Results\\") + organiserId + QStringLiteral("$Results.HTML"));
    return address;
}

QString signatureOf(const DataStore &store)
{
    const PreferenceValues &p = store.preferences();
    // Gives "Forename Surname - Name", where Name is the organisation name from the preferences
    // row.
    return p.contactForename + QLatin1Char(' ') + p.contactSurname + QStringLiteral(" - ")
        + p.row.value(QStringLiteral("Name")).toString();
}

bool stampBatch(DataStore &store, int batch, const QDateTime &when, BatchRows which)
{
    const bool done = rowrules::inTransaction(store, [&] {
               // Sets DateProcessed and clears SendEmail on the chosen rows. The stamp time is
               // written to preferences in the same transaction.
               sql::update(store.db(), kTable,
                           {{QStringLiteral("DateProcessed"), formats::isoTimestamp(when)},
                            {QStringLiteral("SendEmail"), false}},
                           rowsOf(which), rowsValues(batch, which));
               preferences::writeFields(store.db(), {{QStringLiteral("PrefDate2"), formats::isoDate(when.date())},
                                                     {QStringLiteral("PrefTime2"), formats::isoTime(when.time())}});
               return Outcome::Done;
           })
        == Outcome::Done;
    // Preferences are read again even when the transaction failed, so the values in memory follow
    // the database.
    store.readPreferences();
    return done;
}

bool clearBatches(DataStore &store)
{
    return rowrules::inTransaction(store, [&] {
               // Every row loses its batch number and processed date, so cutBatches must run again
               // before sending.
               sql::update(store.db(), kTable,
                           {{QStringLiteral("BatchNumber"), QVariant()}, {QStringLiteral("DateProcessed"), QVariant()}},
                           QStringLiteral("1 = 1"));
               return Outcome::Done;
           })
        == Outcome::Done;
}

bool clearFlags(DataStore &store)
{
    return rowrules::inTransaction(store, [&] {
               sql::update(store.db(), kTable, {{QStringLiteral("SendEmail"), false}}, QStringLiteral("1 = 1"));
               return Outcome::Done;
           })
        == Outcome::Done;
}

bool flagRecipient(DataStore &store, int batch, const QString &fullName, bool flagged)
{
    return rowrules::inTransaction(store, [&] {
               // Matches the exact full name within the batch, so every row of that recipient in
               // the batch changes.
               sql::update(store.db(), kTable, {{QStringLiteral("SendEmail"), flagged}},
                           QStringLiteral("BatchNumber = ? AND FullName = ?"), {batch, fullName});
               return Outcome::Done;
           })
        == Outcome::Done;
}

bool sendBatch(DataStore &store, const FtpAccount &account, EmailType type, int batch, const QString &signature,
               const UrlOpener &open, BatchRows which, TransferObserver *observer)
{
    // Uses the same naming as writeBatchFile for the same type, so this is the file that was
    // written for the batch.
    const QString path = QDir(store.paths().output)
                             .filePath(publishedFileName(store.preferences().organiserId,
                                                         type == EmailType::Times ? QStringLiteral("Emails")
                                                                                  : QStringLiteral("EmailResults"),
                                                         QStringLiteral(".XLS")));
    UploadAndVerify check(account, store.prompts(), store.clock());
    check.setObserver(observer);
    // Both the upload check and the server comparison must succeed. If either fails, the sending
    // page is never opened.
    const bool same = check.run(path, QStringLiteral("Module email record file check "), TransferMode::Check,
                                kEmailsFolder)
        && serverCopyMatches(account, path, kEmailsFolder);
    if (!same) {
        store.prompts().error(QStringLiteral("Email file held on server does not match local version"));
        return false;
    }
    const QUrl page(sendingPage(account.host, type, store.preferences().organiserId, signature), QUrl::StrictMode);
    if (!page.isValid() || page.isEmpty()) {
        store.prompts().error(QStringLiteral("Valid URL not created"));
        return false;
    }
    if (!open(page)) {
        // Nothing was handed over: the batch stays unstamped for another try.
        store.prompts().error(QStringLiteral("The browser could not open the sending page:\r\n")
                              + page.toString(QUrl::FullyEncoded));
        return false;
    }
    // The batch is stamped only after the browser accepted the page, using the clock time at that
    // moment.
    return stampBatch(store, batch, store.clock().now(), which);
}

} // namespace rw::publishing::emails
