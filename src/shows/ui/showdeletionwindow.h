#pragma once

#include <QDialog>
#include <QList>

class QPushButton;
class QTableView;

namespace rw {

class DataStore;
class ShowListModel;

// "Show Delete": the shows by start date and time, newest first, positioned
// on the last; Ctrl-click selects several, "Delete" (or a double click)
// deletes the selected shows with their classes, results and entries.
class ShowDeletionWindow : public QDialog {
    Q_OBJECT
public:
    explicit ShowDeletionWindow(DataStore &store, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }
    QList<int> selectedShows() const;
    void reload();

public slots:
    void deleteSelected();
    void done(int result) override; // every way out ends the Yes to All answers

private:
    DataStore &m_store;
    ShowListModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace rw
