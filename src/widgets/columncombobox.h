#pragma once

#include <QComboBox>
#include <QStringList>

class QStandardItemModel;
class QTableView;

namespace rw {

// A drop-down list with several columns: the first column is what the box
// shows, the others help to tell the entries apart. Tells before its list
// opens, so that opening it can clear the choice. Enter on the closed box
// chooses the row shown (or opens the list when none is) and never reaches
// the window's default button.
class ColumnComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColumnComboBox(const QStringList &headings, QWidget *parent = nullptr);

    // One row per entry, one text per heading. Nothing is chosen afterwards.
    void setRows(const QList<QStringList> &rows);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

signals:
    void aboutToOpen();

private:
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};

} // namespace rw
