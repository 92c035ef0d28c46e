/*
 * Registers the handlers for the team commands on the main window. Both team-names commands open
 * the same names window. The members and ranking commands run only after selectShow returns true,
 * and then use the show held in the window's state.
 */
#include "teamscommands.h"

#include "mainwindow.h"
#include "teammemberswindow.h"
#include "teamnameswindow.h"
#include "teamrankingwindow.h"

namespace rw {

void installTeamsCommands(MainWindow &window)
{
    // Captures the window by reference, so each handler assumes the main window outlives it.
    const auto openNames = [&window] {
        TeamNamesWindow w(window.store(), &window);
        w.exec();
    };
    window.setCommandHandler(Command::TeamNames, openNames);
    window.setCommandHandler(Command::TeamNameMaintenance, openNames);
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
