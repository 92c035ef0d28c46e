#include "publishingcommands.h"

#include "commandmap.h"
#include "datastore.h"
#include "mainwindow.h"
#include "publishwindow.h"
#include "showspublishwindow.h"
#include "testlibrarycompanion.h"
#include "testselectordialog.h"

namespace rw {

namespace {

using publishing::PageKind;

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
    DialogTestChooser chooser(testLibraryOf(store), store.prompts(), &window);
    publishing::ShowsPublishWindow w(store, window.state().selectedShow, classEditors, &chooser, &window);
    if (w.hasRows())
        w.exec();
    window.state().resetShow();
}

} // namespace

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
}

} // namespace rw
