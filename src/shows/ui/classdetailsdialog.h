#pragma once

#include "classdetails.h"

#include <QDialog>
#include <QMap>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class FieldFilter;

class ColumnComboBox;
class DataStore;
class TestChooser;

// Windows of other subsystems that the class editors open.
struct ClassEditorHooks {
    // "New &Judge": the judges register; the pick lists are filled again after.
    std::function<void(QWidget *parent)> openJudgeRegister;
    // "PYO": the list of tests allowed in choose-your-own classes.
    std::function<void(QWidget *parent)> managePyoTests;
};

// The class details editor ("Edit Class Details") and the new-show class
// editor ("Edit Class Detail"): one class's arena, date, start time, test,
// timing, colour, section, judges and Quillbrooke group. The boxes hold a
// copy of the class; "&Accept" writes it through the class details rules.
class ClassDetailsDialog : public QDialog {
    Q_OBJECT
public:
    ClassDetailsDialog(DataStore &store, const ClassDetails &details, ClassEditorKind kind, TestChooser *chooser,
                       ClassEditorHooks hooks = {}, QWidget *parent = nullptr);
    ~ClassDetailsDialog() override;

    // Opens the editor for a class; a grouping class is only explained.
    // True when the class was written.
    static bool editClass(DataStore &store, qint64 classFcc, ClassEditorKind kind, TestChooser *chooser,
                          const ClassEditorHooks &hooks, QWidget *parent);

    ClassDetails details() const; // what the boxes hold now
    bool hasPendingChange() const { return m_pending; }
    bool judgesChanged() const { return m_judgesChanged; }
    bool written() const { return m_written; }

    QLineEdit *edit(ClassField field) const { return m_edits.value(field); }
    QComboBox *arenaBox() const { return m_arena; }
    QComboBox *sectionBox() const { return m_section; }
    QComboBox *colourBox() const { return m_colourChooser; }
    QComboBox *groupIdBox() const { return m_groupId; }
    QLineEdit *surnameEdit(int row) const { return m_judgeRows[row].surname; }
    QLineEdit *firstNameEdit(int row) const { return m_judgeRows[row].firstName; }
    QLineEdit *positionEdit(int row) const { return m_judgeRows[row].position; }
    ColumnComboBox *judgeList(int row) const { return m_judgeRows[row].list; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *selectTestButton() const { return m_selectTest; }
    QPushButton *pyoButton() const { return m_pyo; }

public slots:
    void accept() override; // "&Accept"
    void reject() override; // "Clo&se", Escape and the title bar
    void cancelChanges();   // "&Cancel"
    void selectTest();      // "Select a Test"
    // A judge chosen from row `row`'s pick list (an index into the register).
    void judgePicked(int row, int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldFilter *makeFieldFilter();
    struct JudgeRowWidgets {
        QPushButton *pick = nullptr;
        ColumnComboBox *list = nullptr;
        QLineEdit *surname = nullptr;
        QLineEdit *firstName = nullptr;
        QLineEdit *position = nullptr;
        QString registerKey;
    };

    QWidget *buildClassBoxes();
    QWidget *buildJudges();
    QLineEdit *addEdit(ClassField field, int maxLength);
    void fillBoxes(const ClassDetails &d);
    void fillJudgeLists();
    void setUpJudgeRows(int count, bool clearBelow);
    void numberOfJudgesEdited(const QString &text);
    void setPending(bool pending);
    void showColour(const QString &storedName);
    void focusField(ClassField field);

    DataStore &m_store;
    ClassEditorKind m_kind;
    TestChooser *m_chooser;
    ClassEditorHooks m_hooks;
    ClassDetails m_original;
    std::optional<ShowFrame> m_show;
    QList<judgerows::RegisterJudge> m_register;

    QMap<ClassField, QLineEdit *> m_edits;
    QMap<QObject *, ClassField> m_fieldOf;
    QLineEdit *m_testNumber = nullptr;
    QComboBox *m_arena = nullptr;
    QComboBox *m_section = nullptr;
    QLineEdit *m_colour = nullptr;
    QComboBox *m_colourChooser = nullptr;
    QString m_colourName;
    QLineEdit *m_group = nullptr;
    QComboBox *m_groupId = nullptr;
    std::array<JudgeRowWidgets, judgerows::kMaxJudges> m_judgeRows;
    QMap<QObject *, int> m_listOfView; // a pick list's drop-down view and its judge row
    QString m_lastJudgeCount = QStringLiteral("1");
    QLabel *m_pyoNote = nullptr;
    QPushButton *m_selectTest = nullptr;
    QPushButton *m_pyo = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_newJudge = nullptr;

    bool m_pending = false;
    bool m_judgesChanged = false;
    bool m_written = false;
    FieldFilter *m_fields = nullptr;
};

} // namespace rw
