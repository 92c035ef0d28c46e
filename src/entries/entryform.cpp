/*
 * Holds the state behind the entry window: the chosen horse and rider, the special-request texts,
 * the class grid and Accept, which passes the choice to entryacceptance. Edit mode loads the
 * existing entry and builds no grid, while insert mode builds grid columns from the show's
 * classes. m_changed records unaccepted edits. A successful accept or startAnother clears it, and
 * closing asks only while it is set.
 */
#include "entryform.h"

#include "classrow.h"
#include "datastore.h"
#include "entryrow.h"
#include "sql.h"
#include "validation.h"

namespace rw {

namespace {

bool isTiming(const QString &t)
{
    return t == QLatin1String("E") || t == QLatin1String("I") || t == QLatin1String("L");
}

} // namespace

EntryForm::EntryForm(DataStore &store, int showIndex, EntryMode mode, int bridleNumber)
    : m_store(store), m_showIndex(showIndex), m_mode(mode), m_bridle(bridleNumber)
{
    // Read in both modes, because bridleNumberText needs the show's last bridle number.
    m_show = ShowRow::read(store.db(), showIndex);
    if (mode == EntryMode::Edit) {
        // If the entry cannot be read, the choice keeps its defaults without a message.
        if (const auto e = EntryRow::read(store.db(), showIndex, bridleNumber)) {
            m_choice.horse = e->horse;
            m_choice.rider = e->rider;
            m_choice.timing = e->timing;
            m_choice.lorry = e->lorry;
            m_choice.togetherness = e->togetherness;
            // A togetherness of 0 shows as an empty box, which leaving treats as none.
            m_notTogetherText = e->togetherness == 0 ? QString() : QString::number(e->togetherness);
        }
    } else {
        loadColumns();
    }
}

void EntryForm::loadColumns()
{
    m_columns.clear();
    for (const ClassRow &c : ClassRow::ofShow(m_store.db(), m_showIndex)) {
        if (c.isGrouping())
            continue;
        // A new column is unmarked, and its section starts at the class default.
        m_columns << EntryClassColumn{c.classFcc, c.identifier, c.sectionDefault, false, c.sectionDefault};
    }
}

QString EntryForm::modeTitle() const
{
    return m_mode == EntryMode::Insert ? QStringLiteral("Insert New Entry") : QStringLiteral("Change Horse and/or Rider");
}

QString EntryForm::bridleNumberText() const
{
    if (m_mode == EntryMode::Edit)
        return QString::number(m_bridle);
    if (!m_show)
        return {};
    // Example: last number 99 with end of set 99 gives 1, while end of set 0 means there is no
    // limit, so 100 is shown.
    const int next = m_show->lastBridleNumber + 1;
    // Shown as it will be given: after the end of the set numbering starts at 1.
    return QString::number(m_show->bridleNumberEndOfSet != 0 && next > m_show->bridleNumberEndOfSet ? 1 : next);
}

void EntryForm::setHorse(qint64 horseIndex)
{
    // Setting the same horse again does not count as a change.
    if (m_choice.horse != horseIndex)
        m_changed = true;
    m_choice.horse = horseIndex;
}

bool EntryForm::setRider(qint64 riderIndex)
{
    if (m_choice.rider != riderIndex)
        m_changed = true;
    m_choice.rider = riderIndex;
    // A rider index of 0 or below clears the rider and skips the extra-record check.
    if (riderIndex <= 0)
        return true;
    const bool hasExtra =
        sql::scalar(m_store.db(), QStringLiteral("SELECT count(*) FROM RidersExtra WHERE RiderIndex = ?"), {riderIndex})
            .toInt()
        > 0;
    if (!hasExtra)
        m_store.prompts().error(QStringLiteral("No Extra Record for Rider Index ") + QString::number(riderIndex));
    // The rider stays chosen even when false is returned.
    return hasExtra;
}

void EntryForm::clearRider()
{
    // Does not set m_changed and leaves the rest of the choice alone.
    m_choice.rider = 0;
}

QString EntryForm::text(EntryField field) const
{
    switch (field) {
    case EntryField::Timing:
        return m_choice.timing;
    case EntryField::NotTogether:
        return m_notTogetherText;
    case EntryField::Lorry:
        return m_choice.lorry;
    }
    return {};
}

void EntryForm::setText(EntryField field, const QString &text)
{
    if (this->text(field) == text)
        return;
    m_changed = true;
    switch (field) {
    case EntryField::Timing:
        m_choice.timing = text;
        break;
    case EntryField::NotTogether:
        m_notTogetherText = text;
        // Text that is not a number, for example "12a", gives 0, which means none.
        m_choice.togetherness = text.trimmed().toInt();
        break;
    case EntryField::Lorry:
        m_choice.lorry = text;
        break;
    }
}

forms::KeyResult EntryForm::keyTyped(EntryField field, const QString &key)
{
    // Empty, Backspace and Tab keys get the default result without a message.
    if (key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t"))
        return {};
    if (key == QLatin1String("\r"))
        return {forms::KeyAction::MoveNext, {}};
    const QString upper = key.toUpper();
    switch (field) {
    case EntryField::Timing:
        // Typed lower case is accepted as upper case: "e" becomes "E".
        if (isTiming(upper))
            return {forms::KeyAction::Accept, upper};
        m_store.prompts().error(forms::invalidInput(key));
        return {forms::KeyAction::Drop, {}};
    case EntryField::NotTogether:
        // Single digits get the default result. Anything else is dropped after a message.
        if (key.size() == 1 && key.at(0).isDigit())
            return {};
        m_store.prompts().error(forms::invalidInput(key));
        return {forms::KeyAction::Drop, {}};
    case EntryField::Lorry:
        // Any key is accepted, upper-cased.
        return {forms::KeyAction::Accept, upper};
    }
    return {};
}

bool EntryForm::leaving(EntryField field)
{
    switch (field) {
    case EntryField::Timing:
        if (!isTiming(m_choice.timing)) {
            m_store.prompts().error(QStringLiteral("Invalid Timing input ") + m_choice.timing);
            return false;
        }
        return true;
    case EntryField::NotTogether: {
        if (m_notTogetherText.trimmed().isEmpty())
            return true;
        // Only in edit mode is there an own number to exclude; a new entry has none yet.
        const int own = m_mode == EntryMode::Edit ? m_bridle : 0;
        if (const auto problem = entryacceptance::notTogetherProblem(m_store, m_showIndex,
                                                                      m_notTogetherText.trimmed().toInt(), own)) {
            m_store.prompts().error(*problem);
            return false;
        }
        return true;
    }
    case EntryField::Lorry:
        return true;
    }
    return true;
}

void EntryForm::toggleEnter(int column)
{
    // Out-of-range columns are ignored and do not mark a change.
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].enter = !m_columns[column].enter;
    m_changed = true;
}

forms::KeyResult EntryForm::sectionKey(int column, const QString &key)
{
    if (column < 0 || column >= m_columns.size())
        return {forms::KeyAction::Drop, {}};
    // Backspace empties the whole cell, since a section is a single character.
    if (key == QLatin1String("\b")) {
        m_columns[column].section.clear();
        m_changed = true;
        return {};
    }
    const QString upper = key.toUpper();
    // Keys that upper-case to more than one character, or fail validSection, are dropped.
    if (upper.size() != 1 || !validation::validSection(upper.at(0), m_store.prompts()))
        return {forms::KeyAction::Drop, {}};
    m_columns[column].section = upper;
    m_changed = true;
    return {forms::KeyAction::Accept, upper};
}

entryacceptance::Result EntryForm::accept(TestChooser &chooser)
{
    entryacceptance::Result r;
    // Both boxes are checked again, because Accept can be pressed without leaving them. Either
    // failure is reported as a NotTogether refusal, a bad timing included.
    if (!leaving(EntryField::Timing) || !leaving(EntryField::NotTogether)) {
        r.refusal = entryacceptance::Refusal::NotTogether;
        return r;
    }
    if (m_mode == EntryMode::Edit) {
        r = entryacceptance::acceptChange(m_store, m_showIndex, m_bridle, m_choice);
    } else {
        QList<entryacceptance::ClassMark> marks;
        for (const EntryClassColumn &c : m_columns)
            marks << entryacceptance::ClassMark{c.classFcc, c.identifier, c.enter, c.section};
        r = entryacceptance::acceptNew(m_store, m_showIndex, m_choice, marks, chooser);
    }
    // A rider without a first name is cleared so that a rider has to be chosen again.
    if (r.refusal == entryacceptance::Refusal::NoFirstName)
        clearRider();
    if (r.outcome == Outcome::Done) {
        m_changed = false;
        // In insert mode this records the number the new entry received.
        if (r.bridleNumber)
            m_bridle = *r.bridleNumber;
    }
    return r;
}

bool EntryForm::askAnother()
{
    return m_store.prompts().confirm(QStringLiteral("Do you want to insert another entry?"), Button::Yes | Button::No)
        == Button::Yes;
}

void EntryForm::startAnother()
{
    // Read again so bridleNumberText shows the number after the one just given.
    m_show = ShowRow::read(m_store.db(), m_showIndex);
    m_choice = entryacceptance::EntryChoice{};
    m_notTogetherText.clear();
    m_bridle = 0;
    loadColumns();
    m_changed = false;
}

EntryForm::Closing EntryForm::closing()
{
    // Nothing unaccepted: the window closes without asking.
    if (!m_changed)
        return Closing::Close;
    const Answer a = m_store.prompts().confirm(
        QStringLiteral("There is a change or insert which has not been accepted. Do you want to close without accepting "
                       "this change/insert?"),
        Button::Yes | Button::No | Button::Cancel);
    if (a == Button::Yes)
        return Closing::Close;
    // No explains that Accept is needed and the window stays; Cancel stays without a message.
    if (a == Button::No)
        m_store.prompts().information(QStringLiteral("The Accept Button must be used to accept a change or insert"));
    return Closing::Stay;
}

} // namespace rw
