/*
 * Holds the state of the dialog that turns a posted ride into a class result row. open prefills
 * the boxes from the handover and checks that the class exists. text and setText map each Field to
 * one member of the typed entry, and keyTyped filters keystrokes. accept checks the required
 * boxes, then inserts the row, or updates it once a key is held. m_state then decides whether
 * mayClose and confirmClose let the dialog go.
 */
#include "resultinsertion.h"

#include "datastore.h"
#include "prompts.h"
#include "validation.h"

namespace rw::resultinsertion {

QString sectionCaption()
{
    return QStringLiteral("One of: ") + validation::sectionSet().join(QLatin1Char(','));
}

std::optional<QString> sectionKey(const QString &key, Prompts &prompts)
{
    // These keys are left to the window; any other key, even one of several characters, is judged
    // and kept by its first character only.
    if (key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t") || key == QLatin1String("\r"))
        return std::nullopt;
    const QString upper = key.toUpper();
    // An invalid section gives an empty string rather than nothing, so the box is emptied instead
    // of keeping the key.
    if (validation::validSection(upper.at(0), prompts))
        return upper.left(1);
    return QString();
}

Form::Form(DataStore &store, ScoreHandover handover) : m_store(store), m_handover(std::move(handover)) {}

bool Form::open()
{
    // The boxes are filled even when the class check below fails.
    m_typed = resultposting::prefilled(m_handover);
    m_classFound = resultposting::classExists(m_store, m_handover);
    return m_classFound;
}

QString Form::text(Field field) const
{
    switch (field) {
    case Field::BridleNumber: return m_typed.bridleNumber;
    case Field::RiderSurname: return m_typed.riderSurname;
    case Field::RiderFirstName: return m_typed.riderFirstName;
    case Field::HorseName: return m_typed.horseName;
    case Field::RiderNumber: return m_typed.riderNumber;
    case Field::HorseNumber: return m_typed.horseNumber;
    case Field::Section: return m_typed.section;
    case Field::Info: return m_typed.info;
    case Field::RcNumber: return m_typed.rcNumber;
    case Field::TbNumber: return m_typed.tbNumber;
    }
    return {};
}

void Form::setText(Field field, const QString &text)
{
    switch (field) {
    case Field::BridleNumber: m_typed.bridleNumber = text; break;
    case Field::RiderSurname: m_typed.riderSurname = text; break;
    case Field::RiderFirstName: m_typed.riderFirstName = text; break;
    case Field::HorseName: m_typed.horseName = text; break;
    case Field::RiderNumber: m_typed.riderNumber = text; break;
    case Field::HorseNumber: m_typed.horseNumber = text; break;
    case Field::Section: m_typed.section = text; break;
    case Field::Info: m_typed.info = text; break;
    case Field::RcNumber: m_typed.rcNumber = text; break;
    case Field::TbNumber: m_typed.tbNumber = text; break;
    }
}

forms::KeyResult Form::keyTyped(Field field, const QString &key)
{
    switch (field) {
    case Field::RiderSurname:
    case Field::RiderFirstName:
    case Field::HorseName:
        return forms::capitalFirst(key, text(field));
    case Field::Section: {
        const auto box = sectionKey(key, m_store.prompts());
        if (!box)
            return {};
        // The key is dropped with no replacement text; the new one-character section is kept
        // directly in the typed entry.
        m_typed.section = *box;
        return {forms::KeyAction::Drop, {}};
    }
    default:
        return {};
    }
}

std::optional<Field> Form::firstFocus() const
{
    // Both the handed-over and the prefilled surname must be non-empty. A competitor with no
    // section leaves the boxes empty, so the cursor still starts in the surname box.
    if (m_handover.competitor && !m_handover.competitor->riderSurname.isEmpty() && !m_typed.riderSurname.isEmpty())
        return std::nullopt;
    return Field::RiderSurname;
}

Outcome Form::accept()
{
    // A previous refusal's focus is cleared, so focus() reports only this attempt.
    m_focus.reset();
    if (!m_classFound) {
        m_store.prompts().error(resultposting::classMissingMessage(m_handover.classFcc));
        return Outcome::Refused;
    }
    const struct {
        Field field;
        const char *message;
    } required[] = {
        {Field::Section, "Section must have a value"},
        {Field::RiderSurname, "Rider Surname must have a value"},
        {Field::RiderFirstName, "Rider First Name must have a value"},
        {Field::HorseName, "Horse Name must have a value"},
    };
    for (const auto &r : required) {
        // Whitespace-only text counts as empty; the first failing box in list order gives the
        // message and gets the cursor.
        if (text(r.field).trimmed().isEmpty()) {
            m_store.prompts().error(QString::fromLatin1(r.message));
            m_focus = r.field;
            return Outcome::Refused;
        }
    }
    Outcome outcome;
    // Key 0 means nothing is written yet. post leaves it 0 on failure, so a refused first accept
    // inserts again next time, and after a success each later accept updates the same row.
    if (m_key == 0) {
        const auto posted = resultposting::post(m_store, m_handover, m_typed);
        outcome = posted.outcome;
        m_key = posted.key;
    } else {
        outcome = resultposting::repost(m_store, m_key, m_handover, m_typed);
    }
    if (outcome != Outcome::Done) {
        // A failed write sends the cursor back to the surname whatever the cause, and the state
        // stays Editing.
        m_focus = Field::RiderSurname;
        return outcome;
    }
    m_state = State::Accepted;
    return outcome;
}

void Form::reEdit()
{
    // m_key is kept, so accepting after re-editing updates the row already written.
    m_state = State::Editing;
}

void Form::cancel()
{
    m_state = State::Cancelled;
}

bool Form::mayClose()
{
    // Accepted and Cancelled both close without a question.
    if (m_state != State::Editing)
        return true;
    m_store.prompts().error(kNotAccepted);
    return false;
}

bool Form::confirmClose()
{
    if (m_state == State::Accepted)
        return true;
    // Only Yes closes; No and Cancel both keep the dialog open.
    return m_store.prompts().confirm(kCloseQuestion, Button::Yes | Button::No | Button::Cancel) == Button::Yes;
}

} // namespace rw::resultinsertion
