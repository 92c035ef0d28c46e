#include "teamscommands.h"

#include "mainwindow.h"
#include "teammemberswindow.h"
#include "teamrankingwindow.h"

namespace rw {

void installTeamsCommands(MainWindow &window)
{
    window.setCommandHandler(Command::TeamMembers, [&window] {
        if (window.selectShow())
            openTeamMembers(window.store(), window.state().selectedShow, &window);
    });
    window.setCommandHandler(Command::TeamRankAndExport, [&window] {
        if (window.selectShow())
            openTeamRanking(window.store(), window.state().selectedShow, &window);
    });
}

} // namespace rw
