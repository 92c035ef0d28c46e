/*
 * Binds the five publishing commands to handlers on the main window, each running a modal dialog.
 * Handlers that pick a show reset the main window's show state afterwards.
 */
#include "publishingcommands.h"

#include "commandmap.h"
#include "datastore.h"
#include "emailmailing.h"
#include "emailwindow.h"
#include "mainwindow.h"
#include "publishwindow.h"
#include "showspublishwindow.h"
#include "testlibrarycompanion.h"
#include "testselectordialog.h"

namespace rw {

namespace {

using publishing::PageKind;

// The dialog runs only when a show is picked and the window found rows; the show state is reset
// either way once a show was picked.
void openPublishWindow(MainWindow &window, PageKind kind, const QString &caption)
{
    if (!window.selectShow(caption))
        return;
    const qint64 show = window.state().selectedShow;
    publishing::PublishWindow w(window.store(), kind, show, &window);
    if (w.hasRows())
        w.exec();
    window.state().resetShow();
}

void openShowsWindow(MainWindow &window, const ClassEditorHooks &classEditors)
{
    if (!window.selectShow(QStringLiteral("Select Show - NB any Shows after the selected Show will also be Published")))
        return;
    DataStore &store = window.store();
    // The test chooser lives on the stack for the whole modal run of the shows window, which
    // receives a pointer to it.
    DialogTestChooser chooser(testLibraryOf(store), store.prompts(), &window);
    publishing::ShowsPublishWindow w(store, window.state().selectedShow, classEditors, &chooser, &window);
    if (w.hasRows())
        w.exec();
    window.state().resetShow();
}

// "Email Times" / "Email Results": the mailing is started (a new table for
// a show picked here, or the one already begun) before the window opens.
void openEmailWindow(MainWindow &window, publishing::emails::EmailType type)
{
    namespace emails = publishing::emails;
    // The lambda is the show picker that startMailing may call. It returns nullopt when the user
    // picks no show.
    const bool open = emails::startMailing(window.store(), type, [&window]() -> std::optional<emails::PickedShow> {
        if (!window.selectShow(QStringLiteral("Select Show")))
            return std::nullopt;
        return emails::PickedShow{window.state().selectedShow, window.state().showDateText};
    });
    // Reset whether or not the mailing opened, because the picker may have set a show.
    window.state().resetShow();
    if (!open)
        return;
    publishing::EmailWindow w(window.store(), type, &window);
    w.exec();
}

} // namespace

// classEditors is copied into its handler's lambda, so the hooks stay available for as long as the
// handler exists.
void installPublishingCommands(MainWindow &window, const ClassEditorHooks &classEditors)
{
    window.setCommandHandler(Command::PublishShows,
                             [&window, classEditors] { openShowsWindow(window, classEditors); });
    window.setCommandHandler(Command::PublishEntries, [&window] {
        openPublishWindow(window, PageKind::Entries, QStringLiteral("Select a Show to publish entry times"));
    });
    window.setCommandHandler(Command::PublishResults, [&window] {
        openPublishWindow(window, PageKind::Results, QStringLiteral("Select a Show to publish results"));
    });
    window.setCommandHandler(Command::EmailTimes,
                             [&window] { openEmailWindow(window, publishing::emails::EmailType::Times); });
    window.setCommandHandler(Command::EmailResults,
                             [&window] { openEmailWindow(window, publishing::emails::EmailType::Results); });
}

} // namespace rw
