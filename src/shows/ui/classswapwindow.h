#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace rw {

class DataStore;

// "Class Swap": a double click chooses the first and then the second class;
// after the last question the two classes change places.
class ClassSwapWindow : public QDialog {
    Q_OBJECT
public:
    ClassSwapWindow(DataStore &store, qint64 showIndex, QWidget *parent = nullptr);

    static void openFor(DataStore &store, qint64 showIndex, QWidget *parent);

    QTableView *grid() const { return m_grid; }

public slots:
    void chooseCurrent();

private:
    void fill();
    bool ask(const QString &text);
    void forget();

    DataStore &m_store;
    qint64 m_show = 0;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_second = nullptr;
    QList<QLabel *> m_notes;
    qint64 m_firstFcc = 0;
    QString m_firstId;
};

} // namespace rw
