#pragma once

#include "publishpages.h"
#include "uploadverify.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace rw {
class DataStore;
}

namespace rw::publishing {

// The status line and progress bar of a window that moves files to the web
// site. It follows one transfer ("Uploade speed ...", the bar) and keeps the
// window answering while the file moves on this thread, so that the
// window's "Abort Upload" can be pressed; requestAbort() is honoured at the
// next progress report.
class TransferPanel : public QWidget, public TransferObserver {
    Q_OBJECT
public:
    explicit TransferPanel(QWidget *parent = nullptr);

    QString statusText() const;
    void showStatus(const QString &text) { status(text); }

    // A new transfer starts without an abort request.
    void clearAbort() { m_abortRequested = false; }
    void requestAbort() { m_abortRequested = true; }

    // The one way a window publishes a page it made: the stored account
    // (or nothing after saying why), then upload and verify with retry into
    // the page's folder. transferring() brackets the transfer so that the
    // window turns its buttons off and on again.
    void publishPage(DataStore &store, const QString &path, PageKind kind);

    // TransferObserver
    void status(const QString &text) override;
    void transferStarted(qint64 total) override;
    void transferProgress(qint64 done, const QString &speed) override;
    void transferFinished() override;
    bool abortRequested() override;

signals:
    void transferring(bool on);

private:
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    qint64 m_total = 0;
    bool m_abortRequested = false;
};

} // namespace rw::publishing
