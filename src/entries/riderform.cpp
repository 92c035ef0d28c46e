/*
 * Holds the rules of the rider form; the Riders and RidersExtra tables are handed to the
 * RegisterForm base. The base gets the browse order from readOrder and each rider's box texts from
 * readTexts, while this class answers keys, leaves and commands. Insert and edit start through the
 * base's beginInsert and beginEdit. accept runs its checks in a fixed order: names present,
 * lengths, email, reserved surname, then clashes with other riders. Only when all pass does it
 * save the rider and extra rows and pass the new key to stored. The constructor opens the caller's
 * rider before any insert starts, and the prefill is spent by the first insert.
 */
#include "riderform.h"

#include "datastore.h"
#include "deletions.h"
#include "registerrules.h"
#include "rowrules.h"
#include "validation.h"

namespace rw {

namespace {

using F = RiderField;

// A function-local static, built on the first call, so the list already exists when the
// constructor passes it to the base.
const QStringList &riderTables()
{
    static const QStringList tables{QStringLiteral("Riders"), QStringLiteral("RidersExtra")};
    return tables;
}

} // namespace

RiderForm::RiderForm(DataStore &store, RiderFormOptions options)
    : RegisterForm(store, riderTables()), m_options(std::move(options))
{
    // The rider is opened before the optional insert, so an insert started here begins on a loaded
    // form. insert(false) gives the base no box to focus.
    open(m_options.currentRider);
    if (m_options.startOnNewRow)
        insert(false);
}

QString RiderForm::caption() const
{
    // An empty caption from the caller falls back to kCaption.
    return m_options.caption.isEmpty() ? kCaption : m_options.caption;
}

bool RiderForm::isEditable(RiderField field) const
{
    // Outside an insert or edit no box takes typing; inside one, only ReadOnly-kind fields refuse
    // it.
    return isEditing() && riderfields::info(field).kind != forms::FieldKind::ReadOnly;
}

bool RiderForm::isShown(FormCommand command) const
{
    // Delete needs both deleteAllowed and no hidden flag, so with deleteAllowed false it stays
    // hidden even when `hidden` is empty. Other commands depend only on the flags.
    if (command == FormCommand::Delete && !m_options.deleteAllowed)
        return false;
    return !m_options.hidden.testFlag(command);
}

RiderForm::Commands RiderForm::enabled() const
{
    // The base says what the mode allows, and this ANDs that with visibility. Accept and Cancel
    // cannot be hidden, and Prior copies Next because both hang on the one Navigation flag.
    const forms::RegisterCommands r = commands();
    Commands c;
    c.insert = r.insert && isShown(FormCommand::Insert);
    c.edit = r.edit && isShown(FormCommand::Edit);
    c.deleteRider = r.remove && isShown(FormCommand::Delete);
    c.accept = r.accept;
    c.cancel = r.cancel;
    c.next = r.navigation && isShown(FormCommand::Navigation);
    c.prior = c.next;
    return c;
}

QList<qint64> RiderForm::readOrder()
{
    QList<qint64> order;
    // The browse order is the riders' indexes in the order RiderRow::byName returns them.
    for (const RiderRow &r : RiderRow::byName(store().db()))
        order << r.riderIndex;
    return order;
}

RiderForm::Texts RiderForm::readTexts(qint64 riderIndex)
{
    // Key 0 means no rider, and a rider that cannot be read gets the same empty texts. A missing
    // extras row is replaced by a default RiderExtraRow, so the texts are still built.
    if (riderIndex == 0)
        return riderfields::emptyTexts();
    const std::optional<RiderRow> rider = RiderRow::read(store().db(), riderIndex);
    if (!rider)
        return riderfields::emptyTexts();
    return riderfields::textsOf(*rider, RiderExtraRow::read(store().db(), riderIndex).value_or(RiderExtraRow{}));
}

void RiderForm::insert(bool byUser)
{
    RiderTexts texts = riderfields::emptyTexts();
    // The prefill is used only when no insert or edit is under way, and reset afterwards. With
    // startOnNewRow and a prefill, the constructor's insert takes the values and later user
    // inserts start empty.
    if (m_options.prefill && !isEditing()) {
        const RiderRow &p = *m_options.prefill;
        texts.insert(F::Surname, p.surname);
        texts.insert(F::FirstName, p.firstName);
        texts.insert(F::BDNumber, p.bdNumber);
        texts.insert(F::TBNumber, p.tbNumber);
        texts.insert(F::RCNumber, p.rcNumber);
        m_options.prefill.reset(); // used once
    }
    // An insert by the user puts the cursor in Surname; one started by the form names no box.
    beginInsert(texts, byUser ? std::optional<F>(F::Surname) : std::nullopt);
}

void RiderForm::edit()
{
    beginEdit(F::Surname);
}

void RiderForm::deleteRider()
{
    // The base removes the current rider through this lambda, which hands the key to
    // deletions::deleteRider.
    removeCurrent([this](qint64 key) { return deletions::deleteRider(store(), key); });
}

forms::KeyResult RiderForm::keyTyped(RiderField field, const QString &key)
{
    // A key in a box that takes no typing gets the default result.
    if (!isEditable(field))
        return {};
    if (field == F::Email) {
        for (QChar c : key) {
            // One refused character drops the whole typed text, not just that character.
            if (validation::isRefusedEmailCharacter(c)) {
                store().prompts().error(QStringLiteral("Invalid Character ") + c);
                return {forms::KeyAction::Drop, {}};
            }
        }
        return {};
    }
    // Name-kind boxes pass the key and the box's current text to forms::capitalFirst.
    if (riderfields::info(field).kind == forms::FieldKind::Name)
        return forms::capitalFirst(key, text(field));
    return {};
}

bool RiderForm::leaving(RiderField field)
{
    clearFocus();
    // The box is let go when not editing, when it is not a name box, or when it holds more than
    // blanks; all-blank text counts as empty.
    if (!isEditing() || (field != F::Surname && field != F::FirstName) || !text(field).trimmed().isEmpty())
        return true;
    // Yes cancels the insert or change and lets the cursor go; No returns false so it goes back
    // into the box.
    if (riderhorse::askCancelForEmptyBox(store().prompts(), mode())) {
        cancel();
        return true;
    }
    return false;
}

bool RiderForm::requiredNamesPresent()
{
    // Surname is checked before First Name, and the first empty one ends the check, so the user is
    // asked at most once.
    for (RiderField field : {F::Surname, F::FirstName}) {
        if (!text(field).trimmed().isEmpty())
            continue;
        if (riderhorse::askCancelForEmptyBox(store().prompts(), mode()))
            cancel();
        else
            setFocus(field);
        return false;
    }
    return true;
}

bool RiderForm::accept()
{
    clearFocus();
    if (!isEditing()) {
        store().prompts().warning(riderhorse::kNoDataToAccept);
        return false;
    }
    // The names are needed however the boxes were left (or never entered).
    if (!requiredNamesPresent())
        return false;

    // excess is the text's length minus the field's width. With width 30 and 33 characters, excess
    // is 3 and the message reads "<internalName> field is 3 Characters too long".
    for (RiderField field : riderfields::lengthChecked()) {
        const forms::Field<RiderField> &f = riderfields::info(field);
        const qint64 excess = text(field).size() - f.width;
        if (excess > 0)
            return refuse(riderhorse::tooLongMessage(f.internalName, int(excess)), field);
    }

    const QString email = text(F::Email);
    // An empty email is allowed; a non-empty one goes through validEmailAddress, which is given
    // the prompts.
    if (!email.isEmpty() && !validation::validEmailAddress(email, store().prompts()))
        return refuse(QStringLiteral("Errors found with the email address format"), F::Email);

    if (riderhorse::isReservedSurname(text(F::Surname)))
        return refuse(riderhorse::kReservedSurname, F::Surname);

    // While editing, the current key keeps the rider's own row out of the clash checks; an insert
    // uses 0.
    const qint64 key = mode() == Mode::Editing ? current() : 0;
    const RiderRow rider = riderfields::riderOf(texts(), key);
    riderhorse::RiderClash clash = riderhorse::RiderClash::None;
    // Any outcome of the guarded call other than Done ends the accept; clash stays None unless the
    // lambda ran.
    if (rowrules::guarded(store(), [&] {
            clash = riderhorse::riderClash(store().db(), rider);
            return Outcome::Done;
        })
        != Outcome::Done)
        return false;
    // Each clash is refused with the cursor in the box that caused it; a name-and-address clash
    // goes to Surname.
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
        registerrules::saveRider(store(), rider, riderfields::extraOf(texts(), key));
    // failedPart picks the message: Extra for the RidersExtra row, otherwise the rider row.
    if (saved.outcome != Outcome::Done) {
        store().prompts().error(saved.failedPart == registerrules::RegisterPart::Extra
                                    ? QStringLiteral("Rider Extras - post processing failed")
                                    : QStringLiteral("Rider - post processing failed"));
        return false;
    }
    // The stored key is passed to the base.
    stored(saved.key);
    return true;
}

RiderForm::Closing RiderForm::closing()
{
    if (!isEditing())
        return Closing::Close;
    const Answer a = store().prompts().ask(
        {MessageKind::Warning, {},
         QStringLiteral("There may be an edit or insert which has not been posted. Do you want to accept this change?"),
         Button::Yes | Button::No, kClosingHelpTopic});
    // Yes keeps the window open so the user can Accept or Cancel; any other answer cancels the
    // change and closes.
    if (a == Button::Yes) {
        store().prompts().information(QStringLiteral("Please use the Accept or Cancel button to continue"));
        return Closing::Stay;
    }
    cancel();
    return Closing::Close;
}

} // namespace rw
