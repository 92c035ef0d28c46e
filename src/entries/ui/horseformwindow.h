#pragma once

#include "horseform.h"
#include "registerformboxes.h"

#include <QDialog>
#include <QMap>

class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;

// "Horse - Insert": a horse's name, BD and passport numbers and its key, the
// navigation buttons and the commands of the form. Every rule is the
// HorseForm's; the window shows its texts and states and forwards what the
// user does.
class HorseFormWindow : public QDialog {
    Q_OBJECT
public:
    HorseFormWindow(DataStore &store, const HorseFormOptions &options, QWidget *parent = nullptr);

    HorseForm &form() { return m_form; }
    qint64 result() const { return m_form.result(); }

    QLineEdit *edit(HorseField field) const { return m_boxes.edit(field); }
    QPushButton *insertButton() const { return m_insert; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }
    const QList<QPushButton *> &navigationButtons() const { return m_navigation; }

public slots:
    void reject() override; // "Clo&se", Escape and the title bar

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *addButton(const QString &text, void (HorseForm::*command)());
    void run(void (HorseForm::*command)());
    void refresh();
    void applyFocus();
    void focusEmptyName();

    HorseForm m_form;
    RegisterFormBoxes<HorseField> m_boxes;
    QList<QPushButton *> m_navigation;
    QPushButton *m_insert = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace rw
