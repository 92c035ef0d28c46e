// The preview window, headless: page navigation, zoom modes, the first page
// drawn, and saving (a failure is reported through the prompts).

#include "csvwriter.h"
#include "pageview.h"
#include "paginator.h"
#include "reportfixtures.h"
#include "reportpreviewwindow.h"
#include "scriptedprompts.h"

#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace rw::reports;
using namespace rw::reports::test;

namespace {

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
};

void TestPreviewWindow::navigatesThePages()
{
    rw::test::ScriptedPrompts prompts;
    ReportPreviewWindow window(threePages(), prompts, noFolder());
    QCOMPARE(window.pageCount(), 3);
    QCOMPARE(window.currentPage(), 0);
    window.previousPage();
    QCOMPARE(window.currentPage(), 0);
    window.nextPage();
    QCOMPARE(window.currentPage(), 1);
    window.lastPage();
    QCOMPARE(window.currentPage(), 2);
    window.nextPage();
    QCOMPARE(window.currentPage(), 2);
    window.firstPage();
    QCOMPARE(window.currentPage(), 0);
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
    window.resize(900, 650);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *view = window.findChild<PageView *>();
    auto *scroll = window.findChild<QScrollArea *>();
    QVERIFY(view && scroll);

    // It opens on the whole page: nothing to scroll.
    QCOMPARE(window.zoomMode(), ReportPreviewWindow::ZoomMode::WholePage);
    QTest::qWait(50);
    QVERIFY(view->height() <= scroll->viewport()->height());
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);

    window.setZoom(ReportPreviewWindow::ZoomMode::Percent, 200);
    QCOMPARE(window.zoomFactor(), 2.0);
    window.zoomIn();
    QCOMPARE(window.zoomFactor(), 3.0);
    window.zoomOut();
    window.zoomOut();
    QCOMPARE(window.zoomFactor(), 1.5);

    window.setZoom(ReportPreviewWindow::ZoomMode::WholePage);
    const QSize room = scroll->maximumViewportSize();
    QVERIFY(view->width() <= room.width());
    QVERIFY(view->height() <= room.height());
    QTest::qWait(50);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);

    // Page width fills the width.
    window.setZoom(ReportPreviewWindow::ZoomMode::PageWidth);
    const double pageWidth = view->pageSizeAtZoomOne().width() * window.zoomFactor();
    QVERIFY(pageWidth <= room.width());
    QVERIFY(pageWidth > room.width() * 0.8);

    // A fitted zoom follows the window's size.
    window.setZoom(ReportPreviewWindow::ZoomMode::WholePage);
    const double before = window.zoomFactor();
    window.resize(600, 450);
    QTRY_VERIFY(window.zoomFactor() < before);
}

void TestPreviewWindow::firstPageIsDrawn()
{
    rw::test::ScriptedPrompts prompts;
    ReportPreviewWindow window(threePages(), prompts, noFolder());
    QSignalSpy shown(&window, &ReportPreviewWindow::pageShown);
    window.show();
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().first().toInt(), 0);
    auto *view = window.findChild<PageView *>();
    QVERIFY(hasInk(view->pageImage()));
    window.nextPage();
    QCOMPARE(view->page(), 1);
    QVERIFY(hasInk(view->pageImage()));
}

void TestPreviewWindow::savesWhatItShows()
{
    QTemporaryDir dir;
    rw::test::ScriptedPrompts prompts;
    const PagedReport paged = threePages();
    ReportPreviewWindow window(paged, prompts, rw::DataPaths::forDocuments(dir.path()));
    const QString path = dir.filePath(QStringLiteral("saved.csv"));
    QVERIFY(window.saveTo(SaveFormat::Csv, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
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
    QCOMPARE(window.proposedPath(SaveFormat::Pdf), paths.output + QStringLiteral("/Show Results.pdf"));
    QCOMPARE(window.proposedPath(SaveFormat::Rtf), paths.output + QStringLiteral("/Show Results.rtf"));
}

void TestPreviewWindow::saveFailureIsReported()
{
    QTemporaryDir dir;
    rw::test::ScriptedPrompts prompts;
    ReportPreviewWindow window(threePages(), prompts, rw::DataPaths::forDocuments(dir.path()));
    QVERIFY(!window.saveTo(SaveFormat::Rtf, dir.filePath(QStringLiteral("no/such/folder/saved.rtf"))));
    QCOMPARE(prompts.records().size(), 1);
    QCOMPARE(prompts.records().first().kind, rw::MessageKind::Error);
    QVERIFY(prompts.lastText().contains(QStringLiteral("saved.rtf")));
}

QTEST_MAIN(TestPreviewWindow)
#include "test_previewwindow.moc"
