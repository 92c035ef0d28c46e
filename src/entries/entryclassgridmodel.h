#pragma once

#include <QAbstractTableModel>

namespace rw {

class EntryForm;

// The entry window's class grid: one column per class, the rows "Class ",
// "Enter?" and "Section?" over the form's class columns.
class EntryClassGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum GridRow { ClassRow = 0, EnterRow = 1, SectionRow = 2 };

    explicit EntryClassGridModel(EntryForm &form, QObject *parent = nullptr);

    // The form's columns changed (a fresh entry, a toggle, a section typed).
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    EntryForm &m_form;
};

} // namespace rw
