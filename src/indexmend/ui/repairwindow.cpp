/*
 * Dialog that explains the repair and, when Start is pressed, runs RepairService on a QThread. The
 * worker reaches the window only through queued calls: step names go to showStep and the exit code
 * to repairDone, which joins and deletes the thread, re-enables the buttons and emits
 * repairFinished. Prompts raised by the service go through ThreadPrompts, which shows them with
 * the window's message boxes on the GUI thread. While m_worker is set, closing and rejecting are
 * refused, so the dialog cannot go away under a running service.
 */
#include "repairwindow.h"

#include "logviewer.h"
#include "repairservice.h"
#include "threadprompts.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace rw::indexmend {

QStringList RepairWindow::explanation(const QString &ringwellFolder)
{
    return {
        QStringLiteral("This utility will attempt to repair the error. It may ralso repair other database integrity errors."),
        QStringLiteral("Remember that up to date backups should always be maintained of all the files in ")
            + QDir::toNativeSeparators(ringwellFolder),
        QStringLiteral("The error \"Index out of date\" can be caused by the sudden interruption of processing - perhaps "
                       "by a power cut"),
        QStringLiteral("There is no guarantee that this routine will restore your data integrity so please check your "
                       "data carefully after running."),
        QStringLiteral("If you have a recent backup it may be safer to restore that backup and re-input subsequent data"),
        QStringLiteral("The choice is yours!"),
    };
}

RepairWindow::RepairWindow(const DataPaths &paths, QWidget *parent)
    : QDialog(parent), m_paths(paths), m_boxes(this)
{
    setWindowTitle(QStringLiteral("Repair Database Index"));
    // ThreadPrompts is parented to the window and so lives on the GUI thread, which is where the
    // message boxes of m_boxes get shown.
    m_threadPrompts = new ThreadPrompts(m_boxes, this);

    auto *layout = new QVBoxLayout(this);
    for (const QString &text : explanation(paths.ringwell)) {
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addSpacing(8);
    m_step = new QLabel(this);
    m_step->setWordWrap(true);
    m_progress = new QProgressBar(this);
    // A range of 0 to 0 makes the bar a busy indicator, since the service reports step names but
    // no amount of work.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    // Their room is kept while they are hidden, so the texts never squeeze.
    for (QWidget *w : {static_cast<QWidget *>(m_step), static_cast<QWidget *>(m_progress)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }
    // A single space gives the hidden label the height of one line, so its retained room matches a
    // one-line step text.
    m_step->setText(QStringLiteral(" "));
    layout->addWidget(m_step);
    layout->addWidget(m_progress);

    m_start = new QPushButton(QStringLiteral("Start repair utility"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_viewLog = new QPushButton(QStringLiteral("View Log File"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_viewLog->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_viewLog);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    setTabOrder(m_start, m_cancel);
    setTabOrder(m_cancel, m_viewLog);
    setTabOrder(m_viewLog, m_close);

    connect(m_start, &QPushButton::clicked, this, &RepairWindow::startRepair);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_viewLog, &QPushButton::clicked, this, &RepairWindow::viewLog);

    setMinimumWidth(560);
    resize(640, sizeHint().height());
    m_start->setDefault(true);
    m_start->setFocus();
}

// Waits for a worker still running before deleting it, because the worker's lambda uses this
// window.
RepairWindow::~RepairWindow()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void RepairWindow::startRepair()
{
    // Every button is disabled, Close included, so nothing can start a second run or close the
    // window while the first one runs.
    for (QPushButton *b : {m_start, m_cancel, m_viewLog, m_close})
        b->setEnabled(false);
    m_step->setText(tr("Starting the repair..."));
    m_step->show();
    m_progress->show();

    // The paths and the prompts pointer are copied into the lambda, so the worker never reads the
    // window's members; the clock and the service live on the worker's stack for the one run.
    const DataPaths paths = m_paths;
    ThreadPrompts *prompts = m_threadPrompts;
    m_worker = QThread::create([this, paths, prompts] {
        SystemClock clock;
        RepairService service(paths, *prompts, clock);
        service.setProgress([this](const QString &step) {
            // Queued to this window, so showStep runs on the GUI thread; the worker never touches
            // widgets itself.
            QMetaObject::invokeMethod(this, [this, step] { showStep(step); }, Qt::QueuedConnection);
        });
        // Default Options, so the run may write and not only check.
        const int code = service.run({}).exitCode;
        QMetaObject::invokeMethod(this, [this, code] { repairDone(code); }, Qt::QueuedConnection);
    });
    m_worker->start();
}

void RepairWindow::showStep(const QString &step)
{
    // Capitalises the first letter and adds an ellipsis: "checking the library" becomes "Checking
    // the library...".
    m_step->setText(step.left(1).toUpper() + step.mid(1) + QStringLiteral("..."));
}

void RepairWindow::repairDone(int exitCode)
{
    // The worker posts this call as its last act, so wait() returns promptly; clearing m_worker
    // afterwards is what lets the window be closed again.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_exitCode = exitCode;
    m_progress->hide();
    m_step->hide();
    for (QPushButton *b : {m_start, m_cancel, m_viewLog, m_close})
        b->setEnabled(true);
    // After a run the way out reads "Close", and the log is offered.
    m_cancel->setText(QStringLiteral("Close"));
    m_viewLog->show();
    m_start->setDefault(false);
    // Enter now opens the log rather than starting another run.
    m_viewLog->setDefault(true);
    m_viewLog->setFocus();
    emit repairFinished(exitCode);
}

void RepairWindow::viewLog()
{
    // The viewer reads dataFolder/indexmend.log afresh on each press, so it includes the run just
    // finished.
    LogViewer viewer(m_paths.dataFolder + QLatin1Char('/') + RepairService::logFileName(), this);
    viewer.exec();
    m_cancel->setFocus();
}

void RepairWindow::closeEvent(QCloseEvent *event)
{
    // The repair finishes what it started; the window waits for it.
    if (m_worker)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape, Cancel and Close all come here, and do nothing while a worker runs.
void RepairWindow::reject()
{
    if (!m_worker)
        QDialog::reject();
}

} // namespace rw::indexmend
