#pragma once

#include "allocation.h"
#include "textgridmodel.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTabWidget;
class QTableView;

namespace rw {

class DataStore;

// "Start Time Allocation": a proposed start time for every class entry of a
// show, one page per arena and a page of the entries that found no slot.
// "Save and Close" keeps the proposal, "Cancel and Close" (or Escape)
// leaves the show as it was. The rules are allocation's and
// allocationstore's; this window only shows them.
class AllocationWindow : public QDialog {
    Q_OBJECT
public:
    // Where the main window shows the stages and the progress of the placing.
    struct StatusBar {
        std::function<void(const QString &)> text;
        std::function<void(int percent)> percent; // -1: done
    };

    AllocationWindow(DataStore &store, allocation::Proposal proposal, QWidget *parent = nullptr);

    // Allocates the show with its progress in the status bar, then shows the
    // proposal; false when the show could not be allocated.
    static bool openFor(DataStore &store, qint64 showIndex, QWidget *parent, const StatusBar &status = {});

    QTabWidget *pages() const { return m_pages; }
    QTableView *grid(int page) const;
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QList<QPushButton *> editButtons() const { return m_editButtons; }
    const allocation::Proposal &proposal() const { return m_proposal; }

public slots:
    void saveAndClose();

protected:
    void done(int result) override;

private:
    QTableView *addPage(const QString &title, const QStringList &headings, const QList<TextGridModel::Row> &rows);

    DataStore &m_store;
    allocation::Proposal m_proposal;
    QTabWidget *m_pages = nullptr;
    QList<QTableView *> m_grids;
    QList<QPushButton *> m_editButtons;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_closed = false;
};

} // namespace rw
