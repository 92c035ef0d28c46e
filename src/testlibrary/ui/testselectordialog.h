#pragma once

#include "testselection.h"
#include "testselector.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rw {

class ColumnComboBox;
class Prompts;
class TestLibrary;

// "Test Selector": organisation, standard and test chosen from drop-down
// lists, or "Rider Chooses Test" with a planned test length. It closes only
// through Accept or Cancel; result() holds what was chosen.
class TestSelectorDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 3990;

    TestSelectorDialog(const TestLibrary &library, Prompts &prompts, TestSelectorMode mode, int initialLength,
                       ActiveTestCheck isTestActive = {}, QWidget *parent = nullptr);

    const TestSelection &result() const { return m_selector.result(); }
    const TestSelector &selector() const { return m_selector; }

    ColumnComboBox *organisationBox() const { return m_organisations; }
    ColumnComboBox *standardBox() const { return m_standards; }
    ColumnComboBox *testBox() const { return m_tests; }
    QLineEdit *lengthBox() const { return m_length; }
    QWidget *lengthPanel() const { return m_lengthPanel; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void acceptChoice();
    void cancelChoice();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void fillOrganisations();
    void organisationChosen(int index);
    void standardChosen(int index);
    void followFocusRequest();
    void dropDown(ColumnComboBox *box);

    TestSelector m_selector;
    ColumnComboBox *m_organisations = nullptr;
    ColumnComboBox *m_standards = nullptr;
    ColumnComboBox *m_tests = nullptr;
    QWidget *m_lengthPanel = nullptr;
    QLineEdit *m_length = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_droppedAtOpening = false;
};

// The test selector for the windows that choose tests through TestChooser:
// a new dialog for each choice. A score sheet's test check applies in
// scoring mode.
class DialogTestChooser : public TestChooser {
public:
    DialogTestChooser(const TestLibrary &library, Prompts &prompts, QWidget *parent = nullptr,
                      ActiveTestCheck isTestActive = {});

    TestSelection chooseTest(const QString &caption, TestSelectorMode mode, int initialLength) override;

private:
    const TestLibrary &m_library;
    Prompts &m_prompts;
    QWidget *m_parent;
    ActiveTestCheck m_isTestActive;
};

} // namespace rw
