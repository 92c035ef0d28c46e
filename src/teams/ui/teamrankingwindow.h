#pragma once

#include "showrow.h"
#include "teamranking.h"

#include <QDialog>
#include <functional>
#include <optional>

class QPushButton;
class QTableView;

namespace rw {

class DataStore;
class TextGridModel;

// "Team Ranking for the show on …": the ranked teams of a show, and their
// workbook on request. The ranking is done before the window opens
// (teams::openRanking); this window shows it and writes the workbook.
class TeamRankingWindow : public QDialog {
    Q_OBJECT
public:
    TeamRankingWindow(DataStore &store, const ShowRow &show, QList<teams::Team> teams, bool unranked,
                      QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *fontButton() const { return m_font; }
    QString outputFont() const { return m_fontName; }

    // The save dialog, the font dialog and the "Section Starters" dialog
    // (a number, or "N/A"); tests replace them.
    std::function<std::optional<QString>(const QString &proposedPath)> askFileName;
    std::function<QString(const QString &current)> chooseFont;
    std::function<QString(const QString &classText, const QString &sectionText)> askStarters;

public slots:
    void exportWorkbook();
    void changeOutputFont();

private:
    void sizeColumns();

    DataStore &m_store;
    ShowRow m_show;
    QList<teams::Team> m_teams;
    QString m_fontName;
    TextGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_font = nullptr;
};

// "Team &Rank and Export": the show picker, the checks and the window.
void openTeamRanking(DataStore &store, qint64 showIndex, QWidget *parent);

} // namespace rw
