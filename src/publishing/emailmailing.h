#pragma once

#include "emailbatches.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace rw::publishing {
class TransferObserver;
}

// The steps of a mailing that the e-mail window and the publishing windows'
// short route take, on the rules of emailbatches.
namespace rw::publishing::emails {

// The table holds rows of one show only, all of this type; else the error
// "Email table records are not for ..." and false.
bool tableFitsMailing(const DataStore &store, EmailType type);

// One item of "Select a Batch To Process".
struct BatchItem {
    int number = 0;
    QDateTime processed; // invalid until handed to the site
    QString text() const; // "No. 1", or "No. 1   05/06/24 10:00" once processed
};
QList<BatchItem> batchItems(const DataStore &store);
// 65 minutes after the latest processed batch; nothing when none was.
std::optional<QDateTime> nextBatchOfTable(const DataStore &store);

// "Process Selection": the batch's file written, "Upload file created",
// and published with retry to "Emails". False when it was not uploaded.
bool processSelection(DataStore &store, const FtpAccount &account, EmailType type, int batch,
                      TransferObserver *observer = nullptr);

// The short route of the entries ("Upload Emails") and results ("Create
// TableOfEmails") windows for a small show: the table built, written whole
// and published; then, with 30 recipients or fewer, every row batched as
// batch 1 and its batch file written and uploaded, so that "OK" checks
// what was sent. True when "Send Emails" may follow.
bool shortRoute(DataStore &store, const FtpAccount &account, EmailType type, qint64 show, const QString &showDates,
                TransferObserver *observer = nullptr);

} // namespace rw::publishing::emails
