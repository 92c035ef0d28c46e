/*
 * Tests of the work-table routines, each run in a fresh data folder. createTable is run for every
 * work table listed in the schema and for TableOfEmails. regenIndexes and copyRecord are then
 * checked by their effect on the stored rows.
 */
#include "schema.h"
#include "sql.h"
#include "testdatafolder.h"
#include "worktables.h"

#include <QTest>

using namespace rw;

class TestWorkTables : public QObject {
    Q_OBJECT
private slots:
    void createTableStartsEmpty_data();
    void createTableStartsEmpty();
    void regenIndexesKeepsRows();
    void copyRecordTakesFieldsOfTheSameName();
};

void TestWorkTables::createTableStartsEmpty_data()
{
    QTest::addColumn<QString>("table");
    for (const schema::TableDef &t : schema::workTables())
        QTest::newRow(qPrintable(t.name)) << t.name;
    // TableOfEmails is not among schema::workTables(), so it gets its own row.
    QTest::newRow("TableOfEmails") << QStringLiteral("TableOfEmails");
}

void TestWorkTables::createTableStartsEmpty()
{
    QFETCH(QString, table);
    test::TestDataFolder f;
    DataStore &store = f.open();
    QVERIFY(worktables::createTable(store, table));
    QVariantMap row;
    const schema::TableDef &def = schema::tableRef(table);
    // Sets the first column an insert can fill, skipping an AutoInc first field, so the table
    // holds one row before createTable runs a second time.
    row.insert(def.fields.first().type == schema::FieldType::AutoInc ? def.fields.at(1).name : def.fields.first().name, 1);
    sql::insertRow(store.db(), table, row);
    // Running createTable on a table that already holds a row must succeed and leave no rows, with
    // the schema's columns in order and no prompt raised.
    QVERIFY(worktables::createTable(store, table));
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt(), 0);
    QCOMPARE(sql::columnNames(store.db(), table), def.fieldNames());
    QVERIFY(f.prompts.records().isEmpty());
}

void TestWorkTables::regenIndexesKeepsRows()
{
    test::TestDataFolder f;
    DataStore &store = f.open();
    sql::exec(store.db(), QStringLiteral("INSERT INTO Horses (HorseName) VALUES ('A'), ('B')"));
    // Rebuilding the indexes of Horses must keep both rows just inserted.
    QVERIFY(worktables::regenIndexes(store, QStringLiteral("Horses")));
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT count(*) FROM Horses")).toInt(), 2);
}

void TestWorkTables::copyRecordTakesFieldsOfTheSameName()
{
    test::TestDataFolder f;
    DataStore &store = f.open();
    QVERIFY(worktables::createTable(store, QStringLiteral("WorkingRecords")));
    // The map carries more keys than the three columns read back below; only HorseName, Percentage
    // and Ranking are checked.
    const QVariantMap result = {{"ClassEntriesFCC", 99}, {"HorseName", "Dancer"}, {"Percentage", 66.5},
                                {"Judge1Score", 200.0}, {"Ranking", 2}};
    worktables::copyRecord(store, result, QStringLiteral("WorkingRecords"));
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT HorseName, Percentage, Ranking FROM WorkingRecords"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Dancer"));
    QCOMPARE(q.value(1).toDouble(), 66.5);
    QCOMPARE(q.value(2).toInt(), 2);
}

QTEST_GUILESS_MAIN(TestWorkTables)
#include "test_worktables.moc"
