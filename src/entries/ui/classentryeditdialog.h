#pragma once

#include "classentryeditform.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;
class FieldFilter;
class TestChooser;

// "Class Entry Edit": one class entry's section and special requests, the
// rules being ClassEntryEditForm's.
class ClassEntryEditDialog : public QDialog {
    Q_OBJECT
public:
    ClassEntryEditDialog(DataStore &store, ClassEntryEditForm form, TestChooser &chooser, QWidget *parent = nullptr);

    // Opens the editor on a class entry; true when it was stored.
    static bool editClassEntry(DataStore &store, qint64 fcc, TestChooser &chooser, QWidget *parent);

    ClassEntryEditForm &form() { return m_form; }
    QLineEdit *edit(ClassEntryField field) const { return m_edits.value(field); }
    bool stored() const { return m_stored; }

public slots:
    void accept() override; // "OK"
    void reject() override; // closing another way

private:
    void showTexts();

    DataStore &m_store;
    ClassEntryEditForm m_form;
    TestChooser &m_chooser;
    QMap<ClassEntryField, QLineEdit *> m_edits;
    QMap<QObject *, ClassEntryField> m_fieldOf;
    QLineEdit *m_startTime = nullptr;
    QLineEdit *m_pyoCode = nullptr;
    FieldFilter *m_fields = nullptr;
    bool m_stored = false;
};

} // namespace rw
