#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;
class FieldFilter;

// "Bridle Number Change": a new starting number and end of set, three
// questions, then every bridle number of the show is given again.
class RenumberWindow : public QDialog {
    Q_OBJECT
public:
    RenumberWindow(DataStore &store, int showIndex, QWidget *parent = nullptr);

    QLineEdit *startEdit() const { return m_start; }
    QLineEdit *endOfSetEdit() const { return m_endOfSet; }
    QPushButton *startButton() const { return m_go; }
    bool renumbered() const { return m_done; }

public slots:
    void start(); // "Start"

private:
    DataStore &m_store;
    int m_show;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_endOfSet = nullptr;
    QPushButton *m_go = nullptr;
    FieldFilter *m_fields = nullptr;
    bool m_done = false;
};

} // namespace rw
