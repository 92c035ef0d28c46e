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

HorseForm::HorseForm(DataStore &store, HorseFormOptions options) : m_store(store), m_options(std::move(options))
{
    loadOrder();
    show(m_order.contains(m_options.currentHorse) ? m_options.currentHorse : m_order.value(0));
    if (m_options.startOnNewRow)
        insert(false);
}

HorseForm::~HorseForm()
{
    m_store.setEditState(kHorses, {});
}

QString HorseForm::caption() const
{
    return m_options.caption.isEmpty() ? kCaption : m_options.caption;
}

bool HorseForm::isEditable(HorseField field) const
{
    return isEditing() && field != F::HorseIndex;
}

bool HorseForm::isShown(FormCommand command) const
{
    if (command == FormCommand::Delete && !m_options.deleteAllowed)
        return false;
    return !m_options.hidden.testFlag(command);
}

HorseForm::Commands HorseForm::enabled() const
{
    Commands c;
    const bool browsing = !isEditing();
    c.insert = browsing && isShown(FormCommand::Insert);
    c.edit = browsing && m_current != 0 && isShown(FormCommand::Edit);
    c.deleteHorse = browsing && m_current != 0 && isShown(FormCommand::Delete);
    c.accept = !browsing;
    c.cancel = !browsing;
    c.navigation = browsing && isShown(FormCommand::Navigation);
    return c;
}

void HorseForm::loadOrder()
{
    rowrules::guarded(m_store, [&] {
        m_order.clear();
        for (const HorseRow &h : HorseRow::byName(m_store.db()))
            m_order << h.horseIndex;
        return Outcome::Done;
    });
}

void HorseForm::show(qint64 horseIndex)
{
    std::optional<HorseRow> horse;
    if (horseIndex != 0) {
        rowrules::guarded(m_store, [&] {
            horse = HorseRow::read(m_store.db(), horseIndex);
            return Outcome::Done;
        });
    }
    m_current = horse ? horse->horseIndex : 0;
    m_texts = textsOf(horse.value_or(HorseRow{}));
}

void HorseForm::setMode(Mode mode)
{
    m_mode = mode;
    m_store.setEditState(kHorses, mode == Mode::Inserting ? QStringLiteral("Insert")
                                  : mode == Mode::Editing ? QStringLiteral("Edit")
                                                          : QString());
}

void HorseForm::insert(bool byUser)
{
    m_focus.reset();
    if (isEditing())
        return;
    m_texts = textsOf(m_options.prefill ? HorseRow{0, m_options.prefill->horseName, m_options.prefill->horseBDNumber,
                                                   m_options.prefill->horsePassportNumber}
                                        : HorseRow{});
    m_options.prefill.reset(); // used once
    setMode(Mode::Inserting);
    if (byUser)
        m_focus = F::HorseName;
}

void HorseForm::edit()
{
    m_focus.reset();
    if (isEditing() || m_current == 0)
        return;
    setMode(Mode::Editing);
    m_focus = F::HorseName;
}

void HorseForm::deleteHorse()
{
    m_focus.reset();
    if (isEditing() || m_current == 0)
        return;
    const int position = int(m_order.indexOf(m_current));
    if (deletions::deleteHorse(m_store, m_current) != Outcome::Done)
        return;
    loadOrder();
    show(m_order.isEmpty() ? 0 : m_order.value(qMin(position, int(m_order.size()) - 1)));
}

void HorseForm::cancel()
{
    m_focus.reset();
    setMode(Mode::Browsing);
    show(m_current);
}

void HorseForm::moveTo(int position)
{
    m_focus.reset();
    if (!isEditing() && position >= 0 && position < m_order.size())
        show(m_order.at(position));
}

void HorseForm::first()
{
    moveTo(0);
}

void HorseForm::prior()
{
    moveTo(int(m_order.indexOf(m_current)) - 1);
}

void HorseForm::next()
{
    // A horse not (or no longer) in the order has no next one.
    const int position = int(m_order.indexOf(m_current));
    if (position >= 0)
        moveTo(position + 1);
}

void HorseForm::last()
{
    moveTo(int(m_order.size()) - 1);
}

forms::KeyResult HorseForm::keyTyped(HorseField field, const QString &key)
{
    if (isEditable(field) && horsefields::info(field).kind == K::Name)
        return forms::capitalFirst(key, text(field));
    return {};
}

bool HorseForm::leaving(HorseField field)
{
    m_focus.reset();
    if (!isEditing() || field != F::HorseName || !text(field).trimmed().isEmpty())
        return true;
    if (riderhorse::askCancelForEmptyBox(m_store.prompts(), m_mode)) {
        cancel();
        return true;
    }
    return false;
}

bool HorseForm::refuse(const QString &message, HorseField field)
{
    m_store.prompts().error(message);
    m_focus = field;
    return false;
}

bool HorseForm::accept()
{
    m_focus.reset();
    if (!isEditing()) {
        m_store.prompts().warning(riderhorse::kNoDataToAccept);
        return false;
    }
    // The name is needed however its box was left (or never entered).
    if (text(F::HorseName).trimmed().isEmpty()) {
        if (riderhorse::askCancelForEmptyBox(m_store.prompts(), m_mode))
            cancel();
        else
            m_focus = F::HorseName;
        return false;
    }
    if (riderhorse::isReservedHorseName(text(F::HorseName)))
        return refuse(riderhorse::kReservedHorseName, F::HorseName);

    const qint64 key = m_mode == Mode::Editing ? m_current : 0;
    const HorseRow horse{key, text(F::HorseName), text(F::BDNumber), text(F::PassportNumber)};
    riderhorse::HorseClash clash = riderhorse::HorseClash::None;
    if (rowrules::guarded(m_store, [&] {
            clash = riderhorse::horseClash(m_store.db(), horse);
            return Outcome::Done;
        })
        != Outcome::Done)
        return false;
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
    const registerrules::RegisterSave saved = registerrules::saveHorse(m_store, horse);
    if (saved.outcome != Outcome::Done)
        return false;
    if (m_mode == Mode::Inserting)
        m_result = saved.key;
    setMode(Mode::Browsing);
    loadOrder();
    show(saved.key);
    return true;
}

HorseForm::Closing HorseForm::closing()
{
    if (!isEditing())
        return Closing::Close;
    const Answer a = m_store.prompts().ask(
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
