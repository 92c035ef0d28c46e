/*
 * Puts TestSelector's chain of choices on screen: three multi-column drop-down lists for
 * organisation, standard and test, a length panel that the selector can ask for, and Accept and
 * Cancel buttons. The dialog keeps no choice of its own. Each pick, typed length key and length
 * text goes to m_selector, and the selector's answers (Next, focusRequest, lengthPanelShown,
 * mayClose, result) decide which list drops down next, what gets focus and whether the dialog may
 * close. Opening a list clears its current row and empties every list below it, so the rows of a
 * lower list always belong to the choice made above it. The organisation list drops down by itself
 * the first time the dialog is shown.
 */
#include "testselectordialog.h"

#include "columncombobox.h"
#include "fieldfilter.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

namespace {

QString numberOrBlank(int n)
{
    // Zero shows as a blank cell: 0 gives "" and 12 gives "12".
    return n ? QString::number(n) : QString();
}

} // namespace

TestSelectorDialog::TestSelectorDialog(const TestLibrary &library, Prompts &prompts, TestSelectorMode mode,
                                       int initialLength, ActiveTestCheck isTestActive, QWidget *parent)
    : QDialog(parent), m_selector(library, prompts, mode, initialLength, std::move(isTestActive))
{
    setWindowTitle(QStringLiteral("Test Selector"));
    setProperty("helpTopic", kHelpTopic);
    buildWindow();
    fillOrganisations();
}

void TestSelectorDialog::buildWindow()
{
    auto *notice = new QLabel(TestSelector::authorityNotice(), this);
    notice->setWordWrap(true);

    m_organisations = new ColumnComboBox({tr("Organisation"), tr("Seq"), tr("FCC")}, this);
    m_standards = new ColumnComboBox({tr("Standard"), tr("Key"), tr("Seq")}, this);
    m_tests = new ColumnComboBox({tr("Test"), tr("Release Year"), tr("Test Number")}, this);
    auto *organisationLabel = new QLabel(tr("&Organisation"), this);
    organisationLabel->setBuddy(m_organisations);
    auto *standardLabel = new QLabel(tr("&Standard"), this);
    standardLabel->setBuddy(m_standards);
    auto *testLabel = new QLabel(tr("&Test"), this);
    testLabel->setBuddy(m_tests);

    auto *grid = new QGridLayout;
    grid->addWidget(organisationLabel, 0, 0);
    grid->addWidget(m_organisations, 0, 1);
    grid->addWidget(standardLabel, 1, 0);
    grid->addWidget(m_standards, 1, 1);
    grid->addWidget(testLabel, 2, 0);
    grid->addWidget(m_tests, 2, 1);
    grid->setColumnStretch(1, 1);

    m_lengthPanel = new QWidget(this);
    auto *lengthPrompt = new QLabel(TestSelector::lengthPanelPrompt(), m_lengthPanel);
    lengthPrompt->setWordWrap(true);
    m_length = new QLineEdit(m_selector.lengthText(), m_lengthPanel);
    m_length->setMaxLength(4);
    m_length->setMaximumWidth(80);
    FieldFilter::Rules lengthRules;
    // Each typed key goes to the selector, and its answer becomes the filter's result. The second
    // member of KeyResult is left empty.
    lengthRules.keyTyped = [this](QLineEdit *, const QString &key) {
        return forms::KeyResult{m_selector.lengthKey(key), {}};
    };
    (new FieldFilter(this, lengthRules))->watch(m_length);
    auto *lengthLabel = new QLabel(tr("Test &length (minutes)"), m_lengthPanel);
    lengthLabel->setBuddy(m_length);
    auto *lengthRow = new QHBoxLayout;
    lengthRow->addWidget(lengthLabel);
    lengthRow->addWidget(m_length);
    lengthRow->addStretch();
    auto *lengthLayout = new QVBoxLayout(m_lengthPanel);
    lengthLayout->setContentsMargins(0, 0, 0, 0);
    lengthLayout->addWidget(lengthPrompt);
    lengthLayout->addLayout(lengthRow);
    // The panel stays hidden until organisationChosen finds that the selector wants it shown.
    m_lengthPanel->hide();

    auto *buttons = new QDialogButtonBox(this);
    m_accept = buttons->addButton(QStringLiteral("Accept"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_accept->setDefault(true);
    // The box's own accepted/rejected signals would bypass the selector's rules.
    connect(m_accept, &QPushButton::clicked, this, &TestSelectorDialog::acceptChoice);
    connect(m_cancel, &QPushButton::clicked, this, &TestSelectorDialog::cancelChoice);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addLayout(grid);
    layout->addWidget(m_lengthPanel);
    layout->addStretch();
    layout->addWidget(buttons);

    setTabOrder(m_organisations, m_standards);
    setTabOrder(m_standards, m_tests);
    // The length box stays in the tab order while its panel is hidden, and Tab skips it while it
    // is hidden.
    setTabOrder(m_tests, m_length);
    setTabOrder(m_length, m_accept);
    setTabOrder(m_accept, m_cancel);

    // Opening a list restarts the chain from that level. Its current row is cleared and every
    // lower list is emptied, and for organisations the length panel is also hidden, before the
    // popup shows its rows.
    connect(m_organisations, &ColumnComboBox::aboutToOpen, this, [this] {
        m_selector.openOrganisationList();
        m_organisations->setCurrentIndex(-1);
        m_standards->setRows({});
        m_tests->setRows({});
        m_lengthPanel->hide();
    });
    connect(m_standards, &ColumnComboBox::aboutToOpen, this, [this] {
        m_selector.openStandardList();
        m_standards->setCurrentIndex(-1);
        m_tests->setRows({});
    });
    connect(m_tests, &ColumnComboBox::aboutToOpen, this, [this] {
        m_selector.openTestList();
        m_tests->setCurrentIndex(-1);
    });
    // activated fires only when the user picks a row, not on the setCurrentIndex(-1) calls above,
    // so those resets are not sent back to the selector as choices.
    connect(m_organisations, &QComboBox::activated, this, &TestSelectorDialog::organisationChosen);
    connect(m_standards, &QComboBox::activated, this, &TestSelectorDialog::standardChosen);
    // The test is the cascade's last step: Accept is next.
    connect(m_tests, &QComboBox::activated, this, [this](int index) {
        m_selector.chooseTest(index);
        m_accept->setFocus(Qt::TabFocusReason);
    });
    connect(m_length, &QLineEdit::textChanged, this, [this](const QString &text) { m_selector.setLengthText(text); });

    // The width is fixed at 520, and the height is whatever the layout needs.
    resize(520, sizeHint().height());
}

void TestSelectorDialog::fillOrganisations()
{
    QList<QStringList> rows;
    for (const TestSelector::Organisation &o : m_selector.organisations()) {
        // A blank entry still adds a row of three empty cells, so row indexes keep matching the
        // selector's list, which receives the row index unchanged.
        if (o.blank)
            rows.append({QString(), QString(), QString()});
        else
            rows.append({o.name, o.chooseYourOwn && !o.fcc ? QString() : QString::number(o.seq), numberOrBlank(o.fcc)});
    }
    m_organisations->setRows(rows);
}

void TestSelectorDialog::organisationChosen(int index)
{
    // The selector is told first, so standards() already belongs to the new organisation when the
    // rows are rebuilt.
    const TestSelector::Next next = m_selector.chooseOrganisation(index);
    QList<QStringList> rows;
    for (const LibraryStandard &s : m_selector.standards())
        rows.append({s.standard, QString::number(s.standardFcc), QString::number(s.seq)});
    m_standards->setRows(rows);
    // The test rows belonged to the previous standard, so they are cleared.
    m_tests->setRows({});
    // The panel's visibility follows the selector whatever Next says. Focus moves only for the two
    // outcomes named below, and any other Next leaves focus where it is.
    m_lengthPanel->setVisible(m_selector.lengthPanelShown());
    if (next == TestSelector::Next::ShowLengthPanel) {
        m_length->setFocus();
        m_length->selectAll();
    } else if (next == TestSelector::Next::DropDownStandards) {
        dropDown(m_standards);
    }
}

void TestSelectorDialog::standardChosen(int index)
{
    const TestSelector::Next next = m_selector.chooseStandard(index);
    QList<QStringList> rows;
    for (const LibraryTest &t : m_selector.tests())
        rows.append({t.testIdentifier, QString::number(t.releaseYear), QString::number(t.testNumber)});
    m_tests->setRows(rows);
    if (next == TestSelector::Next::DropDownTests)
        dropDown(m_tests);
}

void TestSelectorDialog::dropDown(ColumnComboBox *box)
{
    // After the list just chosen from has closed.
    QTimer::singleShot(0, box, [box] {
        if (box->isVisible()) {
            box->setFocus();
            box->showPopup();
        }
    });
}

void TestSelectorDialog::acceptChoice()
{
    // The length text is sent again so that accept() judges exactly what the box holds.
    m_selector.setLengthText(m_length->text());
    // When accept() refuses, the dialog stays open and focus goes where the selector asks. For
    // example, Focus::Length selects the length text ready for retyping.
    if (m_selector.accept())
        done(QDialog::Accepted);
    else
        followFocusRequest();
}

void TestSelectorDialog::cancelChoice()
{
    // Cancel always closes the dialog after the selector records the cancel, and mayClose is not
    // consulted.
    m_selector.cancel();
    done(QDialog::Rejected);
}

// acceptChoice and cancelChoice close through done(), which does not pass through here, so only
// Escape and the window's close button depend on mayClose.
void TestSelectorDialog::reject()
{
    // Escape and the window's close button: only Accept or Cancel close it.
    if (m_selector.mayClose())
        QDialog::reject();
}

void TestSelectorDialog::followFocusRequest()
{
    switch (m_selector.focusRequest()) {
    case TestSelector::Focus::Organisation:
        m_organisations->setFocus();
        break;
    case TestSelector::Focus::Standard:
        m_standards->setFocus();
        break;
    case TestSelector::Focus::Test:
        m_tests->setFocus();
        break;
    case TestSelector::Focus::Length:
        m_length->setFocus();
        m_length->selectAll();
        break;
    case TestSelector::Focus::None:
        break;
    }
}

void TestSelectorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_droppedAtOpening) {
        // The flag makes the automatic drop-down happen only on the first show, not when the
        // dialog is shown again later.
        m_droppedAtOpening = true;
        dropDown(m_organisations);
    }
}

DialogTestChooser::DialogTestChooser(const TestLibrary &library, Prompts &prompts, QWidget *parent,
                                     ActiveTestCheck isTestActive)
    : m_library(library), m_prompts(prompts), m_parent(parent), m_isTestActive(std::move(isTestActive))
{
}

TestSelection DialogTestChooser::chooseTest(const QString &caption, TestSelectorMode mode, int initialLength)
{
    // A new dialog is made for each call, so every choice starts from a fresh selector with the
    // given mode and initialLength.
    TestSelectorDialog dialog(m_library, m_prompts, mode, initialLength, m_isTestActive, m_parent);
    // An empty caption keeps the "Test Selector" title.
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.exec();
    // The result is read after exec, whether the dialog was accepted or cancelled, and is returned
    // as a copy because the dialog is destroyed at the end of this call.
    return dialog.result();
}

} // namespace rw
