#pragma once

#include "classdetailsdialog.h"
#include "newshowform.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rw {

class FieldFilter;

class ClassListModel;
class DateBox;
class DataStore;
class TestChooser;

// "Create New Show": the show's frame from the preferences' defaults; on
// acceptance the show with its classes, the class grid, and the offer to
// allocate tests. A double click on a class opens the new-show class editor.
class NewShowWindow : public QDialog {
    Q_OBJECT
public:
    NewShowWindow(DataStore &store, TestChooser &chooser, ClassEditorHooks hooks = {}, QWidget *parent = nullptr);
    ~NewShowWindow() override;

    using State = NewShowForm::State;
    State state() const { return m_form.state(); }
    int createdShow() const { return m_form.createdShow(); }
    const NewShowForm &form() const { return m_form; }

    QLineEdit *edit(NewShowField field) const { return m_edits.value(field); }
    DateBox *startDateEdit() const { return m_startDate; }
    QComboBox *sectionBox() const { return m_section; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *rejectButton() const { return m_rejectButton; }
    QPushButton *closeButton() const { return m_close; }
    QTableView *classGrid() const { return m_grid; }
    ClassListModel *classModel() const { return m_model; }

public slots:
    void acceptNewShow();  // "&Accept New Show"
    void rejectNewShow();  // "&Reject New Show"
    void reject() override; // "&Close", Escape and the title bar
    void openClass(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldFilter *makeFieldFilter();
    QLineEdit *addEdit(const forms::Field<NewShowField> &info);
    void showQuillbrookeNumbers();
    void focusField(NewShowField field);

    DataStore &m_store;
    TestChooser &m_chooser;
    ClassEditorHooks m_hooks;
    NewShowForm m_form;

    DateBox *m_startDate = nullptr;
    QComboBox *m_section = nullptr;
    QMap<NewShowField, QLineEdit *> m_edits;
    QMap<QObject *, NewShowField> m_fieldOf;
    QMap<NewShowField, QLabel *> m_labels;
    QPushButton *m_accept = nullptr;
    QPushButton *m_rejectButton = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_gridNote = nullptr;
    QTableView *m_grid = nullptr;
    ClassListModel *m_model = nullptr;
    FieldFilter *m_fields = nullptr;
};

} // namespace rw
