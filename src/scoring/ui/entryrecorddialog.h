#pragma once

#include "entryrecord.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;

// "Entry Record": the results of one class, one at a time, with their
// competitor's details to correct and the command to remove a result so the
// ride can be scored again.
class EntryRecordDialog : public QDialog {
    Q_OBJECT
public:
    EntryRecordDialog(DataStore &store, const QList<qint64> &results, int current, QWidget *parent = nullptr);

    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    QPushButton *button(const QString &name) const;
    qint64 currentKey() const;
    bool changed() const { return m_dirty; }

    void done(int result) override;

private:
    QPushButton *addButton(const QString &text, const QString &name, void (EntryRecordDialog::*slot)());
    void load(int index);
    void setDirty(bool dirty);
    void first() { load(0); }
    void prior() { load(m_current - 1); }
    void next() { load(m_current + 1); }
    void last() { load(int(m_results.size()) - 1); }
    bool post();
    void postClicked() { post(); }
    void cancelEdit() { load(m_current); }
    void remove();
    void rank();

    DataStore &m_store;
    QList<qint64> m_results;
    int m_current = -1;
    bool m_dirty = false;
    bool m_loading = false;
    ResultRow m_row;
    QHash<QString, QLineEdit *> m_boxes;
    QList<QPushButton *> m_buttons;
};

} // namespace rw
