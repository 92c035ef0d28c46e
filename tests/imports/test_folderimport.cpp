// The import of an old data folder into an empty show database: every row
// field for field, keys and their links kept, sequences past the highest key,
// all or nothing on unreadable tables and refused values, the upgrade and the
// data-version conversions of a start, the command line and the window.
#include "paradoxfixture.h"

#include "folderimport.h"
#include "folderimportwindow.h"
#include "sql.h"
#include "startupoffer.h"
#include "testdatafolder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::imports;
using rw::schema::FieldType;
using rw::test::fixtureTables;

namespace {

// Counts the rows of one table. The name goes in double quotes, so SQL reads it as an identifier
// exactly as given.
qint64 rowCount(const QSqlDatabase &db, const QString &table)
{
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong();
}

// Reads every row of a table in rowid order, each as a map from column name to value. This lets
// the i-th stored row be set beside the i-th fixture row.
QList<QVariantMap> dbRows(const QSqlDatabase &db, const QString &table)
{
    QList<QVariantMap> rows;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        rows << row;
    }
    return rows;
}

// Compares one fixture value with what the database stored. An absent or null JSON value needs
// NULL, and an empty string accepts NULL or empty text. Any other string must match as text, and a
// bool must be stored as 1 or 0. Everything else is compared as a number.
bool sameValue(const QJsonValue &expected, const QVariant &actual)
{
    if (expected.isUndefined() || expected.isNull())
        return actual.isNull();
    if (expected.isString()) {
        if (expected.toString().isEmpty()) // an empty text is an empty field in the old tables
            return actual.isNull() || actual.toString().isEmpty();
        return actual.toString() == expected.toString();
    }
    // A true in the fixture needs a stored, non-NULL 1.
    if (expected.isBool())
        return !actual.isNull() && actual.toInt() == (expected.toBool() ? 1 : 0);
    // qFuzzyCompare fails when one side is zero, so both sides are shifted by 1.0. An expected 0
    // against a stored 0.0 then compares 1.0 with 1.0 and passes.
    return !actual.isNull() && qFuzzyCompare(1.0 + actual.toDouble(), 1.0 + expected.toDouble());
}

// Rewrites one table of a copied folder: its fields (by default as our
// schema has them) and its rows, changed by `edit`.
void rewriteTable(const QString &tables, const QString &table, const std::function<void(QList<QVariantMap> &)> &edit,
                  QList<ParadoxWriter::Field> fields = {})
{
    // Each table is one file named after it with a ".DB" suffix inside the tables folder.
    const QString file = tables + QLatin1Char('/') + table + QStringLiteral(".DB");
    // The rows come from the file as it stands, so an edit starts from the copied fixture data.
    QList<QVariantMap> rows = test::readTable(file);
    // Without explicit fields, the file is written with the schema's fields for that table.
    if (fields.isEmpty())
        fields = ParadoxWriter::fieldsOf(schema::tableRef(table));
    edit(rows);
    // The whole file is written again with the given fields. The rewritten table can therefore
    // have a different shape or field width than the fixture had.
    test::writeTable(file, fields, rows);
}

} // namespace

// Each test function gets a new, empty data folder and a fresh copy of the fixture tables. QtTest
// runs init before and cleanup after every call, including every data row, so no import sees
// another's leftovers.
class TestFolderImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyRowArrivesFieldForField_data();
    void everyRowArrivesFieldForField();
    void keysAndLinksAreKeptAndSequencesGoOn();
    void aSecondImportIsRefusedAndChangesNothing();
    void anUnreadableTableStopsTheImport_data();
    void anUnreadableTableStopsTheImport();
    void anOlderShapeIsUpgradedAsAStartWould();
    void dataVersionConversionsRun();
    void refusedValuesAreListed_data();
    void refusedValuesAreListed();
    void keyClashesAreListedByRow_data();
    void keyClashesAreListedByRow();
    void theDatabaseKeepsItsLogAfterwards_data();
    void theDatabaseKeepsItsLogAfterwards();
    void legacyFoldersAreRecognised();
    void commandLine();
    void startOffersTheImportOnce();
    void startCheckTakesTheOffer();
    void window();

private:
    // The data folder whose store the import writes into. Its prompts record every message shown.
    std::unique_ptr<test::TestDataFolder> m_folder;
    // The temporary folder holding the copied fixture. It is deleted when released.
    std::unique_ptr<QTemporaryDir> m_old;
    // The folder that holds the copied .DB files. Tests damage or rewrite tables here before
    // importing.
    QString m_tables;
    // Imports from the temporary folder's own path, not the tables folder. The import is handed
    // the folder above the tables.
    FolderImportResult importIt()
    {
        return importDataFolder(*m_folder->store, m_old->path());
    }
};

void TestFolderImport::init()
{
    // A new data folder per test, so every import starts on an empty show database.
    m_folder = std::make_unique<test::TestDataFolder>();
    m_folder->open();
    m_old = std::make_unique<QTemporaryDir>();
    // copyFixture returns the folder where it laid down the tables.
    m_tables = test::copyFixture(m_old->path());
    // Index, lock and network-control files beside the tables are not read.
    for (const char *name : {"Riders.PX", "Classes.X02", "Classes.Y02", "PARADOX.LCK", "PDOXUSRS.NET"}) {
        // Each of these files holds only "not a table". Every test that expects success passes
        // anyway, so the import must not try to read them.
        QFile junk(m_tables + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a table");
    }
}

void TestFolderImport::cleanup()
{
    // The store is released first, then the copied tables. Both are rebuilt by the next init.
    m_folder.reset();
    m_old.reset();
}

void TestFolderImport::everyRowArrivesFieldForField_data()
{
    QTest::addColumn<QString>("table");
    // One data row per table in the fixture's JSON, tagged with the table's name.
    const QJsonObject all = test::fixtureRows();
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestFolderImport::everyRowArrivesFieldForField()
{
    QFETCH(QString, table);
    // The whole folder is imported for every data row, but only the named table is checked.
    const FolderImportResult r = importIt();
    QVERIFY2(r.imported, qPrintable(r.message));
    QVERIFY(r.problems.isEmpty());
    const QJsonArray expected = test::fixtureRows().value(table).toArray();
    const QList<QVariantMap> rows = dbRows(m_folder->store->db(), table);
    // The row counts must match before rows are compared pairwise by position.
    QCOMPARE(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject want = expected.at(i).toObject();
        // Only fields the schema defines are checked. A field the JSON row leaves out is undefined
        // there, so its column must hold NULL.
        for (const schema::FieldDef &f : schema::tableRef(table).fields) {
            const QVariant got = rows.at(i).value(f.name);
            // On failure, the message gives the table, the row counted from 1, the field, and both
            // values.
            QVERIFY2(sameValue(want.value(f.name), got),
                     qPrintable(QStringLiteral("%1 row %2 %3: stored '%4', written '%5'")
                                    .arg(table).arg(i + 1)
                                    .arg(f.name, got.toString(), want.value(f.name).toVariant().toString())));
        }
    }
    // The summary counts what came over.
    for (const TableCount &c : r.tables) {
        // Only the summary entry for this data row's table is compared with the fixture's row
        // count.
        if (c.table == table)
            QCOMPARE(c.stored, qint64(expected.size()));
    }
}

void TestFolderImport::keysAndLinksAreKeptAndSequencesGoOn()
{
    QVERIFY(importIt().imported);
    {
    const QSqlDatabase db = m_folder->store->db();
    // Each query counts rows whose link finds no partner, so every count must be 0.
    auto orphans = [&](const QString &sqlText) { return sql::scalar(db, sqlText).toLongLong(); };
    QCOMPARE(orphans("SELECT count(*) FROM Entries e WHERE NOT EXISTS (SELECT 1 FROM Horses h WHERE h.HorseIndex = e.Horse) "
                     "OR NOT EXISTS (SELECT 1 FROM Riders r WHERE r.RiderIndex = e.Rider)"),
             0);
    QCOMPARE(orphans("SELECT count(*) FROM ShowClassEntries s WHERE NOT EXISTS (SELECT 1 FROM Classes c WHERE c.ClassFCC = s.ClassFCC)"), 0);
    QCOMPARE(orphans("SELECT count(*) FROM ClassRecords s WHERE NOT EXISTS (SELECT 1 FROM Classes c WHERE c.ClassFCC = s.ClassFCC)"), 0);
    // An OwnerIndex of 0 or less means no owner, so only positive values must match an Owners row.
    QCOMPARE(orphans("SELECT count(*) FROM HorsesExtra x WHERE x.OwnerIndex > 0 AND NOT EXISTS (SELECT 1 FROM Owners o WHERE o.OwnerFCC = x.OwnerIndex)"), 0);
    // Entry 3 rides horse 4 (there is no horse 3): the gap is kept.
    QCOMPARE(sql::scalar(db, "SELECT h.HorseName FROM Entries e JOIN Horses h ON h.HorseIndex = e.Horse WHERE e.BridleNumber = 3").toString(),
             QStringLiteral("Copper"));
    // New rows get keys past the highest imported one.
    QCOMPARE(sql::insertRow(db, QStringLiteral("Riders"), {{"Surname", "New"}, {"FirstName", "Rider"}}), 6);
    QCOMPARE(sql::insertRow(db, QStringLiteral("Horses"), {{"HorseName", "New"}}), 5);
    QCOMPARE(sql::insertRow(db, QStringLiteral("Shows"), {{"Name", "New"}}), 3);
    }
    // And the program starts on the imported database as on any other.
    m_folder->reopen();
    QVERIFY(m_folder->store->isOpen());
}

void TestFolderImport::aSecondImportIsRefusedAndChangesNothing()
{
    QVERIFY(importIt().imported);
    const QSqlDatabase db = m_folder->store->db();
    // Row counts of every permanent table, taken after the first import, to compare after the
    // refused one.
    QMap<QString, qint64> before;
    for (const schema::TableDef &t : schema::permanentTables())
        before.insert(t.name, rowCount(db, t.name));
    // Cleared so that exactly one message, the refusal, is counted.
    m_folder->prompts.clear();
    const FolderImportResult again = importIt();
    QVERIFY(!again.imported);
    QVERIFY(again.message.contains(QLatin1String("already holds data")));
    // The refusal is shown once, as an error.
    QCOMPARE(m_folder->prompts.records().size(), 1);
    QCOMPARE(m_folder->prompts.records().first().kind, MessageKind::Error);
    for (const schema::TableDef &t : schema::permanentTables())
        QCOMPARE(rowCount(db, t.name), before.value(t.name));
}

void TestFolderImport::anUnreadableTableStopsTheImport_data()
{
    // Three kinds of damage: a file cut short, a file with other contents under the table's name,
    // and a missing file.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("damage");
    QTest::newRow("a cut-short Riders") << "Riders" << "truncate";
    QTest::newRow("another file under the name of ClassRecords") << "ClassRecords" << "json";
    QTest::newRow("a missing Teams") << "Teams" << "remove";
}

void TestFolderImport::anUnreadableTableStopsTheImport()
{
    QFETCH(QString, table);
    QFETCH(QString, damage);
    QFile f(m_tables + QLatin1Char('/') + table + QStringLiteral(".DB"));
    if (damage == QLatin1String("truncate")) {
        // Resizing to 5000 bytes cuts the table file short while keeping its start.
        QVERIFY(f.resize(5000));
    } else if (damage == QLatin1String("remove")) {
        QVERIFY(f.remove());
    } else {
        // The fixture's rows.json is written under the .DB name, so the file exists but is not a
        // table.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QFile json(fixtureTables() + QStringLiteral("/rows.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        f.write(json.readAll());
        f.close();
    }
    const FolderImportResult r = importIt();
    QVERIFY(!r.imported);
    // Both the result and the last message shown name the damaged file.
    QVERIFY2(r.message.contains(table + QStringLiteral(".DB")), qPrintable(r.message));
    QVERIFY(m_folder->prompts.lastText().contains(table + QStringLiteral(".DB")));
    const QSqlDatabase db = m_folder->store->db();
    // Tables read before the damaged one must not stay behind either. The database is as empty as
    // before.
    QVERIFY(showDatabaseIsEmpty(db));
    QCOMPARE(rowCount(db, QStringLiteral("Shows")), 0);
    // The lookup views are there as before.
    QCOMPARE(sql::scalar(db, "SELECT count(*) FROM EntriesView").toInt(), 0);
}

void TestFolderImport::anOlderShapeIsUpgradedAsAStartWould()
{
    // ClassRecords and ShowClassEntries as they were before the judge and
    // team fields were added.
    for (const QString &table : {QStringLiteral("ClassRecords"), QStringLiteral("ShowClassEntries")})
        rewriteTable(m_tables, table, [](QList<QVariantMap> &) {},
                     ParadoxWriter::fieldsOf(schema::tableRef(table), false));
    const FolderImportResult r = importIt();
    QVERIFY2(r.imported, qPrintable(r.message));
    // On failure, the summary lines show which problems were listed.
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.summaryLines().join('\n')));
    const QSqlDatabase db = m_folder->store->db();
    // After the upgrade, ClassRecords has exactly the schema's columns in the schema's order.
    QCOMPARE(sql::columnNames(db, QStringLiteral("ClassRecords")),
             schema::tableRef(QStringLiteral("ClassRecords")).fieldNames());
    QVERIFY(sql::columnNames(db, QStringLiteral("ShowClassEntries")).contains(QStringLiteral("TQName")));
    const QList<QVariantMap> rows = dbRows(db, QStringLiteral("ClassRecords"));
    QCOMPARE(rows.size(), 2);
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &row = rows.at(i);
        // Each old single-judge result lands in judge 1's fields. Judge 2's position stays empty
        // and the later judges' penalties are 0. ClassEntriesFCC counts 1, 2 in rowid order.
        QCOMPARE(row.value("Judge1Position").toString(), QStringLiteral("C"));
        QCOMPARE(row.value("Judge1Score").toDouble(), row.value("TotalPoints").toDouble());
        QCOMPARE(row.value("Judge1CollectivePoints").toDouble(), row.value("CollectivePoints").toDouble());
        QCOMPARE(row.value("Judge2Position").toString(), QString());
        QCOMPARE(row.value("Judge5PenaltyPoints").toDouble(), 0.0);
        QCOMPARE(row.value("ClassEntriesFCC").toInt(), i + 1);
    }
    // The non-ASCII first name survives both the rewrite and the upgrade.
    QCOMPARE(rows.first().value("RiderFirstName").toString(), QStringLiteral("Zo\u00eb"));
    QCOMPARE(rowCount(db, QStringLiteral("ShowClassEntries")), 3);
}

void TestFolderImport::dataVersionConversionsRun()
{
    // A folder of data version 1: the riders' Country held the riding club
    // and RCNumber a club number.
    rewriteTable(m_tables, QStringLiteral("Preferences"),
                 [](QList<QVariantMap> &rows) { rows[0].insert(QStringLiteral("PrefNumber1"), 1); });
    QVERIFY(importIt().imported);
    const QSqlDatabase db = m_folder->store->db();
    // Rider 1's old Country value, England, is moved to RidingClub and Country is left NULL.
    QCOMPARE(sql::scalar(db, "SELECT RidingClub FROM RidersExtra WHERE RiderIndex = 1").toString(), QStringLiteral("England"));
    QVERIFY(sql::scalar(db, "SELECT Country FROM Riders WHERE RiderIndex = 1").isNull());
    // Rider 3's old RCNumber, 3, moves to RiderNumber1.
    QCOMPARE(sql::scalar(db, "SELECT RiderNumber1 FROM RidersExtra WHERE RiderIndex = 3").toInt(), 3);
    QVERIFY(sql::scalar(db, "SELECT RCNumber FROM Riders WHERE RiderIndex = 3").isNull());
    // Once the conversions ran, PrefNumber1 reads 2.
    QCOMPARE(sql::scalar(db, "SELECT PrefNumber1 FROM Preferences").toInt(), 2);
}

void TestFolderImport::refusedValuesAreListed_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("storeTheRest");
    QTest::addColumn<QString>("expected"); // the start of the listed problem
    // Each fault is run twice: once answering No (the import stops) and once Yes (the rest is
    // stored).
    for (bool store : {false, true}) {
        const char *suffix = store ? ", rest stored" : ", stopped";
        // The expected start ends at the opening quote, because the refused text follows it.
        QTest::newRow(qPrintable(QStringLiteral("over-long text") + suffix))
            << "long" << store << "Horses, HorseIndex 2, HorseName: the text \"";
        QTest::newRow(qPrintable(QStringLiteral("number out of range") + suffix))
            << "range" << store << "Shows, ShowIndex 2, Days: the number 70000 is out of range";
        QTest::newRow(qPrintable(QStringLiteral("required field empty") + suffix))
            << "required" << store << "Classes, ClassFCC 2, Identifier: a required field is empty";
    }
}

void TestFolderImport::refusedValuesAreListed()
{
    QFETCH(QString, fault);
    QFETCH(bool, storeTheRest);
    QFETCH(QString, expected);
    QString table;
    if (fault == QLatin1String("long")) {
        table = QStringLiteral("Horses");
        // The second field is given width 40, so the file can hold the 40-character name written
        // into row 2.
        auto fields = ParadoxWriter::fieldsOf(schema::tableRef(table));
        fields[1].width = 40;
        rewriteTable(m_tables, table, [](QList<QVariantMap> &rows) {
            rows[1].insert(QStringLiteral("HorseName"), QStringLiteral("Bramble \u00a3 Rose of the Long Meadow Farm 1"));
        }, fields);
    } else if (fault == QLatin1String("range")) {
        table = QStringLiteral("Shows");
        auto fields = ParadoxWriter::fieldsOf(schema::tableRef(table));
        // Days is written as a Long, so the file can hold 70000, which the expected message
        // reports as out of range.
        fields[3].type = FieldType::Long; // Days
        rewriteTable(m_tables, table, [](QList<QVariantMap> &rows) { rows[1].insert(QStringLiteral("Days"), 70000); }, fields);
    } else {
        table = QStringLiteral("Classes");
        // Row 2 loses its Identifier, so that required field reads empty.
        rewriteTable(m_tables, table, [](QList<QVariantMap> &rows) { rows[1].remove(QStringLiteral("Identifier")); });
    }
    // The scripted answer to the question asked after the problems are listed: Yes stores the
    // rest, No stops.
    m_folder->prompts.reply(storeTheRest ? Button::Yes : Button::No);
    const FolderImportResult r = importIt();
    // Exactly one problem is listed, named by table, key 2 and field, and it is also the last
    // message shown.
    QCOMPARE(r.problems.size(), 1);
    QVERIFY2(r.problems.first().text().startsWith(expected), qPrintable(r.problems.first().text()));
    QVERIFY(m_folder->prompts.records().last().text.contains(expected));
    const QSqlDatabase db = m_folder->store->db();
    const QDir output(m_folder->paths.output);
    // Problem reports are text files in the output folder whose names begin "Import problems".
    const QStringList reports = output.entryList({QStringLiteral("Import problems*.txt")}, QDir::Files);
    // On No, nothing is stored and no report is written.
    if (!storeTheRest) {
        QVERIFY(!r.imported);
        QVERIFY(showDatabaseIsEmpty(db));
        QVERIFY(reports.isEmpty());
        return;
    }
    QVERIFY(r.imported);
    // The refused row is left out, never stored cut short; the rest is there.
    const QString key = schema::tableRef(table).autoIncField();
    // No row with key 2 exists, so the refused row was left out rather than stored shortened.
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 2").arg(table, key)).toInt(), 0);
    // The faulty table is one row short of the fixture. Riders, untouched, has all 4.
    QCOMPARE(rowCount(db, table), qint64(test::fixtureRows().value(table).toArray().size() - 1));
    QCOMPARE(rowCount(db, QStringLiteral("Riders")), 4);
    QCOMPARE(reports.size(), 1);
    // The result names the single report file, and that report contains the listed problem.
    QCOMPARE(r.reportFile, output.filePath(reports.first()));
    QFile report(r.reportFile);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(report.readAll()).contains(expected));
}

void TestFolderImport::keyClashesAreListedByRow_data()
{
    QTest::addColumn<QString>("table");
    // Each clash is made on the second row, except for judges, where a changed copy of the first
    // is added.
    QTest::addColumn<QString>("clash"); // how the second row is changed
    QTest::addColumn<QStringList>("expected");
    // A row whose key an earlier row already holds is refused and named by
    // its own key; the first row with the key is stored, and so is the rest.
    QTest::newRow("a class on the date and identifier of another")
        << "Classes" << "date"
        << QStringList{"Classes, ClassFCC 2, (row): its key is already used by another row "
                       "(UNIQUE constraint failed: Classes.Date, Classes.Identifier)"};
    QTest::newRow("a result twice") << "ClassRecords" << "result"
        << QStringList{"ClassRecords, ClassEntriesFCC 2, (row): its key is already used by another row "
                       "(UNIQUE constraint failed: ClassRecords.ClassDate, ClassRecords.ClassIdentifier, "
                       "ClassRecords.ClassTestNumber, ClassRecords.HorseName, ClassRecords.RiderSurname, "
                       "ClassRecords.RiderFirstName)"};
    QTest::newRow("a judge's name again in other capitals") << "Judges" << "judge"
        << QStringList{"Judges, JudgeIndex 2, (row): its key is already used by another row "
                       "(UNIQUE constraint failed: Judges.Surname, Judges.FirstName)"};
    QTest::newRow("two riders under one number") << "Riders" << "rider"
        << QStringList{"Riders, RiderIndex 3, (row): its key is already used by another row "
                       "(UNIQUE constraint failed: Riders.RiderIndex)"};
}

void TestFolderImport::keyClashesAreListedByRow()
{
    QFETCH(QString, table);
    QFETCH(QString, clash);
    QFETCH(QStringList, expected);
    qint64 rowsWritten = 0;
    // The edit runs on the fixture rows before the file is written again.
    rewriteTable(m_tables, table, [&](QList<QVariantMap> &rows) {
        if (clash == QLatin1String("date")) {
            // Row 2 takes row 1's Date. The expected message shows the clash on Date and
            // Identifier together.
            rows[1].insert(QStringLiteral("Date"), rows[0].value(QStringLiteral("Date")));
        } else if (clash == QLatin1String("result")) {
            // Row 2 takes row 1's value in each of the six fields of the results key.
            for (const char *f : {"ClassDate", "ClassIdentifier", "ClassTestNumber", "HorseName", "RiderSurname",
                                  "RiderFirstName"})
                rows[1].insert(QLatin1String(f), rows[0].value(QLatin1String(f)));
        } else if (clash == QLatin1String("judge")) {
            // A copy of row 1 with JudgeIndex 2 and the surname in capitals. It is still refused,
            // so the key on Surname and FirstName does not tell capitals apart.
            QVariantMap again = rows[0];
            again.insert(QStringLiteral("JudgeIndex"), 2);
            again.insert(QStringLiteral("Surname"), again.value(QStringLiteral("Surname")).toString().toUpper());
            rows << again;
        } else {
            // The third and fourth riders both get RiderIndex 3. The third keeps it, and the
            // fourth is refused and named by key 3.
            rows[2].insert(QStringLiteral("RiderIndex"), 3);
            rows[3].insert(QStringLiteral("RiderIndex"), 3);
        }
        // Counted after the edit, so the appended judge is included.
        rowsWritten = rows.size();
    });
    // Yes stores the rows around the refused one.
    m_folder->prompts.reply(Button::Yes);
    const FolderImportResult r = importIt();
    QVERIFY2(r.imported, qPrintable(r.message));
    QStringList listed;
    for (const ImportProblem &p : r.problems)
        listed << p.text();
    QCOMPARE(listed, expected);
    const QSqlDatabase db = m_folder->store->db();
    // Exactly one row, the clashing one, is missing.
    QCOMPARE(rowCount(db, table), rowsWritten - 1);
    // The first row with the key is the one kept.
    const QString key = schema::tableRef(table).autoIncField();
    // Reads a field of the row with the given key, with the key bound as a parameter.
    auto withKey = [&](int k, const QString &field) {
        return sql::scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field, table, key), {k});
    };
    if (clash == QLatin1String("rider")) {
        // The kept rider with key 3 is the earlier row, Smith.
        QCOMPARE(withKey(3, QStringLiteral("Surname")).toString(), QStringLiteral("Smith"));
    } else {
        // In the other three cases, key 1 is stored once and the refused row, holding key 2, is
        // absent.
        QVERIFY(withKey(1, QStringLiteral("count(*)")).toInt() == 1);
        QVERIFY(withKey(2, QStringLiteral("count(*)")).toInt() == 0);
    }
    // Every other table came over whole.
    QCOMPARE(rowCount(db, QStringLiteral("Horses")), qint64(test::fixtureRows().value("Horses").toArray().size()));
}

void TestFolderImport::theDatabaseKeepsItsLogAfterwards_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::newRow("imported") << "imported";
    QTest::newRow("stopped on a refused value") << "refused";
    QTest::newRow("stopped on an unreadable table") << "unreadable";
}

// The import writes without the write-ahead log; whatever its end, the
// database is left in the log's mode, as every start sets it.
void TestFolderImport::theDatabaseKeepsItsLogAfterwards()
{
    QFETCH(QString, outcome);
    if (outcome == QLatin1String("refused")) {
        // Row 2 of Classes loses its required Identifier, and the answer No stops the import.
        rewriteTable(m_tables, QStringLiteral("Classes"),
                     [](QList<QVariantMap> &rows) { rows[1].remove(QStringLiteral("Identifier")); });
        m_folder->prompts.reply(Button::No);
    } else if (outcome == QLatin1String("unreadable")) {
        QFile file(m_tables + QStringLiteral("/ShowClassEntries.DB"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // ShowClassEntries is cut to half its size, so it cannot be read.
        QVERIFY(file.resize(file.size() / 2));
    }
    const FolderImportResult r = importIt();
    QCOMPARE(r.imported, outcome == QLatin1String("imported"));
    const QSqlDatabase db = m_folder->store->db();
    // Whether it imported, was refused or stopped, the database is back in WAL journal mode.
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // The database is empty exactly when the import did not finish, and SQLite's own integrity
    // check reports ok.
    QCOMPARE(showDatabaseIsEmpty(db), !r.imported);
    QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestFolderImport::legacyFoldersAreRecognised()
{
    // Both the tables folder and the folder above it are recognised. legacyTablesFolder resolves
    // the folder above to the tables folder's absolute path.
    QVERIFY(legacyFolderPresent(m_tables));
    QVERIFY(legacyFolderPresent(m_old->path())); // the folder above DressTests
    QCOMPARE(legacyTablesFolder(m_old->path()), QDir(m_tables).absolutePath());
    QTemporaryDir empty;
    // An empty folder is not recognised.
    QVERIFY(!legacyFolderPresent(empty.path()));
    // A data folder of this program holds none.
    QVERIFY(!legacyFolderPresent(m_folder->paths.dataFolder));
}

void TestFolderImport::commandLine()
{
    // The built program is found through RINGWELL_BINARY_DIR.
    const QString program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QTemporaryDir documents;
    // Runs the program and waits up to 60 seconds. It returns -1 if the program did not finish,
    // and otherwise its exit code with standard error stored in err.
    auto run = [&](const QStringList &args, QString *err) {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000))
            return -1;
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString err;
    // The first run imports into the new database of an empty documents folder and exits 0.
    QCOMPARE(run({"--documents", documents.path(), "--import-folder", m_old->path()}, &err), 0);
    QVERIFY2(err.contains(QLatin1String("Riders: 4 rows")), qPrintable(err));
    QVERIFY(err.contains(QLatin1String("reading ShowClassEntries (3 rows)")));
    QVERIFY(err.contains(QLatin1String("import-folder: done")));
    // Into a database that holds data: refused, with the reason.
    QCOMPARE(run({"--documents", documents.path(), "--import-folder", m_old->path()}, &err), 1);
    QVERIFY2(err.contains(QLatin1String("already holds data")), qPrintable(err));
    // A folder without tables, and a missing folder name.
    QTemporaryDir other;
    // A folder without tables is refused with 1. A missing folder name is an argument error, 2.
    QCOMPARE(run({"--documents", other.path(), "--import-folder", other.path()}, &err), 1);
    QCOMPARE(run({"--documents", other.path(), "--import-folder"}, &err), 2);
}

void TestFolderImport::startOffersTheImportOnce()
{
    // A data folder holding only the old tables: the start asks before it
    // lays down the new database; No leaves an empty database and the next
    // start no longer asks.
    test::TestDataFolder f;
    QString failure;
    // ensureFolders creates the data folder and fills failure if it cannot.
    QVERIFY(f.paths.ensureFolders(&failure));
    // The old tables are copied into the data folder itself, as a start would find them.
    test::copyFixture(f.paths.ringwell);
    int offers = 0;
    // Builds a new store for each start. The offer callback counts how often it is asked, then
    // passes the question on to offerImportAtStart.
    const auto openWithOffer = [&] {
        f.store = std::make_unique<DataStore>(f.prompts, f.clock);
        f.store->setOlderFolderOffer([&](const QString &folder, const QStringList &files) {
            ++offers;
            return offerImportAtStart(f.prompts, folder, files);
        });
        QVERIFY(f.store->open(f.paths, &failure));
    };
    // The scripted No answers the question whose text begins "The data folder ".
    f.prompts.reply(Button::No, QStringLiteral("The data folder "));
    openWithOffer();
    QCOMPARE(offers, 1);
    // The question names the old tables it found, Shows.DB among them.
    QVERIFY(f.prompts.lastText().contains(QLatin1String("Shows.DB")));
    QVERIFY(!f.store->olderFolderAccepted());
    QVERIFY(showDatabaseIsEmpty(f.store->db()));
    // The first store is closed before the second start opens the same folder.
    f.store.reset();
    openWithOffer();
    // The second start did not ask again.
    QCOMPARE(offers, 1);
    // The scripted answer was used, and nothing is left over.
    QVERIFY(f.prompts.scriptUsedUp());
}

void TestFolderImport::startCheckTakesTheOffer()
{
    // Without a screen the offer takes its default, Yes: the whole start
    // brings the old tables over.
    const QString program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QTemporaryDir documents;
    // The fixture goes into documents/Ringwell, the data folder the program uses under that
    // documents folder.
    test::copyFixture(documents.path() + QStringLiteral("/Ringwell"));
    QProcess p;
    // --startup-check runs the whole start without a screen and reports on standard error.
    p.start(program, {QStringLiteral("--documents"), documents.path(), QStringLiteral("--startup-check")});
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), 0);
    // The standard error shows the rider count of the import and the check's result.
    QVERIFY2(err.contains(QLatin1String("Riders: 4 rows")), qPrintable(err));
    QVERIFY2(err.contains(QLatin1String("startup-check: ok")), qPrintable(err));
}

void TestFolderImport::window()
{
    {
        FolderImportWindow w(*m_folder->store);
        w.show();
        // The Import button stays disabled until a folder is typed.
        QVERIFY(!w.importButton()->isEnabled());
        QTest::keyClicks(w.folderEdit(), m_old->path());
        QVERIFY(w.importButton()->isEnabled());
        QTest::keyClick(w.folderEdit(), Qt::Key_Return); // the Import button is the default
        QVERIFY(w.result().imported);
        // After the import, the progress bar is full and the summary lists the counts. Import is
        // disabled, and focus moves to the widget named "close".
        QCOMPARE(w.progressBar()->value(), 100);
        QVERIFY(w.summaryView()->toPlainText().contains(QLatin1String("Shows: 2 rows")));
        QVERIFY(!w.importButton()->isEnabled());
        QVERIFY(w.focusWidget() && w.focusWidget()->objectName() == QLatin1String("close"));
        // RW_SCREENSHOT_DIR: keep a picture of the window after the import.
        const QString shots = qEnvironmentVariable("RW_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            w.grab().save(shots + QStringLiteral("/folderimportwindow.png"));
    }
    // Once the database holds data the command refuses before its window opens.
    m_folder->prompts.clear();
    // With data already in the database, run shows one message and no window.
    FolderImportWindow::run(*m_folder->store, nullptr);
    QCOMPARE(m_folder->prompts.records().size(), 1);
    QVERIFY(m_folder->prompts.lastText().contains(QLatin1String("only be imported into a new, empty database")));
}

QTEST_MAIN(TestFolderImport)
#include "test_folderimport.moc"
