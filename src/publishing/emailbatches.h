#pragma once

#include "ftpaccount.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace rw {
class Clock;
class DataStore;
class Prompts;
} // namespace rw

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

// Writes the batch's rows as the site's file "ID$Emails.XLS" (Times) or
// "ID$EmailResults.XLS" (Results) in Output; its path, or empty with
// "Module Email Entries\n\rUpload file not created".
QString writeBatchFile(DataStore &store, EmailType type, int batch);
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

// The batch handed to the site: DateProcessed and SendEmail of its rows and
// the last batch time, in one transaction.
bool stampBatch(DataStore &store, int batch, const QDateTime &when);

// "OK": the batch file checked on the server (its listing line and its
// bytes); only then the sending page opened and, when it opened, the batch
// stamped. "Email file held on server does not match local version" when
// the check fails: nothing opened, nothing stamped.
// A browser that cannot open the page is said, and nothing is stamped.
bool sendBatch(DataStore &store, const FtpAccount &account, EmailType type, int batch, const QString &signature,
               const UrlOpener &open, TransferObserver *observer = nullptr);

} // namespace rw::publishing::emails
