#pragma once

#include "ftpaccount.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace rw {
class Clock;
class DataStore;
class Prompts;
} // namespace rw

namespace rw::publishing {
class TransferObserver;
}

// E-mail of start times and results through the results web site: the
// working table TableOfEmails (one row per entry per recipient), its
// batches of at most 30 recipients, the 65-minute rule between batches, the
// batch file the site reads and the sending page opened in the browser.
namespace rw::publishing {
class TransferObserver;
}

namespace rw::publishing::emails {

enum class EmailType { Times, Results };
QString typeText(EmailType type); // "Times", "Results"

inline constexpr int kRecipientsPerBatch = 30;
inline constexpr int kMinutesBetweenBatches = 65;

// Builds the table anew for the show, in one transaction: a "Rider" row per
// entry, an "Owner" row when the horse's owner is someone else (else the
// rider row becomes "Owner Rider"); rows without an address go silently,
// rows with an invalid one each with their box; the rows numbered by
// recipient, a second address of the same name marked " (2)" on every row.
// Returns the number of rows the show gave (0: "No records found for this
// show" and the table as it was; -1 on a database failure).
int buildTable(DataStore &store, EmailType type, qint64 show, const QString &showDates);

// The recipients of each choice ("Riders Only", "Owners Only", "Both Riders
// And Owners"): distinct names; an "Owner Rider" counts in both.
struct RecipientCounts {
    int riders = 0;
    int owners = 0;
    int both = 0;
};
RecipientCounts recipientCounts(const DataStore &store);

enum class Recipients { Riders, Owners, Both };
// Cuts the chosen rows into batches of at most 30 recipients (a recipient's
// rows never straddle two) and writes the batch numbers, in one
// transaction. Returns the number of batches (-1 on failure).
int cutBatches(DataStore &store, Recipients choice);

// When the next batch may be chosen: 65 minutes after the last one (a last
// time in the future counts as now); nothing when it may be chosen now.
std::optional<QDateTime> nextBatchTime(const QDateTime &lastBatch, const QDateTime &now);
// The 65-minute rule at the start of a mailing: false after its error box.
bool mayStartMailing(const DataStore &store);

// The rows a step of a batch works on: all of them, or (re-sending failed
// e-mails) only the rows flagged with SendEmail; or, for the publishing
// windows' list of the whole table, every row whatever its batch.
enum class BatchRows { All, Flagged, WholeTable };

// One row of a batch as the window lists it and the site's file holds it.
struct BatchRow {
    QString fullName;
    QString horse;
    qint64 bridleNumber = 0;
    QDate date;
    QString classIdentifier;
    QTime startTime;
    QString arena;
    QString test; // "No Test Specified" when the class has none
    double percentage = 0;
    qint64 classPlace = 0;
    QString section;
    qint64 sectionPlace = 0;
    QString email;
    QString fromEmail;
};
// The batch's rows in the order of the grid and the file.
QList<BatchRow> batchRows(const DataStore &store, int batch, BatchRows which = BatchRows::All);

// The columns of a batch: "Name", "Horse", "Bridle Number", "Date",
// "Class", "Time", "Arena Name", "Test", "Percentage", "Class Place",
// "Section", "Section Place", "To Email", "From Email". Times leave out the
// four result columns, Results the bridle number, time and arena.
QStringList batchColumnTitles();
bool batchColumnShown(EmailType type, int column);
// A row's cells as the grid shows them (dates "dd/mm/yy", times "hh:mm").
QStringList batchRowTexts(const BatchRow &row);

// Writes the batch's rows as the site's file "ID$Emails.XLS" (Times) or
// "ID$EmailResults.XLS" (Results) in Output; its path, or empty with
// "Module Email Entries\n\rUpload file not created".
QString writeBatchFile(DataStore &store, EmailType type, int batch, BatchRows which = BatchRows::All);
// Every row in EmailSort order as "ID$TableOfEmailsTimes.XLS" (or Results).
QString writeTableFile(DataStore &store, EmailType type);

// The site's sending page for the batch: "http://HOST/SendEmails.aspx?UID=..
// &Sender=.." (Results: "/SendResultsEmails.aspx" with "&WebPage=" the
// results page); every value percent-encoded.
QString sendingPage(const QString &host, EmailType type, const QString &organiserId, const QString &signature);

// "This is how your emails will be signed": forename, surname, " - " and
// the organisation's name.
QString signatureOf(const DataStore &store);

// Opens an address in the browser; the windows pass QDesktopServices.
using UrlOpener = std::function<bool(const QUrl &)>;

// The batch handed to the site: DateProcessed and SendEmail of its rows (or
// only of its flagged rows) and the last batch time, in one transaction.
bool stampBatch(DataStore &store, int batch, const QDateTime &when, BatchRows which = BatchRows::All);

// "Re-Batch": BatchNumber and DateProcessed of every row cleared, in one
// transaction; the rows are "written" again.
bool clearBatches(DataStore &store);
// Every row's SendEmail reset (the window opening, "Cancel").
bool clearFlags(DataStore &store);
// Re-sending: every row of one recipient in the batch flagged or unflagged.
bool flagRecipient(DataStore &store, int batch, const QString &fullName, bool flagged);

// "OK": the batch file checked on the server (its listing line and its
// bytes); only then the sending page opened and, when it opened, the batch
// stamped. "Email file held on server does not match local version" when
// the check fails: nothing opened, nothing stamped.
// A browser that cannot open the page is said, and nothing is stamped.
bool sendBatch(DataStore &store, const FtpAccount &account, EmailType type, int batch, const QString &signature,
               const UrlOpener &open, BatchRows which = BatchRows::All, TransferObserver *observer = nullptr);

} // namespace rw::publishing::emails
