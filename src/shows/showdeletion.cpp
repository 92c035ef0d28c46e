/*
 * Runs a batch of show deletions through deletions::deleteShow and clears the session's Yes to All
 * answers, both before each batch and when the window closes.
 */
#include "showdeletion.h"

#include "datastore.h"
#include "deletions.h"

namespace rw::showdeletion {

Outcome deleteShows(DataStore &store, const QList<int> &showIndexes)
{
    if (showIndexes.isEmpty()) {
        store.prompts().error(QStringLiteral("No Record Selected"));
        return Outcome::Refused;
    }
    SessionState &state = store.state();
    // Reset first so that each batch asks its questions afresh.
    state.showDeleteYesToAll = false;
    state.classDeleteYesToAll = false;
    const ScopedSwitch bookkeeping(state.classBookkeepingOff, true);
    Outcome result = Outcome::Done;
    for (int showIndex : showIndexes) {
        const Outcome o = deletions::deleteShow(store, showIndex);
        if (o == Outcome::Done)
            continue;
        // The result is the last outcome that was not Done, for example Done, Refused, Done gives
        // Refused; only Cancelled or Failed ends the loop early.
        result = o;
        if (o == Outcome::Cancelled || o == Outcome::Failed)
            break;
    }
    return result;
}

void windowClosed(DataStore &store)
{
    store.state().showDeleteYesToAll = false;
    store.state().classDeleteYesToAll = false;
}

} // namespace rw::showdeletion
