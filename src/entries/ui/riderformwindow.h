#pragma once

#include "registerformboxes.h"
#include "riderform.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;

// "Rider Information - Insert, Change or Delete": one rider with its
// RidersExtra row in plain boxes, two columns, and the commands of the
// form. Every rule is the RiderForm's; the window shows its texts and
// states and forwards what the user does.
class RiderFormWindow : public QDialog {
    Q_OBJECT
public:
    RiderFormWindow(DataStore &store, const RiderFormOptions &options, QWidget *parent = nullptr);

    RiderForm &form() { return m_form; }
    qint64 result() const { return m_form.result(); }

    QLineEdit *edit(RiderField field) const { return m_boxes.edit(field); }
    QComboBox *groupBox() const { return m_group; }
    QPushButton *insertButton() const { return m_insert; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *priorButton() const { return m_prior; }

public slots:
    void reject() override; // "Clo&se", Escape and the title bar

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBoxes();
    void addBox(RiderField field, QFormLayout *layout);
    QPushButton *addButton(const QString &text, void (RiderForm::*command)());
    void run(void (RiderForm::*command)());
    void refresh();
    void applyFocus();
    void focusEmptySurname();

    RiderForm m_form;
    RegisterFormBoxes<RiderField> m_boxes;
    QComboBox *m_group = nullptr;
    QPushButton *m_insert = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_prior = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace rw
