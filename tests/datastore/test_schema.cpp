#include "ddl.h"
#include "dialect.h"
#include "schema.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QSqlRecord>
#include <QTest>

using namespace rw;
using namespace rw::schema;

namespace {

// A row holding a value in every required field, so a test can vary one field.
QVariantMap minimalRow(const TableDef &t)
{
    // Only required fields get values: Alpha takes "X", Date a fixed ISO date, and every other
    // type 1.
    QVariantMap row;
    for (const FieldDef &f : t.fields) {
        if (!f.required)
            continue;
        switch (f.type) {
        case FieldType::Alpha: row.insert(f.name, QStringLiteral("X")); break;
        case FieldType::Date: row.insert(f.name, QStringLiteral("2025-06-01")); break;
        default: row.insert(f.name, 1); break;
        }
    }
    return row;
}

// The named indexes of a table, each with " unique" when it is, as the
// store's catalogue lists them (a server's own key index "<table>_pkey" of an
// AutoInc key left out).
QStringList indexList(const QSqlDatabase &db, const QString &table)
{
    const bool server = dialect::isServer(db);
    // The backslash before the underscore makes LIKE match a literal underscore rather than any
    // single character.
    QSqlQuery q = server ? sql::exec(db, QStringLiteral("SELECT indexname, indexdef LIKE 'CREATE UNIQUE%' FROM pg_indexes "
                                                        "WHERE schemaname = current_schema() AND tablename = ? "
                                                        "AND indexname NOT LIKE '%\\_pkey' ORDER BY indexname"),
                                     {table})
                         : sql::exec(db, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY name"),
                                     {table});
    QStringList indexes;
    // Column 1 is the server's LIKE result or SQLite's 0/1 "unique" flag, and any non-zero value
    // appends " unique", giving for example "Entries_ShowBridleNumber unique".
    while (q.next())
        indexes << q.value(0).toString() + (q.value(1).toInt() ? QStringLiteral(" unique") : QString());
    return indexes;
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTableHasItsFieldsInOrder();
    void everyNamedIndexExists();
    void keyIsNotKeptTwice();
    void widthsAreEnforced();
    void describedWidths_data();
    void describedWidths();
    void classKeyIsUniqueAcrossShows();
    void judgeNamesUniqueIgnoringCase();
    void lookupsOfMissingRowsReadEmpty();
    void oldLayoutLacksOnlyUpgradeFields();

private:
    // Owns the test data folder whose open() supplies the connection kept in m_db.
    test::TestDataFolder m_folder;
    QSqlDatabase m_db;
};

void TestSchema::initTestCase()
{
    m_db = m_folder.open().db();
}

void TestSchema::everyTableHasItsFieldsInOrder()
{
    // Column names must match fieldNames() exactly, so an extra, missing or reordered column fails
    // the comparison.
    for (const TableDef &t : permanentTables())
        QCOMPARE(sql::columnNames(m_db, t.name), t.fieldNames());
}

void TestSchema::everyNamedIndexExists()
{
    for (const TableDef &t : permanentTables()) {
        for (const IndexDef &idx : t.indexes) {
            // ddl::indexName turns the table and the index definition's name into the name stored
            // in the catalogue; either form is accepted because this test checks existence, not
            // uniqueness.
            const QString name = ddl::indexName(t, idx.name);
            const QStringList have = indexList(m_db, t.name);
            QVERIFY2(have.contains(name) || have.contains(name + QStringLiteral(" unique")),
                     qPrintable(t.name + QLatin1Char('.') + idx.name));
        }
    }
}

// The Entries list must be exactly these two names, so no further named index for its key may
// exist beside them.
void TestSchema::keyIsNotKeptTwice()
{
    // Entries' key (Show;BridleNumber) is carried by its named index.
    QCOMPARE(indexList(m_db, QStringLiteral("Entries")),
             (QStringList{"Entries_ShowBridleNumber unique", "Entries_ShowHorseRiderIndex"}));
    // Classes keep a separate key: their named indexes are on other fields.
    QVERIFY(indexList(m_db, QStringLiteral("Classes")).contains(QStringLiteral("Classes_PRIMARY unique")));
}

void TestSchema::widthsAreEnforced()
{
    for (const TableDef &t : permanentTables()) {
        for (const FieldDef &f : t.fields) {
            if (f.type != FieldType::Alpha)
                continue;
            // Each Alpha field gets its own transaction, begun before its two inserts and ending
            // with this loop pass.
            sql::Transaction tx(m_db);
            QVariantMap row = minimalRow(t);
            // For a width of 12 a 12-character value must be stored, and the 13-character value
            // that follows must fail with the constraint named "width_" plus the field name, such
            // as "width_Lorry".
            row.insert(f.name, QString(f.width, QLatin1Char('W')));
            sql::insertRow(m_db, t.name, row); // the full width fits
            row.insert(f.name, QString(f.width + 1, QLatin1Char('W')));
            try {
                sql::insertRow(m_db, t.name, row);
                // Reached only when the over-wide insert succeeds; QFAIL then ends the test.
                QFAIL(qPrintable(QStringLiteral("%1.%2 took %3 characters").arg(t.name, f.name).arg(f.width + 1)));
            } catch (const sql::SqlError &e) {
                QCOMPARE(e.constraintName(), QStringLiteral("width_") + f.name);
            }
        }
    }
}

void TestSchema::describedWidths_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("width");
    // These rows check the widths reported by tableRef(table).width(field), not the database
    // columns.
    QTest::newRow("entry lorry") << "Entries" << "Lorry" << 12;
    QTest::newRow("class entry lorry") << "ShowClassEntries" << "Lorry" << 10;
    QTest::newRow("class identifier") << "Classes" << "Identifier" << 2;
    QTest::newRow("class description") << "Classes" << "Description" << 36;
    QTest::newRow("rider first name") << "Riders" << "FirstName" << 25;
    QTest::newRow("judge position after upgrade") << "ClassRecords" << "Judge3Position" << 6;
    QTest::newRow("team name") << "ClassRecords" << "TQName" << 72;
    QTest::newRow("arena slots") << "Preferences" << "PrefName5" << 60;
    QTest::newRow("e-mail") << "Owners" << "Email" << 100;
}

void TestSchema::describedWidths()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(int, width);
    QCOMPARE(tableRef(table).width(field), width);
}

void TestSchema::classKeyIsUniqueAcrossShows()
{
    sql::Transaction tx(m_db);
    // Uniqueness is judged on Date and Identifier, so changing only Show must still be refused,
    // while the insert after the catch uses another date and must succeed.
    sql::insertRow(m_db, QStringLiteral("Classes"), {{"Date", "2025-06-01"}, {"Identifier", "01"}, {"Show", 1}});
    try {
        sql::insertRow(m_db, QStringLiteral("Classes"), {{"Date", "2025-06-01"}, {"Identifier", "01"}, {"Show", 2}});
        QFAIL("a second class 01 on the same date was stored");
    } catch (const sql::SqlError &e) {
        QVERIFY(e.isUniqueViolation());
    }
    // The same identifier on another day is another class.
    sql::insertRow(m_db, QStringLiteral("Classes"), {{"Date", "2025-06-02"}, {"Identifier", "01"}, {"Show", 1}});
}

void TestSchema::judgeNamesUniqueIgnoringCase()
{
    sql::Transaction tx(m_db);
    sql::insertRow(m_db, QStringLiteral("Judges"), {{"Surname", "Smith"}, {"FirstName", "Ann"}});
    // The second insert differs only in letter case, so it must throw; the third, with an empty
    // Surname and no FirstName, must throw too.
    QVERIFY_THROWS_EXCEPTION(sql::SqlError,
                             sql::insertRow(m_db, QStringLiteral("Judges"), {{"Surname", "SMITH"}, {"FirstName", "ann"}}));
    QVERIFY_THROWS_EXCEPTION(sql::SqlError, sql::insertRow(m_db, QStringLiteral("Judges"), {{"Surname", ""}}));
}

void TestSchema::lookupsOfMissingRowsReadEmpty()
{
    sql::Transaction tx(m_db);
    // Show 999, Horse 12345 and Rider 777 name rows this test never creates, so each lookup column
    // of EntriesView must read as an empty string.
    sql::insertRow(m_db, QStringLiteral("Entries"), {{"Show", 999}, {"BridleNumber", 1}, {"Horse", 12345}, {"Rider", 777}});
    QSqlQuery q = sql::exec(m_db, QStringLiteral("SELECT LookupShow, LookupHorse, LookupSurname FROM EntriesView "
                                                 "WHERE Show = 999"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toString().isEmpty());
    QVERIFY(q.value(1).toString().isEmpty());
    QVERIFY(q.value(2).toString().isEmpty());

    // The same holds for ShowClassEntriesView, whose class, horse and rider lookups point at rows
    // that are absent.
    sql::insertRow(m_db, QStringLiteral("ShowClassEntries"),
                   {{"Show", 999}, {"BridleNumber", 1}, {"ClassFCC", 4242}, {"HorseIndex", 5}, {"RiderIndex", 6}});
    QSqlQuery c = sql::exec(m_db, QStringLiteral("SELECT LUClassIdentifier, LUHorseName, LURiderSurname "
                                                 "FROM ShowClassEntriesView WHERE Show = 999"));
    QVERIFY(c.next());
    QVERIFY(c.value(0).toString().isEmpty());
    QVERIFY(c.value(1).toString().isEmpty());
    QVERIFY(c.value(2).toString().isEmpty());
}

void TestSchema::oldLayoutLacksOnlyUpgradeFields()
{
    const TableDef &records = tableRef(QStringLiteral("ClassRecords"));
    // The old layout has 31 fields, and the upgraded one 31 + 20 + 1 + 5 = 57.
    QCOMPARE(records.fieldNames(false).size(), 31);
    QCOMPARE(records.fieldNames(true).size(), 31 + 20 + 1 + 5);
    const TableDef &entries = tableRef(QStringLiteral("ShowClassEntries"));
    // Taking the upgraded list from the old list's length leaves only the appended fields, which
    // must be exactly TQName and TQFCC in that order.
    QCOMPARE(entries.fieldNames(true).mid(entries.fieldNames(false).size()),
             (QStringList{QStringLiteral("TQName"), QStringLiteral("TQFCC")}));
}

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
