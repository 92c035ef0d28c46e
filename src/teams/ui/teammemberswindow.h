#pragma once

#include "showrow.h"
#include "teammembers.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace rw {

class DataStore;
class TextGridModel;

// "Team Members for the show on …": the show's class entries in the team
// sections on the left, the team names on the right; a double click (or
// Enter) on a team gives it to the selected entries.
class TeamMembersWindow : public QDialog {
    Q_OBJECT
public:
    TeamMembersWindow(DataStore &store, const ShowRow &show, QWidget *parent = nullptr);

    QTableView *entriesGrid() const { return m_entries; }
    QTableView *teamsGrid() const { return m_teams; }
    QPushButton *unallocatedButton() const { return m_unallocated; }
    QPushButton *teamsButton() const { return m_teamList; }
    QLabel *topText() const { return m_top; }

public slots:
    void list(teams::MemberList which);
    void assignCurrentTeam();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sizeColumns(const teams::MemberListing &listing);

    DataStore &m_store;
    ShowRow m_show;
    std::optional<teams::MemberList> m_listed;
    QLabel *m_top = nullptr;
    QLabel *m_teamsText = nullptr;
    QPushButton *m_unallocated = nullptr;
    QPushButton *m_teamList = nullptr;
    TextGridModel *m_entriesModel = nullptr;
    TextGridModel *m_teamsModel = nullptr;
    QTableView *m_entries = nullptr;
    QTableView *m_teams = nullptr;
};

// "Team &Members" after the show picker.
void openTeamMembers(DataStore &store, qint64 showIndex, QWidget *parent);

} // namespace rw
