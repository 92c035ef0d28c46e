/*
 * A modal dialog in which the user picks one class row from a drop-down whose popup is a table
 * over ClassPickerModel. Choosing a row runs settleOn, which passes the row to the caller's rule
 * and keeps the result in m_picked. OK closes the dialog only while m_picked holds a class;
 * otherwise it shows an error and reopens the list. Cancel with nothing picked first asks for
 * confirmation. Each time the dialog is shown, the pick is cleared and the popup opens.
 * ShowClassPickerWindow runs the dialog with exec and returns the pick or nothing.
 */
#include "showclasspickerdialog.h"

#include "classpickermodel.h"
#include "prompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

ShowClassPickerDialog::ShowClassPickerDialog(const QList<PickerRow> &rows, ShowClassPickerView::RowRule rule,
                                             Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_rows(rows), m_rule(std::move(rule)), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Show Class Selection"));

    m_model = new ClassPickerModel(m_rows, this);

    m_list = new QComboBox(this);
    // The table is parented to the combo box, and setView installs it as the popup, so the popup
    // shows several columns while the closed box shows one.
    auto *table = new QTableView(m_list);
    m_list->setView(table);
    m_list->setModel(m_model);
    // When closed, the combo box shows only the description column of the chosen row.
    m_list->setModelColumn(ClassPickerModel::kDescriptionColumn);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->resizeColumnsToContents();
    table->setMinimumWidth(520);
    m_list->setMinimumWidth(420);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the index 0 set in
    // restart never counts as a pick.
    connect(m_list, &QComboBox::activated, this, &ShowClassPickerDialog::settleOn);

    auto *note1 = new QLabel(QStringLiteral(" Please select the correct Class for this Show"), this);
    auto *note2 = new QLabel(QStringLiteral("Classes without Tests allocated are not shown"), this);
    auto *note3 = new QLabel(QStringLiteral("Use the Test Open method for \"Choose Your Own Test\" Classes"), this);
    note1->setBuddy(m_list);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &ShowClassPickerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ShowClassPickerDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note1);
    layout->addWidget(m_list);
    layout->addWidget(note2);
    layout->addWidget(note3);
    layout->addWidget(buttons);
}

void ShowClassPickerDialog::restart()
{
    m_picked.reset();
    m_list->setCurrentIndex(0);
    m_list->setFocus();
    // The zero-delay timer opens the popup on the next event-loop pass, after the current show or
    // accept handling has finished.
    if (isVisible())
        QTimer::singleShot(0, m_list, &QComboBox::showPopup);
}

void ShowClassPickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    restart();
}

void ShowClassPickerDialog::settleOn(int row)
{
    m_picked.reset();
    // An index outside the rows, or an empty row, leaves the dialog with no pick.
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).isEmpty())
        return;
    // The rule may return nothing for a row it refuses; the pick then stays empty and focus
    // returns to the list.
    m_picked = m_rule(m_rows.at(row));
    if (!m_picked)
        m_list->setFocus();
}

void ShowClassPickerDialog::accept()
{
    if (m_picked) {
        QDialog::accept();
        return;
    }
    // OK with no pick keeps the dialog open and starts the choice again.
    m_prompts.error(QStringLiteral("Please select a Class"));
    restart();
}

void ShowClassPickerDialog::reject()
{
    if (!m_picked) {
        const Answer a = m_prompts.ask({MessageKind::Warning, {},
                                        QStringLiteral("You are trying to Exit without selecting a class"),
                                        Button::Ok | Button::Cancel});
        // Any answer other than Ok keeps the dialog open with the popup reopened, so the user can
        // still choose.
        if (a != Button::Ok) {
            m_list->setFocus();
            if (isVisible())
                QTimer::singleShot(0, m_list, &QComboBox::showPopup);
            return;
        }
    }
    // The pick is cleared on every rejection, so picked() is empty after Cancel.
    m_picked.reset();
    QDialog::reject();
}

std::optional<PickedClass> ShowClassPickerWindow::pickClass(const QList<PickerRow> &rows, const RowRule &choose)
{
    ShowClassPickerDialog dialog(rows, choose, m_prompts, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // exec returns Accepted only through accept, which closes only with a pick, so this optional
    // holds a class here.
    return dialog.picked();
}

} // namespace rw
