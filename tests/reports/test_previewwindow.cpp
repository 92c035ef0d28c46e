// The preview window, headless: page navigation, zoom modes, the first page
// drawn, and saving (a failure is reported through the prompts).

#include "csvwriter.h"
#include "reportdevices.h"
#include "pageview.h"
#include "paginator.h"
#include "reportfixtures.h"
#include "reportpreviewwindow.h"
#include "scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace rw::reports;
using namespace rw::reports::test;

namespace {

// Builds small paginated reports from the shared fixtures and drives a ReportPreviewWindow
// directly through its public methods, with no real dialog or printer. Prompts go to a
// ScriptedPrompts that records every message and answers only the replies set up in advance.
// DataPaths decides which folder a save proposes. Each slot builds its own window, so no state
// passes between tests. Saves are checked byte for byte against csvFile or reportFileBytes of the
// same PagedReport. pagesToPrint is tested alone with a QPrinter carrying a range and a page
// order; threePages gives the three pages the navigation checks count on.
PagedReport threePages()
{
    Report r = framedReport();
    addRows(r, QStringLiteral("Row "), 25);
    return paginate(r);
}

// An A4 page is larger than the window at its real size.
PagedReport a4Pages()
{
    Report r = framedReport();
    r.page = PageSetup::a4();
    addRows(r, QStringLiteral("Row "), 80);
    return paginate(r);
}

// Windows that save nothing need no real folder.
rw::DataPaths noFolder()
{
    return rw::DataPaths::forDocuments(QStringLiteral("/nonexistent"));
}

// Returns true at the first pixel darker than mid grey (qGray below 128), scanning every second
// row; an all-white page returns false. Reading each scan line as QRgb needs a 32-bit-per-pixel
// image.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 2) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 128)
                return true;
        }
    }
    return false;
}

} // namespace

// Each _data slot feeds rows to the slot of the same name without the suffix, as QTest pairs them.
class TestPreviewWindow : public QObject {
    Q_OBJECT
private slots:
    void navigatesThePages();
    void pageBoxMovesToThePageTyped();
    void zoomModes();
    void firstPageIsDrawn();
    void savesWhatItShows();
    void proposesTheOutputFolder();
    void saveFailureIsReported();
    void printsInTheOrderChosen_data();
    void printsInTheOrderChosen();
    void saveDecidesTheFinalNameFirst_data();
    void saveDecidesTheFinalNameFirst();
};

void TestPreviewWindow::navigatesThePages()
{
    rw::test::ScriptedPrompts prompts;
    ReportPreviewWindow window(threePages(), prompts, noFolder());
    QCOMPARE(window.pageCount(), 3);
    QCOMPARE(window.currentPage(), 0);
    // Stepping back from the first page stays on page 0 rather than wrapping round.
    window.previousPage();
    QCOMPARE(window.currentPage(), 0);
    window.nextPage();
    QCOMPARE(window.currentPage(), 1);
    window.lastPage();
    QCOMPARE(window.currentPage(), 2);
    // nextPage on the last page leaves it where it is.
    window.nextPage();
    QCOMPARE(window.currentPage(), 2);
    window.firstPage();
    QCOMPARE(window.currentPage(), 0);
    // goToPage clamps instead of refusing: 99 lands on the last index, 2, and -3 on the first, 0.
    window.goToPage(99);
    QCOMPARE(window.currentPage(), 2);
    window.goToPage(-3);
    QCOMPARE(window.currentPage(), 0);
}

void TestPreviewWindow::pageBoxMovesToThePageTyped()
{
    rw::test::ScriptedPrompts prompts;
    ReportPreviewWindow window(threePages(), prompts, noFolder());
    auto *box = window.findChild<QSpinBox *>();
    QVERIFY(box);
    // The spin box counts from 1 while currentPage counts from 0: three pages give a maximum of 3,
    // typing 2 shows index 1, and lastPage (index 2) shows 3.
    QCOMPARE(box->maximum(), 3);
    box->setValue(2);
    QCOMPARE(window.currentPage(), 1);
    window.lastPage();
    QCOMPARE(box->value(), 3);
}

void TestPreviewWindow::zoomModes()
{
    rw::test::ScriptedPrompts prompts;
    ReportPreviewWindow window(a4Pages(), prompts, noFolder());
    // A fixed size and a real show are needed because the fitted modes take their zoom from the
    // viewport, which has no useful size until the window is exposed.
    window.resize(900, 650);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *view = window.findChild<PageView *>();
    auto *scroll = window.findChild<QScrollArea *>();
    QVERIFY(view && scroll);

    // It opens on the whole page: nothing to scroll.
    QCOMPARE(window.zoomMode(), ReportPreviewWindow::ZoomMode::WholePage);
    // Lets queued layout and resize events run before the geometry is read.
    QTest::qWait(50);
    QVERIFY(view->height() <= scroll->viewport()->height());
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);

    // Percent 200 gives a factor of 2.0; zoomIn then reaches 3.0, and two zoomOut calls from there
    // must land on 1.5.
    window.setZoom(ReportPreviewWindow::ZoomMode::Percent, 200);
    QCOMPARE(window.zoomFactor(), 2.0);
    window.zoomIn();
    QCOMPARE(window.zoomFactor(), 3.0);
    window.zoomOut();
    window.zoomOut();
    QCOMPARE(window.zoomFactor(), 1.5);

    window.setZoom(ReportPreviewWindow::ZoomMode::WholePage);
    // maximumViewportSize is the room without scroll bars, so a whole page that fits inside it
    // leaves the vertical scroll bar's maximum at 0.
    const QSize room = scroll->maximumViewportSize();
    QVERIFY(view->width() <= room.width());
    QVERIFY(view->height() <= room.height());
    QTest::qWait(50);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);

    // Page width fills the width.
    window.setZoom(ReportPreviewWindow::ZoomMode::PageWidth);
    // The drawn width is the page width at zoom 1 times the factor; it must lie between 80% and
    // 100% of the room, neither overflowing nor leaving a wide margin.
    const double pageWidth = view->pageSizeAtZoomOne().width() * window.zoomFactor();
    QVERIFY(pageWidth <= room.width());
    QVERIFY(pageWidth > room.width() * 0.8);

    // A fitted zoom follows the window's size.
    window.setZoom(ReportPreviewWindow::ZoomMode::WholePage);
    const double before = window.zoomFactor();
    window.resize(600, 450);
    // QTRY_VERIFY polls because the refit happens once the resize event is processed, not inside
    // resize itself.
    QTRY_VERIFY(window.zoomFactor() < before);
}

void TestPreviewWindow::firstPageIsDrawn()
{
    rw::test::ScriptedPrompts prompts;
    ReportPreviewWindow window(threePages(), prompts, noFolder());
    // The spy records each pageShown emission; the first must carry page 0, so the first page is
    // drawn on show without any navigation.
    QSignalSpy shown(&window, &ReportPreviewWindow::pageShown);
    window.show();
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().first().toInt(), 0);
    auto *view = window.findChild<PageView *>();
    QVERIFY(hasInk(view->pageImage()));
    window.nextPage();
    // After nextPage the view has already switched to page 1 and drawn it, checked here with no
    // waiting.
    QCOMPARE(view->page(), 1);
    QVERIFY(hasInk(view->pageImage()));
}

void TestPreviewWindow::savesWhatItShows()
{
    QTemporaryDir dir;
    rw::test::ScriptedPrompts prompts;
    const PagedReport paged = threePages();
    // A real folder is given here because saveTo writes a file.
    ReportPreviewWindow window(paged, prompts, rw::DataPaths::forDocuments(dir.path()));
    const QString path = dir.filePath(QStringLiteral("saved.csv"));
    QVERIFY(window.saveTo(SaveFormat::Csv, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must equal what csvFile produces for the same paginated report, and a successful
    // save raises no prompt at all.
    QCOMPARE(file.readAll(), csvFile(paged));
    QVERIFY(prompts.records().isEmpty());
}

void TestPreviewWindow::proposesTheOutputFolder()
{
    QTemporaryDir dir;
    rw::test::ScriptedPrompts prompts;
    const rw::DataPaths paths = rw::DataPaths::forDocuments(dir.path());
    Report r = framedReport();
    r.name = QStringLiteral("Show Results");
    ReportPreviewWindow window(paginate(r), prompts, paths);
    // The proposal is the output folder, then the report's name with the format's extension; the
    // space in the name is kept.
    QCOMPARE(window.proposedPath(SaveFormat::Pdf), paths.output + QStringLiteral("/Show Results.pdf"));
    QCOMPARE(window.proposedPath(SaveFormat::Rtf), paths.output + QStringLiteral("/Show Results.rtf"));
}

void TestPreviewWindow::saveFailureIsReported()
{
    QTemporaryDir dir;
    rw::test::ScriptedPrompts prompts;
    ReportPreviewWindow window(threePages(), prompts, rw::DataPaths::forDocuments(dir.path()));
    // The missing subfolders make the write fail: saveTo returns false and raises exactly one
    // Error prompt naming the file.
    QVERIFY(!window.saveTo(SaveFormat::Rtf, dir.filePath(QStringLiteral("no/such/folder/saved.rtf"))));
    QCOMPARE(prompts.records().size(), 1);
    QCOMPARE(prompts.records().first().kind, rw::MessageKind::Error);
    QVERIFY(prompts.lastText().contains(QStringLiteral("saved.rtf")));
}

// The print dialog's range and its "Reverse" are honoured.
void TestPreviewWindow::printsInTheOrderChosen_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QVector<int>>("pages");
    // A from of 0 sets no range, so every page prints; the expected pages count from 1.
    QTest::newRow("all, first to last") << false << 0 << 0 << QVector<int>{1, 2, 3};
    QTest::newRow("all, reversed") << true << 0 << 0 << QVector<int>{3, 2, 1};
    QTest::newRow("range, reversed") << true << 2 << 3 << QVector<int>{3, 2};
    // A range ending past the page count, 2 to 9 of 3 pages, is cut to pages 2 and 3.
    QTest::newRow("range past the end") << false << 2 << 9 << QVector<int>{2, 3};
}

void TestPreviewWindow::printsInTheOrderChosen()
{
    QFETCH(bool, reverse);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QVector<int>, pages);
    QPrinter printer;
    printer.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    // A range is set only when a row asks for one, so the other rows keep the printer's default
    // range.
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    QCOMPARE(pagesToPrint(3, printer), pages);
}

// The save dialog answers with a name as typed and a filter; the name that
// is written, the format written into it, and the replace question all
// follow the final name.
void TestPreviewWindow::saveDecidesTheFinalNameFirst_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("existing"); // a file already there, empty for none
    QTest::addColumn<bool>("replace");     // the answer to the replace question
    QTest::addColumn<QString>("written");  // the file holding the report afterwards
    QTest::addColumn<int>("format");

    const int csv = int(SaveFormat::Csv);
    const int rtf = int(SaveFormat::Rtf);
    // A name typed without an extension gets the filter's; with an existing file, No leaves it as
    // it was and writes nothing.
    QTest::newRow("extension added, existing file kept on No")
        << "Test Book" << csv << "Test Book.csv" << false << "" << csv;
    QTest::newRow("extension added, existing file replaced on Yes")
        << "Test Book" << csv << "Test Book.csv" << true << "Test Book.csv" << csv;
    QTest::newRow("new name asks nothing") << "Test Book" << csv << "" << false << "Test Book.csv" << csv;
    QTest::newRow("typed known extension names the format")
        << "Book.rtf" << csv << "" << false << "Book.rtf" << rtf;
    // A known extension overrides the filter even in capitals, as Book.RTF gives RTF, and still
    // leads to the replace question.
    QTest::newRow("typed known extension of an existing file asks")
        << "Book.RTF" << csv << "Book.RTF" << false << "" << rtf;
    // An unknown extension such as .v2 is kept, and the filter's extension is added after it.
    QTest::newRow("unknown extension gets the filter's")
        << "Book.v2" << rtf << "" << false << "Book.v2.rtf" << rtf;
}

void TestPreviewWindow::saveDecidesTheFinalNameFirst()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    QFETCH(int, format);

    QTemporaryDir dir;
    rw::test::ScriptedPrompts prompts;
    const PagedReport paged = threePages();
    ReportPreviewWindow window(paged, prompts, rw::DataPaths::forDocuments(dir.path()));
    // Stands in for the file dialog: it returns the typed name inside the temporary folder and the
    // chosen filter, so save() runs without a modal dialog.
    window.setSaveDialog([&](const QString &, SaveFormat) {
        return std::optional<ReportPreviewWindow::SaveAnswer>({dir.filePath(typed), SaveFormat(filter)});
    });
    const QByteArray old("old contents");
    if (!existing.isEmpty()) {
        QFile f(dir.filePath(existing));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
        // The reply is scripted against the full path of the existing file, so the replace
        // question has to be about that file to use it.
        prompts.reply(replace ? rw::Button::Yes : rw::Button::No, dir.filePath(existing));
    }
    window.save();

    // Fails if a scripted reply is left over, that is, if a file existed and the replace question
    // never came.
    QVERIFY(prompts.scriptUsedUp());
    if (existing.isEmpty()) {
        QVERIFY(prompts.records().isEmpty());
    } else {
        QCOMPARE(prompts.records().size(), 1);
        QVERIFY(prompts.records().first().text.contains(QStringLiteral("replace")));
        if (!replace) {
            QFile f(dir.filePath(existing));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
    }
    // Nothing else was written beside what was asked for.
    QStringList expected;
    if (!existing.isEmpty())
        expected << existing;
    if (!written.isEmpty() && !expected.contains(written))
        expected << written;
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
    // A PDF result is left out of the byte comparison; none of the rows above writes one.
    if (!written.isEmpty() && SaveFormat(format) != SaveFormat::Pdf) {
        QFile f(dir.filePath(written));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), reportFileBytes(paged, SaveFormat(format)));
    }
}

QTEST_MAIN(TestPreviewWindow)
#include "test_previewwindow.moc"
