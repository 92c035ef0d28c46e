/*
 * Describes the library's four tables with their fields, keys and indexes, and uses them to create
 * a new database or check an existing one. The definitions are built once and shared through
 * tables(). create() runs each table's DDL and indexes, then reserves the choose-your-own number.
 * It does this with triggers that abort any insert or key change landing on that number, plus a
 * raised AUTOINCREMENT sequence so the number is never handed out.
 */
#include "testlibraryschema.h"

#include "ddl.h"
#include "sql.h"
#include "testlibraryrows.h"

#include <QCoreApplication>

namespace rw::testlibraryschema {

namespace {

using schema::FieldDef;
using schema::IndexDef;
using schema::TableDef;
using FT = schema::FieldType;

// Short builders for field definitions, one per field type; upTo takes a copy of a field and sets
// its maximum.
FieldDef A(const QString &n, int w) { return {n, FT::Alpha, w}; }
FieldDef S(const QString &n) { return {n, FT::Short}; }
FieldDef upTo(FieldDef f, int maximum) { f.maximum = maximum; return f; }
FieldDef L(const QString &n) { return {n, FT::Long}; }
FieldDef AI(const QString &n) { return {n, FT::AutoInc}; }
FieldDef N(const QString &n) { return {n, FT::Number}; }
FieldDef D(const QString &n) { return {n, FT::Date}; }

// Each table lists its fields in stored order, then its key; each index matches the order the
// library reads by, such as standards by organisation, then Seq.
QList<TableDef> build()
{
    TableDef organisations{"RingwellOrganisations",
                           {AI("FCC"), A("Organisation", 100), L("Seq"), S("OrgPriceBand")},
                           {"FCC"}};
    organisations.indexes = {IndexDef{"SeqOrder", {"Seq"}}};

    TableDef standards{"RingwellStandards",
                       {AI("StandardFCC"), L("OrganisationFCC"), A("Standard", 48), L("Seq"), A("Version", 12)},
                       {"StandardFCC"}};
    standards.indexes = {IndexDef{"OrganisationSeq", {"OrganisationFCC", "Seq"}}};

    TableDef tests{"RingwellTests",
                   {AI("TestNumber"), A("TestIdentifier", 12), S("ReleaseYear"), upTo(S("NumberMovements"), 99),
                    upTo(S("MaxScore"), 1000),
                    S("Minutes"), L("StandardFCC"), A("Code", 12), D("DownloadDate"), D("PurchaseDate"),
                    A("PaypalRef", 40), upTo(S("PriceBand"), 10), A("Test1", 50), A("Test2", 50), A("Test3", 50)},
                   {"TestNumber"}};
    tests.indexes = {IndexDef{"StandardIdentifier", {"StandardFCC", "TestIdentifier"}}};

    TableDef movements{"RingwellMovements",
                       {L("TestNumber"), S("MovementNumber"), S("MaxMarks"), N("Multiplier"), A("Collective", 1),
                        S("DecimalPlaces"), N("JudgeScore"), N("ValidateScore"), S("TestNo"), AI("MovementFCC"),
                        A("Movement1", 50), L("Movement2")},
                       {"MovementFCC"}};
    movements.indexes = {IndexDef{"TestMovement", {"TestNumber", "MovementNumber"}}};

    return {organisations, standards, tests, movements};
}

// Both %3 markers take the reserved number. The update trigger fires only when TestNumber itself
// changes, and IF NOT EXISTS lets this run again on a file that already has the triggers.
QString reservedNumberTrigger(const QString &name, const QString &event)
{
    // An AFTER trigger sees the key the database has just given the row.
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON RingwellTests "
                          "WHEN NEW.TestNumber = %3 BEGIN "
                          "SELECT RAISE(ABORT, 'Test number %3 is reserved for the choose-your-own test'); END")
        .arg(ddl::quoted(name), event)
        .arg(kChooseYourOwnTestNumber);
}

} // namespace

const QList<TableDef> &tables()
{
    // Built on the first call and kept for the life of the process, so the returned references
    // stay valid.
    static const QList<TableDef> all = build();
    return all;
}

const TableDef &table(const QString &name)
{
    for (const TableDef &t : tables()) {
        if (t.name == name)
            return t;
    }
    // An unknown name stops debug builds here; otherwise the first table is returned so a
    // reference can still be given.
    Q_ASSERT_X(false, "testlibraryschema::table", qPrintable(name));
    return tables().first();
}

void create(const QSqlDatabase &db)
{
    for (const TableDef &t : tables()) {
        sql::run(db, ddl::createTableSql(t));
        for (const QString &s : ddl::createIndexSql(t))
            sql::run(db, s);
    }
    reserveChooseYourOwnNumber(db);
}

void reserveChooseYourOwnNumber(const QSqlDatabase &db)
{
    sql::run(db, reservedNumberTrigger(QStringLiteral("RingwellTests_reserved_insert"), QStringLiteral("INSERT")));
    sql::run(db, reservedNumberTrigger(QStringLiteral("RingwellTests_reserved_update"),
                                       QStringLiteral("UPDATE OF TestNumber")));

    // AUTOINCREMENT never hands out a number at or below the sequence, so
    // once the sequence stands at 367 that number is never given.
    const QVariant seq =
        sql::scalar(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'RingwellTests'"));
    // Example: a new file has no sequence row and no tests, so highest is 0 and seq 367 is
    // inserted, making the first test 368. A sequence at 120 is raised to 367, and one at 400 is
    // left alone.
    const int highest = qMax(seq.isValid() ? seq.toInt() : 0,
                             sql::scalar(db, QStringLiteral("SELECT coalesce(max(TestNumber), 0) FROM RingwellTests"))
                                 .toInt());
    if (highest >= kChooseYourOwnTestNumber)
        return;
    // SQLite adds a table's sqlite_sequence row only after its first insert, hence the update or
    // insert.
    if (seq.isValid())
        sql::exec(db, QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = 'RingwellTests'"),
                  {kChooseYourOwnTestNumber});
    else
        sql::exec(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('RingwellTests', ?)"),
                  {kChooseYourOwnTestNumber});
}

QString shapeProblem(const QSqlDatabase &db)
{
    // Reports only the first gap, in table then field order; names match regardless of case, extra
    // columns pass, and an empty string means the shape fits.
    for (const TableDef &t : tables()) {
        if (!sql::tableExists(db, t.name))
            return QCoreApplication::translate("TestLibrary", "The table %1 is missing.").arg(t.name);
        const QStringList present = sql::columnNames(db, t.name);
        for (const FieldDef &f : t.fields) {
            if (!present.contains(f.name, Qt::CaseInsensitive))
                return QCoreApplication::translate("TestLibrary", "The field %1 of the table %2 is missing.")
                    .arg(f.name, t.name);
        }
    }
    return {};
}

bool isEmptyDatabase(const QSqlDatabase &db)
{
    // No entries in sqlite_master means no tables, indexes, triggers or views at all.
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0;
}

} // namespace rw::testlibraryschema
