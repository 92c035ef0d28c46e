#include "liveresultscommands.h"

#include "liveresultswindow.h"
#include "mainwindow.h"

#include <QPointer>
#include <memory>

namespace rw {

void installLiveResultsCommands(MainWindow &window)
{
    auto open = std::make_shared<QPointer<LiveResultsWindow>>();
    window.setCommandHandler(Command::ShowLiveResults, [&window, open] {
        // A second server for another show would only compete for the port.
        if (*open) {
            (*open)->raise();
            (*open)->activateWindow();
            return;
        }
        auto *w = new LiveResultsWindow(window.store(), window.state().selectedShow, &window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        *open = w;
        w->show();
    });
}

} // namespace rw
