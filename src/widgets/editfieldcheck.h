#pragma once

#include "validation.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace rw {

class Prompts;

// ValidateEditField on a form: the box's label names the field in the
// messages and turns red while its field fails; the first failing box of a
// check gets the focus. The error count decides whether anything is stored.
class EditFieldCheck {
public:
    explicit EditFieldCheck(Prompts &prompts) : m_prompts(prompts) {}

    // Returns the failed flag.
    bool check(QLineEdit *edit, QLabel *label, validation::FieldMode mode, qint64 maximumValue = 0,
               int maximumLength = 0);

    int errorCount() const { return m_errors; }
    bool passed() const { return m_errors == 0; }

private:
    Prompts &m_prompts;
    int m_errors = 0;
    bool m_focusGiven = false;
};

// CheckInteger / CheckReal on a box: a text that does not convert turns the
// box red (black text) and keeps its text; one that does is rewritten as the
// number with the normal colours.
bool checkIntegerBox(QLineEdit *edit, validation::FieldMode mode);
bool checkRealBox(QLineEdit *edit, validation::FieldMode mode);

// The label's text without its accelerator ampersand and trailing colon.
QString labelName(const QLabel *label);

} // namespace rw
