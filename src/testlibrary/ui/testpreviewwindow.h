#pragma once

#include "pagedreport.h"
#include "testpreviewlist.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace rw {

class DataStore;
class TestMovementsPanel;

// "Test Preview": every organisation, standard and test of the library in a
// list that sorts by a click on a column title (bold while sorted by it);
// a test's movements on a panel of their own; the test book of the selected
// tests and the list of tests in the report preview.
class TestPreviewWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 3990;

    explicit TestPreviewWindow(DataStore &store, QWidget *parent = nullptr);

    // How a finished report is shown; normally the report preview, modal.
    using ReportShower = std::function<void(reports::PagedReport)>;
    void setReportShower(ReportShower shower) { m_showReport = std::move(shower); }

    TestPreviewListModel *listModel() const { return m_model; }
    QTableView *listView() const { return m_view; }
    TestMovementsPanel *movementsPanel() const { return m_panel; }
    bool panelShown() const;
    QList<TestListEntry> selectedEntries() const; // in list order

public slots:
    void previewCurrent();
    void printSelected();
    void listTests();
    void returnToList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildListPage();
    void previewRow(int row);
    void currentRowChanged();

    DataStore &m_store;
    ReportShower m_showReport;
    TestPreviewListModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QStackedWidget *m_pages = nullptr;
    TestMovementsPanel *m_panel = nullptr;
    QPushButton *m_preview = nullptr;
};

// Shows a report in the report preview, modal, saving into the Output folder.
void showReportPreview(DataStore &store, reports::PagedReport report, QWidget *parent);

// The main window's test commands: the test preview, `height` pixels tall,
// and the test book of the whole library in the report preview.
void runTestPreview(DataStore &store, QWidget *parent, int height);
void previewWholeTestBook(DataStore &store, QWidget *parent);

} // namespace rw
