/*
 * Holds the Preferences window's box texts in a map keyed by field, filled by load from the data
 * store's preference values and written back by acceptChanges or resetDefaults through store.
 * Changes start with enableChanges. acceptChanges then runs its checks in a fixed order, counting
 * errors and keeping the failed boxes and the first one, and only with no errors does it write the
 * row, leave edit and reload. During those checks checkField reports through a WarningsTogether
 * wrapper, which gathers the plain OK warnings and shows them in one box at the end. keyTyped,
 * entering and leaving give the rules that apply to each box while editing.
 */
#include "preferencesform.h"

#include "datastore.h"
#include "formats.h"
#include "preferences.h"
#include "sql.h"
#include "validation.h"

#include <QCoreApplication>

namespace rw {

namespace {

using F = PrefField;
using K = forms::FieldKind;

// The table name given to setEditState: enableChanges marks it "Edit" and leaveEditing clears the
// mark.
const QString kPreferencesTable = QStringLiteral("Preferences");
// Longest donation reference kept; leaving cuts a longer one down to its last 20 characters.
constexpr int kReferenceLength = 20;
// Passed to checkField as the donation amount's maximumValue in acceptChanges.
constexpr qint64 kLargestAmount = 32767; // PrefNumber2 is a short whole number

// Only the messages passed through this are translated, under the "PreferencesForm" context; the
// other messages are fixed English.
QString tr(const char *text)
{
    return QCoreApplication::translate("PreferencesForm", text);
}

// Arena boxes in slot order: index i is filled from p.arenaNames[i] on load, and is the i-th name
// packed into PrefName5 on Accept.
const QList<F> &arenaFields()
{
    static const QList<F> fields = {F::Arena1, F::Arena2, F::Arena3, F::Arena4, F::Arena5};
    return fields;
}

// ASCII digits only, unlike QChar::isDigit, which also accepts digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Spaces around the text are dropped, and text that is not a whole number gives 0: " 12 " gives
// 12, while "" and "1a" both give 0.
int number(const QString &text)
{
    return text.trimmed().toInt();
}

// The "… does not have a value" warnings of one Accept, kept back and shown
// together in one box, one line each, texts unchanged. Every other message
// and question goes straight through.
class WarningsTogether : public Prompts {
public:
    // Holds a reference only, so the target must outlive the wrapper; acceptChanges keeps it on
    // its stack for one Accept.
    explicit WarningsTogether(Prompts &target) : m_target(target) {}

    // A message is caught only when it is a warning with a lone OK button, no help topic and no
    // caption; it is answered OK at once so the checks carry on. Everything else, questions
    // included, goes to the target.
    Answer ask(const Message &message) override
    {
        if (message.kind == MessageKind::Warning && message.buttons == Buttons(Button::Ok) && !message.helpTopic
            && message.caption.isEmpty()) {
            m_lines << message.text;
            return Button::Ok;
        }
        return m_target.ask(message);
    }
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &initial) override
    {
        return m_target.askText(caption, label, initial);
    }
    // Joins the gathered lines with CR-LF into one warning, shown only if at least one line was
    // kept, then empties the list so that a second call shows nothing.
    void showTogether()
    {
        if (!m_lines.isEmpty())
            m_target.warning(m_lines.join(kCrLf));
        m_lines.clear();
    }

private:
    Prompts &m_target;
    // Texts of the caught warnings, in the order they arrived.
    QStringList m_lines;
};

} // namespace

PreferencesForm::PreferencesForm(DataStore &store)
    : m_store(store)
{
}

// Replaces every box text from the stored values, so any text typed but not accepted is lost; this
// runs at opening and after Accept, Cancel and Reset.
void PreferencesForm::load()
{
    // The row is read again first, so the boxes show what is stored now rather than values from
    // before a write.
    m_store.readPreferences();
    const PreferenceValues &p = m_store.preferences();
    m_texts.clear();
    // User-text boxes take their column as it stands.
    for (const forms::Field<PrefField> &f : preferencefields::all()) {
        if (f.kind == K::UserText)
            m_texts.insert(f.id, p.row.value(f.column).toString());
    }
    m_texts.insert(F::ShowStartTime, formats::time(p.showStartTime));
    // A null column shows an empty box rather than 0; a stored 5 shows "5".
    auto numberText = [&](F field) {
        const QVariant v = p.row.value(preferencefields::info(field).column);
        m_texts.insert(field, v.isNull() ? QString() : QString::number(v.toInt()));
    };
    for (F field : {F::ClassInterval, F::TestLength, F::JudgingTime, F::TeaBreak, F::LunchBreak, F::RiderConflict,
                    F::HorseConflict, F::NotTogether, F::QuillbrookeNumbers, F::BridleNumberEndOfSet})
        numberText(field);
    m_texts.insert(F::QuillbrookeFormat, p.quillbrookeFormat);
    // The finish time in use: the stored one, or start + 12 hours when none.
    m_texts.insert(F::ShowFinishTime, formats::time(p.defaultFinishTime));
    m_texts.insert(F::Section, QString(p.defaultSection));
    // QList::value gives an empty name past the list's end, so with three stored names Arena4 and
    // Arena5 come out empty.
    for (int i = 0; i < arenaFields().size(); ++i)
        m_texts.insert(arenaFields().at(i), p.arenaNames.value(i));
    // The amount always shows as a number, 0 included.
    m_texts.insert(F::DonationAmount, QString::number(p.donationAmount));
    m_texts.insert(F::DonationReference, p.donationReference);
    // With no donation the date box stays empty, whatever date is stored.
    m_texts.insert(F::DonationDate, p.donationAmount != 0 ? formats::date(p.donationDate) : QString());
}

// Uses the typed amount, not the stored one; a blank or non-numeric amount counts as 0 and hides
// the date.
bool PreferencesForm::donationDateShown() const
{
    return number(text(F::DonationAmount)) != 0;
}

// The leading single-space item stands for no section, matching the space Accept stores when the
// section text is empty.
QStringList PreferencesForm::sectionItems() const
{
    return QStringList{QStringLiteral(" ")} + m_store.state().sectionSet;
}

// Enable and Close are offered only while browsing, Accept and Cancel only while editing; Reset
// follows m_resetAvailable in either state.
PreferencesForm::Buttons PreferencesForm::buttons() const
{
    Buttons b;
    b.enableChanges = !isEditing();
    b.acceptChanges = isEditing();
    b.cancelChanges = isEditing();
    b.resetDefaults = m_resetAvailable;
    b.close = !isEditing();
    return b;
}

// Offers Reset again after an earlier reset, drops the failure marks of a previous Accept, and
// marks the table as being edited in the data store.
void PreferencesForm::enableChanges()
{
    m_state = State::Editing;
    m_resetAvailable = true;
    m_failed.clear();
    m_store.setEditState(kPreferencesTable, QStringLiteral("Edit"));
}

// Does not reload the texts; every caller calls load itself where needed.
void PreferencesForm::leaveEditing()
{
    m_state = State::Browsing;
    m_store.setEditState(kPreferencesTable, {});
}

// A time box that holds nothing but what its mask leaves counts as empty; every other box returns
// its text unchanged.
QString PreferencesForm::blankIfMasked(PrefField field) const
{
    const QString t = text(field);
    return preferencefields::info(field).kind == K::Time && formats::isBlankMasked(t) ? QString() : t;
}

// Blank handling and limits come from validation::validateEditField, which receives errors. While
// Accept's wrapper is set, messages go to it so blank warnings are gathered. A failed box is added
// to the failed list once, and the first failure of the run is kept.
bool PreferencesForm::checkField(PrefField field, bool mayBeBlank, qint64 maximumValue, int maximumLength,
                                 const QString &label, int &errors)
{
    const bool failed = validation::validateEditField(
        blankIfMasked(field), mayBeBlank ? validation::FieldMode::AllowBlanks : validation::FieldMode::NonBlank, errors,
        maximumValue, maximumLength, label, m_checkPrompts ? *m_checkPrompts : m_store.prompts());
    if (failed) {
        if (!m_failed.contains(field))
            m_failed << field;
        if (!m_firstFailure)
            m_firstFailure = field;
    }
    return failed;
}

// The error is shown at once, straight to the store's prompts so it is never gathered; the box is
// then counted and marked the same way checkField marks it.
void PreferencesForm::fail(PrefField field, const QString &message, int &errors)
{
    m_store.prompts().error(message);
    ++errors;
    if (!m_failed.contains(field))
        m_failed << field;
    if (!m_firstFailure)
        m_firstFailure = field;
}

// Does nothing outside edit. Any error returns stored=false with the count and the first failed
// box, and the form stays in edit.
PreferencesForm::AcceptResult PreferencesForm::acceptChanges()
{
    if (!isEditing())
        return {};
    // Marks from an earlier Accept are dropped, so only this run's failures are coloured.
    m_failed.clear();
    m_firstFailure.reset();
    int errors = 0;
    // Blank optional boxes are told about in one box after the checks.
    WarningsTogether warnings(m_store.prompts());
    // Set before any check, so checkField reports through the wrapper instead of straight to the
    // store.
    m_checkPrompts = &warnings;
    // Clears the pointer before the wrapper leaves scope and shows the gathered warnings; it runs
    // before the error count is tested, so blank warnings appear even when other checks failed.
    const auto checksDone = [&] {
        m_checkPrompts = nullptr;
        warnings.showTogether();
    };

    // The donation boxes' own rules, for boxes the user never left.
    if (text(F::DonationAmount).trimmed().isEmpty())
        leaving(F::DonationAmount);
    // A reference over 20 characters is cut before the checks, so it is the shortened text that
    // gets stored.
    if (text(F::DonationReference).size() > kReferenceLength)
        leaving(F::DonationReference);

    // 1. Start time.
    if (!checkField(F::ShowStartTime, false, 0, 0, QStringLiteral("Show Start Time"), errors)
        && !formats::parseTime(text(F::ShowStartTime)))
        fail(F::ShowStartTime, tr("Show Start Time invalid format"), errors);

    // 2. Minutes and the bridle-number end of set.
    const struct {
        F field;
        const char *label;
        qint64 maximum;
    } numbers[] = {
        {F::ClassInterval, "Class Interval", 59},         {F::JudgingTime, "Judging Time", 59},
        {F::TestLength, "Test Length", 59},               {F::BridleNumberEndOfSet, "Bridle Number End Of Set", 999},
        {F::HorseConflict, "Horse Conflict Interval", 59}, {F::RiderConflict, "Rider Conflict Interval", 59},
        {F::NotTogether, "Not Together Interval", 59},    {F::TeaBreak, "Tea Break Length", 500},
        {F::LunchBreak, "Lunch Break Length", 500},
    };
    // Each box first passes checkField with its maximum (59 for most minutes, 500 for the breaks,
    // 999 for the end of set); only if that passes must its trimmed text be all digits.
    for (const auto &n : numbers) {
        const QString label = QString::fromLatin1(n.label);
        if (!checkField(n.field, false, n.maximum, 0, label, errors)
            && !validation::isAllDigits(text(n.field).trimmed()))
            fail(n.field, label + tr(" must be a whole number"), errors);
    }

    // 3. Quillbrooke numbers matter only with the Quillbrooke format.
    if (text(F::QuillbrookeFormat).trimmed().toUpper() == QLatin1String("Y")) {
        // A blank or non-numeric count reads as 0 and gets the "greater than 0" error, 9 gets the
        // "less than 9" error, and 1 to 8 pass. The format test ignores case and spaces.
        const int n = number(text(F::QuillbrookeNumbers));
        if (n <= 0)
            fail(F::QuillbrookeNumbers,
                 QStringLiteral("When Quillbrooke Format is set to Y then Quillbrooke Numbers must be greater than 0"),
                 errors);
        else if (n > 8)
            fail(F::QuillbrookeNumbers,
                 QStringLiteral("When Quillbrooke Format is set to Y then Quillbrooke Numbers must be less than 9"),
                 errors);
    }

    // 4. Venue.
    checkField(F::Venue, true, 0, 48, QStringLiteral("Show Venue"), errors);

    // 5. Finish time.
    if (!checkField(F::ShowFinishTime, false, 0, 0, QStringLiteral("Show Finish Time"), errors)) {
        // A time that parses to 0:00 is refused, even though it has a valid format.
        const auto finish = formats::parseTime(text(F::ShowFinishTime));
        if (!finish)
            fail(F::ShowFinishTime, QStringLiteral("Show Finish Time invalid format"), errors);
        else if (*finish == QTime(0, 0))
            fail(F::ShowFinishTime, QStringLiteral("Show Finish Time cannot be midnight"), errors);
    }

    // 6. Arenas.
    for (F arena : arenaFields())
        checkField(arena, false, 0, preferences::kArenaSlotWidth, preferencefields::info(arena).label, errors);

    // 7. Website.
    if (!checkField(F::WebSite, true, 0, 60, QStringLiteral("Website"), errors)) {
        const QString site = text(F::WebSite);
        if (!site.isEmpty() && !(site.size() > 3 && site.startsWith(QLatin1String("www."), Qt::CaseInsensitive)))
            fail(F::WebSite, QStringLiteral("Website must start with www."), errors);
    }

    // 8. The organisation's details, then the e-mail address.
    const struct {
        F field;
        const char *label;
        bool mayBeBlank;
        int length;
    } details[] = {
        {F::ContactForename, "Contact Forename", false, 24}, {F::ContactSurname, "Contact Surname", false, 36},
        {F::Name, "Organisation Name", false, 60},          {F::AddressLine1, "Address Line 1", false, 60},
        {F::AddressLine2, "Address Line 2", true, 60},      {F::AddressLine3, "Address Line 3", true, 60},
        {F::PostTown, "Post Town", false, 60},              {F::County, "County", true, 60},
        {F::PostCode, "Post Code", false, 12},              {F::Country, "Country", false, 24},
        {F::Phone, "Phone Number", false, 24},              {F::Mobile, "Mobile Number", true, 24},
        {F::Fax, "Fax Number", true, 24},                   {F::Email, "Email Address", false, 100},
    };
    // Each box is checked against its own length limit; only the rows marked true may be left
    // blank.
    for (const auto &d : details)
        checkField(d.field, d.mayBeBlank, 0, d.length, QString::fromLatin1(d.label), errors);
    // An empty address is skipped here; blanks were already reported by checkField above.
    const QString email = text(F::Email);
    if (!email.isEmpty()) {
        if (email.contains(QLatin1Char(' ')))
            fail(F::Email, QStringLiteral("Email address must not contain any spaces"), errors);
        // Spaces and the count of '@' are tested separately, so one address can get two errors.
        const int ats = email.count(QLatin1Char('@'));
        if (ats > 1) {
            fail(F::Email, QStringLiteral("Email address contains more than one @ "), errors);
        } else if (ats == 0) {
            fail(F::Email, QStringLiteral("Email address must contain an @"), errors);
        } else {
            const int dot = email.indexOf(QLatin1Char('.'), email.indexOf(QLatin1Char('@')) + 1);
            if (dot < 0 || dot >= email.size() - 1)
                fail(F::Email, QStringLiteral("Email address must contain a . after the @"), errors);
        }
    }

    // The donation: the amount must fit its field, a date must read as one.
    checkField(F::DonationAmount, false, kLargestAmount, 0, QStringLiteral("Amount"), errors);
    // The date box is masked: only its separators left is no date typed.
    const QString dateText =
        formats::isBlankMasked(text(F::DonationDate)) ? QString() : text(F::DonationDate).trimmed();
    // Tested only while the amount is not 0 and a date was typed; an empty date passes here and is
    // stored as null below.
    if (donationDateShown() && !dateText.isEmpty() && !formats::parseDate(dateText))
        fail(F::DonationDate, tr("Donation Date invalid format"), errors);

    checksDone();
    // Any failure returns before anything is written.
    if (errors > 0)
        return {false, errors, m_firstFailure};

    // 9. Store the row and read it back.
    const PreferenceValues &p = m_store.preferences();
    // User-text boxes are stored exactly as typed, keyed by their column.
    QVariantMap values;
    for (const forms::Field<PrefField> &f : preferencefields::all()) {
        if (f.kind == K::UserText)
            values.insert(f.column, text(f.id));
    }
    // Dereferenced without a test because errors is 0, which means the start time passed its
    // format check above; the same holds for the finish time.
    values.insert(QStringLiteral("ShowStartTime"), formats::isoTime(*formats::parseTime(text(F::ShowStartTime))));
    // Stored through number(), so " 5 " is stored as 5.
    for (const auto &n : numbers)
        values.insert(preferencefields::info(n.field).column, number(text(n.field)));
    // Stored trimmed and upper-case: "y" becomes "Y".
    values.insert(QStringLiteral("QuillbrookeFormat"), text(F::QuillbrookeFormat).trimmed().toUpper());
    values.insert(QStringLiteral("QuillbrookeEntries"), number(text(F::QuillbrookeNumbers)));
    values.insert(QStringLiteral("PrefTime1"), formats::isoTime(*formats::parseTime(text(F::ShowFinishTime))));
    const QString section = text(F::Section);
    // One column holds the section's first character (a space when none), the stored section flag
    // and the reference.
    values.insert(QStringLiteral("PrefName1"),
                  preferences::packPrefName1(section.isEmpty() ? QChar(QLatin1Char(' ')) : section.at(0),
                                             p.sectionFlag, text(F::DonationReference)));
    const int amount = number(text(F::DonationAmount));
    values.insert(QStringLiteral("PrefNumber2"), amount);
    // The date is written only when there is an amount; with 0 PrefDate1 is not among the values.
    if (amount != 0) {
        const auto date = formats::parseDate(dateText);
        values.insert(QStringLiteral("PrefDate1"), date ? QVariant(formats::isoDate(*date)) : QVariant());
    }
    QStringList arenas;
    for (F arena : arenaFields())
        arenas << text(arena);
    values.insert(QStringLiteral("PrefName5"), preferences::packArenaNames(arenas));

    // store has already reported the failure; it counts as one error with no box to focus, and the
    // form stays in edit.
    if (store(values) != Outcome::Done)
        return {false, 1, std::nullopt};
    // Edit is left before reloading, so the texts come back from the stored row.
    leaveEditing();
    load();
    return {true, 0, std::nullopt};
}

// A failed write is reported with the SQL error's text and gives Failed; otherwise the result is
// Done.
Outcome PreferencesForm::store(const QVariantMap &values)
{
    const auto report = [this](const sql::SqlError &e) {
        m_store.prompts().error(tr("The preferences could not be stored:") + kCrLf + e.text());
        return Outcome::Failed;
    };
    return rowrules::inTransaction(m_store.db(), report, [&] {
        preferences::writeFields(m_store.db(), values);
        return Outcome::Done;
    });
}

// Typed changes are dropped by reloading, and the failure colours go with them.
void PreferencesForm::cancelChanges()
{
    leaveEditing();
    m_failed.clear();
    load();
}

// False when Reset is not offered, when the user does not answer OK, or when the write fails. Only
// a successful write hides Reset until enableChanges.
bool PreferencesForm::resetDefaults()
{
    if (!m_resetAvailable)
        return false;
    const Answer answer = m_store.prompts().ask({MessageKind::Warning, {},
                                                 QStringLiteral("This will restore all the Defaults to their original "
                                                                "system settings"),
                                                 Button::Ok | Button::Cancel});
    if (answer != Button::Ok)
        return false;
    // Changes typed but not accepted have passed no checks: they are dropped,
    // never stored with the defaults.
    if (isEditing())
        cancelChanges();

    const PreferenceValues &p = m_store.preferences();
    QVariantMap values = preferences::resetDefaultValues();
    // The section is reset to blank, but the stored section flag and donation reference are kept.
    values.insert(QStringLiteral("PrefName1"),
                  preferences::packPrefName1(QLatin1Char(' '), p.sectionFlag, p.donationReference));
    if (store(values) != Outcome::Done)
        return false;
    load();
    m_resetAvailable = false;
    return true;
}

// Refused while editing. Otherwise the row is read again, so the store holds the stored values
// rather than anything left in the boxes.
bool PreferencesForm::close()
{
    if (isEditing()) {
        m_store.prompts().information(QStringLiteral("Changes Enabled without without being Accepted or Cancelled.")
                                      + kCrLf + QStringLiteral("Please use the appropriate button before closing"));
        return false;
    }
    m_store.readPreferences();
    return true;
}

// An empty result leaves the key to the box; only the key's first character is looked at.
PreferencesForm::KeyResult PreferencesForm::keyTyped(PrefField field, const QString &key)
{
    if (!isEditing() || key.isEmpty())
        return {};
    const QChar c = key.at(0);
    // Both CR and LF count as Enter.
    const bool enter = c == QLatin1Char('\r') || c == QLatin1Char('\n');
    // Keys without a character of their own (backspace, tab, delete, the
    // arrows) are the box's business.
    if (!enter && (c.category() == QChar::Other_Control))
        return {};

    Prompts &prompts = m_store.prompts();
    // Minute and time boxes take only digits. Enter gets a hint to use Tab and any other character
    // an invalid-input error, and either key is dropped. Yes/No boxes move on at Enter and
    // upper-case y or n ("y" types "Y"). User text refuses '&'. Other kinds are left to the box.
    switch (preferencefields::info(field).kind) {
    case K::Minutes:
    case K::Time:
        if (isDigit(c))
            return {};
        if (enter)
            prompts.information(QStringLiteral("Use Tab key instead of Enter"));
        else
            prompts.error(forms::invalidInput(key));
        return {KeyAction::Drop, {}};
    case K::YesNo:
        if (enter)
            return {KeyAction::MoveNext, {}};
        if (c.toUpper() == QLatin1Char('Y') || c.toUpper() == QLatin1Char('N'))
            return {KeyAction::Accept, QString(c.toUpper())};
        prompts.error(forms::invalidInput(key));
        return {KeyAction::Drop, {}};
    case K::UserText:
        if (c == QLatin1Char('&')) {
            prompts.error(QStringLiteral("Ampersand is not valid in this field"));
            return {KeyAction::Drop, {}};
        }
        return {};
    default:
        return {};
    }
}

// Only while editing is a box showing one of its field's placeholders emptied; when browsing the
// placeholder stays.
QString PreferencesForm::entering(PrefField field) const
{
    const QString t = text(field);
    if (isEditing() && preferencefields::info(field).placeholders.contains(t))
        return {};
    return t;
}

// Always true outside edit. A must-have box that is empty, with a masked time counting as empty,
// gets an error and returns false.
bool PreferencesForm::leaving(PrefField field)
{
    if (!isEditing())
        return true;
    Prompts &prompts = m_store.prompts();
    if (preferencefields::mustHaveValue(field)) {
        if (blankIfMasked(field).trimmed().isEmpty()) {
            prompts.error(preferencefields::info(field).label + QStringLiteral(" must contain a value"));
            return false;
        }
        return true;
    }
    // A blank amount becomes 0. An amount of 0 clears the date, and an amount that differs from
    // the stored one, or has no valid stored date, gets today's date. If the amount is unchanged
    // and the date box is blank, the stored date comes back: with 10 stored, typing 15 sets today,
    // and typing 10 again restores the stored date.
    if (field == F::DonationAmount) {
        if (text(F::DonationAmount).trimmed().isEmpty()) {
            prompts.error(QStringLiteral("Donation Amount cannot be blank - Set to 0") + kCrLf
                          + QStringLiteral("Please correct if required"));
            setText(F::DonationAmount, QStringLiteral("0"));
        }
        const PreferenceValues &p = m_store.preferences();
        const int amount = number(text(F::DonationAmount));
        if (amount == 0) {
            setText(F::DonationDate, {});
        } else if (amount != p.donationAmount || !p.donationDate.isValid()) {
            // A new amount is a donation sent now.
            setText(F::DonationDate, formats::date(m_store.clock().today()));
        } else if (formats::isBlankMasked(text(F::DonationDate))) {
            setText(F::DonationDate, formats::date(p.donationDate));
        }
        return true;
    }
    if (field == F::DonationReference) {
        const QString reference = text(F::DonationReference);
        if (reference.size() > kReferenceLength) {
            // Keeps the end: a 25-character reference loses its first 5 characters.
            const QString kept = reference.right(kReferenceLength);
            setText(F::DonationReference, kept);
            prompts.information(QStringLiteral("Donation Reference has been truncated to the last 20 characters")
                                + kCrLf + QStringLiteral("as follows: ") + kept);
        }
        return true;
    }
    return true;
}

} // namespace rw
