#pragma once

#include "clearout.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableView;

namespace rw {

class DataBox;
class DataStore;
class DateBox;
class TextGridModel;

// "Rider Clear Out" and "Horse Clear Out": the riders or horses not used
// since a date, listed for deletion; a double click keeps a row, "Delete"
// deletes the rest through the data store's rules.
class ClearOutWindow : public QDialog {
    Q_OBJECT
public:
    ClearOutWindow(DataStore &store, clearout::Register kind, QWidget *parent = nullptr);
    ~ClearOutWindow() override;

    DateBox *dateBox() const { return m_date; }
    QLabel *dateLabel() const { return m_label; }
    QTableView *grid() const { return m_grid; }
    QPushButton *viewButton() const { return m_view; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    QList<qint64> listedKeys() const;

    // The progress of building a list in percent, -1 when it ends (the main
    // window's bar); unset: none.
    std::function<void(int percent)> progress;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildList();
    void keepRow(int row);
    void deleteListed();
    void cancelList();
    void setListing(bool listing);

    DataStore &m_store;
    clearout::Register m_kind;
    QList<clearout::Candidate> m_listed;
    DateBox *m_date = nullptr;
    QLabel *m_label = nullptr;
    QString m_dateText;
    TextGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace rw
