#include "publishingcommands.h"

#include "commandmap.h"
#include "mainwindow.h"
#include "publishwindow.h"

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

} // namespace

void installPublishingCommands(MainWindow &window)
{
    window.setCommandHandler(Command::PublishShows, [&window] {
        openPublishWindow(window, PageKind::Shows,
                          QStringLiteral("Select Show - NB any Shows after the selected Show will also be Published"));
    });
    window.setCommandHandler(Command::PublishEntries, [&window] {
        openPublishWindow(window, PageKind::Entries, QStringLiteral("Select a Show to publish entry times"));
    });
    window.setCommandHandler(Command::PublishResults, [&window] {
        openPublishWindow(window, PageKind::Results, QStringLiteral("Select a Show to publish results"));
    });
}

} // namespace rw
