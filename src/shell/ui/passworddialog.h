#pragma once

#include <QDialog>

class QLineEdit;

namespace rw {

class PasswordCheck;

// "Password Dialog": a masked entry checked against the installation's
// development password. A wrong password empties the entry and keeps the
// dialog open.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    PasswordDialog(PasswordCheck &check, QWidget *parent = nullptr);

    QLineEdit *passwordEdit() const { return m_edit; }

public slots:
    void accept() override;

private:
    PasswordCheck &m_check;
    QLineEdit *m_edit = nullptr;
};

} // namespace rw
