#pragma once

#include "keyrule.h"
#include "preferencefields.h"
#include "rowrules.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QStringList>
#include <optional>

namespace rw {

class DataStore;
class Prompts;

// The rules of the Preferences window without the widgets: the texts of its
// boxes, its browsing and editing states, the key and leaving rules of the
// boxes, and Accept, Cancel, Reset and Close with their checks and messages.
// The window shows the texts, forwards what the user does, and shows the
// result; every message goes through the data store's prompts.
class PreferencesForm {
public:
    enum class State { Browsing, Editing };

    explicit PreferencesForm(DataStore &store);

    // Opening: reads the preferences and fills every box.
    void load();

    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Editing; }

    QString text(PrefField field) const { return m_texts.value(field); }
    void setText(PrefField field, const QString &text) { m_texts.insert(field, text); }
    // The donation date is shown only while the amount is not 0.
    bool donationDateShown() const;
    // The section drop-down: a blank item, then the section set.
    QStringList sectionItems() const;

    struct Buttons {
        bool enableChanges = false;
        bool acceptChanges = false;
        bool cancelChanges = false;
        bool resetDefaults = false;
        bool close = false;
    };
    Buttons buttons() const;

    void enableChanges();

    // Runs every check; with any failure nothing is stored and the form stays
    // in edit. The failed boxes are kept for the window to colour.
    struct AcceptResult {
        bool stored = false;
        int errorCount = 0;
        std::optional<PrefField> firstFailure;
    };
    AcceptResult acceptChanges();
    const QList<PrefField> &failedFields() const { return m_failed; }

    void cancelChanges();

    // Asks first. Changes typed but not accepted are never stored by a reset:
    // they are cancelled before the defaults are written. True when the
    // defaults were written.
    bool resetDefaults();

    // False (after telling the user) while changes are enabled; otherwise
    // the preference values are read again and the window may close.
    bool close();

    // Key rules while editing. `key` is the text of the key pressed.
    using KeyAction = forms::KeyAction;
    using KeyResult = forms::KeyResult;
    KeyResult keyTyped(PrefField field, const QString &key);

    // Entering a box: the text it should show (a placeholder is emptied).
    QString entering(PrefField field) const;
    // Leaving a box: applies its rule to the box's text. False when the
    // cursor must go back into the box.
    bool leaving(PrefField field);

private:
    void leaveEditing();
    // Writes fields of the Preferences row in one transaction.
    Outcome store(const QVariantMap &values);
    QString blankIfMasked(PrefField field) const;
    // ValidateEditField on one box; true when it failed.
    bool checkField(PrefField field, bool mayBeBlank, qint64 maximumValue, int maximumLength, const QString &label,
                    int &errors);
    void fail(PrefField field, const QString &message, int &errors);

    DataStore &m_store;
    State m_state = State::Browsing;
    bool m_resetAvailable = true;
    QMap<PrefField, QString> m_texts;
    QList<PrefField> m_failed;
    std::optional<PrefField> m_firstFailure;
    Prompts *m_checkPrompts = nullptr; // while Accept checks the boxes
};

} // namespace rw
