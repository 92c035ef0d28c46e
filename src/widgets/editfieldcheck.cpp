/*
 * Runs the shared field checks on a form's line edits and shows the outcome on the widgets. check
 * gives validateEditField the box's text, m_errors to count into and the label's cleaned name. It
 * then colours the label and focuses the first failing box of this check object only. The integer
 * and real helpers either rewrite a box with the converted text or paint it red, and return
 * whether it converted.
 */
#include "editfieldcheck.h"

#include "prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace rw {

namespace {

void markLabel(QLabel *label, bool failed)
{
    if (!label)
        return;
    QPalette p = label->palette();
    // A passing label takes its parent's text colour, or black without a parent, so a label turned
    // red earlier goes back to the form's colour.
    p.setColor(QPalette::WindowText, failed ? QColor(Qt::red) : label->parentWidget()
                                                                     ? label->parentWidget()->palette().color(QPalette::WindowText)
                                                                     : QColor(Qt::black));
    label->setPalette(p);
}

void markBox(QLineEdit *edit, bool failed)
{
    if (failed) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, Qt::red);
        p.setColor(QPalette::Text, Qt::black);
        edit->setPalette(p);
    } else {
        edit->setPalette(QPalette());
    }
}

bool applyNumberCheck(QLineEdit *edit, const validation::NumberCheck &r)
{
    markBox(edit, !r.ok);
    // Skipped when the text is already in converted form, since setText would move the cursor to
    // the end.
    if (r.ok && edit->text() != r.text)
        edit->setText(r.text);
    return r.ok;
}

} // namespace

QString labelName(const QLabel *label)
{
    if (!label)
        return {};
    QString t = label->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t;
}

bool EditFieldCheck::check(QLineEdit *edit, QLabel *label, validation::FieldMode mode, qint64 maximumValue,
                           int maximumLength)
{
    const bool failed =
        validation::validateEditField(edit->text(), mode, m_errors, maximumValue, maximumLength, labelName(label), m_prompts);
    markLabel(label, failed);
    if (failed && !m_focusGiven) {
        edit->setFocus();
        m_focusGiven = true;
    }
    return failed;
}

bool checkIntegerBox(QLineEdit *edit, validation::FieldMode mode)
{
    return applyNumberCheck(edit, validation::checkInteger(edit->text(), mode));
}

bool checkRealBox(QLineEdit *edit, validation::FieldMode mode)
{
    return applyNumberCheck(edit, validation::checkReal(edit->text(), mode));
}

} // namespace rw
