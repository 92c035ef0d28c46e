/*
 * Draws one page of a paged report. The page is rendered by ReportPainter into an image sized from
 * the page's millimetres, the screen's logical dpi, the zoom and the device pixel ratio. That
 * image is cached together with the page index and zoom it was drawn for. setReport clears the
 * cache, and setPage and setZoom change only what the next paint uses. paintEvent fills the
 * background, centres the cached image with a shadow, and then emits pagePainted.
 */
#include "pageview.h"

#include "reportpainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace rw::reports {

namespace {
constexpr int kBorder = 8; // grey room around the page
}

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole exposed rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PageView::setReport(const PagedReport *report)
{
    m_report = report;
    m_page = 0;
    // A page index of −1 never matches, so the next pageImage draws again for the new report.
    m_imagePage = -1;
    refreshSize();
    update();
}

void PageView::setPage(int index)
{
    // Out-of-range pages and the page already shown are ignored, with no repaint.
    if (!m_report || index < 0 || index >= m_report->pageCount() || index == m_page)
        return;
    m_page = index;
    update();
}

void PageView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.1, 8.0);
    if (std::abs(zoom - m_zoom) < 1e-9)
        return;
    m_zoom = zoom;
    refreshSize();
    update();
}

QSizeF PageView::pageSizeAtZoomOne() const
{
    if (!m_report)
        return {};
    // Millimetres to pixels: mm × dpi / 25.4. Example: A4's 210 mm at 96 dpi gives about 793.7
    // pixels.
    return QSizeF(m_report->page.widthMm() * logicalDpiX() / 25.4, m_report->page.heightMm() * logicalDpiY() / 25.4);
}

void PageView::refreshSize()
{
    // The minimum first: a larger minimum left from the last zoom would hold
    // the widget at its old size.
    setMinimumSize(sizeHint());
    resize(sizeHint());
}

QSize PageView::sizeHint() const
{
    const QSizeF size = pageSizeAtZoomOne() * m_zoom;
    // Rounded up and framed by kBorder on each side. Example: 793.7 wide at zoom 1 gives 794 + 16
    // = 810 pixels.
    return QSize(int(std::ceil(size.width())) + 2 * kBorder, int(std::ceil(size.height())) + 2 * kBorder);
}

QImage PageView::pageImage()
{
    if (!m_report || m_report->pageCount() == 0)
        return {};
    // The cached image is reused only for the same page and the same zoom.
    if (m_imagePage == m_page && std::abs(m_imageZoom - m_zoom) < 1e-9)
        return m_image;
    // The image is drawn in device pixels, then marked with the device pixel ratio, so it shows at
    // logical size yet sharp on high-density screens.
    const double dpr = devicePixelRatioF();
    const double dpiX = logicalDpiX() * m_zoom * dpr;
    const double dpiY = logicalDpiY() * m_zoom * dpr;
    const QSize pixels(int(std::ceil(m_report->page.widthMm() * dpiX / 25.4)),
                       int(std::ceil(m_report->page.heightMm() * dpiY / 25.4)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportPainter::paintPage(painter, *m_report, m_page);
    }
    image.setDevicePixelRatio(dpr);
    m_image = image;
    m_imagePage = m_page;
    m_imageZoom = m_zoom;
    return m_image;
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const QImage image = pageImage();
    if (image.isNull())
        return;
    const QSizeF size = image.deviceIndependentSize();
    // The page is centred across the widget but never closer than kBorder to the left edge, and
    // always kBorder from the top.
    const QPointF origin(std::max(double(kBorder), (width() - size.width()) / 2), double(kBorder));
    painter.fillRect(QRectF(origin + QPointF(3, 3), size), Qt::black); // shadow
    painter.drawImage(origin, image);
    // Emitted on every paint, not only after a page change.
    emit pagePainted(m_page);
}

} // namespace rw::reports
