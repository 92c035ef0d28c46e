#pragma once

#include "duplicates.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace rw {

class DataStore;
class DuplicatesGridModel;

// "Duplicates?": the check menu (one box per check; ticking one runs it) and
// the results (the flagged rows side by side, the compared columns shaded).
// A double click opens the register's own editor on a listed row.
class DuplicatesWindow : public QDialog {
    Q_OBJECT
public:
    DuplicatesWindow(DataStore &store, duplicates::Register kind, QWidget *parent = nullptr);
    ~DuplicatesWindow() override;

    // False when the Duplicates work table could not be made: the window is
    // not shown.
    bool isReady() const { return m_ready; }

    const QList<QCheckBox *> &checkBoxes() const { return m_boxes; }
    QTableView *grid() const { return m_grid; }
    bool showsResults() const;
    QList<qint64> listedKeys() const;
    QStringList shadedColumns() const;
    QPushButton *recheckButton() const { return m_recheck; }
    QPushButton *menuButton() const { return m_menu; }

    // Opens the editor of a listed row; the register's form or the judge
    // window unless a test replaces it.
    std::function<void(qint64 key)> openEditor;

private:
    void tick(int check);
    void runCheck();
    void showMenu();
    void showRows(const QList<qint64> &keys);
    void edit(const QModelIndex &index);

    DataStore &m_store;
    duplicates::Register m_kind;
    bool m_ready = false;
    int m_check = -1;
    QList<qint64> m_keys;
    QList<QCheckBox *> m_boxes;
    QStackedWidget *m_faces = nullptr;
    DuplicatesGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_recheck = nullptr;
    QPushButton *m_menu = nullptr;
};

} // namespace rw
