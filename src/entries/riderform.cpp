#include "riderform.h"

#include "datastore.h"
#include "deletions.h"
#include "registerrules.h"
#include "rowrules.h"
#include "validation.h"

namespace rw {

namespace {

using F = RiderField;

const QStringList &riderTables()
{
    static const QStringList tables{QStringLiteral("Riders"), QStringLiteral("RidersExtra")};
    return tables;
}

} // namespace

RiderForm::RiderForm(DataStore &store, RiderFormOptions options) : m_store(store), m_options(std::move(options))
{
    loadOrder();
    show(m_order.contains(m_options.currentRider) ? m_options.currentRider : m_order.value(0));
    if (m_options.startOnNewRow)
        insert(false);
}

RiderForm::~RiderForm()
{
    for (const QString &table : riderTables())
        m_store.setEditState(table, {});
}

QString RiderForm::caption() const
{
    return m_options.caption.isEmpty() ? kCaption : m_options.caption;
}

bool RiderForm::isEditable(RiderField field) const
{
    return isEditing() && riderfields::info(field).kind != forms::FieldKind::ReadOnly;
}

bool RiderForm::isShown(FormCommand command) const
{
    if (command == FormCommand::Delete && !m_options.deleteAllowed)
        return false;
    return !m_options.hidden.testFlag(command);
}

RiderForm::Commands RiderForm::enabled() const
{
    Commands c;
    const bool browsing = !isEditing();
    c.insert = browsing && isShown(FormCommand::Insert);
    c.edit = browsing && m_current != 0 && isShown(FormCommand::Edit);
    c.deleteRider = browsing && m_current != 0 && isShown(FormCommand::Delete);
    c.accept = !browsing;
    c.cancel = !browsing;
    c.next = browsing && isShown(FormCommand::Navigation);
    c.prior = c.next;
    return c;
}

void RiderForm::loadOrder()
{
    rowrules::guarded(m_store, [&] {
        m_order.clear();
        for (const RiderRow &r : RiderRow::byName(m_store.db()))
            m_order << r.riderIndex;
        return Outcome::Done;
    });
}

void RiderForm::show(qint64 riderIndex)
{
    std::optional<RiderRow> rider;
    std::optional<RiderExtraRow> extra;
    if (riderIndex != 0) {
        rowrules::guarded(m_store, [&] {
            rider = RiderRow::read(m_store.db(), riderIndex);
            extra = RiderExtraRow::read(m_store.db(), riderIndex);
            return Outcome::Done;
        });
    }
    m_current = rider ? rider->riderIndex : 0;
    m_texts = rider ? riderfields::textsOf(*rider, extra.value_or(RiderExtraRow{})) : riderfields::emptyTexts();
}

void RiderForm::setMode(Mode mode)
{
    m_mode = mode;
    const QString state = mode == Mode::Inserting ? QStringLiteral("Insert")
        : mode == Mode::Editing                   ? QStringLiteral("Edit")
                                                  : QString();
    for (const QString &table : riderTables())
        m_store.setEditState(table, state);
}

void RiderForm::insert(bool byUser)
{
    m_focus.reset();
    if (isEditing())
        return;
    m_texts = riderfields::emptyTexts();
    if (m_options.prefill) {
        const RiderRow &p = *m_options.prefill;
        m_texts.insert(F::Surname, p.surname);
        m_texts.insert(F::FirstName, p.firstName);
        m_texts.insert(F::BDNumber, p.bdNumber);
        m_texts.insert(F::TBNumber, p.tbNumber);
        m_texts.insert(F::RCNumber, p.rcNumber);
        m_options.prefill.reset(); // used once
    }
    setMode(Mode::Inserting);
    if (byUser)
        m_focus = F::Surname;
}

void RiderForm::edit()
{
    m_focus.reset();
    if (isEditing() || m_current == 0)
        return;
    setMode(Mode::Editing);
    m_focus = F::Surname;
}

void RiderForm::deleteRider()
{
    m_focus.reset();
    if (isEditing() || m_current == 0)
        return;
    const int position = int(m_order.indexOf(m_current));
    if (deletions::deleteRider(m_store, m_current) != Outcome::Done)
        return;
    loadOrder();
    show(m_order.isEmpty() ? 0 : m_order.value(qMin(position, int(m_order.size()) - 1)));
}

void RiderForm::cancel()
{
    m_focus.reset();
    setMode(Mode::Browsing);
    show(m_current);
}

void RiderForm::moveBy(int step)
{
    m_focus.reset();
    if (isEditing())
        return;
    const int next = int(m_order.indexOf(m_current)) + step;
    if (next >= 0 && next < m_order.size())
        show(m_order.at(next));
}

void RiderForm::next()
{
    moveBy(1);
}

void RiderForm::prior()
{
    moveBy(-1);
}

forms::KeyResult RiderForm::keyTyped(RiderField field, const QString &key)
{
    if (!isEditable(field))
        return {};
    if (field == F::Email) {
        for (QChar c : key) {
            if (validation::isRefusedEmailCharacter(c)) {
                m_store.prompts().error(QStringLiteral("Invalid Character ") + c);
                return {forms::KeyAction::Drop, {}};
            }
        }
        return {};
    }
    if (riderfields::info(field).kind == forms::FieldKind::Name)
        return forms::capitalFirst(key, text(field));
    return {};
}

bool RiderForm::leaving(RiderField field)
{
    m_focus.reset();
    if (!isEditing() || (field != F::Surname && field != F::FirstName) || !text(field).trimmed().isEmpty())
        return true;
    if (riderhorse::askCancelForEmptyBox(m_store.prompts(), m_mode)) {
        cancel();
        return true;
    }
    return false;
}

bool RiderForm::refuse(const QString &message, RiderField field)
{
    m_store.prompts().error(message);
    m_focus = field;
    return false;
}

bool RiderForm::requiredNamesPresent()
{
    for (RiderField field : {F::Surname, F::FirstName}) {
        if (!text(field).trimmed().isEmpty())
            continue;
        if (riderhorse::askCancelForEmptyBox(m_store.prompts(), m_mode))
            cancel();
        else
            m_focus = field;
        return false;
    }
    return true;
}

bool RiderForm::accept()
{
    m_focus.reset();
    if (!isEditing()) {
        m_store.prompts().warning(riderhorse::kNoDataToAccept);
        return false;
    }
    // The names are needed however the boxes were left (or never entered).
    if (!requiredNamesPresent())
        return false;

    for (RiderField field : riderfields::lengthChecked()) {
        const forms::Field<RiderField> &f = riderfields::info(field);
        const qint64 excess = text(field).size() - f.width;
        if (excess > 0)
            return refuse(riderhorse::tooLongMessage(f.internalName, int(excess)), field);
    }

    const QString email = text(F::Email);
    if (!email.isEmpty() && !validation::validEmailAddress(email, m_store.prompts()))
        return refuse(QStringLiteral("Errors found with the email address format"), F::Email);

    if (riderhorse::isReservedSurname(text(F::Surname)))
        return refuse(riderhorse::kReservedSurname, F::Surname);

    const qint64 key = m_mode == Mode::Editing ? m_current : 0;
    const RiderRow rider = riderfields::riderOf(m_texts, key);
    riderhorse::RiderClash clash = riderhorse::RiderClash::None;
    if (rowrules::guarded(m_store, [&] {
            clash = riderhorse::riderClash(m_store.db(), rider);
            return Outcome::Done;
        })
        != Outcome::Done)
        return false;
    switch (clash) {
    case riderhorse::RiderClash::None:
        break;
    case riderhorse::RiderClash::NameAndAddress:
        return refuse(riderhorse::clashMessage(clash), F::Surname);
    case riderhorse::RiderClash::BDNumber:
        return refuse(riderhorse::clashMessage(clash), F::BDNumber);
    case riderhorse::RiderClash::RCNumber:
        return refuse(riderhorse::clashMessage(clash), F::RCNumber);
    case riderhorse::RiderClash::TBNumber:
        return refuse(riderhorse::clashMessage(clash), F::TBNumber);
    }

    const registerrules::RegisterSave saved =
        registerrules::saveRider(m_store, rider, riderfields::extraOf(m_texts, key));
    if (saved.outcome != Outcome::Done) {
        m_store.prompts().error(saved.failedPart == registerrules::RegisterPart::Extra
                                    ? QStringLiteral("Rider Extras - post processing failed")
                                    : QStringLiteral("Rider - post processing failed"));
        return false;
    }
    if (m_mode == Mode::Inserting)
        m_result = saved.key;
    setMode(Mode::Browsing);
    loadOrder();
    show(saved.key);
    return true;
}

RiderForm::Closing RiderForm::closing()
{
    if (!isEditing())
        return Closing::Close;
    const Answer a = m_store.prompts().ask(
        {MessageKind::Warning, {},
         QStringLiteral("There may be an edit or insert which has not been posted. Do you want to accept this change?"),
         Button::Yes | Button::No, kClosingHelpTopic});
    if (a == Button::Yes) {
        m_store.prompts().information(QStringLiteral("Please use the Accept or Cancel button to continue"));
        return Closing::Stay;
    }
    cancel();
    return Closing::Close;
}

} // namespace rw
