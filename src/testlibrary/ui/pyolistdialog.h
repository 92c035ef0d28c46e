#pragma once

#include "pyolistform.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;
class TestChooser;

// "Manage PYO Allowable Tests": the codes of the tests allowed in
// choose-your-own classes, added and removed through the test selector.
class PyoListDialog : public QDialog {
    Q_OBJECT
public:
    PyoListDialog(DataStore &store, TestChooser &chooser, QWidget *parent = nullptr);

    QLineEdit *lineBox() const { return m_line; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void refresh();

    PyoListForm m_form;
    TestChooser &m_chooser;
    QLineEdit *m_line = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Opens the list with the test selector; what the class editors' "PYO" does.
void managePyoTests(DataStore &store, QWidget *parent);

} // namespace rw
