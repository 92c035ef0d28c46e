/*
 * Edits one existing class entry: its section, timing letter, lorry, not-together bridle number
 * and, in a choose-your-own class, the rider's test. open reads the class entry and its class. The
 * form keeps the edited texts in m_texts and the start time, duration and info in m_row until
 * accept writes them in one transaction. keyTyped filters keys per field, leaving checks a field
 * as focus leaves it and moves the placeholder start time when timing or lorry changed. m_changed
 * records any edit, so closing can ask whether to store, abandon or stay.
 */
#include "classentryeditform.h"

#include "classentrycreation.h"
#include "datastore.h"
#include "entryacceptance.h"
#include "entrywrite.h"
#include "formats.h"
#include "validation.h"

namespace rw {

namespace {

bool isTiming(const QString &t)
{
    // Letters are matched exactly in upper case; keyTyped raises typed keys before this test.
    return t == QLatin1String("E") || t == QLatin1String("I") || t == QLatin1String("L");
}

} // namespace

std::optional<ClassEntryEditForm> ClassEntryEditForm::open(DataStore &store, qint64 fcc)
{
    const std::optional<ClassEntryRow> row = ClassEntryRow::read(store.db(), fcc);
    // A missing class entry or class gives no form at all.
    if (!row)
        return std::nullopt;
    const std::optional<ClassRow> cls = ClassRow::read(store.db(), row->classFcc);
    if (!cls)
        return std::nullopt;
    return ClassEntryEditForm(store, *row, *cls);
}

ClassEntryEditForm::ClassEntryEditForm(DataStore &store, ClassEntryRow row, ClassRow cls)
    : m_store(store), m_row(std::move(row)), m_class(std::move(cls))
{
    m_texts.insert(ClassEntryField::Section, m_row.section);
    m_texts.insert(ClassEntryField::Timing, m_row.timing);
    m_texts.insert(ClassEntryField::Lorry, m_row.lorry);
    m_texts.insert(ClassEntryField::NotTogether, m_row.togetherness == 0 ? QString() : QString::number(m_row.togetherness));
    // The values last accepted on leaving; changes are detected against these, not keystroke by
    // keystroke.
    m_timingLeft = m_row.timing;
    m_lorryLeft = m_row.lorry;
}

bool ClassEntryEditForm::isChooseYourOwn() const
{
    return classentrycreation::isChooseYourOwn(m_class);
}

void ClassEntryEditForm::setText(ClassEntryField field, const QString &text)
{
    // Setting the same text again does not mark the form changed.
    if (m_texts.value(field) == text)
        return;
    m_texts.insert(field, text);
    m_changed = true;
}

QString ClassEntryEditForm::startTimeText() const
{
    return formats::time(m_row.startTime);
}

QString ClassEntryEditForm::sectionHint()
{
    return QStringLiteral("Enter one of: ") + validation::sectionSet().join(QLatin1Char(','));
}

forms::KeyResult ClassEntryEditForm::keyTyped(ClassEntryField field, const QString &key)
{
    Prompts &prompts = m_store.prompts();
    if (key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t"))
        return {};
    if (key == QLatin1String("\r"))
        return {forms::KeyAction::MoveNext, {}};
    // Keys are raised first, so e is taken as E and lorry text is stored in upper case.
    const QString upper = key.toUpper();
    switch (field) {
    case ClassEntryField::Section:
        // Only a single character can be a section; validSection shows its own error, so none is
        // added here.
        if (upper.size() != 1 || !validation::validSection(upper.at(0), prompts))
            return {forms::KeyAction::Drop, {}};
        return {forms::KeyAction::Accept, upper};
    case ClassEntryField::Timing:
        if (!isTiming(upper)) {
            prompts.error(forms::invalidInput(key));
            return {forms::KeyAction::Drop, {}};
        }
        return {forms::KeyAction::Accept, upper};
    case ClassEntryField::Lorry:
        return {forms::KeyAction::Accept, upper};
    case ClassEntryField::NotTogether:
        // Digits get the default result, as do empty keys, Backspace and Tab above.
        if (key.size() == 1 && key.at(0).isDigit())
            return {};
        prompts.error(forms::invalidInput(key));
        return {forms::KeyAction::Drop, {}};
    }
    return {};
}

void ClassEntryEditForm::movePlaceholder()
{
    // Worked out from the current texts, not the stored ones: timing L with a lorry gives 23:15.
    m_row.startTime = classentrycreation::placeholderStartTime(text(ClassEntryField::Timing), text(ClassEntryField::Lorry));
    m_changed = true;
}

bool ClassEntryEditForm::leaving(ClassEntryField field)
{
    Prompts &prompts = m_store.prompts();
    switch (field) {
    case ClassEntryField::Timing: {
        const QString timing = text(ClassEntryField::Timing);
        if (!isTiming(timing)) {
            prompts.error(QStringLiteral("Invalid Timing input ") + timing);
            return false;
        }
        // The placeholder moves only when the timing differs from the last value left, so leaving
        // an unchanged field keeps a start time already worked out.
        if (timing != m_timingLeft) {
            m_timingLeft = timing;
            movePlaceholder();
            prompts.warning(QStringLiteral(
                "Please use Manage Start Times to check that this entry is in the position that you require"));
        }
        return true;
    }
    case ClassEntryField::Lorry: {
        const QString lorry = text(ClassEntryField::Lorry);
        if (lorry != m_lorryLeft) {
            m_lorryLeft = lorry;
            prompts.information(QStringLiteral(
                "To take full effect this change will require you to reset all the times in Manage Start Times"));
            // A lorry change moves the placeholder only with a valid timing; otherwise the timing
            // field's own check reports the timing.
            if (isTiming(text(ClassEntryField::Timing)))
                movePlaceholder();
        }
        return true;
    }
    case ClassEntryField::NotTogether: {
        const QString t = text(ClassEntryField::NotTogether).trimmed();
        if (t.isEmpty())
            return true;
        // toInt gives 0 for non-numeric text, and that 0 goes to checkNotTogether.
        const int value = t.toInt();
        // The show and bridle number are narrowed to int for the check.
        const auto check = entryacceptance::checkNotTogether(m_store, int(m_row.show), value, int(m_row.bridleNumber));
        switch (check.verdict) {
        case entryacceptance::NotTogetherCheck::Good:
            return true;
        case entryacceptance::NotTogetherCheck::TooSmall:
            prompts.error(QStringLiteral("Bridle Number cannot be less than 1"));
            return false;
        case entryacceptance::NotTogetherCheck::TooBig:
            prompts.error(QStringLiteral("Bridle Number must not be greater than ") + QString::number(check.highest));
            return false;
        case entryacceptance::NotTogetherCheck::NotAnEntry:
            prompts.error(entryacceptance::notAnEntryMessage(value));
            return false;
        case entryacceptance::NotTogetherCheck::Itself:
            prompts.error(entryacceptance::itselfMessage());
            return false;
        }
        return true;
    }
    case ClassEntryField::Section:
        return true;
    }
    return true;
}

void ClassEntryEditForm::changePyoTest(TestChooser &chooser)
{
    // checkAllowed is true here, unlike in the class chooser: a test outside the allowed list asks
    // whether to choose again.
    const std::optional<TestSelection> test = classentrycreation::chooseRiderTest(m_store, chooser, m_class, true);
    if (!test)
        return;
    m_row.duration = test->minutes + m_class.judgingTime;
    m_row.info = test->code;
    // As in newRow, the test number becomes the lorry and timing becomes I; the last-left values
    // follow, so leaving those fields next does not move the placeholder.
    m_texts.insert(ClassEntryField::Lorry, QString::number(test->testNumber));
    m_texts.insert(ClassEntryField::Timing, QStringLiteral("I"));
    m_timingLeft = QStringLiteral("I");
    m_lorryLeft = text(ClassEntryField::Lorry);
    m_changed = true;
}

bool ClassEntryEditForm::accept()
{
    // Timing and NotTogether are checked again because accept can come without leaving those
    // fields; a changed timing also moves the placeholder here.
    for (ClassEntryField f : {ClassEntryField::Timing, ClassEntryField::NotTogether}) {
        if (!leaving(f))
            return false;
    }
    const QString section = text(ClassEntryField::Section);
    if (section.size() != 1 || !validation::validSection(section.at(0), m_store.prompts()))
        return false;
    const QString together = text(ClassEntryField::NotTogether).trimmed();
    // A blank togetherness is stored as null; start time, duration and info come from m_row, where
    // movePlaceholder and changePyoTest put them.
    const QVariantMap changes{{QStringLiteral("Section"), section},
                              {QStringLiteral("Timing"), text(ClassEntryField::Timing)},
                              {QStringLiteral("Lorry"), text(ClassEntryField::Lorry)},
                              {QStringLiteral("Togetherness"), together.isEmpty() ? QVariant() : QVariant(together.toInt())},
                              {QStringLiteral("StartTime"), formats::isoTime(m_row.startTime)},
                              {QStringLiteral("Duration"), m_row.duration},
                              {QStringLiteral("Info"), m_row.info}};
    // Only an outcome of Done clears m_changed, so after a failure the form stays marked changed
    // and closing will ask again.
    const Outcome o = rowrules::inTransaction(m_store, [&] {
        entrywrite::updateClassEntry(m_store, m_row.fcc, changes);
        return Outcome::Done;
    });
    if (o == Outcome::Done)
        m_changed = false;
    return o == Outcome::Done;
}

ClassEntryEditForm::Closing ClassEntryEditForm::closing()
{
    // With no changes the form closes with nothing to store.
    if (!m_changed)
        return Closing::Abandon;
    const Answer a = m_store.prompts().confirm(QStringLiteral("Do you want to accept any changes made?"),
                                               Button::Yes | Button::No | Button::Cancel);
    if (a == Button::Yes)
        return Closing::Store;
    // Cancel, or any answer but Yes and No, keeps the form open.
    return a == Button::No ? Closing::Abandon : Closing::Stay;
}

} // namespace rw
