/*
 * Holds the windows the start-up needs before a main window exists: a help window, made at
 * construction from the built-in catalogue, and a progress window, made on demand. openDataStore
 * attaches a progress callback to the store only for the call to open. The callback builds and
 * updates the progress window. After open returns, openDataStore removes the callback and deletes
 * the window.
 */
#include "startupwindows.h"

#include "datastore.h"
#include "messageboxprompts.h"

#include <QApplication>
#include <QProgressDialog>

namespace rw {

StartupWindows::StartupWindows(MessageBoxPrompts *boxes)
    : m_help(std::make_unique<HelpWindow>(HelpCatalogue::builtIn()))
{
    // The integrity box of the start-up points at the help: it must work
    // before there is a main window.
    if (boxes)
        boxes->setHelpHandler([this](int topic) { m_help->showTopic(topic); });
}

StartupWindows::~StartupWindows()
{
    delete m_progress;
}

bool StartupWindows::openDataStore(DataStore &store, const DataPaths &paths)
{
    store.setProgress([this](int done, int total, const QString &table) { showProgress(done, total, table); });
    const bool opened = store.open(paths);
    store.setProgress({});
    // m_progress is a QPointer, so it reads null after the delete; progressWindow() then returns
    // null, and a later check builds a new window.
    delete m_progress;
    return opened;
}

void StartupWindows::showProgress(int done, int total, const QString &table)
{
    if (!m_progress) {
        m_progress = new QProgressDialog;
        m_progress->setWindowTitle(QStringLiteral("Ringwell!"));
        // With no cancel button the check cannot be interrupted. Minimum duration 0 shows the
        // window at once. With auto close and auto reset off, reaching the maximum does not hide
        // or reset the window, so the final message stays visible.
        m_progress->setCancelButton(nullptr);
        m_progress->setMinimumDuration(0);
        m_progress->setMinimumWidth(420);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
    }
    m_progress->setMaximum(total);
    m_progress->setValue(done);
    // An empty table name marks the end of the check. Otherwise the count is one-based: done 0 of
    // total 12 reads "1 of 12".
    m_progress->setLabelText(table.isEmpty()
                                 ? QObject::tr("The show database has been checked.")
                                 : QObject::tr("The last session did not end cleanly: checking the show database.\n"
                                               "Table %1 (%2 of %3)")
                                       .arg(table)
                                       .arg(done + 1)
                                       .arg(total));
    m_progress->show();
    // Processing events lets the window paint while the store's open call blocks the event loop.
    QApplication::processEvents();
}

} // namespace rw
