/*
 * Holds the texts of one show while its edit window is open and decides the window's rules without
 * any widgets. Each change the user makes is recorded in the text map and marks a change as
 * waiting. Key, leaving and accept decisions go to showedit functions, using the store's prompts.
 * Accept and closing look at the waiting flag first, so nothing is asked or stored until the user
 * has changed something.
 */
#include "showeditform.h"

#include "datastore.h"

namespace rw {

ShowEditForm::ShowEditForm(DataStore &store, const ShowForEdit &show)
    : m_store(store), m_show(show), m_texts(show.texts)
{
}

void ShowEditForm::edited(ShowEditField field, const QString &text)
{
    setText(field, text);
    m_pending = true;
}

forms::KeyResult ShowEditForm::keyTyped(ShowEditField field, const QString &key)
{
    return showedit::keyTyped(field, key, m_store.prompts());
}

bool ShowEditForm::leaving(ShowEditField field)
{
    return showedit::leaving(field, text(field), m_store.prompts());
}

bool ShowEditForm::accept()
{
    // Focus is cleared before every attempt, so focus() only names the field of the latest failed
    // accept.
    m_focus.reset();
    if (!m_pending)
        return false;
    const showedit::AcceptResult r = showedit::accept(m_store, m_show, m_texts);
    // On failure the change stays waiting, so a later Close still asks about it.
    if (r.outcome != Outcome::Done) {
        m_focus = r.failedField;
        return false;
    }
    m_saved = true;
    m_pending = false;
    return true;
}

ShowEditForm::Closing ShowEditForm::closing()
{
    if (!m_pending)
        return Closing::Close;
    const Answer a = m_store.prompts().ask(
        {MessageKind::Warning, {}, showedit::kClosingQuestion, Button::Yes | Button::No | Button::Cancel});
    // Yes accepts before closing and No cancels before closing; Cancel or any other answer keeps
    // the window open.
    if (a == Button::Yes)
        return Closing::AcceptFirst;
    if (a == Button::No)
        return Closing::CancelFirst;
    return Closing::Stay;
}

bool ShowEditForm::confirmRecreateBridleNumbers()
{
    return showedit::confirmRecreateBridleNumbers(m_store.prompts());
}

} // namespace rw
