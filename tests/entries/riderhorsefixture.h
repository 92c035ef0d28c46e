#pragma once

#include "registerrules.h"
#include "sql.h"

#include <QTest>

// Riders and horses made the way the forms make them, for the entries tests.
namespace rw::test {

struct RiderValues {
    QString surname;
    QString firstName;
    QString bdNumber = {};
    QString tbNumber = {};
    QString rcNumber = {};
    QString postTown = {};
};

inline qint64 addRider(DataStore &store, const RiderValues &v)
{
    RiderRow r;
    r.surname = v.surname;
    r.firstName = v.firstName;
    r.bdNumber = v.bdNumber;
    r.tbNumber = v.tbNumber;
    r.rcNumber = v.rcNumber;
    r.address.postTown = v.postTown;
    const registerrules::RegisterSave saved = registerrules::saveRider(store, r, RiderExtraRow{});
    if (saved.outcome != Outcome::Done)
        QTest::qFail("the fixture's rider was not stored", __FILE__, __LINE__);
    return saved.key;
}

inline qint64 addHorse(DataStore &store, const QString &name, const QString &bd = {}, const QString &passport = {})
{
    const registerrules::RegisterSave saved = registerrules::saveHorse(store, HorseRow{0, name, bd, passport});
    if (saved.outcome != Outcome::Done)
        QTest::qFail("the fixture's horse was not stored", __FILE__, __LINE__);
    return saved.key;
}

inline int count(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    return sql::scalar(db, statement, values).toInt();
}

// Makes every insert into `table` fail, as a full disk or a broken file
// would: the write after it in the same rule is refused by the database.
inline void refuseInsertsInto(const QSqlDatabase &db, const QString &table)
{
    sql::run(db, QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(table));
}

inline void refuseUpdatesOf(const QSqlDatabase &db, const QString &table)
{
    sql::run(db, QStringLiteral("CREATE TRIGGER refuse_update_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(table));
}

} // namespace rw::test
