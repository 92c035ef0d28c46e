#pragma once

#include "messageboxprompts.h"
#include "paths.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace rw::indexmend {

class ThreadPrompts;

// "Repair Database Index": explains the repair, runs it on a worker thread
// with the buttons disabled, then offers the log.
class RepairWindow : public QDialog {
    Q_OBJECT
public:
    explicit RepairWindow(const DataPaths &paths, QWidget *parent = nullptr);
    ~RepairWindow() override;

    QPushButton *startButton() const { return m_start; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *viewLogButton() const { return m_viewLog; }
    QPushButton *closeButton() const { return m_close; }
    bool isRunning() const { return m_worker != nullptr; }
    int lastExitCode() const { return m_exitCode; }

    // The texts of the window, in their order.
    static QStringList explanation(const QString &ringwellFolder);

signals:
    void repairFinished(int exitCode);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void startRepair();
    void repairDone(int exitCode);
    void viewLog();
    void showStep(const QString &step);

    DataPaths m_paths;
    MessageBoxPrompts m_boxes;
    ThreadPrompts *m_threadPrompts = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_viewLog = nullptr;
    QPushButton *m_close = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_step = nullptr;
    QThread *m_worker = nullptr;
    int m_exitCode = -1;
};

} // namespace rw::indexmend
