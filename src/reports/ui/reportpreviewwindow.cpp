/*
 * Preview dialog for a paged report, which it owns. A toolbar drives navigation: page buttons and
 * the page box all go through goToPage, which clamps the index, moves the PageView and refreshes
 * the controls. Zoom choices go through setZoom and applyZoom. Whole Page and Page Width are
 * recomputed from the scroll area's room on every show and resize, while percent zooms stay fixed.
 * Saving asks for a path through the file dialog or a replaceable hook, confirms any overwrite of
 * the final target, and reports failures through Prompts, as printing does.
 */
#include "reportpreviewwindow.h"

#include "pageview.h"
#include "reportdevices.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace rw::reports {

namespace {
// The steps of Zoom In and Zoom Out, and the percent items that follow the two fitted items in the
// zoom box, each carrying its percent as item data.
const int kPercents[] = {25, 50, 75, 100, 150, 200, 300, 400};
constexpr int kFixedZoomItems = 2; // "Whole Page", "Page Width"
} // namespace

ReportPreviewWindow::ReportPreviewWindow(PagedReport report, Prompts &prompts, const DataPaths &paths,
                                         QWidget *parent)
    : QDialog(parent), m_report(std::move(report)), m_prompts(prompts), m_outputFolder(paths.output)
{
    setWindowTitle(tr("Preview - %1").arg(m_report.name));
    buildWindow();
    // buildWindow has to come first, because it creates m_view.
    m_view->setReport(&m_report);
    connect(m_view, &PageView::pagePainted, this, &ReportPreviewWindow::pageShown);
    updateControls();
    resize(1000, 700);
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

void ReportPreviewWindow::buildWindow()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_first = toolbar->addAction(tr("&First"), this, &ReportPreviewWindow::firstPage);
    m_first->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    m_previous = toolbar->addAction(tr("Pre&vious"), this, &ReportPreviewWindow::previousPage);
    m_previous->setShortcut(QKeySequence(Qt::Key_PageUp));

    auto *pageLabel = new QLabel(tr("&Page"), this);
    m_pageBox = new QSpinBox(this);
    // Without keyboard tracking, valueChanged fires when a number is confirmed, not at each digit
    // typed.
    m_pageBox->setKeyboardTracking(false);
    // At least 1, so the range stays valid for a report with no pages.
    m_pageBox->setRange(1, std::max(1, m_report.pageCount()));
    pageLabel->setBuddy(m_pageBox);
    m_pageCountLabel = new QLabel(this);
    toolbar->addWidget(pageLabel);
    toolbar->addWidget(m_pageBox);
    toolbar->addWidget(m_pageCountLabel);
    // The box counts pages from 1, while goToPage counts from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { goToPage(value - 1); });

    m_next = toolbar->addAction(tr("&Next"), this, &ReportPreviewWindow::nextPage);
    m_next->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_last = toolbar->addAction(tr("&Last"), this, &ReportPreviewWindow::lastPage);
    m_last->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    toolbar->addSeparator();

    auto *zoomLabel = new QLabel(tr("&Zoom"), this);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->addItem(tr("Whole Page"));
    m_zoomBox->addItem(tr("Page Width"));
    for (int p : kPercents)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(p), p);
    zoomLabel->setBuddy(m_zoomBox);
    toolbar->addWidget(zoomLabel);
    toolbar->addWidget(m_zoomBox);
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreviewWindow::zoomChosen);
    QAction *in = toolbar->addAction(tr("Zoom &In"), this, &ReportPreviewWindow::zoomIn);
    in->setShortcut(QKeySequence::ZoomIn);
    QAction *out = toolbar->addAction(tr("Zoom &Out"), this, &ReportPreviewWindow::zoomOut);
    out->setShortcut(QKeySequence::ZoomOut);
    toolbar->addSeparator();

    QAction *printAction = toolbar->addAction(tr("P&rint..."), this, &ReportPreviewWindow::print);
    printAction->setShortcut(QKeySequence::Print);
    QAction *saveAction = toolbar->addAction(tr("&Save..."), this, &ReportPreviewWindow::save);
    saveAction->setShortcut(QKeySequence::Save);
    toolbar->addSeparator();
    toolbar->addAction(tr("&Close"), this, &QDialog::accept);

    // Created without a parent, because setWidget below hands it to the scroll area.
    m_view = new PageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    // The view keeps the size it sets for itself through refreshSize, and the scroll area scrolls
    // over it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setFocusPolicy(Qt::StrongFocus);

    m_status = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);

    // Keyboard first: the page box is reached with Alt+P, the pages scroll
    // under the arrow keys once the page has the focus.
    setTabOrder(m_pageBox, m_zoomBox);
    setTabOrder(m_zoomBox, m_scroll);
    m_scroll->setFocus();
}

int ReportPreviewWindow::currentPage() const
{
    return m_view->page();
}

void ReportPreviewWindow::goToPage(int index)
{
    if (m_report.pageCount() == 0)
        return;
    // Out-of-range requests from Previous or Next at either end settle on the first or last page.
    index = std::clamp(index, 0, m_report.pageCount() - 1);
    m_view->setPage(index);
    // A newly shown page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportPreviewWindow::firstPage()
{
    goToPage(0);
}

void ReportPreviewWindow::previousPage()
{
    goToPage(currentPage() - 1);
}

void ReportPreviewWindow::nextPage()
{
    goToPage(currentPage() + 1);
}

void ReportPreviewWindow::lastPage()
{
    goToPage(m_report.pageCount() - 1);
}

void ReportPreviewWindow::updateControls()
{
    const int page = currentPage();
    const int count = m_report.pageCount();
    {
        // Blocked so that setting the box does not fire valueChanged and call goToPage again.
        const QSignalBlocker blocker(m_pageBox);
        m_pageBox->setValue(page + 1);
    }
    m_pageCountLabel->setText(tr("of %1").arg(count));
    m_first->setEnabled(page > 0);
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < count);
    m_last->setEnabled(page + 1 < count);
}

double ReportPreviewWindow::zoomFactor() const
{
    return m_view->zoom();
}

void ReportPreviewWindow::setZoom(ZoomMode mode, int percent)
{
    m_zoomMode = mode;
    // 10–800 percent matches the 0.1–8.0 range that PageView::setZoom allows.
    m_percent = std::clamp(percent, 10, 800);
    int item = 0;
    if (mode == ZoomMode::PageWidth) {
        item = 1;
    } else if (mode == ZoomMode::Percent) {
        // A percent that is not in the list gets its own item. Example: setZoom(Percent, 120)
        // appends "120%" and selects it.
        item = m_zoomBox->findData(m_percent);
        if (item < 0) {
            m_zoomBox->addItem(QStringLiteral("%1%").arg(m_percent), m_percent);
            item = m_zoomBox->count() - 1;
        }
    }
    m_zoomBox->setCurrentIndex(item);
    applyZoom();
}

void ReportPreviewWindow::zoomChosen(int comboIndex)
{
    if (comboIndex == 0)
        setZoom(ZoomMode::WholePage);
    else if (comboIndex == 1)
        setZoom(ZoomMode::PageWidth);
    else
        setZoom(ZoomMode::Percent, m_zoomBox->itemData(comboIndex).toInt());
}

void ReportPreviewWindow::zoomIn()
{
    // Goes to the first step above the current zoom, rounded to a percent. Example: Whole Page at
    // 0.83 gives 83, so 100%. At 400 or more, nothing happens.
    const int now = int(std::lround(zoomFactor() * 100));
    for (int p : kPercents) {
        if (p > now) {
            setZoom(ZoomMode::Percent, p);
            return;
        }
    }
}

void ReportPreviewWindow::zoomOut()
{
    const int now = int(std::lround(zoomFactor() * 100));
    // Goes to the nearest step below the current zoom. At 25 or less, nothing happens.
    for (auto it = std::rbegin(kPercents); it != std::rend(kPercents); ++it) {
        if (*it < now) {
            setZoom(ZoomMode::Percent, *it);
            return;
        }
    }
}

void ReportPreviewWindow::applyZoom()
{
    const QSizeF page = m_view->pageSizeAtZoomOne();
    // With no report there is no page size, and the zoom is left as it is.
    if (page.isEmpty())
        return;
    // The room is the scroll area's largest viewport, less a 24-pixel margin each way.
    const QSize room = m_scroll->maximumViewportSize() - QSize(24, 24);
    double zoom = m_percent / 100.0;
    // Whole Page takes the smaller of the two ratios, so both the width and the height fit.
    if (m_zoomMode == ZoomMode::WholePage)
        zoom = std::min(room.width() / page.width(), room.height() / page.height());
    else if (m_zoomMode == ZoomMode::PageWidth)
        zoom = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / page.width();
    m_view->setZoom(zoom);
}

void ReportPreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the fitted modes follow the window's size. A percent zoom stays as chosen.
    if (m_zoomMode != ZoomMode::Percent)
        applyZoom();
}

void ReportPreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Fitted again on show, once the scroll area has its real size.
    applyZoom();
}

QString ReportPreviewWindow::proposedPath(SaveFormat format) const
{
    return proposedFileName(m_outputFolder, m_report.name, format);
}

bool ReportPreviewWindow::saveTo(SaveFormat format, const QString &path)
{
    QString error;
    // On failure the error is shown, and the format used for the next proposal is left unchanged.
    if (!saveReport(m_report, format, path, &error)) {
        m_prompts.error(error);
        return false;
    }
    // The next Save proposes this format and its file name.
    m_lastFormat = format;
    m_status->setText(tr("Saved to %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

std::optional<ReportPreviewWindow::SaveAnswer> ReportPreviewWindow::askSavePath(const QString &proposedPath,
                                                                              SaveFormat format)
{
    QStringList filters;
    QString selected;
    for (const SaveFormatInfo &info : saveFormats()) {
        filters << info.filter;
        if (info.format == format)
            selected = info.filter;
    }
    // The dialog would ask about the name as typed, before its extension is
    // known; the question is asked afterwards about the final name.
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save Report"), proposedPath, filters.join(QStringLiteral(";;")),
                                     &selected, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    SaveAnswer answer{path, format};
    // The format follows the filter the user picked. If no filter matches, the format passed in is
    // kept.
    for (const SaveFormatInfo &info : saveFormats()) {
        if (info.filter == selected)
            answer.format = info.format;
    }
    return answer;
}

void ReportPreviewWindow::save()
{
    // When m_saveDialog is set, it answers in place of the file dialog.
    const auto answer = m_saveDialog ? m_saveDialog(proposedPath(m_lastFormat), m_lastFormat)
                                     : askSavePath(proposedPath(m_lastFormat), m_lastFormat);
    if (!answer)
        return;
    // The overwrite check runs on the target that finalSaveTarget returns, not on the name as
    // typed.
    const SaveTarget target = finalSaveTarget(answer->path, answer->format);
    if (QFileInfo::exists(target.path)) {
        // No is the default button, so pressing Enter does not replace a file.
        const Message question{MessageKind::Confirmation, tr("Save Report"), replaceQuestion(target.path),
                               Button::Yes | Button::No, 0, Button::No};
        if (m_prompts.ask(question) != Button::Yes)
            return;
    }
    saveTo(target.format, target.path);
}

void ReportPreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(m_report, printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Page range choices are limited to the report's pages, with at least 1 for an empty report.
    dialog.setMinMax(1, std::max(1, m_report.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!printReport(m_report, printer, &error))
        m_prompts.error(error);
}

} // namespace rw::reports
