#include "starters.h"

#include "datastore.h"
#include "sql.h"

namespace rw {

int countStarters(DataStore &store, qint64 showIndex)
{
    const QSqlDatabase db = store.db();
    sql::Transaction tx(db);
    // Results belong to their class by its date and identifier, so class "01"
    // on two days of a show counts its own results only.
    QSqlQuery q = sql::exec(db, QStringLiteral(
        "UPDATE Classes SET Starters = ("
        "  SELECT COUNT(*) FROM ClassRecords r"
        "  WHERE r.ClassDate = Classes.Date AND r.ClassIdentifier = Classes.Identifier"
        "    AND COALESCE(r.OpenRestrictedHors, '') <> 'H') "
        "WHERE Show = ?"), {showIndex});
    const int classes = q.numRowsAffected();
    tx.commit();
    return classes;
}

} // namespace rw
