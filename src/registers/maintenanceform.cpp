/*
 * Drives the maintenance form of either the judge register (JudgesExtra) or the owner register
 * (Owners), built on RegisterForm. A static field table per register gives each field's column,
 * kind and edit box; fields(), fieldValues() and the capitalising in keyTyped() all read it. The
 * form keeps a snapshot of every row's name and address, plus email for owners, to refuse
 * duplicates in accept(); it is loaded at construction and reloaded after each save or deletion.
 * accept() checks the email, the names and duplicates, in that order, before handing the values to
 * registerrules.
 */
#include "maintenanceform.h"

#include "deletions.h"
#include "formats.h"
#include "registerrows.h"
#include "registerrules.h"
#include "sql.h"
#include "validation.h"

namespace rw {

namespace {

using F = PersonField;
using K = forms::FieldKind;

// Judges have Salutation, List and Comments, which owners lack. Read-only entries have no edit box
// and are never written back by fieldValues(), and Name-kind entries get their first letter
// capitalised as it is typed.
const forms::FieldTable<PersonField> &judgeTable()
{
    static const forms::FieldTable<PersonField> t{QStringLiteral("JudgesExtra"), {
        {F::Salutation, QStringLiteral("Salutation"), "Salutation", K::Text, "EditSalutation"},
        {F::Surname, QStringLiteral("Surname"), "Surname", K::Name, "EditSurname"},
        {F::FirstName, QStringLiteral("FirstName"), "Firstname", K::Name, "EditFirstName"},
        {F::AddressLine1, QStringLiteral("AddressLine1"), "AddressLine1", K::Name, "EditAddressLine1"},
        {F::AddressLine2, QStringLiteral("AddressLine2"), "AddressLine2", K::Name, "EditAddressLine2"},
        {F::AddressLine3, QStringLiteral("AddressLine3"), "AddressLine3", K::Name, "EditAddressLine3"},
        {F::PostTown, QStringLiteral("PostTown"), "PostTown", K::Name, "EditPostTown"},
        {F::County, QStringLiteral("County"), "County", K::Name, "EditCounty"},
        {F::PostCode, QStringLiteral("PostCode"), "PostCode", K::Name, "EditPostCode"},
        {F::Country, QStringLiteral("Country"), "Country", K::Name, "EditCountry"},
        {F::Phone, QStringLiteral("Phone"), "Phone", K::Text, "EditPhone"},
        {F::Mobile, QStringLiteral("Mobile"), "Mobile", K::Text, "EditMobile"},
        {F::Fax, QStringLiteral("Fax"), "Fax", K::Text, "EditFax"},
        {F::Email, QStringLiteral("Email"), "Email", K::Text, "EditEmail"},
        {F::List, QStringLiteral("List"), "List", K::Text, "EditList"},
        {F::Comments, QStringLiteral("Comments"), "Comments", K::Name, "EditComments"},
        {F::DateCreated, QStringLiteral("DateCreated"), "DateCreated", K::ReadOnly, {}},
        {F::DateLastUsed, QStringLiteral("DateLastUsed"), "DateLastUsed", K::ReadOnly, {}},
        {F::Key, QStringLiteral("JudgeIndex"), "JudgeIndex", K::ReadOnly, {}},
    }};
    return t;
}

// The owner key is OwnerFCC; Text-kind entries such as Email are not capitalised while typing.
const forms::FieldTable<PersonField> &ownerTable()
{
    static const forms::FieldTable<PersonField> t{QStringLiteral("Owners"), {
        {F::Surname, QStringLiteral("Surname"), "Surname", K::Name, "EditSurname"},
        {F::FirstName, QStringLiteral("FirstName"), "FirstName", K::Name, "EditFirstName"},
        {F::AddressLine1, QStringLiteral("AddressLine1"), "AddressLine1", K::Name, "EditAddressLine1"},
        {F::AddressLine2, QStringLiteral("AddressLine2"), "AddressLine2", K::Name, "EditAddressLine2"},
        {F::AddressLine3, QStringLiteral("AddressLine3"), "AddressLine3", K::Name, "EditAddressLine3"},
        {F::PostTown, QStringLiteral("PostTown"), "PostTown", K::Name, "EditPostTown"},
        {F::County, QStringLiteral("County"), "County", K::Name, "EditCounty"},
        {F::PostCode, QStringLiteral("PostCode"), "PostCode", K::Name, "EditPostCode"},
        {F::Country, QStringLiteral("Country"), "Country", K::Name, "EditCountry"},
        {F::Phone, QStringLiteral("Phone"), "Phone", K::Text, "EditPhone"},
        {F::Mobile, QStringLiteral("Mobile"), "Mobile", K::Text, "EditMobile"},
        {F::Fax, QStringLiteral("Fax"), "Fax", K::Text, "EditFax"},
        {F::Email, QStringLiteral("Email"), "Email", K::Text, "EditEmail"},
        {F::DateCreated, QStringLiteral("DateCreated"), "DateCreated", K::ReadOnly, {}},
        {F::DateLastUsed, QStringLiteral("DateLastUsed"), "DateLastUsed", K::ReadOnly, {}},
        {F::Key, QStringLiteral("OwnerFCC"), "OwnerFCC", K::ReadOnly, {}},
    }};
    return t;
}

// Any kind other than Judges gives the owner table.
QString table(MaintenanceForm::Kind kind)
{
    return kind == MaintenanceForm::Kind::Judges ? QStringLiteral("JudgesExtra") : QStringLiteral("Owners");
}

} // namespace

MaintenanceForm::MaintenanceForm(DataStore &store, Kind kind, qint64 current)
    : RegisterForm(store, {table(kind)}), m_kind(kind)
{
    // The snapshot is loaded here so that the first accept() can already test for duplicates.
    open(current);
    loadSnapshot();
}

QString MaintenanceForm::caption() const
{
    return m_kind == Kind::Judges ? QStringLiteral("Judge Maintenance") : QStringLiteral("Owners");
}

const QList<forms::Field<PersonField>> &MaintenanceForm::fields() const
{
    return m_kind == Kind::Judges ? judgeTable().all() : ownerTable().all();
}

QStringList MaintenanceForm::choices(PersonField field)
{
    // Each list starts with an empty entry so the box can be cleared; every other field has no
    // list.
    if (field == F::Salutation)
        return {QString(), QStringLiteral("Ms"), QStringLiteral("Mrs"), QStringLiteral("Miss"),
                QStringLiteral("Mr"), QStringLiteral("Dr"), QStringLiteral("Sir")};
    if (field == F::List)
        return {QString(),          QStringLiteral("1"), QStringLiteral("2A"), QStringLiteral("2"),
                QStringLiteral("3A"), QStringLiteral("3"), QStringLiteral("4"),  QStringLiteral("5"),
                QStringLiteral("6"),  QStringLiteral("Trainer")};
    return {};
}

bool MaintenanceForm::isEditable(PersonField field) const
{
    // The three excluded fields are exactly the ReadOnly entries of both tables, so the form never
    // edits the dates or the key.
    return isEditing() && field != F::DateCreated && field != F::DateLastUsed && field != F::Key;
}

QList<qint64> MaintenanceForm::readOrder()
{
    QList<qint64> order;
    // Surname and first name, folded as the grid orders them.
    QList<std::pair<QString, qint64>> rows;
    if (m_kind == Kind::Judges) {
        for (const JudgeRegisterRow &j : JudgeRegisterRow::byName(store().db()))
            rows.append({validation::foldCase(j.surname) + QChar(1) + validation::foldCase(j.firstName), j.judgeIndex});
    } else {
        for (const OwnerRow &o : OwnerRow::byName(store().db()))
            rows.append({validation::foldCase(o.surname) + QChar(1) + validation::foldCase(o.firstName), o.ownerFcc});
    }
    // Surname and first name are joined with QChar(1), which sorts below printable characters, so
    // a shorter surname comes first whatever the first names: "Ann" with "Zoe" goes before "Anne"
    // with "Al". Pairs with equal names are then ordered by key.
    std::stable_sort(rows.begin(), rows.end());
    for (const auto &row : rows)
        order << row.second;
    return order;
}

MaintenanceForm::Texts MaintenanceForm::readTexts(qint64 key)
{
    Texts t;
    // Every field starts empty, so a key of 0, or a row that cannot be read, still yields one
    // blank text per field. Both assignments below replace the whole map and set every field of
    // their table, 19 for judges and 16 for owners, so no field goes missing.
    for (const forms::Field<PersonField> &f : fields())
        t.insert(f.id, QString());
    if (key == 0)
        return t;
    if (m_kind == Kind::Judges) {
        const std::optional<JudgeRegisterRow> j = JudgeRegisterRow::read(store().db(), key);
        if (!j)
            return t;
        t = {{F::Salutation, j->salutation},      {F::Surname, j->surname},
             {F::FirstName, j->firstName},        {F::AddressLine1, j->address.line1},
             {F::AddressLine2, j->address.line2}, {F::AddressLine3, j->address.line3},
             {F::PostTown, j->address.postTown},  {F::County, j->address.county},
             {F::PostCode, j->address.postCode},  {F::Country, j->address.country},
             {F::Phone, j->contact.phone},        {F::Mobile, j->contact.mobile},
             {F::Fax, j->contact.fax},            {F::Email, j->contact.email},
             {F::List, j->list},                  {F::Comments, j->comments},
             {F::DateCreated, formats::date(j->dateCreated)},
             {F::DateLastUsed, formats::date(j->dateLastUsed)},
             {F::Key, QString::number(j->judgeIndex)}};
        return t;
    }
    const std::optional<OwnerRow> o = OwnerRow::read(store().db(), key);
    if (!o)
        return t;
    t = {{F::Surname, o->surname},
         {F::FirstName, o->firstName},
         {F::AddressLine1, o->address.line1},
         {F::AddressLine2, o->address.line2},
         {F::AddressLine3, o->address.line3},
         {F::PostTown, o->address.postTown},
         {F::County, o->address.county},
         {F::PostCode, o->address.postCode},
         {F::Country, o->address.country},
         {F::Phone, o->contact.phone},
         {F::Mobile, o->contact.mobile},
         {F::Fax, o->contact.fax},
         {F::Email, o->contact.email},
         {F::DateCreated, formats::date(o->dateCreated)},
         {F::DateLastUsed, formats::date(o->dateLastUsed)},
         {F::Key, QString::number(o->ownerFcc)}};
    return t;
}

void MaintenanceForm::insert()
{
    // Starts from the blank texts of readTexts(0). Only the shown DateCreated is filled, and
    // because it is read-only, fieldValues() never sends it.
    Texts t = readTexts(0);
    // The data store dates a new row today.
    t.insert(F::DateCreated, formats::date(store().clock().today()));
    beginInsert(t, F::Surname);
}

void MaintenanceForm::edit()
{
    beginEdit(F::Surname);
}

void MaintenanceForm::deleteRow()
{
    const Outcome o = removeCurrent([this](qint64 key) {
        return m_kind == Kind::Judges ? deletions::deleteJudge(store(), key) : deletions::deleteOwner(store(), key);
    });
    // The snapshot is reloaded only after a completed deletion, so the removed row no longer
    // counts as a duplicate.
    if (o == Outcome::Done)
        loadSnapshot();
}

forms::KeyResult MaintenanceForm::keyTyped(PersonField field, const QString &key)
{
    if (!isEditable(field))
        return {};
    // Only owner email keys are checked; a judge's Email is of kind Text and falls through below
    // without change.
    if (field == F::Email && m_kind == Kind::Owners) {
        // Every character of the key is tested, and the first refused one reports an error and
        // drops the whole key.
        for (QChar c : key) {
            // Keys outside 32 to 127 (control keys, accented letters) pass.
            if (c.unicode() >= 32 && c.unicode() <= 127 && validation::isRefusedEmailCharacter(c)) {
                store().prompts().error(QStringLiteral("Invalid Character ") + c);
                return {forms::KeyAction::Drop, {}};
            }
        }
        return {};
    }
    // Only a to z: an accented first letter is left as typed.
    const bool capitalised = (m_kind == Kind::Judges ? judgeTable() : ownerTable()).info(field).kind == K::Name;
    // Only a single lower-case letter typed into a Name field goes to forms::capitalFirst, with
    // the field's current text; pasted text and upper-case keys get an empty result.
    if (capitalised && key.size() == 1 && key.at(0) >= QLatin1Char('a') && key.at(0) <= QLatin1Char('z'))
        return forms::capitalFirst(key, text(field));
    return {};
}

bool MaintenanceForm::leaving(PersonField field)
{
    clearFocus();
    // FirstName is required on leaving in both registers, but Surname only for judges; an owner's
    // empty surname is caught in accept(). Outside editing, leaving is always allowed.
    const bool checked = field == F::FirstName || (field == F::Surname && m_kind == Kind::Judges);
    if (!isEditing() || !checked || !text(field).isEmpty())
        return true;
    store().prompts().error((field == F::Surname ? QStringLiteral("EditSurname") : QStringLiteral("EditFirstName"))
                            + QStringLiteral(" must contain a value"));
    // Focus goes back to the empty field, and false keeps the user there.
    setFocus(field);
    return false;
}

QList<PersonField> MaintenanceForm::comparedFields() const
{
    // The order here must match the columns after the key in loadSnapshot()'s SELECT, because
    // isDuplicate() compares the two lists by position.
    QList<PersonField> compared{F::Surname,      F::FirstName, F::AddressLine1, F::AddressLine2,
                                F::AddressLine3, F::PostTown,  F::County,       F::PostCode};
    if (m_kind == Kind::Owners)
        compared << F::Email;
    return compared;
}

void MaintenanceForm::loadSnapshot()
{
    rowrules::guarded(store(), [&] {
        m_snapshot.clear();
        const QString fieldList = m_kind == Kind::Judges
            ? QStringLiteral("JudgeIndex, Surname, Firstname, AddressLine1, AddressLine2, AddressLine3, PostTown, "
                             "County, PostCode FROM JudgesExtra")
            : QStringLiteral("OwnerFCC, Surname, FirstName, AddressLine1, AddressLine2, AddressLine3, PostTown, "
                             "County, PostCode, Email FROM Owners");
        QSqlQuery q = sql::exec(store().db(), QStringLiteral("SELECT ") + fieldList, {});
        // The count comes from comparedFields(), so columns 1 to count line up with those fields:
        // 8 for judges and 9 for owners.
        const int count = int(comparedFields().size());
        while (q.next()) {
            Snapshot s{q.value(0).toLongLong(), {}};
            for (int i = 1; i <= count; ++i)
                s.values << q.value(i).toString(); // NULL reads as empty, as an empty box
            m_snapshot << s;
        }
        return Outcome::Done;
    });
}

bool MaintenanceForm::isDuplicate() const
{
    QStringList entered;
    for (PersonField f : comparedFields())
        entered << text(f);
    // While editing, the row being edited is skipped so it cannot duplicate itself; when
    // inserting, self is 0.
    const qint64 self = mode() == Mode::Editing ? current() : 0;
    // Owners are compared case-folded and judges exactly, so an owner entered as "SMITH"
    // duplicates a stored "Smith" with the same other fields, but a judge does not.
    const bool blind = m_kind == Kind::Owners;
    for (const Snapshot &s : m_snapshot) {
        if (s.key == self)
            continue;
        bool same = true;
        // A row is a duplicate only when every compared field is equal; the loop stops at the
        // first difference.
        for (int i = 0; same && i < entered.size(); ++i)
            same = blind ? validation::foldCase(s.values.at(i)) == validation::foldCase(entered.at(i))
                         : s.values.at(i) == entered.at(i);
        if (same)
            return true;
    }
    return false;
}

QVariantMap MaintenanceForm::fieldValues() const
{
    QVariantMap values;
    for (const forms::Field<PersonField> &f : fields()) {
        // Keyed by column, not by field, for registerrules; the read-only dates and key are left
        // out.
        if (f.kind != K::ReadOnly)
            values.insert(f.column, text(f.id));
    }
    return values;
}

bool MaintenanceForm::accept()
{
    clearFocus();
    // Nothing is saved unless the form is editing. The checks then run in order, and the first
    // failure refuses with its own message and focus field.
    if (!isEditing())
        return false;
    if (m_kind == Kind::Owners) {
        const QString email = text(F::Email);
        // An empty owner email is allowed; only a non-empty one goes to validEmailAddress, which
        // is also handed the prompts.
        if (!email.isEmpty() && !validation::validEmailAddress(email, store().prompts()))
            return refuse(QStringLiteral("Errors found with the email address format"), F::Email);
    }
    if (text(F::Surname).isEmpty())
        return refuse(QStringLiteral("Surname cannot be blank"), F::Surname);
    if (text(F::FirstName).isEmpty())
        return refuse(QStringLiteral("FirstName cannot be blank"), F::FirstName);
    if (isDuplicate())
        return refuse(m_kind == Kind::Judges ? QStringLiteral("This name and address combination already exists")
                                             : QStringLiteral("This name / address / email combination already exists"),
                      F::Surname);
    // Key 0 is passed when inserting and the current key when editing; the key returned in the
    // result is what stored() receives.
    const qint64 key = mode() == Mode::Editing ? current() : 0;
    const registerrules::RegisterSave saved = m_kind == Kind::Judges
        ? registerrules::saveJudge(store(), key, fieldValues())
        : registerrules::saveOwner(store(), key, fieldValues());
    if (saved.outcome != Outcome::Done)
        return false;
    stored(saved.key);
    // The snapshot is reloaded after the save so that the saved values count in the next duplicate
    // check.
    loadSnapshot();
    return true;
}

bool MaintenanceForm::mayClose()
{
    clearFocus();
    if (!isEditing())
        return true;
    store().prompts().error(QStringLiteral("Please Accept or Cancel changes before closing form"));
    return false;
}

} // namespace rw
