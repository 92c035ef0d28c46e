/*
 * Implements the horse register form. A static field table ties each HorseField to its caption,
 * column and kind. HorseForm, built on RegisterForm, browses horses in name order and can open on
 * a given horse or a prefilled new row. accept works in order: it needs an edit in progress, a
 * non-empty name that is not reserved, and no clash found in the database, and only after
 * registerrules::saveHorse returns Done does it pass the saved key to stored().
 */
#include "horseform.h"

#include "datastore.h"
#include "deletions.h"
#include "registerrows.h"
#include "registerrules.h"
#include "rowrules.h"

#include <QCoreApplication>

namespace rw {

namespace {

using F = HorseField;
using K = forms::FieldKind;

const QString kHorses = QStringLiteral("Horses");

QString tr(const char *text)
{
    return QCoreApplication::translate("HorseForm", text);
}

// Built once, on first call. The captions are translated at that moment, and HorseIndex is
// read-only with no entry in its last field.
const forms::FieldTable<HorseField> &table()
{
    static const forms::FieldTable<HorseField> fields{kHorses, {
        {F::HorseName, tr("Horse Name"), "HorseName", K::Name, "HorseName"},
        {F::BDNumber, tr("BD Number"), "HorseBDNumber", K::Text, "HorseBDNumber"},
        {F::PassportNumber, tr("Passport Number"), "HorsePassportNumber", K::Text, "HorsePassportNumber"},
        {F::HorseIndex, tr("Horse Index"), "HorseIndex", K::ReadOnly, {}},
    }};
    return fields;
}

// A horse index of 0, as in a new row, shows as an empty box rather than "0".
QMap<HorseField, QString> textsOf(const HorseRow &h)
{
    return {{F::HorseName, h.horseName},
            {F::BDNumber, h.horseBDNumber},
            {F::PassportNumber, h.horsePassportNumber},
            {F::HorseIndex, h.horseIndex ? QString::number(h.horseIndex) : QString()}};
}

} // namespace

namespace horsefields {

const QList<forms::Field<HorseField>> &all()
{
    return table().all();
}

const forms::Field<HorseField> &info(HorseField field)
{
    return table().info(field);
}

} // namespace horsefields

// Opens the requested horse first, so the register has a current row before any insert. An insert
// started here is not by the user, so no field is focused.
HorseForm::HorseForm(DataStore &store, HorseFormOptions options)
    : RegisterForm(store, {kHorses}), m_options(std::move(options))
{
    open(m_options.currentHorse);
    if (m_options.startOnNewRow)
        insert(false);
}

QString HorseForm::caption() const
{
    return m_options.caption.isEmpty() ? kCaption : m_options.caption;
}

// The index box is never editable; other fields only while inserting or editing.
bool HorseForm::isEditable(HorseField field) const
{
    return isEditing() && field != F::HorseIndex;
}

// Delete is hidden when deleteAllowed is false, whatever the hidden flags say.
bool HorseForm::isShown(FormCommand command) const
{
    if (command == FormCommand::Delete && !m_options.deleteAllowed)
        return false;
    return !m_options.hidden.testFlag(command);
}

// Insert, edit, delete and navigation need both the register's own availability and visibility.
// Accept and cancel follow the register alone.
HorseForm::Commands HorseForm::enabled() const
{
    const forms::RegisterCommands r = commands();
    Commands c;
    c.insert = r.insert && isShown(FormCommand::Insert);
    c.edit = r.edit && isShown(FormCommand::Edit);
    c.deleteHorse = r.remove && isShown(FormCommand::Delete);
    c.accept = r.accept;
    c.cancel = r.cancel;
    c.navigation = r.navigation && isShown(FormCommand::Navigation);
    return c;
}

// Horse indexes in name order, which sets the order for browsing.
QList<qint64> HorseForm::readOrder()
{
    QList<qint64> order;
    for (const HorseRow &h : HorseRow::byName(store().db()))
        order << h.horseIndex;
    return order;
}

// Key 0, or a horse that cannot be read, gives blank texts.
HorseForm::Texts HorseForm::readTexts(qint64 horseIndex)
{
    std::optional<HorseRow> horse;
    if (horseIndex != 0)
        horse = HorseRow::read(store().db(), horseIndex);
    return textsOf(horse.value_or(HorseRow{}));
}

// Ignored while an edit is in progress. The prefill is reset after its first use, so later inserts
// start blank. Only a user's insert moves focus to the name.
void HorseForm::insert(bool byUser)
{
    if (isEditing())
        return;
    const HorseRow start = m_options.prefill ? HorseRow{0, m_options.prefill->horseName, m_options.prefill->horseBDNumber,
                                                        m_options.prefill->horsePassportNumber}
                                             : HorseRow{};
    m_options.prefill.reset(); // used once
    beginInsert(textsOf(start), byUser ? std::optional<F>(F::HorseName) : std::nullopt);
}

void HorseForm::edit()
{
    beginEdit(F::HorseName);
}

void HorseForm::deleteHorse()
{
    removeCurrent([this](qint64 key) { return deletions::deleteHorse(store(), key); });
}

// Applies capitalFirst only to editable fields of kind Name; other fields get an empty KeyResult.
forms::KeyResult HorseForm::keyTyped(HorseField field, const QString &key)
{
    if (isEditable(field) && horsefields::info(field).kind == K::Name)
        return forms::capitalFirst(key, text(field));
    return {};
}

// Leaving an empty name box while editing asks whether to cancel. Returning false keeps the user
// in the box.
bool HorseForm::leaving(HorseField field)
{
    clearFocus();
    if (!isEditing() || field != F::HorseName || !text(field).trimmed().isEmpty())
        return true;
    if (riderhorse::askCancelForEmptyBox(store().prompts(), mode())) {
        cancel();
        return true;
    }
    return false;
}

bool HorseForm::accept()
{
    clearFocus();
    if (!isEditing()) {
        store().prompts().warning(riderhorse::kNoDataToAccept);
        return false;
    }
    // The name is needed however its box was left (or never entered).
    if (text(F::HorseName).trimmed().isEmpty()) {
        if (riderhorse::askCancelForEmptyBox(store().prompts(), mode()))
            cancel();
        else
            setFocus(F::HorseName);
        return false;
    }
    if (riderhorse::isReservedHorseName(text(F::HorseName)))
        return refuse(riderhorse::kReservedHorseName, F::HorseName);

    // An edit keeps the current key; an insert uses 0.
    const qint64 key = mode() == Mode::Editing ? current() : 0;
    const HorseRow horse{key, text(F::HorseName), text(F::BDNumber), text(F::PassportNumber)};
    riderhorse::HorseClash clash = riderhorse::HorseClash::None;
    // If the clash check does not finish with Done, accept stops and the form stays in editing.
    if (rowrules::guarded(store(), [&] {
            clash = riderhorse::horseClash(store().db(), horse);
            return Outcome::Done;
        })
        != Outcome::Done)
        return false;
    // Each clash is refused with focus on the field at fault; a clash of the combination puts
    // focus on the name.
    switch (clash) {
    case riderhorse::HorseClash::None:
        break;
    case riderhorse::HorseClash::Combination:
        return refuse(riderhorse::clashMessage(clash), F::HorseName);
    case riderhorse::HorseClash::BDNumber:
        return refuse(riderhorse::clashMessage(clash), F::BDNumber);
    case riderhorse::HorseClash::PassportNumber:
        return refuse(riderhorse::clashMessage(clash), F::PassportNumber);
    }

    // The database's own message (a name too long for its field, say) has
    // been shown; the horse stays in editing.
    const registerrules::RegisterSave saved = registerrules::saveHorse(store(), horse);
    if (saved.outcome != Outcome::Done)
        return false;
    stored(saved.key);
    return true;
}

// Yes tries accept and stays open if it fails; No cancels the edit and closes; any other answer
// stays.
HorseForm::Closing HorseForm::closing()
{
    if (!isEditing())
        return Closing::Close;
    const Answer a = store().prompts().ask(
        {MessageKind::Warning, {},
         QStringLiteral("There is an edit or insert which has not been posted. Do you want to accept this change?"),
         Button::Yes | Button::No | Button::Cancel});
    if (a == Button::Yes)
        return accept() ? Closing::Close : Closing::Stay;
    if (a == Button::No) {
        cancel();
        return Closing::Close;
    }
    return Closing::Stay;
}

} // namespace rw
