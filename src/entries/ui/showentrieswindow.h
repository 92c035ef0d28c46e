#pragma once

#include "entrymanagementwindow.h"

#include <QDialog>

class QTableView;

namespace rw {

class DataStore;
class TestChooser;
class TextGridModel;

// "Maintain Show Entries": the show, its entries and the classes the
// current entry is in, with the commands on entries and class entries.
class ShowEntriesWindow : public QDialog {
    Q_OBJECT
public:
    ShowEntriesWindow(DataStore &store, int showIndex, TestChooser &chooser, EntryWindowHooks hooks = {},
                      QWidget *parent = nullptr);

    // The opening of the command: the offer of a first entry, then the
    // window when the show has entries to show.
    static void openFor(DataStore &store, int showIndex, TestChooser &chooser, const EntryWindowHooks &hooks,
                        QWidget *parent);

    QTableView *entriesGrid() const { return m_entries; }
    QTableView *classEntriesGrid() const { return m_classEntries; }
    TextGridModel *entriesModel() const { return m_entryModel; }

public slots:
    void insertEntry();
    void editEntry();
    void addToClass();
    void deleteEntries();
    void editClassEntry();
    void removeFromClass();

private:
    void reload(qint64 keepBridle = 0);
    void showClassEntries();
    int currentBridle() const;

    DataStore &m_store;
    int m_show;
    TestChooser &m_chooser;
    EntryWindowHooks m_hooks;
    TextGridModel *m_showModel = nullptr;
    TextGridModel *m_entryModel = nullptr;
    TextGridModel *m_classEntryModel = nullptr;
    QTableView *m_showGrid = nullptr;
    QTableView *m_entries = nullptr;
    QTableView *m_classEntries = nullptr;
};

} // namespace rw
