/*
 * Holds the state of the "Create New Show" window and passes each user action to the newshow
 * rules. The typed texts live in m_input, and the Quillbrooke visibility flags sit beside them.
 * setText and keyTyped take changes in. accept runs the newshow checks and insert, then records
 * either the field for the cursor or the new show, switching to Accepted. close relies on that
 * state before it reminds the user of groups.
 */
#include "newshowform.h"

#include "datastore.h"
#include "testallocation.h"

namespace rw {

using F = NewShowField;

// m_offered is fixed once from the preferences, while m_numbersShown starts from the format box of
// the starting values and later follows setText.
NewShowForm::NewShowForm(DataStore &store)
    : m_store(store),
      m_input(newshow::startingValues(store.preferences(), store.clock().today())),
      m_offered(store.preferences().quillbrookeFormat == QLatin1String("Y")),
      m_numbersShown(m_input.quillbrooke())
{
}

void NewShowForm::setText(NewShowField field, const QString &text)
{
    m_input.texts.insert(field, text);
    // Only a complete Y or N triggers the change; any other text, such as a blank while editing,
    // is stored but leaves the numbers and the flag as they were.
    if (field == F::QuillbrookeFormat && (text == QLatin1String("Y") || text == QLatin1String("N"))) {
        newshow::quillbrookeFormatChanged(m_input, m_store.preferences());
        m_numbersShown = m_input.quillbrooke();
    }
}

forms::KeyResult NewShowForm::keyTyped(NewShowField field, const QString &key)
{
    forms::KeyResult r = newshow::keyTyped(field, key, m_store.prompts());
    // When the shared rule takes a letter in the format box without a replacement, the letter
    // itself becomes the replacement, so the one-letter box is overwritten rather than appended
    // to.
    if (r.action == forms::KeyAction::Accept && r.replacement.isEmpty() && field == F::QuillbrookeFormat
        && !keyrules::isControlKey(key))
        r.replacement = key;
    return r;
}

bool NewShowForm::leaving(NewShowField field)
{
    return newshow::leaving(field, text(field), m_store.prompts());
}

bool NewShowForm::accept()
{
    // Cleared first so a field from an earlier refusal is never reported after a later call.
    m_focus.reset();
    if (!isEntering())
        return false;
    const newshow::AcceptResult r = newshow::accept(m_store, m_input);
    if (r.outcome != Outcome::Done) {
        m_focus = r.failedField;
        return false;
    }
    m_show = r.showIndex;
    m_state = State::Accepted;
    return true;
}

bool NewShowForm::close()
{
    if (isEntering()) {
        m_store.prompts().error(QStringLiteral("New Show must be Accepted or Rejected before closing"));
        return false;
    }
    // Only Accepted passes the check above, so m_show here is the show created by accept.
    testallocation::remindOfGroups(m_store, m_show);
    return true;
}

} // namespace rw
