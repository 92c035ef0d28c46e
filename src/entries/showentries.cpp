/*
 * Holds the checks of "Maintain Show Entries". The selection guards each show their own error and
 * return false. The two delete loops turn on their confirmation flag while they run and stop at
 * the first Cancelled or Failed outcome.
 */
#include "showentries.h"

#include "bridlenumbers.h"
#include "datastore.h"
#include "entryrules.h"
#include "sql.h"

namespace rw::showentries {

bool offerFirstEntry(DataStore &store, int showIndex)
{
    // Only entries with Horse > 0 count, so a show whose only rows have no horse still offers a
    // first entry.
    const int entries =
        sql::scalar(store.db(), QStringLiteral("SELECT count(*) FROM Entries WHERE Show = ? AND Horse > 0"), {showIndex})
            .toInt();
    if (entries > 0)
        return false;
    return store.prompts().confirm(QStringLiteral("No Entries for this show. Do you want to insert an entry?"),
                                   Button::Yes | Button::No)
        == Button::Yes;
}

bool readyToShow(DataStore &store, int showIndex)
{
    // The rider surname of the lowest bridle number with a horse; no such row, or an empty
    // surname, fails with the message.
    const QString surname = sql::scalar(store.db(),
                                        QStringLiteral("SELECT LookupSurname FROM EntriesView WHERE Show = ? AND Horse > 0 "
                                                       "ORDER BY BridleNumber LIMIT 1"),
                                        {showIndex})
                                .toString();
    if (surname.isEmpty()) {
        store.prompts().error(QStringLiteral("ShowEntry - LookUp Rider details failed please close and try again"));
        return false;
    }
    // The window is ready only when realigning the last bridle number reports Done.
    return bridlenumbers::realignLastBridleNumber(store, showIndex) == Outcome::Done;
}

bool oneEntryToEdit(Prompts &prompts, int selected)
{
    // Zero and more than one selected give different messages; exactly one passes.
    if (selected == 0) {
        prompts.error(QStringLiteral("No Entry highlighted. Please select an entry before right clicking."));
        return false;
    }
    if (selected > 1) {
        prompts.error(QStringLiteral("Only one Entry can be selected to be edited"));
        return false;
    }
    return true;
}

bool anySelected(Prompts &prompts, int selected)
{
    if (selected > 0)
        return true;
    prompts.error(QStringLiteral("No Record Selected"));
    return false;
}

bool oneClassEntryToEdit(Prompts &prompts, int selected, int classEntriesOfEntry)
{
    // An entry without class entries is reported before the selection is looked at.
    if (classEntriesOfEntry == 0) {
        prompts.error(QStringLiteral("No Classes selected yet for this Entry"));
        return false;
    }
    if (selected == 0) {
        prompts.error(QStringLiteral("No Class Entry highlighted"));
        return false;
    }
    if (selected > 1) {
        prompts.error(QStringLiteral("Only one Class Entry can be selected to be edited"));
        return false;
    }
    return true;
}

Outcome deleteEntries(DataStore &store, int showIndex, const QList<int> &bridleNumbers)
{
    // While `ask` is in scope the entry delete confirmation flag is set to true, so each deletion
    // asks.
    ScopedSwitch ask(store.state().entryDeleteConfirmation, true);
    Outcome last = Outcome::Done;
    for (int bridle : bridleNumbers) {
        last = entryrules::deleteEntry(store, showIndex, bridle);
        // Other outcomes go on to the next bridle number. With three numbers and the second
        // Cancelled, the third is not tried and Cancelled is returned. An empty list returns Done.
        if (last == Outcome::Cancelled || last == Outcome::Failed)
            break;
    }
    return last;
}

Outcome removeClassEntries(DataStore &store, const QList<qint64> &fccs)
{
    ScopedSwitch ask(store.state().classEntryDeleteConfirmation, true);
    Outcome last = Outcome::Done;
    for (qint64 fcc : fccs) {
        last = entryrules::deleteClassEntry(store, fcc);
        if (last == Outcome::Cancelled || last == Outcome::Failed)
            break;
    }
    return last;
}

} // namespace rw::showentries
