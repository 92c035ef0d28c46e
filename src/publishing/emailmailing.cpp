/*
 * Takes a mailing through the steps that come before the site sends anything. startMailing applies
 * the 65-minute rule, rebuilds or keeps TableOfEmails, and then requires the table to hold one
 * show of one type. The batch list, batchItems and maySelectBatch, derive the next allowed time
 * from the latest DateProcessed. processSelection writes a chosen batch's file and uploads it to
 * the emails folder. shortRoute covers a small show in one pass: it builds the table, uploads it
 * whole, cuts a single batch and uploads that batch too. Every function reads or writes the one
 * TableOfEmails through the DataStore, so it depends on the table state left by the functions
 * before it.
 */
#include "emailmailing.h"

#include "datastore.h"
#include "formats.h"
#include "prompts.h"
#include "publishedfiles.h"
#include "rowvalues.h"
#include "sql.h"
#include "uploadverify.h"

#include <QSet>

namespace rw::publishing::emails {

// An empty table fails too, because it gives zero distinct shows. A single row of the other type
// also fails, even though the show is the same.
bool tableFitsMailing(const DataStore &store, EmailType type)
{
    QSqlQuery q = rowvalues::run(store.db(),
                                 QStringLiteral("SELECT DISTINCT ShowFCC AS show_key, EmailType AS kind FROM TableOfEmails"), {});
    QSet<qint64> shows;
    bool sameType = true;
    while (q.next()) {
        shows.insert(rowvalues::key(q, "show_key"));
        sameType = sameType && rowvalues::text(q, "kind") == typeText(type);
    }
    // Both conditions are needed: one show, and every distinct EmailType equal to this type's
    // text.
    if (shows.size() == 1 && sameType)
        return true;
    store.prompts().error(QStringLiteral("Email table records are not for ") + typeText(type) + QStringLiteral(" emails")
                          + kCrLf + QStringLiteral("or, there records for more than one show in the table."));
    return false;
}

// The 65-minute check runs before anything is asked. A user who may not send yet is stopped before
// any table is rebuilt.
bool startMailing(DataStore &store, EmailType type, const ShowPicker &pickShow)
{
    if (!mayStartMailing(store))
        return false;
    Message question;
    question.kind = MessageKind::Confirmation;
    question.text = QStringLiteral("You have chosen to send emails containing ") + typeText(type) + QStringLiteral(".")
        + kCrLf + kCrLf + QStringLiteral("Have you already started sending ") + typeText(type)
        + QStringLiteral(" emails for this show?");
    question.buttons = Button::Yes | Button::No | Button::Cancel | Button::Help;
    question.helpTopic = 7387;
    const Answer answer = store.prompts().ask(question);
    // Any answer other than Cancel or No (Yes, or Help) keeps the current table and goes straight
    // to the fit check.
    if (answer == Button::Cancel)
        return false;
    if (answer == Button::No) {
        const std::optional<PickedShow> picked = pickShow();
        if (!picked)
            return false;
        // Both 0 (the show had no rows) and -1 (database failure) stop here, so the window never
        // opens on an empty table.
        if (buildTable(store, type, picked->show, picked->dates) <= 0)
            return false;
    }
    return tableFitsMailing(store, type);
}

qint64 mailingShow(const DataStore &store)
{
    // MIN of an empty table is NULL, and a null QVariant converts to 0. That is how an empty table
    // reads as show 0.
    return sql::scalar(store.db(), QStringLiteral("SELECT MIN(ShowFCC) FROM TableOfEmails")).toLongLong();
}

std::optional<Recipients> batchedRecipients(const DataStore &store)
{
    QSqlQuery q = rowvalues::run(store.db(),
                                 QStringLiteral("SELECT DISTINCT RecType AS kind FROM TableOfEmails "
                                                "WHERE BatchNumber IS NOT NULL AND BatchNumber > 0"),
                                 {});
    bool any = false;
    bool riders = false;
    bool owners = false;
    // Only the literal kinds "Rider" and "Owner" set a flag. If only "Owner Rider" rows are
    // batched, any is true and neither flag is set, so the result is Riders.
    while (q.next()) {
        any = true;
        const QString kind = rowvalues::text(q, "kind");
        riders = riders || kind == QLatin1String("Rider");
        owners = owners || kind == QLatin1String("Owner");
    }
    if (!any)
        return std::nullopt;
    if (!owners)
        return Recipients::Riders;
    if (!riders)
        return Recipients::Owners;
    return Recipients::Both;
}

QString recipientChoiceText(Recipients choice, const RecipientCounts &counts)
{
    switch (choice) {
    case Recipients::Riders: return QStringLiteral("Riders Only (") + QString::number(counts.riders) + QLatin1Char(')');
    case Recipients::Owners: return QStringLiteral("Owners Only (") + QString::number(counts.owners) + QLatin1Char(')');
    case Recipients::Both: break;
    }
    // Both falls out of the switch to this return, which also serves any other value. For example,
    // counts.both = 4 gives "Both Riders And Owners (4)".
    return QStringLiteral("Both Riders And Owners (") + QString::number(counts.both) + QLatin1Char(')');
}

QString recipientsLabel(Recipients choice, bool foundBatched)
{
    switch (choice) {
    case Recipients::Riders: return QStringLiteral("Only Rider Records Batched");
    case Recipients::Owners: return QStringLiteral("Only Owner Records Batched");
    case Recipients::Both: break;
    }
    // foundBatched is true only when the table already held batches when the window opened.
    // Otherwise the shorter wording is used.
    return foundBatched ? QStringLiteral("Both Rider and Owner Records Batched")
                        : QStringLiteral("Rider and Owner Records Batched");
}

QString BatchItem::text() const
{
    QString t = QStringLiteral("No. ") + QString::number(number);
    // An unprocessed batch shows just its number. A processed one adds three spaces, then the date
    // and time through the shared formats.
    if (processed.isValid())
        t += QStringLiteral("   ") + formats::date(processed.date()) + QLatin1Char(' ') + formats::time(processed.time());
    return t;
}

QList<BatchItem> batchItems(const DataStore &store)
{
    // MAX over DateProcessed gives each batch the time of its most recently stamped row. Rows with
    // no batch or batch 0 are left out, and the list is in batch-number order.
    QSqlQuery q = rowvalues::run(store.db(),
                                 QStringLiteral("SELECT BatchNumber AS batch, MAX(DateProcessed) AS processed FROM TableOfEmails "
                                                "WHERE BatchNumber IS NOT NULL AND BatchNumber > 0 GROUP BY BatchNumber "
                                                "ORDER BY BatchNumber"),
                                 {});
    QList<BatchItem> items;
    while (q.next())
        items << BatchItem{rowvalues::integer(q, "batch"),
                           formats::fromIsoTimestamp(rowvalues::text(q, "processed"))};
    return items;
}

std::optional<QDateTime> nextBatchOfTable(const DataStore &store)
{
    QDateTime latest;
    // Unprocessed batches are skipped, so only stamped batches can delay the next one.
    for (const BatchItem &item : batchItems(store))
        if (item.processed.isValid() && (!latest.isValid() || item.processed > latest))
            latest = item.processed;
    if (!latest.isValid())
        return std::nullopt;
    // 65 × 60 = 3900 seconds. A latest stamp of 10:00 gives 11:05.
    return latest.addSecs(kMinutesBetweenBatches * 60);
}

bool maySelectBatch(const DataStore &store)
{
    const std::optional<QDateTime> shown = nextBatchOfTable(store);
    if (!shown)
        return true;
    // Subtracting the 65 minutes again recovers the latest stamp. nextBatchTime then compares it
    // with the store's clock, so a stamp later than now counts as now. For example, latest 10:00
    // and now 10:30 gives 11:05, and the selection is refused.
    const std::optional<QDateTime> next =
        nextBatchTime(shown->addSecs(-kMinutesBetweenBatches * 60), store.clock().now());
    if (!next)
        return true;
    store.prompts().error(QStringLiteral("The next batch cannot be selcted for processing before: ")
                          + formats::date(next->date()) + QLatin1Char(' ') + formats::time(next->time()));
    return false;
}

bool reBatch(DataStore &store)
{
    Prompts &prompts = store.prompts();
    // Each of the three questions can stop the re-batch before anything is cleared. Only
    // clearBatches at the end touches the table.
    if (prompts.confirm(QStringLiteral("Do you really want recreate all batches?"), Button::Yes | Button::No)
        != Button::Yes)
        return false;
    // This question is inverted: continuing needs No, because the user is asked whether to cancel.
    if (prompts.confirm(QStringLiteral("This process cannot be reversed.\r\nDo you want to cancel?"),
                        Button::Yes | Button::No)
        != Button::No)
        return false;
    // Answering No to "already sent" skips the warning entirely. Answering Yes goes on only if the
    // warning is accepted with OK.
    if (prompts.confirm(QStringLiteral("Have any emails already been sent?"), Button::Yes | Button::No) == Button::Yes
        && prompts.ask({MessageKind::Warning, {}, QStringLiteral("There is a good chance those emails will be sent again!"),
                        Button::Ok | Button::Cancel})
            != Button::Ok)
        return false;
    return clearBatches(store);
}

QList<BatchRecipient> unflaggedRecipients(const DataStore &store, int batch)
{
    QSqlQuery q = rowvalues::run(store.db(),
                                 QStringLiteral("SELECT DISTINCT BatchNumber AS batch, DateProcessed AS processed, "
                                                "FullName AS name, GridEmail AS email, Surname AS surname, "
                                                "FirstName AS first_name FROM TableOfEmails "
                                                "WHERE BatchNumber = ? AND (SendEmail IS NULL OR SendEmail = ?) "
                                                "ORDER BY Surname, FirstName, FullName"),
                                 {batch, false});
    QList<BatchRecipient> out;
    while (q.next()) {
        BatchRecipient r;
        r.batch = rowvalues::integer(q, "batch");
        r.processed = formats::fromIsoTimestamp(rowvalues::text(q, "processed"));
        r.fullName = rowvalues::text(q, "name");
        r.email = rowvalues::text(q, "email");
        r.surname = rowvalues::text(q, "surname");
        r.firstName = rowvalues::text(q, "first_name");
        out << r;
    }
    return out;
}

bool processSelection(DataStore &store, const FtpAccount &account, EmailType type, int batch,
                      TransferObserver *observer, BatchRows which)
{
    // The rows are counted first so that an empty selection, for example a resend with nothing
    // flagged, neither writes nor uploads a file.
    if (batchRows(store, batch, which).isEmpty()) {
        store.prompts().warning(QStringLiteral("No Records to process"));
        return false;
    }
    const QString path = writeBatchFile(store, type, batch, which);
    bool uploaded = false;
    // An empty path means writeBatchFile already reported its failure, so no upload is tried and
    // the result stays false.
    if (!path.isEmpty()) {
        store.prompts().information(QStringLiteral("Upload file created"));
        UploadAndVerify upload(account, store.prompts(), store.clock());
        upload.setObserver(observer);
        uploaded = publishWithRetry(upload, path, QStringLiteral("Module Email Addresses Upload"), TransferMode::Upload,
                                    kEmailsFolder, store.prompts());
    }
    // The extra error appears only when resending flagged rows. A failed normal upload reports
    // only through publishWithRetry.
    if (!uploaded && which == BatchRows::Flagged)
        store.prompts().error(QStringLiteral("ReSend Upload Failed"));
    return uploaded;
}

bool shortRoute(DataStore &store, const FtpAccount &account, EmailType type, qint64 show, const QString &showDates,
                TransferObserver *observer, const std::function<void()> &tableBuilt)
{
    Prompts &prompts = store.prompts();
    if (observer)
        observer->status(QStringLiteral("Create table of all emails"));
    const int found = buildTable(store, type, show, showDates);
    // -1 is a database failure. It returns silently here because the failure is reported
    // elsewhere.
    if (found < 0)
        return false;
    if (found == 0) {
        // An empty show warns only for Times. A Results short route with no rows ends with no
        // message from this function.
        if (type == EmailType::Times)
            prompts.warning(QStringLiteral("No Records with valid email addresses."));
        return false;
    }
    if (observer)
        observer->status(QStringLiteral("Table of all emails created"));
    // The callback runs only after the table holds the show's rows, so the window can list them
    // before the upload.
    if (tableBuilt)
        tableBuilt();
    QSqlQuery count = rowvalues::run(store.db(),
                                     QStringLiteral("SELECT FullName AS name, GridEmail AS email FROM TableOfEmails"), {});
    QSet<QString> pairs;
    while (count.next())
        pairs.insert(rowvalues::text(count, "name") + QLatin1Char('\n') + rowvalues::text(count, "email"));
    if (pairs.isEmpty()) {
        prompts.warning(QStringLiteral("No Records with valid email addresses. No file uploaded."));
        return false;
    }
    const QString tablePath = writeTableFile(store, type);
    if (tablePath.isEmpty())
        return false;
    UploadAndVerify upload(account, prompts, store.clock());
    upload.setObserver(observer);
    if (!publishWithRetry(upload, tablePath,
                          type == EmailType::Times ? QStringLiteral("Module upload TableOfEmails Times records")
                                                   : QStringLiteral("Module upload TableOfEmails Results records "),
                          TransferMode::Upload, kEmailsFolder, prompts))
        return false;
    // This check comes after the whole table has been uploaded. With 31 or more recipients the
    // table is on the site, but no batch is cut and false is returned.
    if (pairs.size() > kRecipientsPerBatch) {
        prompts.information(QStringLiteral("More than 30 emails need to be sent.\r\n Please use the Email Publish option "
                                           "in the Show menu on the main page."));
        return false;
    }
    // The check of "OK" reads the batch file: write and send it here too.
    if (cutBatches(store, Recipients::Both) != 1)
        return false;
    // The same UploadAndVerify instance, with the same observer, uploads both the table file and
    // this batch file.
    const QString batchPath = writeBatchFile(store, type, 1);
    if (batchPath.isEmpty())
        return false;
    if (!publishWithRetry(upload, batchPath, QStringLiteral("Module Email Addresses Upload"), TransferMode::Upload,
                          kEmailsFolder, prompts))
        return false;
    prompts.information(QStringLiteral("There are less than 31 emails to be sent.\r\nThe default option of sending emails "
                                       "to both Riders and Owners has been used.\r\nIf you wish to change that please use "
                                       "the Email Publish option in the Show menu on the main page."));
    return true;
}

} // namespace rw::publishing::emails
