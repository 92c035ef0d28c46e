#pragma once

#include "testeditor.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace rw {

class ColumnComboBox;
class EditorMovementsModel;
class FieldFilter;

// "Test Maintenance": organisations, their standards and the standards'
// tests, each level chosen from a list and inserted, changed or deleted
// there, and the chosen test's movements corrected in a grid. The rules are
// TestEditor's; every post goes to the library at once.
class TestMaintenanceWindow : public QDialog {
    Q_OBJECT
public:
    TestMaintenanceWindow(TestLibrary &library, Prompts &prompts, QWidget *parent = nullptr);

    // One level's widgets: its list or, while inserting or changing, its
    // name box, and its buttons.
    struct Level {
        QGroupBox *row = nullptr;
        QStackedWidget *stack = nullptr;
        ColumnComboBox *list = nullptr;
        QLineEdit *name = nullptr;
        QPushButton *insert = nullptr;
        QPushButton *change = nullptr;
        QPushButton *remove = nullptr;
        QPushButton *accept = nullptr;
        QPushButton *cancel = nullptr;
        QWidget *boxes = nullptr; // shown once a row is chosen or being edited
        std::optional<int> chosen;
        bool editing = false;
        bool inserting = false;
    };

    const Level &level(EditorLevel l) const { return m_levels[int(l)]; }
    QLineEdit *box(EditorBox b) const { return m_boxes.value(int(b)); }
    QLabel *label(EditorBox b) const { return m_labels.value(int(b)); }
    QLineEdit *organisationKeyBox() const { return m_orgFcc; }
    QLineEdit *testCodeBox() const { return m_code; }
    ColumnComboBox *decimalPlacesBox() const { return m_decimalPlaces; }
    QWidget *movementsPanel() const { return m_movementsPanel; }
    QTableView *movementsGrid() const { return m_grid; }
    EditorMovementsModel *movementsModel() const { return m_movements; }
    QPushButton *enableChangesButton() const { return m_enable; }
    QPushButton *finishChangesButton() const { return m_finish; }
    QPushButton *validateButton() const { return m_validate; }
    QPushButton *closeButton() const { return m_close; }
    QLabel *columnHint() const { return m_hint; }

    // A new test's movements and the summary are the editor's.
    TestEditor &editor() { return m_editor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildOrganisationRow();
    void buildStandardRow();
    void buildTestRow();
    void buildMovementsPanel();
    void setTabOrders();
    Level makeLevel(const QString &title, const QString &word, EditorLevel which);
    QLineEdit *numberBox(EditorBox b, const QString &caption, QWidget *parent, QLayout *layout);
    QLineEdit *readOnlyBox(const QString &caption, QWidget *parent, QLayout *layout, QLabel **labelOut = nullptr);

    void fillOrganisations();
    void fillStandards();
    void fillTests();
    void choose(EditorLevel l, int index);
    void resetLevel(EditorLevel l); // and every level below
    void startEditing(EditorLevel l, bool inserting);
    void acceptLevel(EditorLevel l);
    void changeLevel(EditorLevel l);
    void deleteLevel(EditorLevel l);
    std::optional<int> listKey(EditorLevel l) const;
    void showBoxes(EditorLevel l);
    void markFailures(const QList<EditorBox> &failed, const QList<EditorBox> &checked);
    void updateButtons();
    void enableChanges();
    void finishChanges();

    TestLibrary &m_library;
    Prompts &m_prompts;
    TestEditor m_editor;
    Level m_levels[3];
    QHash<int, QLineEdit *> m_boxes;
    QHash<int, QLabel *> m_labels;
    QList<LibraryOrganisation> m_organisations;
    QList<LibraryStandard> m_standards;
    QList<LibraryTest> m_tests;
    std::optional<LibraryTest> m_editedTest;
    FieldFilter *m_numberFilter = nullptr;
    QLineEdit *m_orgFcc = nullptr;
    QLineEdit *m_orgPrice = nullptr;
    QLineEdit *m_stdFcc = nullptr;
    QLineEdit *m_stdOrgFcc = nullptr;
    QLineEdit *m_testStdFcc = nullptr;
    QLineEdit *m_testFcc = nullptr;
    QLineEdit *m_code = nullptr;
    ColumnComboBox *m_decimalPlaces = nullptr;
    QWidget *m_movementsPanel = nullptr;
    QTableView *m_grid = nullptr;
    EditorMovementsModel *m_movements = nullptr;
    QPushButton *m_enable = nullptr;
    QPushButton *m_finish = nullptr;
    QPushButton *m_validate = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_hint = nullptr;
};

} // namespace rw
