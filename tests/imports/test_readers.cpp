// The readers of import files: comma-separated text (quotes, line breaks,
// character sets, columns by name) and the first sheet of .xlsx and .xls
// workbooks, each with one clear message for input it cannot read, also
// when the input is cut, flipped or garbage.
#include "csvreader.h"
#include "sheetfiles.h"
#include "sheetreader.h"
#include "windows1252.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace rw;
using namespace rw::imports;

using Grid = QList<QStringList>;

namespace {

// Besides the header, three rows hold a quoted comma, a doubled quote, empty cells, and â and £,
// all of which Windows-1252 can store.
const QString kFixtureText = QStringLiteral("Surname,FirstName,BDNumber,TBNumber,RCNumber\r\n"
                                            "\"Smith, Jr\",Ann,007123,,\r\n"
                                            "\"O\"\"Brien\",Si\u00e2n,,TB9,\r\n"
                                            "Price,\"Jo \u00a3\",,,RC1\r\n");

QByteArray windows1252Fixture()
{
    // This is the fixture encoded as Windows-1252 with its CR LF line ends kept.
    return textformats::toWindows1252(kFixtureText);
}

QByteArray utf8BomLfFixture()
{
    // EF BB BF is the UTF-8 byte order mark. Removing each CR leaves LF line ends.
    return "\xEF\xBB\xBF" + QString(kFixtureText).remove(QLatin1Char('\r')).toUtf8();
}

// The grid every sheet fixture holds (members.xls was written with the same).
Grid memberGrid()
{
    // "007123" keeps its leading zeros as text, and the last row's Id is empty.
    return {{"Id", "Rider Full Name", "BD Rider Number"},
            {"1", "Mrs Ann Smith", "12345"},
            {"2", QStringLiteral("Si\u00e2n O\"Brien"), "007123"},
            {"", QStringLiteral("Jo \u00a3 Price"), "0.1"}};
}

// The same grid as written to a workbook: numbers marked with '#'.
Grid memberGridToWrite()
{
    // Each '#' cell holds what must read back as the plain text in memberGrid(): 1, 12345 and 0.1.
    // "007123" is written without '#', so its zeros survive.
    Grid g = memberGrid();
    g[1][0] = "#1";
    g[1][2] = "#12345";
    g[2][0] = "#2";
    g[3][2] = "#0.1";
    return g;
}

QString fixtureXls()
{
    return QStringLiteral(RINGWELL_IMPORT_FIXTURES) + QStringLiteral("/sheets/members.xls");
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file gives empty bytes, which callers check for.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// Covers the CSV reader, the workbook readers and the number-to-text rule, with both fixed and
// randomly damaged input.
class TestReaders : public QObject {
    Q_OBJECT

private slots:
    void csvCells_data();
    void csvCells();
    void csvFixtureBothEncodings_data();
    void csvFixtureBothEncodings();
    void csvErrors_data();
    void csvErrors();
    void sheets_data();
    void sheets();
    void sheetErrors_data();
    void sheetErrors();
    void numbersAsShortestText();
    void fuzz_data();
    void fuzz();
    void hugeCellAndManyColumns();
};

void TestReaders::csvCells_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Grid>("rows");
    QTest::newRow("quoted comma, doubled quote, line break")
        << QByteArray("a,b,c\r\n\"x, y\",\"say \"\"hi\"\"\",\"one\r\ntwo\"\r\n")
        << Grid{{"a", "b", "c"}, {"x, y", "say \"hi\"", "one\r\ntwo"}};
    // Spaces around unquoted and quoted values are trimmed, so " y " gives "y". A blank line and
    // the all-empty line "," are both skipped, while "z," keeps its empty second cell.
    QTest::newRow("LF lines, trimmed values, blank lines skipped")
        << QByteArray("a,b\n  x , \" y \" \n\n,\nz,\n")
        << Grid{{"a", "b"}, {"x", "y"}, {"z", ""}};
    // The last row is read even with no line end after it.
    QTest::newRow("no line end after the last row") << QByteArray("a\nlast") << Grid{{"a"}, {"last"}};
    // Bytes that are not UTF-8 are read as Windows-1252: A3 gives £ and 80 gives €.
    QTest::newRow("Windows-1252") << QByteArray("n\r\nJo \xA3\r\n\x80") << Grid{{"n"}, {"Jo \u00a3"}, {"\u20ac"}};
    // Empty input succeeds and gives no rows.
    QTest::newRow("empty file") << QByteArray() << Grid{};
}

void TestReaders::csvCells()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Grid, rows);
    CellTable table;
    QString error;
    // The file name is passed only for use in messages.
    QVERIFY2(csv::parse(bytes, QStringLiteral("f.csv"), table, &error), qPrintable(error));
    QCOMPARE(table.rows, rows);
}

void TestReaders::csvFixtureBothEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Windows-1252, CR LF") << windows1252Fixture();
    QTest::newRow("UTF-8 with BOM, LF") << utf8BomLfFixture();
}

void TestReaders::csvFixtureBothEncodings()
{
    QFETCH(QByteArray, bytes);
    CellTable table;
    QString error;
    QVERIFY2(csv::parse(bytes, QStringLiteral("ImportRiders.csv"), table, &error), qPrintable(error));
    Grid rows;
    // Asked in another order and case than the file has them: found by name.
    QVERIFY2(csv::selectColumns(table, {"firstname", "Surname", "BDNumber"}, "ImportRiders.csv", rows, &error),
             qPrintable(error));
    const Grid expected = {{"Ann", "Smith, Jr", "007123"}, {QStringLiteral("Si\u00e2n"), "O\"Brien", ""},
                           {QStringLiteral("Jo \u00a3"), "Price", ""}};
    QCOMPARE(rows, expected);
    // lines holds the 1-based file line of each row, header first. It is the same for CR LF and LF
    // input.
    QCOMPARE(table.lines, (QList<int>{1, 2, 3, 4}));
}

void TestReaders::csvErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("message");
    const QStringList five = {"Surname", "FirstName", "BDNumber", "TBNumber", "RCNumber"};
    QTest::newRow("quote left open")
        << QByteArray("Surname,FirstName,BDNumber,TBNumber,RCNumber\r\nA,B,,,\r\n\"C,D,,,\r\nE,F,,,\r\n") << five
        << "ImportRiders.csv, line 3: a quoted value is not closed";
    QTest::newRow("missing column") << QByteArray("Surname,FirstName,BDNumber,TBNumber\r\nA,B,,\r\n") << five
                                    << "ImportRiders.csv, line 1: the header line has no column \"RCNumber\"";
    // FF FE starts UTF-16 little-endian text. The size 9 is given because the bytes contain NULs.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFES\0u\0r\0", 9) << five
                            << "ImportRiders.csv: the file is saved as UTF-16; save it as CSV (UTF-8 or Windows) and try again";
    // The NUL is at index 3, and the message counts bytes from 1, so it reports byte 4.
    QTest::newRow("NUL byte") << QByteArray("Sur\0name", 8) << five
                              << "ImportRiders.csv: the file holds a NUL character at byte 4; it is not a comma-separated text file";
}

void TestReaders::csvErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, columns);
    QFETCH(QString, message);
    CellTable table;
    QString error;
    Grid rows;
    // If parsing fails, && skips selectColumns, so the parse's message is the one compared.
    const bool read = csv::parse(bytes, "ImportRiders.csv", table, &error)
        && csv::selectColumns(table, columns, "ImportRiders.csv", rows, &error);
    QVERIFY(!read);
    QCOMPARE(error, message);
}

void TestReaders::sheets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("xlsx, shared strings") << "shared";
    QTest::newRow("xlsx, inline strings") << "inline";
    QTest::newRow("xlsx, rich text") << "rich";
    QTest::newRow("xls from xlwt") << "xls";
    QTest::newRow("xlsx named .xls") << "misnamed";
}

void TestReaders::sheets()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath("members.xlsx");
    // "xls" reads the fixture workbook. "misnamed" writes an xlsx under an upper-case .XLS name,
    // which must still be read by its contents.
    if (kind == "xls")
        path = fixtureXls();
    else if (kind == "misnamed")
        path = dir.filePath("members.XLS");
    if (kind != "xls")
        QVERIFY(test::writeXlsx(path, memberGridToWrite(), kind == "inline", kind == "rich"));
    CellTable table;
    QString error;
    QVERIFY2(sheet::readFile(path, table, &error), qPrintable(error));
    // All four kinds must give the same cells, with each '#' number back as plain text.
    QCOMPARE(table.rows, memberGrid()); // the second sheet is not read
}

void TestReaders::sheetErrors_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    // Each message starts with the file name.
    QTest::newRow("cut zip") << "cut" << "book.xlsx: the workbook's zip cannot be read (the file is damaged or cut short)";
    QTest::newRow("not a workbook") << "text" << "book.xlsx: not a spreadsheet saved as .xls or .xlsx";
    QTest::newRow("missing shared string") << "shared"
                                           << "book.xlsx, cell B2: shared string 7 does not exist";
    QTest::newRow("oversized part") << "oversized" << "book.xlsx: part xl/worksheets/sheet1.xml is larger than 128 MB";
    QTest::newRow("broken XML") << "xml"
                                << "book.xlsx: part xl/worksheets/sheet1.xml is not readable XML (Start-end tags mismatch at byte 106)";
    // The empty message is not used, because the cut .xls case checks only the start of its
    // message.
    QTest::newRow("cut xls") << "xlscut" << "";
}

void TestReaders::sheetErrors()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    if (damage == "cut") {
        QVERIFY(test::writeXlsx(path, memberGridToWrite()));
        QByteArray bytes = fileBytes(path);
        // Keeping half the bytes loses the zip's central directory, which sits at the end of the
        // file.
        QVERIFY(writeBytes(path, bytes.left(bytes.size() / 2)));
    } else if (damage == "text") {
        QVERIFY(writeBytes(path, "Surname,FirstName\r\n"));
    } else if (damage == "shared") {
        // Cell B2 refers to shared string 7, but the table holds only one string, number 0.
        QVERIFY(test::writeZip(path, test::minimalXlsxParts("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>7</v></c></row>",
                                                            "<si><t>only</t></si>")));
    } else if (damage == "oversized") {
        auto parts = test::minimalXlsxParts({});
        // The third part, the worksheet the message names, becomes one byte more than
        // kLargestPart.
        parts[2].second = QByteArray(sheet::kLargestPart + 1, ' ');
        QVERIFY(test::writeZip(path, parts));
    } else if (damage == "xml") {
        // The <c> element is closed by </row>, a tag mismatch that the XML parser reports with its
        // byte offset.
        QVERIFY(test::writeZip(path, test::minimalXlsxParts("<row><c><v>1</v></row>")));
    } else if (damage == "xlscut") {
        const QString xls = dir.filePath("members.xls");
        // Only the first 1500 bytes of the .xls fixture are kept, and only the start of the
        // resulting message is fixed.
        QVERIFY(writeBytes(xls, fileBytes(fixtureXls()).left(1500)));
        CellTable table;
        QString error;
        QVERIFY(!sheet::readFile(xls, table, &error));
        QVERIFY2(error.startsWith("members.xls: the workbook cannot be read"), qPrintable(error));
        return;
    }
    CellTable table;
    QString error;
    QVERIFY(!sheet::readFile(path, table, &error));
    QCOMPARE(error, message);
    // A failed read leaves no rows behind.
    QVERIFY(table.rows.isEmpty());
}

void TestReaders::numbersAsShortestText()
{
    // Whole numbers get no decimal point, 0.1 stays "0.1", -0 loses its sign, and 13 digits are
    // written in full with no exponent.
    QCOMPARE(sheet::numberText(12345), QStringLiteral("12345"));
    QCOMPARE(sheet::numberText(0.1), QStringLiteral("0.1"));
    QCOMPARE(sheet::numberText(-0.0), QStringLiteral("0"));
    QCOMPARE(sheet::numberText(1234567890123.0), QStringLiteral("1234567890123"));
}

void TestReaders::fuzz_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("csv") << "csv";
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("xls") << "xls";
}

// Cut, flipped and garbage input, and empty files: each reader either reads
// or gives one message naming the file, and never crashes.
void TestReaders::fuzz()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QByteArray good;
    if (kind == "csv") {
        good = windows1252Fixture();
    } else if (kind == "xlsx") {
        const QString path = dir.filePath("good.xlsx");
        QVERIFY(test::writeXlsx(path, memberGridToWrite()));
        good = fileBytes(path);
    } else {
        good = fileBytes(fixtureXls());
    }
    QVERIFY(!good.isEmpty());
    // A fixed seed gives every run the same inputs, so a failure can be repeated.
    QRandomGenerator random(20251215);
    const QString name = "fuzzed." + kind;
    const QString path = dir.filePath(name);
    // There are 240 rounds, cycling through four kinds of damage, 60 of each.
    for (int round = 0; round < 240; ++round) {
        QByteArray bytes = good;
        switch (round % 4) {
        case 0: // cut
            // bounded(n) returns 0 to n-1, so the cut always drops at least the last byte.
            bytes.truncate(random.bounded(int(good.size())));
            break;
        case 1: // flipped bytes
            // One to eight bytes get random values, which may equal the old ones.
            for (int n = 0, flips = 1 + random.bounded(8); n < flips; ++n)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            break;
        case 2: // garbage behind the right signature
            // The first 8 bytes are kept, so a reader that checks the leading signature goes on to
            // parse a random tail of up to 4095 bytes.
            bytes = good.left(8);
            for (int n = 0, size = random.bounded(4096); n < size; ++n)
                bytes.append(char(random.bounded(256)));
            break;
        default:
            // Round 3 writes an empty file. The later rounds of this kind keep fewer than 64
            // leading bytes.
            bytes = round == 3 ? QByteArray() : good.left(random.bounded(64));
        }
        QVERIFY(writeBytes(path, bytes));
        CellTable table;
        QString error;
        // CSV also goes through readFile, so the file-level checks run before parsing.
        const bool read = kind == "csv" ? csv::readFile(path, table, &error) : sheet::readFile(path, table, &error);
        if (!read) {
            // Any failure must give a single line that begins with the file name.
            QVERIFY2(error.startsWith(name), qPrintable(error));
            QVERIFY(!error.contains(QLatin1Char('\n')));
        }
    }
}

void TestReaders::hugeCellAndManyColumns()
{
    QTemporaryDir dir;
    const QByteArray huge(16 * 1024 * 1024, 'x');
    // A comma-separated file: one quoted 16 MiB value, and 20,000 columns.
    QByteArray csvBytes = "a,b\r\n\"" + huge + "\",1\r\n";
    CellTable table;
    QString error;
    QVERIFY(csv::parse(csvBytes, "big.csv", table, &error));
    QCOMPARE(table.rows.at(1).at(0).size(), huge.size());
    QByteArray wide;
    for (int c = 0; c < 20000; ++c)
        wide += "c" + QByteArray::number(c) + ",";
    QVERIFY(csv::parse(wide + "\r\n" + wide, "wide.csv", table, &error));
    QCOMPARE(table.rows.at(1).size(), 20001);

    // A workbook: a 16 MiB shared string, and a cell in the last column.
    const QString path = dir.filePath("big.xlsx");
    QVERIFY(test::writeZip(path, test::minimalXlsxParts(
                                     "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"XFD1\"><v>7</v></c></row>",
                                     "<si><t>" + huge + "</t></si>")));
    QVERIFY2(sheet::readFile(path, table, &error), qPrintable(error));
    QCOMPARE(table.rows.at(0).size(), 16384);
    QCOMPARE(table.rows.at(0).at(0).size(), huge.size());
    QCOMPARE(table.rows.at(0).last(), QStringLiteral("7"));
    // A cell so far down and across that the grid would be too large.
    QVERIFY(test::writeZip(path, test::minimalXlsxParts("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")));
    QVERIFY(!sheet::readFile(path, table, &error));
    // The message names the cell that makes the grid too large, along with the limit.
    QCOMPARE(error, QStringLiteral("big.xlsx, cell XFD1048576: the sheet is larger than 4194304 cells"));
}

QTEST_GUILESS_MAIN(TestReaders)
#include "test_readers.moc"
