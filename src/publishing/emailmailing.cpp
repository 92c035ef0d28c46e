#include "emailmailing.h"

#include "datastore.h"
#include "formats.h"
#include "prompts.h"
#include "publishedfiles.h"
#include "rowvalues.h"
#include "uploadverify.h"

#include <QSet>

namespace rw::publishing::emails {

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
    if (shows.size() == 1 && sameType)
        return true;
    store.prompts().error(QStringLiteral("Email table records are not for ") + typeText(type) + QStringLiteral(" emails")
                          + kCrLf + QStringLiteral("or, there records for more than one show in the table."));
    return false;
}

QString BatchItem::text() const
{
    QString t = QStringLiteral("No. ") + QString::number(number);
    if (processed.isValid())
        t += QStringLiteral("   ") + formats::date(processed.date()) + QLatin1Char(' ') + formats::time(processed.time());
    return t;
}

QList<BatchItem> batchItems(const DataStore &store)
{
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
    for (const BatchItem &item : batchItems(store))
        if (item.processed.isValid() && (!latest.isValid() || item.processed > latest))
            latest = item.processed;
    if (!latest.isValid())
        return std::nullopt;
    return latest.addSecs(kMinutesBetweenBatches * 60);
}

bool processSelection(DataStore &store, const FtpAccount &account, EmailType type, int batch,
                      TransferObserver *observer)
{
    const QString path = writeBatchFile(store, type, batch);
    if (path.isEmpty())
        return false;
    store.prompts().information(QStringLiteral("Upload file created"));
    UploadAndVerify upload(account, store.prompts(), store.clock());
    upload.setObserver(observer);
    return publishWithRetry(upload, path, QStringLiteral("Module Email Addresses Upload"), TransferMode::Upload,
                            kEmailsFolder, store.prompts());
}

bool shortRoute(DataStore &store, const FtpAccount &account, EmailType type, qint64 show, const QString &showDates,
                TransferObserver *observer)
{
    Prompts &prompts = store.prompts();
    if (observer)
        observer->status(QStringLiteral("Create table of all emails"));
    const int found = buildTable(store, type, show, showDates);
    if (found < 0)
        return false;
    if (found == 0) {
        if (type == EmailType::Times)
            prompts.warning(QStringLiteral("No Records with valid email addresses."));
        return false;
    }
    if (observer)
        observer->status(QStringLiteral("Table of all emails created"));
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
    if (pairs.size() > kRecipientsPerBatch) {
        prompts.information(QStringLiteral("More than 30 emails need to be sent.\r\n Please use the Email Publish option "
                                           "in the Show menu on the main page."));
        return false;
    }
    // The check of "OK" reads the batch file: write and send it here too.
    if (cutBatches(store, Recipients::Both) != 1)
        return false;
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
