/*
 * Writes to Entries and ShowClassEntries on behalf of the entry windows. An entry can change horse
 * and rider, with its class entries copied to match; a class entry can have chosen columns
 * updated; and a withdrawn slot can be turned into a competitor row. Every write goes through
 * sql::exec or sql::updateRow on the store's database.
 */
#include "entrywrite.h"

#include "datastore.h"
#include "sql.h"

namespace rw::entrywrite {

// Updates Entries first, then reads the entry back so the names and numbers copied into its class
// entries belong to the new horse and rider. If the read finds nothing, Entries is changed and the
// class entries are left as they were.
void changeHorseRider(DataStore &store, qint64 showIndex, qint64 bridleNumber, qint64 horse, qint64 rider)
{
    const QSqlDatabase db = store.db();
    sql::exec(db, QStringLiteral("UPDATE Entries SET Horse = ?, Rider = ? WHERE Show = ? AND BridleNumber = ?"),
              {horse, rider, showIndex, bridleNumber});
    const std::optional<ShowEntry> e = ShowEntry::read(db, showIndex, bridleNumber);
    if (!e)
        return;
    // coalesce makes a null HorseName count as a competitor row, so it is updated. Rows named
    // exactly Tea, Lunch or Withdrawn keep their contents.
    sql::exec(db,
              QStringLiteral("UPDATE ShowClassEntries SET HorseIndex = ?, RiderIndex = ?, HorseName = ?, "
                             "HorseBDNumber = ?, PassportNumber = ?, RiderSurname = ?, RiderFirstName = ?, "
                             "RiderBDNumber = ?, TBNumber = ?, RCNumber = ? "
                             "WHERE Show = ? AND BridleNumber = ? AND coalesce(HorseName, '') NOT IN ('Tea', 'Lunch', 'Withdrawn')"),
              {horse, rider, e->horseName, e->horseBDNumber, e->passportNumber, e->riderSurname, e->riderFirstName,
               e->riderBDNumber, e->tbNumber, e->rcNumber, showIndex, bridleNumber});
}

void updateClassEntry(DataStore &store, qint64 fcc, const QVariantMap &changes)
{
    // The keys of changes are used as ShowClassEntries column names, and the row is chosen by FCC.
    sql::updateRow(store.db(), QStringLiteral("ShowClassEntries"), QStringLiteral("FCC"), fcc, changes);
}

// Overwrites the slot's horse, rider and number columns and its keys, sets Section to the one
// given and Timing to "I", clears Info and Lorry, and sets the three Multiple/NotTogether flags to
// 1. Columns not listed, such as StartTime, are left untouched, so the row keeps its place in the
// running order.
void fillSlot(DataStore &store, qint64 slotFcc, const ShowEntry &entry, const QString &section)
{
    // A default QVariant is null, so Togetherness is written as NULL rather than 0 or an empty
    // string.
    const QVariant none;
    sql::updateRow(store.db(), QStringLiteral("ShowClassEntries"), QStringLiteral("FCC"), slotFcc,
                   {{QStringLiteral("HorseName"), entry.horseName},
                    {QStringLiteral("RiderSurname"), entry.riderSurname},
                    {QStringLiteral("RiderFirstName"), entry.riderFirstName},
                    {QStringLiteral("RiderBDNumber"), entry.riderBDNumber},
                    {QStringLiteral("HorseBDNumber"), entry.horseBDNumber},
                    {QStringLiteral("TBNumber"), entry.tbNumber},
                    {QStringLiteral("RCNumber"), entry.rcNumber},
                    {QStringLiteral("PassportNumber"), entry.passportNumber},
                    {QStringLiteral("Info"), QString()},
                    {QStringLiteral("Timing"), QStringLiteral("I")},
                    {QStringLiteral("Lorry"), QString()},
                    {QStringLiteral("Togetherness"), none},
                    {QStringLiteral("HorseIndex"), entry.entry.horse},
                    {QStringLiteral("RiderIndex"), entry.entry.rider},
                    {QStringLiteral("BridleNumber"), entry.entry.bridleNumber},
                    {QStringLiteral("MultipleRider"), 1},
                    {QStringLiteral("MultipleHorse"), 1},
                    {QStringLiteral("NotTogether"), 1},
                    {QStringLiteral("Section"), section}});
}

} // namespace rw::entrywrite
