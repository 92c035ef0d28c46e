/*
 * Reads Entries rows, one per bridle number of a show, into EntryRow through the rowvalues
 * readers. read finds a single entry by show and bridle number, and ofShow lists a show's entries
 * in bridle-number order.
 */
#include "entryrow.h"

#include "rowvalues.h"

namespace rw {

using namespace rowvalues;

namespace {

QString selectEntries()
{
    return selectFrom(QStringLiteral("Entries"));
}

} // namespace

EntryRow EntryRow::fromQuery(const QSqlQuery &q)
{
    EntryRow r;
    r.show = key(q, "Show");
    r.bridleNumber = key(q, "BridleNumber");
    r.horse = key(q, "Horse");
    r.rider = key(q, "Rider");
    r.toPay = number(q, "ToPay");
    r.lorry = text(q, "Lorry");
    r.timing = text(q, "Timing");
    r.togetherness = integer(q, "Togetherness");
    return r;
}

// An entry is found by its show and bridle number together; the result is empty when none matches.
std::optional<EntryRow> EntryRow::read(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber)
{
    return first<EntryRow>(db, selectEntries() + QStringLiteral(" WHERE Show = ? AND BridleNumber = ?"),
                           {showIndex, bridleNumber});
}

QList<EntryRow> EntryRow::ofShow(const QSqlDatabase &db, qint64 showIndex)
{
    return all<EntryRow>(db, selectEntries() + QStringLiteral(" WHERE Show = ? ORDER BY BridleNumber"), {showIndex});
}

} // namespace rw
