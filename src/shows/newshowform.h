#pragma once

#include "newshow.h"

#include <QDate>
#include <optional>

namespace rw {

class DataStore;

// The rules of the "Create New Show" window without the widgets: the texts of
// its boxes from the preferences' defaults, the key and leaving rules of the
// boxes, the Quillbrooke boxes, "Accept New Show", "Reject New Show" and
// "Close". The window lays the boxes out, hands the form every change and
// key, and shows what it answers.
class NewShowForm {
public:
    enum class State { Entering, Accepted };

    explicit NewShowForm(DataStore &store);

    State state() const { return m_state; }
    bool isEntering() const { return m_state == State::Entering; }
    // The new show once accepted.
    int createdShow() const { return m_show; }

    const NewShowInput &input() const { return m_input; }
    QString text(NewShowField field) const { return m_input.text(field); }
    // A Y or N in the format box also sets the two Quillbrooke numbers.
    void setText(NewShowField field, const QString &text);
    // Nothing valid: the box held no date.
    void setStartDate(const QDate &date) { m_input.startDate = date; }

    // The Quillbrooke boxes are offered when the preferences use the format;
    // the two numbers show while the format box last said Y.
    bool quillbrookeOffered() const { return m_offered; }
    bool quillbrookeNumbersShown() const { return m_offered && m_numbersShown; }

    // Key rules while entering. The format box holds one capital letter: a
    // typed Y or N replaces what it held.
    forms::KeyResult keyTyped(NewShowField field, const QString &key);
    // Leaving a box: false when the cursor goes back into it.
    bool leaving(NewShowField field);

    // "Accept New Show": true when the show and its classes were stored;
    // otherwise focus() says where the cursor goes.
    bool accept();
    std::optional<NewShowField> focus() const { return m_focus; }

    // "Reject New Show": only while entering.
    bool reject() const { return isEntering(); }
    // "Close": refused with a message until the show is accepted or
    // rejected; after acceptance the user is reminded of any groups.
    bool close();

private:
    DataStore &m_store;
    NewShowInput m_input;
    State m_state = State::Entering;
    int m_show = 0;
    bool m_offered = false;
    bool m_numbersShown = false;
    std::optional<NewShowField> m_focus;
};

} // namespace rw
