#pragma once

#include "newrecordform.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QLineEdit;
class QPushButton;

namespace rw {

class Prompts;

// "Insert New Record": a start of the manual scoring grid typed in full.
class NewRecordDialog : public QDialog {
    Q_OBJECT
public:
    NewRecordDialog(manualscoring::ManualScoring &grid, Prompts &prompts, QWidget *parent = nullptr);

    // The line to add once accepted.
    const std::optional<WorkingRecord> &record() const { return m_record; }
    QLineEdit *box(newrecord::Field field) const { return m_boxes.value(field); }
    QPushButton *acceptButton() const { return m_accept; }

    void reject() override;

private:
    void acceptRecord();
    void showInvalid();

    manualscoring::ManualScoring &m_grid;
    Prompts &m_prompts;
    newrecord::Form m_form;
    QHash<newrecord::Field, QLineEdit *> m_boxes;
    QPushButton *m_accept = nullptr;
    std::optional<WorkingRecord> m_record;
};

} // namespace rw
