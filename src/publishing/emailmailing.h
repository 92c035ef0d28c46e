#pragma once

#include "emailbatches.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace rw::publishing {
class TransferObserver;
}

// The steps of a mailing that the e-mail window and the publishing windows'
// short route take, on the rules of emailbatches.
namespace rw::publishing::emails {

// The table holds rows of one show only, all of this type; else the error
// "Email table records are not for ..." and false.
bool tableFitsMailing(const DataStore &store, EmailType type);

// The show the user picks for a new table ("Select Show"): its key and the
// dates text the table keeps; nothing when the picker was cancelled.
struct PickedShow {
    qint64 show = 0;
    QString dates;
};
using ShowPicker = std::function<std::optional<PickedShow>()>;

// "Email Times" / "Email Results" before the window opens: the 65-minute
// rule, then "Have you already started sending ..." (Yes keeps the table,
// No picks a show and builds the table anew, Cancel stops), then the table
// must hold this type for one show. True when the window may open.
bool startMailing(DataStore &store, EmailType type, const ShowPicker &pickShow);
// The show the table was built for (0 when it is empty).
qint64 mailingShow(const DataStore &store);

// The recipients already batched ("Both" when riders and owners were), or
// nothing when no row is batched and the choice is open.
std::optional<Recipients> batchedRecipients(const DataStore &store);
// "Riders Only (3)", "Owners Only (2)", "Both Riders And Owners (4)".
QString recipientChoiceText(Recipients choice, const RecipientCounts &counts);
// The window's label for the recipients batched: "Only Rider Records
// Batched", ... When found batched on opening, "Both" reads "Both Rider and
// Owner Records Batched".
QString recipientsLabel(Recipients choice, bool foundBatched);

// One item of "Select a Batch To Process".
struct BatchItem {
    int number = 0;
    QDateTime processed; // invalid until handed to the site
    QString text() const; // "No. 1", or "No. 1   05/06/24 10:00" once processed
};
QList<BatchItem> batchItems(const DataStore &store);
// 65 minutes after the latest processed batch; nothing when none was.
std::optional<QDateTime> nextBatchOfTable(const DataStore &store);
// Selecting a batch before the next batch time: the error "The next batch
// cannot be selcted for processing before: " + that time, and false.
bool maySelectBatch(const DataStore &store);

// "Re-Batch": "Do you really want recreate all batches?", "This process
// cannot be reversed. Do you want to cancel?", "Have any emails already
// been sent?" and, after Yes, "There is a good chance those emails will be
// sent again!"; then every row unbatched. False (rows as they were) when
// any answer stops it.
bool reBatch(DataStore &store);

// Re-sending failed e-mails: a recipient of the batch not yet flagged.
struct BatchRecipient {
    int batch = 0;
    QDateTime processed;
    QString fullName;
    QString email;
    QString surname;
    QString firstName;
};
QList<BatchRecipient> unflaggedRecipients(const DataStore &store, int batch);

// "Process Selection" (and "All Selected?" with the flagged rows): "No
// Records to process" when there are none; else the batch's file written,
// "Upload file created", and published with retry to "Emails". False when
// it was not uploaded; re-sending also says "ReSend Upload Failed".
bool processSelection(DataStore &store, const FtpAccount &account, EmailType type, int batch,
                      TransferObserver *observer = nullptr, BatchRows which = BatchRows::All);

// The short route of the entries ("Upload Emails") and results ("Create
// TableOfEmails") windows for a small show: the table built, written whole
// and published; then, with 30 recipients or fewer, every row batched as
// batch 1 and its batch file written and uploaded, so that "OK" checks
// what was sent. True when "Send Emails" may follow. `tableBuilt` is
// called once the show's rows are in the table (the window lists them).
bool shortRoute(DataStore &store, const FtpAccount &account, EmailType type, qint64 show, const QString &showDates,
                TransferObserver *observer = nullptr, const std::function<void()> &tableBuilt = {});

} // namespace rw::publishing::emails
