#pragma once

#include "classforms.h"

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;
class DateBox;
class JudgePanel;

// "Class Data" (one class of a list, browsed and edited with the navigator's
// commands) and "Create a New Class" (a class outside a show schedule).
class ClassDataDialog : public QDialog {
    Q_OBJECT
public:
    // "Class Data" over `classes`, starting at `current`. `locked`: the
    // description cannot be changed (opened from "Select a Class").
    static void editClass(DataStore &store, const QList<qint64> &classes, int current, bool locked, QWidget *parent);
    // "Create a New Class"; the score sheet that asked, if any, names it.
    static void createClass(DataStore &store, const QDate &today, const std::optional<classforms::SheetOrigin> &origin,
                            QWidget *parent);

    ClassDataDialog(DataStore &store, classforms::Kind kind, QWidget *parent = nullptr);

    void setClasses(const QList<qint64> &classes, int current);
    void startNewClass(const QDate &date, const std::optional<classforms::SheetOrigin> &origin);
    void setDescriptionLocked(bool locked);

    const classforms::ClassForm &form() const { return m_form; }
    bool isEditing() const { return m_editing; }
    QLineEdit *identifierBox() const { return m_identifier; }
    QLineEdit *descriptionBox() const { return m_description; }
    QLineEdit *judgeCountBox() const { return m_judgeCount; }
    DateBox *dateBox() const { return m_date; }
    JudgePanel *judges() const { return m_judges; }
    QPushButton *button(const QString &name) const;

    void done(int result) override;

private:
    QPushButton *addButton(const QString &text, const QString &name, void (ClassDataDialog::*slot)());
    void load(int index);
    void showForm();
    void readBoxes();
    void setEditing(bool editing);
    void first() { load(0); }
    void prior() { load(m_current - 1); }
    void next() { load(m_current + 1); }
    void last() { load(int(m_classes.size()) - 1); }
    void edit();
    bool post();
    void postClicked() { post(); }
    void cancelEdit();
    void deleteClass();
    void rank();
    void judgeCountEdited(const QString &text);

    DataStore &m_store;
    classforms::Kind m_kind;
    classforms::ClassForm m_form;
    std::optional<classforms::SheetOrigin> m_origin;
    QList<qint64> m_classes;
    int m_current = -1;
    bool m_editing = false;
    bool m_dirty = false;
    bool m_descriptionLocked = false;

    DateBox *m_date = nullptr;
    QLineEdit *m_identifier = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_judgeCount = nullptr;
    QComboBox *m_colour = nullptr;
    QComboBox *m_section = nullptr;
    JudgePanel *m_judges = nullptr;
    QLabel *m_instruction = nullptr;
    QList<QPushButton *> m_buttons;
};

} // namespace rw
