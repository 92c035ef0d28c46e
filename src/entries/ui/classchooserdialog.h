#pragma once

#include "showentry.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace rw {

class DataStore;
class TestChooser;
class TextGridModel;

// "Select a Class" (retitled by its caller): the classes an entry is not in
// yet; Enter, a double click or "Enter" puts the entry into the selected
// classes, each after its section question.
class ClassChooserDialog : public QDialog {
    Q_OBJECT
public:
    ClassChooserDialog(DataStore &store, const ShowEntry &entry, TestChooser &chooser, QWidget *parent = nullptr);

    int classEntriesMade() const { return m_made; }
    QTableView *list() const { return m_list; }
    QPushButton *enterButton() const { return m_enter; }

public slots:
    void enterClasses();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload();

    DataStore &m_store;
    ShowEntry m_entry;
    TestChooser &m_chooser;
    TextGridModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_enter = nullptr;
    int m_made = 0;
};

} // namespace rw
