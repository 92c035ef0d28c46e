#pragma once

#include "manualscoring.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTableView;

namespace rw {

class DataStore;
class ManualScoringModel;
class TestLibrary;

// "Enter Manual Scoring": a show's results keyed class by class. The rules
// are ManualScoring's; the window shows the current class's lines, forwards
// edits and commands, and opens the register forms for the links.
class ManualScoringWindow : public QDialog {
    Q_OBJECT
public:
    ManualScoringWindow(DataStore &store, const TestLibrary &library, qint64 show, QWidget *parent = nullptr);
    ~ManualScoringWindow() override;

    // Builds the lines; false (with its message shown) when it could not.
    bool setUp();

    manualscoring::ManualScoring &grid() { return *m_grid; }
    QTableView *table() const { return m_table; }
    QTabBar *tabs() const { return m_tabs; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }
    QLabel *statusLine() const { return m_status; }
    QLabel *classDetails() const { return m_details; }
    // The context menu for a cell (an invalid index: the title row).
    QMenu *contextMenuFor(const QModelIndex &index);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshTabs();
    void refreshClass();
    void tabChosen(int tab);
    void save();
    void cancelChanges();
    void moveAfterEnter();
    void titleClicked(int section);
    void showContextMenu(const QPoint &pos);
    void status(const QString &text);
    int currentLine() const;
    void reloadKeeping(int line, int column);

    void changeRider(int line);
    void changeHorse(int line);
    void insertRider(int line);
    void insertHorse(int line);
    void findRider(int line);
    void findHorse(int line);
    void insertNewRecord();
    void autofit();

    DataStore &m_store;
    std::unique_ptr<manualscoring::ManualScoring> m_grid;
    ManualScoringModel *m_model = nullptr;
    QLabel *m_showDate = nullptr;
    QLabel *m_showName = nullptr;
    QLabel *m_showLocation = nullptr;
    QTabBar *m_tabs = nullptr;
    QLabel *m_detailsCaption = nullptr;
    QLabel *m_details = nullptr;
    QTableView *m_table = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QMenu *m_menu = nullptr;
    bool m_settingTabs = false;
};

} // namespace rw
