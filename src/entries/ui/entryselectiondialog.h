#pragma once

#include "entryselection.h"

#include <QDialog>

class QTableView;

namespace rw {

class DataStore;
class TextGridModel;

// "Entry Selection": a double click puts the entry into the withdrawn slot.
class EntrySelectionDialog : public QDialog {
    Q_OBJECT
public:
    EntrySelectionDialog(DataStore &store, const entryselection::Slot &slot, QWidget *parent = nullptr);

    // True when the slot was filled.
    static bool fillSlot(DataStore &store, const entryselection::Slot &slot, QWidget *parent);

    QTableView *list() const { return m_list; }
    bool filled() const { return m_filled; }

public slots:
    void choose(); // a double click or Enter on an entry

private:
    DataStore &m_store;
    entryselection::Slot m_slot;
    QList<ShowEntry> m_entries;
    TextGridModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    bool m_filled = false;
};

} // namespace rw
