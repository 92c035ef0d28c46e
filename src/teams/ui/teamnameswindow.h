#pragma once

#include "registerrows.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rw {

class DataStore;
class TextGridModel;

// "Team Names Maintenance": the team register, browsed by name with a
// search box, and edited in the boxes on the right. The checks and writes
// are teams::saveTeam and teams::deleteTeam.
class TeamNamesWindow : public QDialog {
    Q_OBJECT
public:
    explicit TeamNamesWindow(DataStore &store, QWidget *parent = nullptr);

    enum class Mode { Browsing, Inserting, Editing };
    Mode mode() const { return m_mode; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *list() const { return m_list; }
    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    QComboBox *salutationBox() const { return m_salutation; }
    QPushButton *button(const QString &caption) const;
    qint64 currentTeam() const;

public slots:
    void insertTeam();
    void editTeam();
    void cancelChange();
    bool acceptChange();
    void deleteTeam();

protected:
    void done(int result) override;

private:
    void reload(qint64 teamToShow);
    void showCurrent();
    void setMode(Mode mode);

    DataStore &m_store;
    Mode m_mode = Mode::Browsing;
    QList<TeamRow> m_teams;
    QLineEdit *m_search = nullptr;
    TextGridModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QComboBox *m_salutation = nullptr;
    QHash<QString, QLineEdit *> m_boxes;
    QLabel *m_key = nullptr;
    QLabel *m_created = nullptr;
    QLabel *m_lastUsed = nullptr;
    QList<QPushButton *> m_buttons;
};

} // namespace rw
