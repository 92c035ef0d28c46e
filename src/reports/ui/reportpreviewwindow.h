#pragma once

#include "pagedreport.h"
#include "paths.h"
#include "prompts.h"
#include "reportsave.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace rw::reports {

class PageView;

// The report preview: one page at a time with page navigation, zoom (whole
// page, page width, percent), Print (the system print dialog, then the
// printer) and Save as PDF, plain text, CSV or RTF, proposed in the Output
// folder. What it shows, prints and saves is the same set of pages. It opens
// on the whole page; callers that want another start call setZoom().
class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Percent };

    // Saved files are proposed in the Output folder of `paths`.
    ReportPreviewWindow(PagedReport report, Prompts &prompts, const DataPaths &paths, QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    const PagedReport &report() const { return m_report; }
    int currentPage() const; // 0-based
    int pageCount() const { return m_report.pageCount(); }
    ZoomMode zoomMode() const { return m_zoomMode; }
    double zoomFactor() const;
    void setZoom(ZoomMode mode, int percent = 100);

    // Where the save dialog starts for a format: the Output folder and the
    // report's name.
    QString proposedPath(SaveFormat format) const;
    // Writes the report; a failure is shown through the prompts.
    bool saveTo(SaveFormat format, const QString &path);

    // What the save dialog answered: the name as typed and the format of the
    // filter chosen. Nothing when the user cancelled.
    struct SaveAnswer {
        QString path;
        SaveFormat format = SaveFormat::Pdf;
    };
    using SaveDialog = std::function<std::optional<SaveAnswer>(const QString &proposedPath, SaveFormat format)>;
    // Replaces the system's save dialog (tests script it).
    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }

public slots:
    void goToPage(int index);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void print();
    void save();
    void zoomIn();
    void zoomOut();

signals:
    void pageShown(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void applyZoom();
    void updateControls();
    void zoomChosen(int comboIndex);

    std::optional<SaveAnswer> askSavePath(const QString &proposedPath, SaveFormat format);

    PagedReport m_report;
    Prompts &m_prompts;
    SaveDialog m_saveDialog;
    QString m_outputFolder;
    SaveFormat m_lastFormat = SaveFormat::Pdf;
    ZoomMode m_zoomMode = ZoomMode::WholePage;
    int m_percent = 100;

    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCountLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
};

} // namespace rw::reports
