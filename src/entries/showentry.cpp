/*
 * Reads EntriesView rows into ShowEntry values. The entry's own columns go through
 * EntryRow::fromQuery, and the horse and rider lookups are read by column name.
 */
#include "showentry.h"

#include "rowvalues.h"

namespace rw {

using namespace rowvalues;

namespace {

// The shared column list; read and ofShow each append their own WHERE clause.
const QString kSelect = QStringLiteral(
    "SELECT Show, BridleNumber, Horse, Rider, ToPay, Lorry, Timing, Togetherness, LookupHorse, LookUpHorseBDnumber, "
    "LookUpHorsePassport, LookupSurname, LookupFirstName, LookUpRiderBDNumber, LookUpRiderTBNumber, "
    "LookUpRiderRCNumber, LookupShowDate FROM EntriesView");

} // namespace

ShowEntry ShowEntry::fromQuery(const QSqlQuery &q)
{
    ShowEntry e;
    e.entry = EntryRow::fromQuery(q);
    e.horseName = text(q, "LookupHorse");
    e.horseBDNumber = text(q, "LookUpHorseBDnumber");
    e.passportNumber = text(q, "LookUpHorsePassport");
    e.riderSurname = text(q, "LookupSurname");
    e.riderFirstName = text(q, "LookupFirstName");
    e.riderBDNumber = text(q, "LookUpRiderBDNumber");
    e.tbNumber = text(q, "LookUpRiderTBNumber");
    e.rcNumber = text(q, "LookUpRiderRCNumber");
    e.showDate = date(q, "LookupShowDate");
    return e;
}

std::optional<ShowEntry> ShowEntry::read(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber)
{
    // By show and bridle number with no Horse filter, so a row without a horse is still found.
    return first<ShowEntry>(db, kSelect + QStringLiteral(" WHERE Show = ? AND BridleNumber = ?"), {showIndex, bridleNumber});
}

QList<ShowEntry> ShowEntry::ofShow(const QSqlDatabase &db, qint64 showIndex)
{
    // Only rows with Horse > 0 are listed, in bridle number order.
    return all<ShowEntry>(db, kSelect + QStringLiteral(" WHERE Show = ? AND Horse > 0 ORDER BY Show, BridleNumber"),
                          {showIndex});
}

} // namespace rw
