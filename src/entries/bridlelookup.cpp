/*
 * Serves the bridle-number dialog of the score sheet: keyTyped filters keystrokes and lookUp turns
 * the typed number into a Competitor. lookUp reads the class entries for that bridle number and
 * keeps the one in the requested class. It refuses break or withdrawn slots and numbers already
 * scored, then fills the result from the class entry, the rider named on the show entry and that
 * rider's riding club. Each refusal shows its message and returns an empty Competitor, whose
 * found() is false.
 */
#include "bridlelookup.h"

#include "classentryrow.h"
#include "datastore.h"
#include "formats.h"
#include "prompts.h"
#include "sql.h"

namespace rw::bridlelookup {

forms::KeyResult keyTyped(const QString &key, Prompts &prompts)
{
    // Empty keys, Backspace and Tab get the default result, as digits do below; Enter moves on and
    // anything else is dropped with an error.
    if (key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t"))
        return {};
    if (key == QLatin1String("\r"))
        return {forms::KeyAction::MoveNext, {}};
    if (key.size() == 1 && key.at(0).isDigit())
        return {};
    prompts.error(forms::invalidInput(key));
    return {forms::KeyAction::Drop, {}};
}

Competitor lookUp(DataStore &store, qint64 showIndex, qint64 classFcc, const QString &typed)
{
    const QSqlDatabase db = store.db();
    Prompts &prompts = store.prompts();
    const QString text = typed.trimmed();
    // toInt gives 0 for non-numeric text, so anything but a positive number skips the search and
    // is reported as not found.
    const int number = text.toInt();
    std::optional<ClassEntryRow> row;
    if (number > 0) {
        // If several rows of this bridle number share the class, the last one read is kept.
        for (const ClassEntryRow &r : ClassEntryRow::ofBridleNumber(db, showIndex, number)) {
            if (r.classFcc == classFcc)
                row = r;
        }
    }
    if (!row) {
        prompts.error(QStringLiteral("Bridle Number ") + text + QStringLiteral(" not found - please re-enter"));
        return {};
    }
    // Rows with these surnames stand for breaks and withdrawn entries, not competitors.
    if (row->riderSurname == QLatin1String("Break") || row->riderSurname == QLatin1String("Bridle Number")) {
        prompts.error(QStringLiteral("Bridle Number ") + text
                      + QStringLiteral(" is allocated to a lunch break, tea break or a withdrawn entry - please re-enter"));
        return {};
    }
    // Any ClassRecords row for this show, class and number counts as already scored.
    const bool scored = sql::scalar(db,
                                    QStringLiteral("SELECT count(*) FROM ClassRecords WHERE Show = ? AND ClassFCC = ? "
                                                   "AND BridleNumber = ?"),
                                    {showIndex, classFcc, number})
                            .toInt()
        > 0;
    if (scored) {
        prompts.error(QStringLiteral("Bridle Number ") + text + QStringLiteral(" already used in this class - please re-enter"));
        return {};
    }
    Competitor c;
    c.bridleNumber = number;
    c.startTime = formats::time(row->startTime);
    c.horseName = row->horseName;
    c.riderSurname = row->riderSurname;
    c.riderFirstName = row->riderFirstName;
    c.section = row->section;
    c.riderBDNumber = row->riderBDNumber;
    c.horseBDNumber = row->horseBDNumber;
    c.rcNumber = row->rcNumber;
    c.tbNumber = row->tbNumber;
    c.info = row->info;
    c.horseIndex = row->horseIndex;
    // The entry names the rider whose riding club is shown.
    const QVariant rider = sql::scalar(db, QStringLiteral("SELECT Rider FROM Entries WHERE Show = ? AND BridleNumber = ?"),
                                       {showIndex, number});
    // If the Entries query gives no valid value, the class entry's own rider index is used
    // instead.
    c.riderIndex = rider.isValid() ? rider.toLongLong() : row->riderIndex;
    // The club is looked up from the index just chosen, so it follows the show entry's rider when
    // one was found.
    c.ridingClub = sql::scalar(db, QStringLiteral("SELECT RidingClub FROM RidersExtra WHERE RiderIndex = ?"), {c.riderIndex})
                       .toString();
    return c;
}

} // namespace rw::bridlelookup
