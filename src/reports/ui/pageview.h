#pragma once

#include "pagedreport.h"

#include <QImage>
#include <QWidget>

namespace rw::reports {

// Shows one page of a report at a zoom, drawn by the report painter into an
// image at the screen's resolution times the zoom (so type sizes stay true)
// and kept until the page or the zoom changes.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    void setReport(const PagedReport *report);
    void setPage(int index);
    void setZoom(double zoom); // 1.0 = the page's real size on the screen
    int page() const { return m_page; }
    double zoom() const { return m_zoom; }

    // The page's size in screen pixels at a zoom of 1.
    QSizeF pageSizeAtZoomOne() const;
    // The current page as drawn (for checks and thumbnails).
    QImage pageImage();

    QSize sizeHint() const override;

signals:
    void pagePainted(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshSize();

    const PagedReport *m_report = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    QImage m_image;
    int m_imagePage = -1;
    double m_imageZoom = 0;
};

} // namespace rw::reports
