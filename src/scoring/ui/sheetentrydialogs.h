#pragma once

#include "testlibraryrows.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rw {

class FieldFilter;
class Prompts;

// "Validation Error Input": one movement's mark keyed again. It closes only
// on a mark within the movement's range; value() is that mark.
class MarkEntryDialog : public QDialog {
    Q_OBJECT
public:
    MarkEntryDialog(const LibraryMovement &movement, Prompts &prompts, QWidget *parent = nullptr);

    double value() const { return m_value; }
    QLineEdit *field() const { return m_field; }

public slots:
    void accept() override;
    void reject() override {} // a mark must be given

private:
    LibraryMovement m_movement;
    Prompts &m_prompts;
    QLineEdit *m_field = nullptr;
    QPushButton *m_ok = nullptr;
    double m_value = 0;
};

// "Penalty Error Input": the penalty points keyed again.
class PenaltyEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit PenaltyEntryDialog(Prompts &prompts, QWidget *parent = nullptr);

    double value() const { return m_value; }
    QLineEdit *field() const { return m_field; }

public slots:
    void accept() override;
    void reject() override {} // a penalty must be given

private:
    Prompts &m_prompts;
    QLineEdit *m_field = nullptr;
    QPushButton *m_ok = nullptr;
    double m_value = 0;
};

} // namespace rw
