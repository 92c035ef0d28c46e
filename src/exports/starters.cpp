/*
 * Recounts the starters of the show's classes inside one database transaction, committing once the
 * count returns.
 */
#include "starters.h"

#include "classwrite.h"
#include "datastore.h"
#include "sql.h"

namespace rw {

int countStarters(DataStore &store, qint64 showIndex)
{
    const QSqlDatabase db = store.db();
    sql::Transaction tx(db);
    const int classes = classwrite::setStartersFromResults(store, showIndex);
    tx.commit();
    return classes;
}

} // namespace rw
