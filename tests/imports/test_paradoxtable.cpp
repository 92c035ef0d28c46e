// The reader of an old data folder's tables: field lists, every value of the
// fixture as written (UTF-8 texts, dates, times, NULLs, money, logicals), the
// block walk against pxlib's own record reader, and damaged files.
#include "paradoxfixture.h"

#include <QTemporaryDir>
// pxlib's header declares C functions without saying so to C++.
extern "C" {
#include <paradox.h>
}

using namespace rw;
using namespace rw::imports;
using rw::schema::FieldType;
using rw::test::fixtureTables;

namespace {

// A value from rows.json against the value the reader gives.
bool sameValue(const QJsonValue &expected, const QVariant &actual, FieldType type)
{
    // A key missing from rows.json and a JSON null both stand for an empty field, so only a null
    // variant from the reader matches them.
    if (expected.isUndefined() || expected.isNull())
        return actual.isNull();
    if (expected.isString()) {
        // An empty text and an empty field are one and the same in these tables.
        if (expected.toString().isEmpty())
            return actual.isNull() || actual.toString().isEmpty();
        return actual.toString() == expected.toString();
    }
    // A JSON boolean matches only a Logical field, compared as 1 for true and 0 for false; true
    // against a Logical holding 1 passes, but true against a Short holding 1 fails.
    if (expected.isBool())
        return type == FieldType::Logical && actual.toInt() == (expected.toBool() ? 1 : 0);
    return !actual.isNull() && qFuzzyCompare(1.0 + actual.toDouble(), 1.0 + expected.toDouble());
}

} // namespace

// Checks the table reader in two ways: against the fixture tables with their schema and rows.json,
// and against tables the writer builds in temporary folders.
class TestParadoxTable : public QObject {
    Q_OBJECT
private slots:
    void fieldsMatchOurSchema_data();
    void fieldsMatchOurSchema();
    void valuesAreReadAsWritten_data();
    void valuesAreReadAsWritten();
    void blockWalkAgreesWithPxlib();
    void quickDecodeAgreesWithValues_data();
    void quickDecodeAgreesWithValues();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
};

void TestParadoxTable::fieldsMatchOurSchema_data()
{
    QTest::addColumn<QString>("table");
    // One data row per permanent schema table, named after it, so a failure names the table it
    // came from.
    for (const schema::TableDef &t : schema::permanentTables())
        QTest::newRow(qPrintable(t.name)) << t.name;
}

void TestParadoxTable::fieldsMatchOurSchema()
{
    QFETCH(QString, table);
    ParadoxTable t;
    QString error;
    QVERIFY2(t.open(fixtureTables() + QLatin1Char('/') + table + QStringLiteral(".DB"), &error), qPrintable(error));
    // The fixture tables were written in Windows code page 1252, and the reader must report that
    // code page for each one.
    QCOMPARE(t.codePage(), 1252);
    const schema::TableDef &def = schema::tableRef(table);
    // Equal counts, together with each file field being found by name below, mean the file adds no
    // field and, unless it repeats a name, drops none.
    QCOMPARE(t.fields().size(), def.fields.size());
    for (const ParadoxField &f : t.fields()) {
        const schema::FieldDef *ours = def.field(f.name);
        QVERIFY2(ours, qPrintable(f.name));
        // A field whose stored type the reader does not recognise has no type, and that alone
        // fails the table.
        QVERIFY(f.type.has_value());
        // The fixture's e-mail work table (always empty) was written with
        // DateProcessed as a time of day.
        if (table == QLatin1String("TableOfEmails") && f.name == QLatin1String("DateProcessed"))
            continue;
        // Types are compared by name, so a mismatch prints both names.
        QCOMPARE(schema::typeName(*f.type), schema::typeName(ours->type));
        // Only Alpha fields have their stored length checked, against the schema's width.
        if (ours->type == FieldType::Alpha)
            QCOMPARE(f.length, ours->width);
    }
}

void TestParadoxTable::valuesAreReadAsWritten_data()
{
    QTest::addColumn<QString>("table");
    const QJsonObject all = test::fixtureRows();
    // An empty or unreadable rows.json would give no data rows and so no test. It is refused here
    // instead.
    QVERIFY(!all.isEmpty());
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestParadoxTable::valuesAreReadAsWritten()
{
    QFETCH(QString, table);
    const QJsonArray expected = test::fixtureRows().value(table).toArray();
    const QList<QVariantMap> rows = test::readTable(fixtureTables() + QLatin1Char('/') + table + QStringLiteral(".DB"));
    // Rows are matched by position in file order, so the counts must agree before any row is
    // indexed.
    QCOMPARE(rows.size(), expected.size());
    const schema::TableDef &def = schema::tableRef(table);
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonObject want = expected.at(r).toObject();
        // The loop walks the schema's fields, not the keys read. A field absent from a read row
        // therefore gives an invalid QVariant, which passes only where rows.json has nothing or
        // null.
        for (const schema::FieldDef &f : def.fields) {
            const QVariant got = rows.at(r).value(f.name);
            // The message names the table, the row counted from 1 and the field, then both values,
            // so one failing cell is enough to find the problem.
            QVERIFY2(sameValue(want.value(f.name), got, f.type),
                     qPrintable(QStringLiteral("%1 row %2 %3: read '%4', written '%5'")
                                    .arg(table)
                                    .arg(r + 1)
                                    .arg(f.name, got.toString(), want.value(f.name).toVariant().toString())));
        }
    }
}

void TestParadoxTable::blockWalkAgreesWithPxlib()
{
    // A table of several hundred data blocks, read by our block walk and by
    // pxlib's record-at-a-time reader.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Horses.DB"));
    QList<QVariantMap> rows;
    // There are 9000 rows. Every seventh row (7, 14, …) leaves HorseBDNumber empty, and each name
    // carries é and £, which must survive the code page.
    for (int i = 1; i <= 9000; ++i)
        rows << QVariantMap{{QStringLiteral("HorseIndex"), i},
                            {QStringLiteral("HorseName"), QStringLiteral("Horse %1 \u00e9\u00a3").arg(i)},
                            {QStringLiteral("HorseBDNumber"), i % 7 == 0 ? QVariant() : QVariant(QString::number(i * 3))}};
    // The writer builds the field list from the Horses schema, so pxlib sees the same layout the
    // reader expects.
    test::writeTable(file, imports::ParadoxWriter::fieldsOf(schema::tableRef(QStringLiteral("Horses"))), rows);
    const QList<QVariantMap> ours = test::readTable(file);
    QCOMPARE(ours.size(), rows.size());

    pxdoc_t *doc = PX_new();
    // PX_open_file returns 0 when it has read the header.
    QVERIFY(PX_open_file(doc, QFile::encodeName(file).constData()) == 0);
    QCOMPARE(PX_get_num_records(doc), int(rows.size()));
    // One buffer of pxlib's record size is reused for each record fetched below.
    QByteArray record(PX_get_recordsize(doc), '\0');
    // The indices tested are the first and second records, a neighbouring pair, one far in and the
    // last of the 9000.
    for (int i : {0, 1, 41, 42, 1234, 8999}) {
        QVERIFY(PX_get_record(doc, i, record.data()));
        long key = 0;
        // The first four bytes of the raw record are decoded as a long and compared with the
        // reader's HorseIndex.
        PX_get_data_long(doc, record.data(), 4, &key);
        QCOMPARE(ours.at(i).value(QStringLiteral("HorseIndex")).toLongLong(), qint64(key));
        // Names are compared with what was written, not with pxlib, so the accented text must come
        // back exactly.
        QCOMPARE(ours.at(i).value(QStringLiteral("HorseName")).toString(), rows.at(i).value(QStringLiteral("HorseName")).toString());
        QCOMPARE(ours.at(i).value(QStringLiteral("HorseBDNumber")).isNull(), rows.at(i).value(QStringLiteral("HorseBDNumber")).isNull());
    }
    PX_close(doc);
    // PX_delete frees the document only after PX_close has closed its file.
    PX_delete(doc);
}

void TestParadoxTable::quickDecodeAgreesWithValues_data()
{
    QTest::addColumn<QString>("file");
    for (const schema::TableDef &t : schema::permanentTables())
        QTest::newRow(qPrintable(t.name)) << fixtureTables() + QLatin1Char('/') + t.name + QStringLiteral(".DB");
    // The empty file name tells the test to write its own table with every field type.
    QTest::newRow("every kind of value") << QString();
}

// The import's quick path (each field decoded straight to its stored form)
// gives what the full reader gives, field for field: the same text in UTF-8
// and of the same length, the same number, the same emptiness.
void TestParadoxTable::quickDecodeAgreesWithValues()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    // An empty file name sends the test here. It builds Kinds.DB in the temporary folder, which
    // must outlive the open table below.
    if (file.isEmpty()) {
        // Texts with every kind of Windows-1252 byte: the euro sign (0x80),
        // a byte the code page leaves undefined (0x81), accents, the pound
        // and the last byte; limits of shorts and dates; a timestamp.
        using FT = schema::FieldType;
        // Only the Alpha field needs a width. It is 20 here, enough for each name below.
        const QList<imports::ParadoxWriter::Field> fields = {
            {QStringLiteral("Name"), FT::Alpha, 20}, {QStringLiteral("Small"), FT::Short, 0},
            {QStringLiteral("Big"), FT::Long, 0},    {QStringLiteral("Day"), FT::Date, 0},
            {QStringLiteral("At"), FT::Time, 0},     {QStringLiteral("Stamp"), FT::Timestamp, 0},
            {QStringLiteral("Fee"), FT::Money, 0},   {QStringLiteral("Score"), FT::Number, 0},
            {QStringLiteral("Paid"), FT::Logical, 0}};
        QList<QVariantMap> rows;
        const QStringList names = {QStringLiteral("\u20ac12 Se\u00f1or"), QString(QChar(0x81)) + QStringLiteral("x"),
                                   QStringLiteral("Zo\u00eb \u00a3 \u00ff"), QStringLiteral("plain")};
        for (int i = 0; i < names.size(); ++i)
            rows << QVariantMap{{QStringLiteral("Name"), names.at(i)},
                                {QStringLiteral("Small"), i == 0 ? -32768 : 32767},
                                {QStringLiteral("Big"), i == 1 ? QVariant() : QVariant(-2000000000 + i)},
                                {QStringLiteral("Day"), i == 2 ? QStringLiteral("0001-01-01") : QStringLiteral("2024-02-29")},
                                {QStringLiteral("At"), QStringLiteral("23:59:58")},
                                {QStringLiteral("Stamp"), QStringLiteral("1999-12-31T12:34:56")},
                                {QStringLiteral("Fee"), 12.5 * i},
                                {QStringLiteral("Score"), -0.25},
                                {QStringLiteral("Paid"), i % 2}};
        file = dir.filePath(QStringLiteral("Kinds.DB"));
        test::writeTable(file, fields, rows);
    }
    ParadoxTable t;
    QString error;
    QVERIFY2(t.open(file, &error), qPrintable(error));
    int records = 0;
    // readRecords hands the callback each raw record in turn. The callback returns false after the
    // first mismatch, and the walk's result is checked after it.
    const bool ok = t.readRecords(
        [&](const char *record) {
            ++records;
            // The full reader's values for the same raw record are the reference for every field.
            const QVariantList values = t.values(record);
            for (int i = 0; i < t.fields().size(); ++i) {
                const QVariant &want = values.at(i);
                const QString where = QStringLiteral("row %1 %2").arg(records).arg(t.fields().at(i).name);
                FieldValue got;
                // The buffer starts as "before", so a declined decode that still wrote to it can
                // be caught.
                std::string text = "before";
                // False means the field is left to the full reader, and the text buffer must then
                // be as it was.
                if (!t.decodeField(record, i, got, text)) {
                    // Left to the full reader, and the buffer as it was.
                    if (text != "before")
                        QTest::qFail(qPrintable(where), __FILE__, __LINE__);
                    continue;
                }
                bool same = false;
                switch (got.kind) {
                case FieldValue::Null: same = want.isNull(); break;
                case FieldValue::Integer: same = !want.isNull() && want.toLongLong() == got.integer; break;
                // Reals must agree exactly, not within a tolerance.
                case FieldValue::Real: same = !want.isNull() && want.toDouble() == got.real; break;
                case FieldValue::Text:
                    // The UTF-8 text starts after a 6-byte lead. textSize counts bytes after it,
                    // and chars counts the full reader's QString units. For "€12 Señor", chars is
                    // 9, but textSize is 12 because € takes 3 bytes and ñ takes 2.
                    same = got.textStart == 6 && text.substr(got.textStart) == want.toString().toStdString()
                        && got.textSize == text.size() - 6 && got.chars == want.toString().size();
                    break;
                }
                if (!same) {
                    QTest::qFail(qPrintable(where + QStringLiteral(": ") + want.toString()), __FILE__, __LINE__);
                    // Returning false ends the walk, so one bad field reports once rather than for
                    // every following record.
                    return false;
                }
            }
            return true;
        },
        &error);
    QVERIFY2(ok, qPrintable(error));
    // The callback must have run once for each record the header counts.
    QCOMPARE(records, int(t.recordCount()));
}

void TestParadoxTable::damagedFilesAreRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut short in its data") << "truncate";
    QTest::newRow("another file under the name") << "json";
    QTest::newRow("empty file") << "empty";
}

void TestParadoxTable::damagedFilesAreRefused()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    // The fixture is copied first, so damage never touches the shared tables. The call returns the
    // copy's tables folder.
    const QString tables = test::copyFixture(dir.path());
    const QString file = tables + QStringLiteral("/Riders.DB");
    QFile f(file);
    if (damage == QLatin1String("truncate")) {
        // The file is cut to 4000 bytes, which keeps its start but loses the data past it.
        QVERIFY(f.resize(4000));
    } else {
        // Truncate empties the file. The "json" row then fills it with rows.json, a readable file
        // that is not a table.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (damage == QLatin1String("json")) {
            QFile json(fixtureTables() + QStringLiteral("/rows.json"));
            QVERIFY(json.open(QIODevice::ReadOnly));
            f.write(json.readAll());
        }
        f.close();
    }
    ParadoxTable t;
    QString error;
    // Damage may show at open or only while reading records, so readAll runs when open succeeds.
    // Either way the result must be false with a message.
    bool ok = t.open(file, &error);
    if (ok)
        ok = t.readAll([](const QVariantList &) { return true; }, &error);
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestParadoxTable)
#include "test_paradoxtable.moc"
