#pragma once

#include "conflicts.h"
#include "runningorder.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace rw {

class ActivationReload;
class DataStore;
class TextGridModel;

// "Start Time Manipulation for the show on …": the running order of a show
// with its breaks, moves, withdrawals and conflict checks. The rules are
// runningorder's; this window only shows them and passes the commands on.
class StartTimesWindow : public QDialog {
    Q_OBJECT
public:
    StartTimesWindow(DataStore &store, qint64 showIndex, QWidget *parent = nullptr);

    // Prepares the show and shows the window; false when the show was
    // refused (an Equo show, no entries, a class gone). `status` shows a
    // text in the caller's status bar while the show is prepared.
    static bool openFor(DataStore &store, qint64 showIndex, QWidget *parent,
                        const std::function<void(const QString &)> &status = {});

    QTableView *grid() const { return m_grid; }
    QTableView *conflictGrid() const { return m_conflictGrid; }
    QWidget *conflictPanel() const { return m_conflictPanel; }
    QTableView *classesGrid() const { return m_classesGrid; }
    QWidget *classesPanel() const { return m_classesPanel; }
    QString classesHeading() const;
    int gridFontPoints() const;
    qint64 currentFcc() const;
    void selectFcc(qint64 fcc);

public slots:
    void refresh();
    // "Refresh": the rows read again, the cursor and scroll position kept.
    void refreshKeepingPlace();
    void insertTeaBreak() { insertBreak(runningorder::BreakKind::Tea); }
    void insertLunchBreak() { insertBreak(runningorder::BreakKind::Lunch); }
    void markMove();
    void pasteAfter() { paste(runningorder::Placement::After); }
    void pasteBefore() { paste(runningorder::Placement::Before); }
    void cancelMove();
    void deleteEntry();
    void withdrawEntry();
    void fillSlot();
    void resetAll();
    void checkHorses() { runCheck(conflicts::Check::Horse, std::nullopt); }
    void checkRiders() { runCheck(conflicts::Check::Rider, std::nullopt); }
    void checkBridleNumbers() { runCheck(conflicts::Check::BridleNumber, std::nullopt); }
    void checkWaitTime();
    void nextConflict();
    void recheck();
    void closeConflicts();
    void toggleEntryClasses();
    void chooseGridFont();
    // Ctrl + (step 2), Ctrl - (step -2), Ctrl 0 (step 0).
    void stepGridFont(int step);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void insertBreak(runningorder::BreakKind kind);
    void paste(runningorder::Placement placement);
    void runCheck(conflicts::Check check, std::optional<int> minutes);
    void updateCommands();
    void locateConflictRow();
    void showEntryClasses();
    void setGridFont(const QFont &font);

    DataStore &m_store;
    qint64 m_show = 0;
    TextGridModel *m_model = nullptr;
    TextGridModel *m_conflictModel = nullptr;
    QTableView *m_grid = nullptr;
    QTableView *m_conflictGrid = nullptr;
    QWidget *m_conflictPanel = nullptr;
    QLabel *m_conflictHeading = nullptr;
    TextGridModel *m_classesModel = nullptr;
    QTableView *m_classesGrid = nullptr;
    QWidget *m_classesPanel = nullptr;
    QLabel *m_classesHeading = nullptr;
    QPushButton *m_classesButton = nullptr;
    ActivationReload *m_reload = nullptr;
    std::optional<runningorder::MoveMark> m_move;
    conflicts::Check m_lastCheck = conflicts::Check::Horse;
    int m_lastMinutes = 0;
    QList<conflicts::Ride> m_rides;
    QList<QPushButton *> m_moveOff; // enabled outside move mode only
    QList<QPushButton *> m_moveOn;  // enabled in move mode only
};

} // namespace rw
