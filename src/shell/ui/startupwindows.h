#pragma once

#include "helpwindow.h"

#include <QPointer>
#include <memory>

#include <QProgressDialog>

namespace rw {

class DataStore;
class MessageBoxPrompts;
struct DataPaths;

// What the start-up shows before the main window exists: the help for the
// Help button of its message boxes, and a small window with the progress of
// the full check that follows an unclean end.
class StartupWindows {
public:
    // `boxes` may be null (a run without a screen answers on standard error).
    explicit StartupWindows(MessageBoxPrompts *boxes);
    ~StartupWindows();
    StartupWindows(const StartupWindows &) = delete;
    StartupWindows &operator=(const StartupWindows &) = delete;

    // Opens the data store with help and progress in place.
    bool openDataStore(DataStore &store, const DataPaths &paths);

    HelpWindow &help() { return *m_help; }
    // The progress window while a full check runs, else null.
    QProgressDialog *progressWindow() const { return m_progress; }

private:
    void showProgress(int done, int total, const QString &table);

    std::unique_ptr<HelpWindow> m_help;
    QPointer<QProgressDialog> m_progress;
};

} // namespace rw
