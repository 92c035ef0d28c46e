/*
 * Shows one transfer's progress in a label and a bar, and drives a page's publication. publishPage
 * reads the usable account, clears the abort flag, brackets the upload-with-retry between
 * transferring(true) and transferring(false), and resets the bar afterwards. As the upload's
 * observer, it receives status, start, progress and finish reports on the caller's thread. It
 * pumps events on status, progress and abort checks, so the window keeps answering and a press of
 * abort is seen at the next check.
 */
#include "transferpanel.h"

#include "accountsettings.h"
#include "datastore.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace rw::publishing {

TransferPanel::TransferPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
}

QString TransferPanel::statusText() const
{
    return m_status->text();
}

void TransferPanel::status(const QString &text)
{
    m_status->setText(text);
    QApplication::processEvents();
}

void TransferPanel::transferStarted(qint64 total)
{
    m_total = total;
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
}

void TransferPanel::transferProgress(qint64 done, const QString &speed)
{
    // The bar runs from 0 to 1000, capped at 1000, so 500 of 2000 bytes gives 250; with a total of
    // 0 the bar is left where it is.
    if (m_total > 0)
        m_progress->setValue(int(std::min<qint64>(1000, done * 1000 / m_total)));
    m_status->setText(speed);
    // Keeps the window answering (and "Abort Upload" pressable) while the
    // file moves on this thread.
    QApplication::processEvents();
}

void TransferPanel::transferFinished()
{
    m_progress->setValue(0);
}

void TransferPanel::publishPage(DataStore &store, const QString &path, PageKind kind)
{
    const std::optional<FtpAccount> account = accountsettings::readUsable(store.paths(), store.prompts());
    if (!account)
        return;
    clearAbort();
    emit transferring(true);
    UploadAndVerify upload(*account, store.prompts(), store.clock());
    upload.setObserver(this);
    publishWithRetry(upload, path, moduleTitleOf(kind), TransferMode::Upload, folderOf(kind), store.prompts());
    emit transferring(false);
    transferFinished();
}

bool TransferPanel::abortRequested()
{
    QApplication::processEvents();
    return m_abortRequested;
}

} // namespace rw::publishing
