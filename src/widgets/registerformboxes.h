#pragma once

#include "boxlook.h"
#include "fieldfilter.h"
#include "registerform.h"

#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace rw {

// The window side of a register form (rider, horse, judge, owner): its
// boxes bound to the form's rules. Every typed text goes to the form, every
// key and leave through one FieldFilter to the form's key and leave rules,
// and refresh() shows the form's texts and which boxes take typing. A
// window keeps one of these beside its form and adds its own layout.
template <typename FieldId>
class RegisterFormBoxes {
public:
    using Form = forms::RegisterForm<FieldId>;

    // `changed` runs when leaving a box ended the change (the user cancelled
    // it), so that the window shows the form again.
    RegisterFormBoxes(QWidget *window, Form &form, std::function<void()> changed)
        : m_window(window), m_form(form), m_changed(std::move(changed))
    {
        FieldFilter::Rules rules;
        rules.active = [this](QLineEdit *) { return m_form.isEditing(); };
        rules.keyTyped = [this](QLineEdit *box, const QString &key) { return m_form.keyTyped(m_fieldOf.value(box), key); };
        rules.type = [this](QLineEdit *box, const QString &replacement) {
            box->insert(replacement);
            m_form.setText(m_fieldOf.value(box), box->text());
        };
        rules.leaving = [this](QLineEdit *box) {
            const FieldId field = m_fieldOf.value(box);
            m_form.setText(field, box->text());
            const bool mayLeave = m_form.leaving(field);
            if (!m_form.isEditing() && m_changed)
                QTimer::singleShot(0, m_window, m_changed);
            return mayLeave;
        };
        m_filter = new FieldFilter(window, rules);
    }

    FieldFilter *filter() const { return m_filter; }

    // A box of the form: typed text goes to the form; a read-only box is
    // shown, takes the cursor only by the mouse and never a key rule.
    void add(FieldId field, QLineEdit *edit, bool readOnly, int width)
    {
        if (readOnly) {
            boxlook::showReadOnly(edit, true);
            edit->setFocusPolicy(Qt::ClickFocus);
        } else {
            if (width > 0)
                boxlook::sizeForField(edit, width);
            m_filter->watch(edit);
        }
        QObject::connect(edit, &QLineEdit::textEdited, m_window,
                         [this, field](const QString &text) { m_form.setText(field, text); });
        m_edits.insert(field, edit);
        m_fieldOf.insert(edit, field);
        if (readOnly)
            m_readOnly << field;
    }

    QLineEdit *edit(FieldId field) const { return m_edits.value(field); }
    bool contains(QObject *box) const { return m_fieldOf.contains(box); }

    // The form's texts into the boxes; the editable ones enabled while the
    // form edits.
    void refresh()
    {
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
            QLineEdit *edit = it.value();
            const QString text = m_form.text(it.key());
            if (edit->text() != text)
                edit->setText(text);
            if (m_readOnly.contains(it.key()))
                boxlook::fitText(edit);
            else
                edit->setEnabled(m_form.isEditable(it.key()));
        }
    }

    // The cursor into the box the form names; false when it names none.
    bool applyFocus()
    {
        if (const auto field = m_form.focus()) {
            if (QLineEdit *edit = m_edits.value(*field)) {
                edit->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    Form &m_form;
    std::function<void()> m_changed;
    FieldFilter *m_filter = nullptr;
    QMap<FieldId, QLineEdit *> m_edits;
    QMap<QObject *, FieldId> m_fieldOf;
    QList<FieldId> m_readOnly;
};

// The command buttons of a register form, enabled from the form's states.
struct RegisterFormButtons {
    QPushButton *insert = nullptr;
    QPushButton *edit = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *accept = nullptr;
    QPushButton *cancel = nullptr;
    QList<QPushButton *> navigation;

    void apply(const forms::RegisterCommands &c) const
    {
        for (QPushButton *b : navigation)
            b->setEnabled(c.navigation);
        const QList<std::pair<QPushButton *, bool>> states{
            {insert, c.insert}, {edit, c.edit}, {remove, c.remove}, {accept, c.accept}, {cancel, c.cancel}};
        for (const auto &[button, on] : states) {
            if (button)
                button->setEnabled(on);
        }
    }

    // A command button: Enter in a box never presses it by accident.
    static QPushButton *make(const QString &text, QWidget *parent)
    {
        auto *b = new QPushButton(text, parent);
        b->setAutoDefault(false);
        return b;
    }
};

} // namespace rw
