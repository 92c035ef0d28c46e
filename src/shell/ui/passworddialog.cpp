/*
 * A modal dialog that reads a masked password and hands it to a PasswordCheck. OK goes to the
 * overridden accept, so the dialog closes with Accepted only after the check passes; Cancel closes
 * it without any check.
 */
#include "passworddialog.h"

#include "developmentmode.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rw {

PasswordDialog::PasswordDialog(PasswordCheck &check, QWidget *parent) : QDialog(parent), m_check(check)
{
    setWindowTitle(QStringLiteral("Password Dialog"));
    auto *label = new QLabel(QStringLiteral("Enter password:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PasswordDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    m_edit->setFocus();
}

void PasswordDialog::accept()
{
    // The entry is emptied before the check, so the typed text never stays in the field whether it
    // passes or not.
    const QString typed = m_edit->text();
    m_edit->clear();
    if (m_check.submit(typed))
        QDialog::accept();
    else
        m_edit->setFocus();
}

} // namespace rw
