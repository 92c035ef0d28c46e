/*
 * Tests the workbook model and its XLSX writer on their own, with no data store. validSheetName is
 * fed taken names and wanted names and must return the cleaned, cut and numbered result. A sheet
 * built through Sheet's text, number, style, box, width, hide and page calls is written with
 * writeXlsx and read back cell by cell through readXlsx. The last two tests check the writer's
 * failure paths: a missing folder leaves no file and no leftovers, and a late failure leaves an
 * existing file's bytes as they were.
 */
#include "sheetmodel.h"
#include "xlsxreadback.h"
#include "xlsxfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace rw::workbooks;
using rw::test::cellOf;
using rw::test::mergesOf;
using rw::test::valueOf;

class WorkbookSheetsTest : public QObject {
    Q_OBJECT

private slots:
    void sheetNames_data();
    void sheetNames();
    void cellsRoundTrip();
    void failureLeavesNoFile();
    void failureKeepsTheOldFile();
};

void WorkbookSheetsTest::sheetNames_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << QStringList() << "Class - 01 Sect - O" << "Class - 01 Sect - O";
    QTest::newRow("taken in another case") << QStringList{"class - 01 sect - o"} << "Class - 01 Sect - O"
                                           << "Class - 01 Sect - O (2)";
    QTest::newRow("third") << QStringList{"Class - 01", "Class - 01 (2)"} << "Class - 01" << "Class - 01 (3)";
    QTest::newRow("refused characters") << QStringList() << "a[b]c:d*e?f/g\\h" << "a_b_c_d_e_f_g_h";
    // Names are cut to 31 characters. When the cut name is taken, the base is cut to 27 so that 27
    // plus " (2)" still fits in 31.
    QTest::newRow("cut to 31") << QStringList() << QString(40, 'x') << QString(31, 'x');
    QTest::newRow("cut, then numbered") << QStringList{QString(31, 'x')} << QString(40, 'x')
                                        << QString(27, 'x') + " (2)";
    // An empty wanted name becomes "Sheet".
    QTest::newRow("empty") << QStringList() << "" << "Sheet";
}

void WorkbookSheetsTest::sheetNames()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, wanted);
    QFETCH(QString, expected);
    QCOMPARE(validSheetName(wanted, taken), expected);
}

void WorkbookSheetsTest::cellsRoundTrip()
{
    Workbook book;
    // addSheet cleans its name the same way: the later "first" clashes with "First" regardless of
    // case and comes back as "first (2)".
    Sheet &s = book.addSheet(QStringLiteral("First"));
    s.baseStyle.fontName = QStringLiteral("DejaVu Sans");
    s.baseStyle.fontSize = 12;
    s.setText(1, 1, QStringLiteral("Title"));
    // The merge and the bold style both cover A1:C1, and the read-back reports the merge as
    // exactly one range.
    s.merge(CellRange::of(QStringLiteral("A1:C1")));
    s.style(QStringLiteral("A1:C1"), [](CellStyle &st) { st.bold = true; });
    // box draws Medium on the range's outside and Thin between its cells. So A3 reads medium thin
    // medium thin, the middle B4 is thin all round, and the corner C5 is thin medium thin medium.
    s.box(CellRange::of(QStringLiteral("A3:C5")), Edge::Medium, Edge::Thin);
    s.style(QStringLiteral("A3:C5"), [](CellStyle &st) {
        st.align = Align::Centre;
        st.wrap = true;
    });
    // Coordinates are (row, column) from 1, so (3, 1) is A3 and (3, 2) is B3.
    s.setWhole(3, 1, 12);
    s.setReal(3, 2, 68.75);
    s.cell(3, 2).style.numberFormat = QStringLiteral("##0.00");
    // "09:43" is set as text and comes back as that text.
    s.setText(3, 3, QStringLiteral("09:43"));
    // A width of 6 characters is stored as about 6.71 with the padding added, and 13.25 on column
    // D is read back as 14.0.
    s.setWidth(1, 6);
    s.setWidth(4, 13.25);
    s.cell(5, 1).style.fill = QStringLiteral("#C0C0C0");
    s.setText(2, 9, QStringLiteral("kept"));
    s.hideColumn(9);
    // Column J gets a width and is then hidden, and it must still be listed among the hidden
    // columns.
    s.setWidth(10, 3);
    s.hideColumn(10);
    s.page.landscape = true;
    s.page.leftMargin = s.page.rightMargin = 0.5;
    s.page.footerMargin = 0.2;
    s.page.leftFooter = creditFooter();
    s.page.fitOnePageWide = true;
    book.addSheet(QStringLiteral("first")).setText(1, 1, QStringLiteral("second"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QString error;
    QVERIFY2(writeXlsx(book, path, &error), qPrintable(error));
    // Only book.xlsx remains in the folder, with no temporary or hidden file left from writing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.xlsx")});

    const rw::test::ReadBack back = rw::test::readXlsx(path);
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.sheetNames(), (QStringList{QStringLiteral("First"), QStringLiteral("first (2)")}));
    const QJsonObject sheet = back.sheet(0);
    QCOMPARE(valueOf(sheet, QStringLiteral("A1")).toString(), QStringLiteral("Title"));
    QCOMPARE(cellOf(sheet, QStringLiteral("A1")).value("bold").toBool(), true);
    QCOMPARE(cellOf(sheet, QStringLiteral("A1")).value("font").toString(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(cellOf(sheet, QStringLiteral("A1")).value("size").toDouble(), 12.0);
    QCOMPARE(mergesOf(sheet), QStringList{QStringLiteral("A1:C1")});
    QCOMPARE(valueOf(sheet, QStringLiteral("A3")).toInt(), 12);
    QCOMPARE(valueOf(sheet, QStringLiteral("B3")).toDouble(), 68.75);
    QCOMPARE(cellOf(sheet, QStringLiteral("B3")).value("format").toString(), QStringLiteral("##0.00"));
    QCOMPARE(valueOf(sheet, QStringLiteral("C3")).toString(), QStringLiteral("09:43"));
    // left right top bottom: a medium box with thin lines inside
    QCOMPARE(cellOf(sheet, QStringLiteral("A3")).value("borders").toString(), QStringLiteral("medium thin medium thin"));
    QCOMPARE(cellOf(sheet, QStringLiteral("B4")).value("borders").toString(), QStringLiteral("thin thin thin thin"));
    QCOMPARE(cellOf(sheet, QStringLiteral("C5")).value("borders").toString(), QStringLiteral("thin medium thin medium"));
    QCOMPARE(cellOf(sheet, QStringLiteral("B5")).value("align").toString(), QStringLiteral("center"));
    QCOMPARE(cellOf(sheet, QStringLiteral("B5")).value("wrap").toBool(), true);
    QCOMPARE(cellOf(sheet, QStringLiteral("A5")).value("fill").toString(), QStringLiteral("#C0C0C0"));
    QCOMPARE(cellOf(sheet, QStringLiteral("A4")).value("fill").toString(), QString());
    QCOMPARE(valueOf(sheet, QStringLiteral("I2")).toString(), QStringLiteral("kept"));
    QCOMPARE(sheet.value("hidden").toVariant().toStringList(), (QStringList{QStringLiteral("I"), QStringLiteral("J")}));
    // widths as the file stores them
    const QJsonObject widths = sheet.value("widths").toObject();
    QVERIFY(qAbs(widths.value("A").toDouble() - 6.71) < 0.01); // 6 characters and the padding
    QCOMPARE(widths.value("D").toDouble(), 14.0);
    const QJsonObject page = sheet.value("page").toObject();
    QCOMPARE(page.value("orientation").toString(), QStringLiteral("landscape"));
    QCOMPARE(page.value("left").toDouble(), 0.5);
    QCOMPARE(page.value("right").toDouble(), 0.5);
    QCOMPARE(page.value("footer").toDouble(), 0.2);
    // The left footer from creditFooter must carry the project credit text.
    QVERIFY(page.value("leftFooter").toString().contains(QStringLiteral("the Ringwell project")));
    QCOMPARE(page.value("fitToPage").toBool(), true);
    QCOMPARE(page.value("fitToWidth").toInt(), 1);
    // Fitting one page wide sets fitToWidth 1 and fitToHeight 0, and 0 in XLSX places no limit on
    // the page count in height.
    QCOMPARE(page.value("fitToHeight").toInt(), 0);
    // Grid lines come back off although the sheet never sets them.
    QCOMPARE(page.value("gridLines").toBool(), false);
}

void WorkbookSheetsTest::failureLeavesNoFile()
{
    QTemporaryDir dir;
    Workbook book;
    book.addSheet(QStringLiteral("A")).setText(1, 1, QStringLiteral("x"));
    // The parent folder "missing" does not exist, so the write must fail and return an error text.
    const QString path = dir.filePath(QStringLiteral("missing/book.xlsx"));
    QString error;
    QVERIFY(!writeXlsx(book, path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
    // The folder stays completely empty, with nothing partly written left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void WorkbookSheetsTest::failureKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    {
        // Seeds the target path with three known bytes that a failed write must keep.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    Workbook book;
    book.addSheet(QStringLiteral("A")).setText(1, 1, QStringLiteral("x"));
    // A name the writer refuses, slipped past addSheet: the write fails late.
    book.sheets().append(Sheet(QStringLiteral("bad:name")));
    QVERIFY(!writeXlsx(book, path));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    // The failed write leaves no temporary file beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.xlsx")});
}

QTEST_GUILESS_MAIN(WorkbookSheetsTest)
#include "test_workbooks_sheets.moc"
