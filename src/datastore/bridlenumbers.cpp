#include "bridlenumbers.h"

#include "datastore.h"
#include "rowdefaults.h"
#include "sql.h"

namespace rw::bridlenumbers {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct ShowNumbers {
    int last = 0;
    int endOfSet = 0;
};

std::optional<ShowNumbers> readShow(const QSqlDatabase &db, int showIndex)
{
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT LastBridleNumber, BridleNumberEndOfSet FROM Shows WHERE ShowIndex = ?"),
                            {showIndex});
    if (!q.next())
        return std::nullopt;
    return ShowNumbers{q.value(0).toInt(), q.value(1).toInt()};
}

} // namespace

std::optional<int> next(DataStore &store, int showIndex)
{
    const QSqlDatabase db = store.db();
    const auto show = readShow(db, showIndex);
    if (!show)
        return std::nullopt;
    int number = show->last + 1;
    if (number > show->endOfSet) {
        store.prompts().information(QStringLiteral("End of Bridle Number set reached") + kCrLf
                                    + QStringLiteral("Allocated Bridle Number 1") + kCrLf
                                    + QStringLiteral("End of Set is now 999"));
        number = 1;
        sql::exec(db, QStringLiteral("UPDATE Shows SET BridleNumberEndOfSet = 999 WHERE ShowIndex = ?"), {showIndex});
    }
    return number;
}

std::optional<int> addEntry(DataStore &store, int showIndex, const QVariantMap &values, Outcome *outcome)
{
    const QSqlDatabase db = store.db();
    auto finish = [&](Outcome o, std::optional<int> n) {
        if (outcome)
            *outcome = o;
        return n;
    };
    try {
        sql::Transaction tx(db);
        std::optional<int> number = next(store, showIndex);
        if (!number) {
            store.prompts().error(QStringLiteral("Show number %1 not found").arg(showIndex));
            return finish(Outcome::Refused, std::nullopt);
        }
        QVariantMap row = rowdefaults::newEntry(showIndex);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        row.insert(QStringLiteral("Show"), showIndex);

        for (;;) {
            // The show remembers the number before the entry is written.
            sql::exec(db, QStringLiteral("UPDATE Shows SET LastBridleNumber = ? WHERE ShowIndex = ?"), {*number, showIndex});
            row.insert(QStringLiteral("BridleNumber"), *number);
            try {
                sql::insertRow(db, QStringLiteral("Entries"), row);
                tx.commit();
                return finish(Outcome::Done, number);
            } catch (const sql::SqlError &e) {
                if (!e.isUniqueViolation()) {
                    store.prompts().error(QStringLiteral("Error writing entry into database"));
                    return finish(Outcome::Failed, std::nullopt);
                }
            }
            store.prompts().error(rowrules::kKeyViolation + QStringLiteral(" Bridle Number ") + QString::number(*number)
                                  + QStringLiteral(" is already used. The LastBridleNumber index = ")
                                  + QString::number(*number)
                                  + QStringLiteral(". Close all forms, restart and check for any missing entries."));
            // Stop when no number of the set is free, instead of trying forever.
            const auto show = readShow(db, showIndex);
            const int endOfSet = show ? qMax(show->endOfSet, 1) : 999;
            const int used = sql::scalar(db,
                                         QStringLiteral("SELECT count(*) FROM Entries WHERE Show = ? "
                                                        "AND BridleNumber BETWEEN 1 AND ?"),
                                         {showIndex, endOfSet})
                                 .toInt();
            if (used >= endOfSet) {
                store.prompts().error(QStringLiteral("Every bridle number from 1 to %1 is already used in this show."
                                                     " The entry has not been stored.")
                                          .arg(endOfSet));
                return finish(Outcome::Refused, std::nullopt);
            }
            number = next(store, showIndex);
        }
    } catch (const sql::SqlError &e) {
        return finish(rowrules::reportDatabaseError(store, e), std::nullopt);
    }
}

} // namespace rw::bridlenumbers
