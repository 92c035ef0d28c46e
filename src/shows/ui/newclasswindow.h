#pragma once

#include "newclass.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTableView;

namespace rw {

class ClassListModel;
class DataStore;

// "Insert a new Class": the show's classes (ordinary or grouping) and the
// question whether to create another; "Yes" asks for its arena and section
// and adds it, and may be pressed again.
class NewClassWindow : public QDialog {
    Q_OBJECT
public:
    NewClassWindow(DataStore &store, int showIndex, newclass::Mode mode, QWidget *parent = nullptr);

    // The arena dialog; tests replace it. Returns the arena and the section.
    using ArenaAsker = std::function<std::pair<QString, QString>(const QString &arena, const QString &section)>;
    void setArenaAsker(ArenaAsker asker) { m_askArena = std::move(asker); }

    int classesAdded() const { return m_added; }
    QTableView *grid() const { return m_grid; }
    ClassListModel *model() const { return m_model; }
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }

public slots:
    void addClass(); // "Yes"

private:
    DataStore &m_store;
    int m_show;
    newclass::Mode m_mode;
    ClassListModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
    ArenaAsker m_askArena;
    int m_added = 0;
};

} // namespace rw
