#pragma once

#include "classdetailsdialog.h"

#include <QDialog>

class QLabel;
class QTableView;

namespace rw {

class DataStore;
class TestChooser;
class TextGridModel;

// "View a Show's Classes": the show's classes in their colours and the class
// entries of the class chosen, with inserting a class and changing a class's
// details.
class ShowClassesWindow : public QDialog {
    Q_OBJECT
public:
    ShowClassesWindow(DataStore &store, int showIndex, TestChooser &chooser, ClassEditorHooks hooks = {},
                      QWidget *parent = nullptr);

    QTableView *classGrid() const { return m_classes; }
    QTableView *classEntriesGrid() const { return m_classEntries; }
    TextGridModel *classEntriesModel() const { return m_classEntryModel; }

public slots:
    void changeDetails(); // "&Change Details"
    void insertClass();   // "&Insert Class"

private:
    void reload(qint64 keepClass = 0);
    void showClassEntries();

    DataStore &m_store;
    int m_show;
    TestChooser &m_chooser;
    ClassEditorHooks m_hooks;
    bool m_quillbrooke = false;
    TextGridModel *m_showModel = nullptr;
    TextGridModel *m_classModel = nullptr;
    TextGridModel *m_classEntryModel = nullptr;
    QTableView *m_classes = nullptr;
    QTableView *m_classEntries = nullptr;
    QWidget *m_entriesPanel = nullptr;
};

} // namespace rw
