/*
 * Startup maintenance on the show database, run through a DataStore or a bare connection:
 * first-use preference defaults, repair of the horse and rider registers against their extra
 * tables, stepwise data conversions keyed on the version held in PrefNumber1, the schema upgrade
 * that adds judge and team fields, and the rebuild of SQLite tables whose key fields still allow
 * NULL. Each routine opens its own sql::Transaction and commits only when all its statements
 * succeeded. A failing statement throws SqlError, and the transaction's destructor rolls back.
 * Messages to the user go through the store's or the caller's Prompts.
 */
#include "startupmaintenance.h"

#include "datastore.h"
#include "ddl.h"
#include "dialect.h"
#include "formats.h"
#include "preferences.h"
#include "schema.h"
#include "sql.h"

#include <algorithm>

namespace rw::startup {

namespace {

// The texts of the register repair, which differ between horses and riders.
struct RegisterTexts {
    // mainTable is the register and extraTable holds one row per register row, joined by the key
    // column. The remaining texts are message parts joined with kCrLf.
    QString mainTable;
    QString extraTable;
    QString key;
    QString discrepancy;
    QString records;
    QString extras;
    QString cleanUp;
    QString stillDiscrepancy;
    QString lessThanSuccessful;
};

const RegisterTexts kHorses{QStringLiteral("Horses"),
                            QStringLiteral("HorsesExtra"),
                            QStringLiteral("HorseIndex"),
                            QStringLiteral("Horse Record count descrepency."),
                            QStringLiteral("Horse Records: "),
                            QStringLiteral("Horse Extras: "),
                            QStringLiteral("Will now commence clean up."),
                            QStringLiteral("Really Still Horse Record count descrepency."),
                            QStringLiteral("Clean up less than succesful")};

const RegisterTexts kRiders{QStringLiteral("Riders"),
                            QStringLiteral("RidersExtra"),
                            QStringLiteral("RiderIndex"),
                            QStringLiteral("Rider Record count descrepency."),
                            QStringLiteral("Rider Records: "),
                            QStringLiteral("Rider Extras: "),
                            QStringLiteral("Clean up will be attempted"),
                            QStringLiteral("Really Stll Rider Record count descrepency."),
                            QStringLiteral("Cleean up less than succesful")};

// The table name is quoted but not checked against the schema. Callers here pass only the
// RegisterTexts names.
qint64 count(const QSqlDatabase &db, const QString &table)
{
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM ") + ddl::quoted(table)).toLongLong();
}

// Runs in four steps inside one transaction, so a failure in any step leaves both tables as they
// were. Step 2 runs only when the counts differ, and steps 3 and 4 are reached only through it.
void repairOne(DataStore &store, const RegisterTexts &t)
{
    const QSqlDatabase db = store.db();
    const QString main = ddl::quoted(t.mainTable);
    const QString extra = ddl::quoted(t.extraTable);
    const QString key = ddl::quoted(t.key);
    sql::Transaction tx(db);

    // 1. Extras left behind at the end by deleted register rows. A row
    // without a key belongs to no register row and goes first; each pass
    // removes one row, so the walk ends after at most every row.
    sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 IS NULL").arg(extra, key));
    // When both tables are empty after the key-less rows are removed, there is nothing to walk.
    if (count(db, t.mainTable) > 0 || count(db, t.extraTable) > 0) {
        // Picks the extra with the highest key, the latest rowid first among equal keys. Example:
        // register keys 1 to 10 and extras 1 to 12 remove 12, then 11, and stop at 10, which the
        // register holds. An orphan in the middle, such as key 5, survives this walk and is left
        // to step 3.
        const QString lastExtra =
            QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %1 DESC, rowid DESC LIMIT 1").arg(key, extra);
        const QString inMain = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(main, key);
        const QString deleteExtra = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(extra);
        // The loop is bounded by the extras counted before it starts, so it cannot run forever
        // even if a delete removes nothing.
        for (qint64 left = count(db, t.extraTable); left > 0; --left) {
            QSqlQuery last = sql::exec(db, lastExtra);
            if (!last.next())
                break;
            // Column 1 of the walk query is the key and column 0 the rowid. The walk stops at the
            // first extra that still has its register row.
            if (sql::scalar(db, inMain, {last.value(1)}).toLongLong() > 0)
                break;
            sql::exec(db, deleteExtra, {last.value(0)});
        }
    }

    // 2. Counts differ: say so, and give every register row its extra row.
    qint64 mainCount = count(db, t.mainTable);
    qint64 extraCount = count(db, t.extraTable);
    if (mainCount != extraCount) {
        store.prompts().information(t.discrepancy + kCrLf + t.records + QString::number(mainCount) + kCrLf + t.extras
                                    + QString::number(extraCount) + kCrLf + t.cleanUp);
        // Adds an extra row, dated today in ISO form, for each register row that lacks one. It
        // never adds a duplicate, because NOT EXISTS excludes keys already present.
        sql::exec(db,
                  QStringLiteral("INSERT INTO %1 (%3, DateCreated) SELECT m.%3, ? FROM %2 m "
                                 "WHERE NOT EXISTS (SELECT 1 FROM %1 x WHERE x.%3 = m.%3)")
                      .arg(extra, main, key),
                  {formats::isoDate(store.clock().today())});

        // 3. Still different: extras whose register row is gone.
        mainCount = count(db, t.mainTable);
        extraCount = count(db, t.extraTable);
        if (mainCount != extraCount) {
            // This correlated delete removes every extra whose key matches no register row,
            // wherever it lies. Step 1 removed only trailing ones.
            sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 m WHERE m.%3 = %1.%3)")
                              .arg(extra, main, key));
        }

        // 4. Still different: report it.
        mainCount = count(db, t.mainTable);
        extraCount = count(db, t.extraTable);
        // Reaching this point means duplicate extras for one key or similar remain. The user is
        // warned, but the transaction still commits.
        if (mainCount != extraCount) {
            store.prompts().warning(t.stillDiscrepancy + kCrLf + t.records + QString::number(mainCount) + kCrLf
                                    + t.extras + QString::number(extraCount) + kCrLf + t.lessThanSuccessful);
        }
    }
    tx.commit();
}

// PrefNumber1 of the preference row serves as the data version that convertDataVersions reads and
// advances.
void setDataVersion(const QSqlDatabase &db, int version)
{
    preferences::writeFields(db, {{QStringLiteral("PrefNumber1"), version}});
}

} // namespace

// Gives a new Preferences row its starting names and arena list. The UPDATE binds the field's own
// name as the old value, so only a field that still holds its name is overwritten. A value already
// set is kept, and running this twice changes nothing more.
void applyFirstUsePreferences(const QSqlDatabase &db)
{
    const QList<QPair<QString, QString>> defaults = {
        {QStringLiteral("PrefName1"), QStringLiteral(" N")},
        {QStringLiteral("PrefName2"), QStringLiteral("0")},
        {QStringLiteral("PrefName3"), QStringLiteral("Forename")},
        {QStringLiteral("PrefName4"), QStringLiteral("Surname")},
        {QStringLiteral("PrefName5"),
         preferences::packArenaNames({QStringLiteral("Main"), QStringLiteral("Two"), QStringLiteral("Three"),
                                      QStringLiteral("Four"), QStringLiteral("Five")})},
        {QStringLiteral("PrefName6"), QString(QLatin1String(""))},
    };
    sql::Transaction tx(db);
    // An empty table first gets a placeholder row, so the updates below have a row to act on.
    if (sql::scalar(db, QStringLiteral("SELECT count(*) FROM Preferences")).toInt() == 0)
        sql::insertRow(db, QStringLiteral("Preferences"), preferences::placeholderRow());
    for (const auto &d : defaults) {
        const QString f = ddl::quoted(d.first);
        sql::exec(db,
                  QStringLiteral("UPDATE Preferences SET %1 = ? WHERE %1 = ? AND %2").arg(f, preferences::kFirstRow),
                  {d.second, d.first});
    }
    tx.commit();
}

// Horses and riders are repaired one after the other, each in its own transaction. A failure with
// the riders does not undo the horse repair.
void repairRegisters(DataStore &store)
{
    repairOne(store, kHorses);
    repairOne(store, kRiders);
}

// A missing row or a NULL version reads as 0. Each step commits together with its new version
// number. Example: version 0 runs both steps and ends at 2. If the second step fails, the store
// stays at 1 and only that step runs at the next start. Version 2 or more runs nothing.
void convertDataVersions(DataStore &store)
{
    const QSqlDatabase db = store.db();
    const QString today = formats::isoDate(store.clock().today());
    int version = sql::scalar(db, QStringLiteral("SELECT PrefNumber1 FROM Preferences ORDER BY rowid LIMIT 1")).toInt();

    if (version <= 0) {
        sql::Transaction tx(db);
        sql::exec(db,
                  QStringLiteral("INSERT INTO RidersExtra (RiderIndex, DateCreated) SELECT r.RiderIndex, ? FROM Riders r "
                                 "WHERE NOT EXISTS (SELECT 1 FROM RidersExtra x WHERE x.RiderIndex = r.RiderIndex)"),
                  {today});
        sql::exec(db,
                  QStringLiteral("INSERT INTO HorsesExtra (HorseIndex, DateCreated) SELECT h.HorseIndex, ? FROM Horses h "
                                 "WHERE NOT EXISTS (SELECT 1 FROM HorsesExtra x WHERE x.HorseIndex = h.HorseIndex)"),
                  {today});
        setDataVersion(db, 1);
        tx.commit();
        version = 1;
    }

    if (version <= 1) {
        sql::Transaction tx(db);
        // The country field of old riders held the riding club. Only a
        // non-empty country is moved, so no club already recorded is blanked.
        sql::run(db, QStringLiteral(
                         "UPDATE RidersExtra SET RidingClub = (SELECT substr(r.Country, 1, 60) FROM Riders r "
                         "WHERE r.RiderIndex = RidersExtra.RiderIndex) "
                         "WHERE EXISTS (SELECT 1 FROM Riders r WHERE r.RiderIndex = RidersExtra.RiderIndex "
                         "AND coalesce(r.Country, '') <> '')"));
        // Clears every country once the clubs have been copied, including riders whose country was
        // already empty.
        sql::run(db, QStringLiteral("UPDATE Riders SET Country = NULL WHERE Country IS NOT NULL"));
        // Old club numbers 1 to 8 in RCNumber become RiderNumber1.
        sql::run(db, QStringLiteral(
                         "UPDATE RidersExtra SET RiderNumber1 = (SELECT CAST(trim(r.RCNumber) AS INTEGER) FROM Riders r "
                         "WHERE r.RiderIndex = RidersExtra.RiderIndex) "
                         "WHERE EXISTS (SELECT 1 FROM Riders r WHERE r.RiderIndex = RidersExtra.RiderIndex "
                         "AND trim(r.RCNumber) IN ('1','2','3','4','5','6','7','8'))"));
        // The old number is cleared only where an extra row existed to receive it. Otherwise the
        // value would be lost.
        sql::run(db, QStringLiteral("UPDATE Riders SET RCNumber = NULL "
                                    "WHERE trim(RCNumber) IN ('1','2','3','4','5','6','7','8') "
                                    "AND EXISTS (SELECT 1 FROM RidersExtra x WHERE x.RiderIndex = Riders.RiderIndex)"));
        setDataVersion(db, 2);
        tx.commit();
    }
}

// Returns true when it changed the layout. Column names are compared without regard to case, as
// SQLite treats them. Each of the two parts runs only when its marker column is missing.
bool upgradeSchema(const QSqlDatabase &db)
{
    const QStringList recordColumns = sql::columnNames(db, QStringLiteral("ClassRecords"));
    const QStringList entryColumns = sql::columnNames(db, QStringLiteral("ShowClassEntries"));
    const bool needJudges = !recordColumns.contains(QStringLiteral("Judge1Position"), Qt::CaseInsensitive);
    const bool needEntryTeams = !entryColumns.contains(QStringLiteral("TQName"), Qt::CaseInsensitive);
    if (!needJudges && !needEntryTeams)
        return false;

    sql::Transaction tx(db);
    if (needJudges) {
        // SQLite cannot add an AutoInc key to a table: rebuild it with the
        // full layout and copy the rows across, old results becoming judge 1's
        // at C.
        const schema::TableDef &t = schema::tableRef(QStringLiteral("ClassRecords"));
        QStringList targetCols;
        QStringList sourceExprs;
        // Upgrade fields are skipped because they are filled by the add calls below. Fields absent
        // from the old table are skipped too and take their defaults in the new one.
        for (const schema::FieldDef &f : t.fields) {
            if (f.upgrade)
                continue;
            if (!recordColumns.contains(f.name, Qt::CaseInsensitive))
                continue;
            targetCols << ddl::quoted(f.name);
            sourceExprs << ddl::quoted(f.name);
        }
        auto add = [&](const QString &col, const QString &expr) {
            targetCols << ddl::quoted(col);
            sourceExprs << expr;
        };
        // Example: an old row with TotalPoints 42 becomes judge 1 at C with score 42. Judges 2 to
        // 5 get an empty position and zero points.
        add(QStringLiteral("Judge1Position"), QStringLiteral("'C'"));
        add(QStringLiteral("Judge1Score"), QStringLiteral("TotalPoints"));
        add(QStringLiteral("Judge1CollectivePoints"), QStringLiteral("CollectivePoints"));
        add(QStringLiteral("Judge1PenaltyPoints"), QStringLiteral("PenaltyPoints"));
        for (int k = 2; k <= 5; ++k) {
            const QString p = QStringLiteral("Judge%1").arg(k);
            add(p + QStringLiteral("Position"), QStringLiteral("''"));
            add(p + QStringLiteral("Score"), QStringLiteral("0"));
            add(p + QStringLiteral("CollectivePoints"), QStringLiteral("0"));
            add(p + QStringLiteral("PenaltyPoints"), QStringLiteral("0"));
        }
        const QString temp = QStringLiteral("ClassRecords_upgrade");
        // Drops any copy left by an earlier run that failed, so the CREATE below does not clash.
        sql::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + ddl::quoted(temp));
        // The true flag is the same argument storeKeyNullsAsEmpty passes its upgraded test in,
        // asking here for the layout with the upgrade fields.
        sql::run(db, ddl::createTableSql(t, true, temp));
        sql::run(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM ClassRecords ORDER BY rowid")
                         .arg(ddl::quoted(temp), targetCols.join(QStringLiteral(", ")),
                              sourceExprs.join(QStringLiteral(", "))));
        sql::run(db, QStringLiteral("DROP TABLE ClassRecords"));
        sql::run(db, QStringLiteral("ALTER TABLE %1 RENAME TO ClassRecords").arg(ddl::quoted(temp)));
        // Dropping the old table dropped its indexes, so they are laid down again on the renamed
        // copy.
        for (const QString &s : ddl::createIndexSql(t))
            sql::run(db, s);
    }
    if (needEntryTeams) {
        const schema::TableDef &t = schema::tableRef(QStringLiteral("ShowClassEntries"));
        // These team fields need no rebuild; adding plain columns is enough.
        for (const QString &name : {QStringLiteral("TQName"), QStringLiteral("TQFCC")})
            sql::run(db, QStringLiteral("ALTER TABLE ShowClassEntries ADD COLUMN ") + ddl::columnSql(*t.field(name)));
    }
    tx.commit();
    return true;
}

void storeKeyNullsAsEmpty(const QSqlDatabase &db, Prompts &prompts)
{
    // A database on a server is always laid down with the key rule.
    if (dialect::isServer(db))
        return;
    for (const schema::TableDef &t : schema::permanentTables()) {
        QStringList keyFields;
        for (const schema::FieldDef &f : t.fields) {
            // Only unique key fields that are optional and not AutoInc can hold NULL in an older
            // layout.
            if (f.uniqueKey && !f.required && f.type != schema::FieldType::AutoInc)
                keyFields << f.name;
        }
        if (keyFields.isEmpty())
            continue;
        // Older layouts let these fields hold NULL: rebuild the table with
        // the current layout, NULLs becoming the field's empty value.
        bool current = true;
        // A notnull of 0 on any key field marks the old layout. When no columns come back, the
        // table is absent and is skipped.
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT name, \"notnull\" FROM pragma_table_info(?)"), {t.name});
        QStringList columns;
        while (q.next()) {
            columns << q.value(0).toString();
            if (keyFields.contains(q.value(0).toString(), Qt::CaseInsensitive) && q.value(1).toInt() == 0)
                current = false;
        }
        if (current || columns.isEmpty())
            continue;
        QStringList targets;
        QStringList sources;
        for (const schema::FieldDef &f : t.fields) {
            if (!columns.contains(f.name, Qt::CaseInsensitive))
                continue;
            targets << ddl::quoted(f.name);
            // A NULL key becomes '' in a text field and 0 in any other. Example: two rows with the
            // keys NULL and '' both end up as ''.
            if (keyFields.contains(f.name))
                sources << QStringLiteral("coalesce(%1, %2)")
                               .arg(ddl::quoted(f.name), f.type == schema::FieldType::Alpha ? QStringLiteral("''")
                                                                                            : QStringLiteral("0"));
            else
                sources << ddl::quoted(f.name);
        }
        // When any upgrade field is still missing, the table is rebuilt in its old layout. The
        // upgrade then still finds the fields absent.
        const bool upgraded = std::all_of(t.fields.cbegin(), t.fields.cend(), [&](const schema::FieldDef &f) {
            return !f.upgrade || columns.contains(f.name, Qt::CaseInsensitive);
        });
        // The name gets a _rebuild suffix, and any leftover table of that name is dropped first.
        const QString temp = t.name + QStringLiteral("_rebuild");
        sql::Transaction tx(db);
        // The lookup views name the tables; they are made again afterwards.
        for (const schema::ViewDef &v : schema::views())
            sql::run(db, QStringLiteral("DROP VIEW IF EXISTS ") + ddl::quoted(v.name));
        sql::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + ddl::quoted(temp));
        sql::run(db, ddl::createTableSql(t, upgraded, temp));
        sql::run(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                         .arg(ddl::quoted(temp), targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")),
                              ddl::quoted(t.name)));
        sql::run(db, QStringLiteral("DROP TABLE ") + ddl::quoted(t.name));
        sql::run(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(ddl::quoted(temp), ddl::quoted(t.name)));
        // The unique indexes are created only after the copy, so a clash appears here and not
        // during the INSERT.
        try {
            for (const QString &s : ddl::createIndexSql(t, upgraded))
                sql::run(db, s);
        } catch (const sql::SqlError &e) {
            if (!e.isUniqueViolation())
                throw;
            // Rows that only differed by an empty key field now clash. No
            // row is dropped: the table stays as it was, and the user is told.
            tx.rollback();
            prompts.warning(QStringLiteral("Table %1 holds rows whose keys are equal once empty fields are compared "
                                           "(%2). The table has been left as it was; remove the duplicate rows and "
                                           "start again.")
                                .arg(t.name, keyFields.join(QStringLiteral(", "))));
            continue;
        }
        // Each table commits on its own. A later table's clash leaves the earlier rebuilds in
        // place.
        tx.commit();
    }
}

} // namespace rw::startup
