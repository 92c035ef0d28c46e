#pragma once

#include "resultinsertion.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class DataStore;

// "Class Record - Detail Insertion": the posted ride's figures, shown only,
// and the competitor's boxes, filled from the entry found by bridle number
// or typed. "&Accept" writes the result; the dialog closes only after an
// accept or "Cancel".
class ResultInsertionDialog : public QDialog {
    Q_OBJECT
public:
    ResultInsertionDialog(DataStore &store, const ScoreHandover &handover, QWidget *parent = nullptr);

    const resultinsertion::Form &form() const { return m_form; }
    QLineEdit *box(resultinsertion::Field field) const { return m_boxes.value(field); }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *reEditButton() const { return m_reEdit; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void acceptRow();
    void reEdit();
    void cancelRow();
    void closeClicked();
    void showState();

    resultinsertion::Form m_form;
    QHash<resultinsertion::Field, QLineEdit *> m_boxes;
    QPushButton *m_accept = nullptr;
    QPushButton *m_reEdit = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    bool m_opened = false;
    bool m_closing = false;
};

} // namespace rw
