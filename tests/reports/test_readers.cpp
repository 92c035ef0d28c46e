// What independent readers make of the saved files: the PDF through
// poppler's pdftotext and pdfinfo (the expected text on the expected page,
// the paper and orientation), the RTF through unrtf (the text, the table
// rows and cells, the styles and the page breaks). A check is skipped only
// when its reader is not installed.

#include "paginator.h"
#include "reportfixtures.h"
#include "reportdevices.h"
#include "reportsave.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace rw::reports;
using namespace rw::reports::test;

namespace {

// Saves reports through saveReport and printReport and has independent command-line readers
// extract their text, page count and paper, which are then matched against what the fixtures put
// on each page. run starts a tool, waits up to 30 seconds and returns its standard output; on a
// timeout or a non-zero exit it returns a marker holding the tool's standard error, so the failure
// shows in the assertion message. All files go into one QTemporaryDir owned by the test object and
// checked once in initTestCase. Each test calls requireTool first, so a missing reader skips it.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfPageText(const QString &file, int page)
{
    // Setting both -f and -l to the same 1-based page extracts only that page; the "-" sends the
    // text to standard output for run to capture.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
}

// A report of many rows over several pages, with a repeated class header.
Report longReport(int rows)
{
    Report r;
    r.name = QStringLiteral("Long");
    r.page = PageSetup::a4(Orientation::Portrait);
    // The footer's page field prints "Page N of M" on every page, which the pagination check reads
    // back.
    r.pageFooter = [](const PageInfo &) {
        Band b;
        b.addPageField(0, 0, 190, QStringLiteral("Page "), PageField::PageOfPages, kFont, Align::Right);
        return b.fitHeight(0);
    };
    Band header;
    header.addText(0, 0, 100, QStringLiteral("Class 7 Novice"), kFont.bolded());
    header.fitHeight(1);
    Block &group = r.add(BlockKind::GroupHeader, header);
    // Makes the class header print again at the top of every following page, so page 2 still names
    // the class.
    group.repeatOnNewPage = true;
    for (int i = 1; i <= rows; ++i) {
        Band b;
        // Padding to three digits gives every rider a name of fixed length, so "Rider 02" can
        // never match inside "Rider 026".
        b.addText(0, 0, 60, QStringLiteral("Rider %1").arg(i, 3, 10, QLatin1Char('0')), kFont);
        // A fixed 10 mm row makes the number of rows on each page a plain division.
        b.heightMm = 10;
        r.add(BlockKind::Detail, b);
    }
    return r;
}

} // namespace

class TestReaders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pdfTextIsOnItsPage();
    void pdfRowsFollowThePagination();
    void pdfPaper_data();
    void pdfPaper();
    void rtfReadsBackWithTablesAndPageBreaks();
    void printerGetsThePagesOfItsRange();

private:
    void requireTool(const QString &tool);
    QTemporaryDir m_dir;
};

void TestReaders::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestReaders::requireTool(const QString &tool)
{
    // Marks the test skipped rather than failed when the executable is not found on PATH.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" is not installed (scripts/bootstrap installs it)")));
}

void TestReaders::pdfTextIsOnItsPage()
{
    requireTool(QStringLiteral("pdftotext"));
    const QString file = m_dir.filePath(QStringLiteral("fixture.pdf"));
    QVERIFY(saveReport(paginate(writerFixture()), SaveFormat::Pdf, file));

    const QString first = pdfPageText(file, 1);
    // Page 1 must hold class 1 with its quotes and pound sign as plain text, and neither the
    // hidden column's value nor class 2.
    QVERIFY2(first.contains(QStringLiteral("Class 1")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("Jo \"JJ\" Smith")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("Paid \u00A312.50, thanks")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("Page 1 of 2")), qPrintable(first));
    QVERIFY(!first.contains(QStringLiteral("secret"))); // the hidden column
    QVERIFY(!first.contains(QStringLiteral("Class 2")));

    const QString second = pdfPageText(file, 2);
    QVERIFY2(second.contains(QStringLiteral("Class 2")), qPrintable(second));
    QVERIFY2(second.contains(QStringLiteral("Page 2 of 2")), qPrintable(second));
    QVERIFY(second.contains(QStringLiteral("Rider"))); // headings of the new group
    QVERIFY(!second.contains(QStringLiteral("Ann {Lee}")));
}

void TestReaders::pdfRowsFollowThePagination()
{
    requireTool(QStringLiteral("pdftotext"));
    // 277 mm of body less the footer and the class line: 26 rows of 10 mm.
    const PagedReport paged = paginate(longReport(60));
    QCOMPARE(paged.pageCount(), 3);
    const QString file = m_dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(saveReport(paged, SaveFormat::Pdf, file));
    // At 26 rows a page, 60 rows split 26, 26 and 8, so page 2 holds riders 27 to 52 and nothing
    // on either side.
    const QString second = pdfPageText(file, 2);
    QVERIFY2(second.contains(QStringLiteral("Class 7 Novice")), qPrintable(second)); // repeated
    QVERIFY(second.contains(QStringLiteral("Rider 027")));
    QVERIFY(second.contains(QStringLiteral("Rider 052")));
    QVERIFY(!second.contains(QStringLiteral("Rider 026")));
    QVERIFY(!second.contains(QStringLiteral("Rider 053")));
    QVERIFY(second.contains(QStringLiteral("Page 2 of 3")));
}

void TestReaders::pdfPaper_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("size");
    // pdfinfo gives the size in points; A4 is 595 x 842 portrait, and the two are swapped for
    // landscape.
    QTest::newRow("portrait") << int(Orientation::Portrait) << QStringLiteral("595 x 842 pts (A4)");
    QTest::newRow("landscape") << int(Orientation::Landscape) << QStringLiteral("842 x 595 pts (A4)");
}

void TestReaders::pdfPaper()
{
    QFETCH(int, orientation);
    QFETCH(QString, size);
    requireTool(QStringLiteral("pdfinfo"));
    Report r = writerFixture();
    r.page = PageSetup::a4(Orientation(orientation));
    const QString file = m_dir.filePath(QStringLiteral("paper.pdf"));
    QVERIFY(saveReport(paginate(r), SaveFormat::Pdf, file));
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    QVERIFY2(info.contains(size), qPrintable(info));
    // The \b after the count stops 2 from matching 20 or more pages.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Results"))), qPrintable(info));
}

void TestReaders::rtfReadsBackWithTablesAndPageBreaks()
{
    requireTool(QStringLiteral("unrtf"));
    const QString file = m_dir.filePath(QStringLiteral("fixture.rtf"));
    QVERIFY(saveReport(paginate(writerFixture()), SaveFormat::Rtf, file));
    // --html turns the RTF into HTML, so tables, rows, cells, bold, italics and the page break can
    // be counted as tags.
    const QString html = run(QStringLiteral("unrtf"), {QStringLiteral("--html"), file});

    QCOMPARE(html.count(QStringLiteral("<table")), 2);                      // one table a page
    QCOMPARE(html.count(QStringLiteral("<tr>")), 5);                        // headings and rows
    QCOMPARE(html.count(QStringLiteral("<td")), 15);                        // three visible columns
    QCOMPARE(html.count(QStringLiteral("<hr>")), 1);                        // the page break
    QVERIFY2(html.contains(QStringLiteral("<b>Jo &quot;JJ&quot; Smith</b>")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("Paid &pound;12.50, thanks")));
    // The doubled backslash in the literal stands for one backslash in the HTML; the euro and
    // L-stroke appear as entities.
    QVERIFY(html.contains(QStringLiteral("<i>back\\slash &euro; &#321;</i>")));
    QVERIFY(html.contains(QStringLiteral("Ann {Lee}")));
    QVERIFY(!html.contains(QStringLiteral("secret")));
    // Comparing positions with the single <hr> tells which side of the page break each text falls
    // on.
    QVERIFY(html.indexOf(QStringLiteral("Page 1 of 2")) < html.indexOf(QStringLiteral("<hr>")));
    QVERIFY(html.indexOf(QStringLiteral("Class 2")) > html.indexOf(QStringLiteral("<hr>")));
}

void TestReaders::printerGetsThePagesOfItsRange()
{
    // The printer path with a PDF printer: the same painter, only page 2.
    requireTool(QStringLiteral("pdftotext"));
    const PagedReport paged = paginate(writerFixture());
    const QString file = m_dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // preparePrinter gives the printer the report's page layout, which is landscape for this
    // fixture.
    preparePrinter(paged, printer);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    printer.setPrintRange(QPrinter::PageRange);
    // Only page 2 is printed: the PDF then has one page, yet its footer still reads "Page 2 of 2",
    // so the numbering follows the report and not the printed file.
    printer.setFromTo(2, 2);
    QString error;
    QVERIFY2(printReport(paged, printer, &error), qPrintable(error));
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("842 x 595 pts (A4)")), qPrintable(info));
    const QString text = pdfPageText(file, 1);
    QVERIFY2(text.contains(QStringLiteral("Class 2")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page 2 of 2")));
    QVERIFY(!text.contains(QStringLiteral("Class 1")));
}

QTEST_MAIN(TestReaders)
#include "test_readers.moc"
