/*
 * Finds look-alike rows in the rider, horse or judge register and lists their keys in the
 * Duplicates work table. Each register has a fixed list of checks. A check names the values to
 * sort by, the values that must equal the previous row's, an optional value whose emptiness
 * exempts a row, and, for horse names, whether empty names are listed. run() reads only the fields
 * a check needs, normalises them, finds the matches, warns about blank names and writes the listed
 * keys. gridTexts() then reads whole rows for display.
 */
#include "duplicates.h"

#include "datastore.h"
#include "formats.h"
#include "registerrows.h"
#include "rowrules.h"
#include "sql.h"
#include "validation.h"
#include "worktables.h"

#include <algorithm>
#include <numeric>

namespace rw::duplicates {

namespace {

using V = Value;

// Each entry holds, in order: the caption, the sort values, the match values, the value whose
// emptiness skips a row (none for the name-only check), the message when nothing is flagged, and
// the grid columns to shade. The initial check sorts on Address1 then FirstName, so rows at one
// address whose first names share a first letter sit together and can be matched on Initial.
QList<Check> riderChecks()
{
    return {
        {QStringLiteral("BD Number"), {V::BDNumber}, {V::BDNumber}, V::BDNumber,
         QStringLiteral("No duplicate BD Numbers found"), {QStringLiteral("BD No.")}},
        {QStringLiteral("Surname and First Name"), {V::Surname, V::FirstName}, {V::Surname, V::FirstName}, std::nullopt,
         QStringLiteral("No duplicate Surname/Firstname found"), {QStringLiteral("Surname"), QStringLiteral("FirstName")}},
        {QStringLiteral("Firstname Initial and Address Line 1"), {V::Address1, V::FirstName}, {V::Initial, V::Address1},
         V::Address1, QStringLiteral("No duplicate First Initial / Address Line 1 found"),
         {QStringLiteral("FirstName"), QStringLiteral("AddressLine1")}},
        {QStringLiteral("Name and Address line 1     "), {V::Surname, V::FirstName, V::Address1},
         {V::Surname, V::FirstName, V::Address1}, V::Address1, QStringLiteral("No duplicate Name / Address Line 1 found"),
         {QStringLiteral("Surname"), QStringLiteral("FirstName"), QStringLiteral("AddressLine1")}},
        {QStringLiteral("Firstname and Address Line 1"), {V::FirstName, V::Address1}, {V::FirstName, V::Address1},
         V::Address1, QStringLiteral("No duplicate Firstname / Address Line 1 found"),
         {QStringLiteral("FirstName"), QStringLiteral("AddressLine1")}},
        {QStringLiteral("RC Number"), {V::RCNumber}, {V::RCNumber}, V::RCNumber,
         QStringLiteral("No duplicate RC Numbers found"), {QStringLiteral("RC No.")}},
        {QStringLiteral("TB Number"), {V::TBNumber}, {V::TBNumber}, V::TBNumber,
         QStringLiteral("No duplicate TB Numbers found"), {QStringLiteral("TB No.")}},
    };
}

QList<Check> horseChecks()
{
    QList<Check> checks{
        {QStringLiteral("BD Number"), {V::BDNumber}, {V::BDNumber}, V::BDNumber,
         QStringLiteral("No duplicate BD Numbers found"), {QStringLiteral("HorseBDNumber")}},
        {QStringLiteral("Name    "), {V::Name}, {V::Name}, std::nullopt, QStringLiteral("No duplicate Names found"),
         {QStringLiteral("HorseName")}},
        {QStringLiteral("Name and BD Number"), {V::Name, V::BDNumber}, {V::Name, V::BDNumber}, V::BDNumber,
         QStringLiteral("No duplicate Name / BD Numbers found"),
         {QStringLiteral("HorseName"), QStringLiteral("HorseBDNumber")}},
        {QStringLiteral("Name and Passport"), {V::Name, V::Passport}, {V::Name, V::Passport}, V::Passport,
         QStringLiteral("No duplicate Name / Passport Numbers found"),
         {QStringLiteral("HorseName"), QStringLiteral("HorsePassportNumber")}},
        {QStringLiteral("Passport Number"), {V::Passport}, {V::Passport}, V::Passport,
         QStringLiteral("No duplicate Passport Numbers found"), {QStringLiteral("HorsePassportNumber")}},
    };
    // Index 1 is the "Name" check; reordering the list above would move the blank-name listing to
    // a different check.
    checks[1].listsBlankNames = true;
    return checks;
}

QList<Check> judgeChecks()
{
    return {
        {QStringLiteral("Surname and First Name"), {V::Surname, V::FirstName}, {V::Surname, V::FirstName}, std::nullopt,
         QStringLiteral("No duplicate Surname/Firstname found"), {QStringLiteral("Surname"), QStringLiteral("Firstname")}},
        {QStringLiteral("Firstname Initial and Address Line 1"), {V::Address1, V::FirstName}, {V::Initial, V::Address1},
         V::Address1, QStringLiteral("No duplicate First Initial / Address Line 1 found"),
         {QStringLiteral("Firstname"), QStringLiteral("AddressLine1")}},
        {QStringLiteral("Name and Address Line 1     "), {V::Surname, V::FirstName, V::Address1},
         {V::Surname, V::FirstName, V::Address1}, V::Address1, QStringLiteral("No duplicate Name / Address Line 1 found"),
         {QStringLiteral("Surname"), QStringLiteral("Firstname"), QStringLiteral("AddressLine1")}},
        {QStringLiteral("Firstname and Address Line 1"), {V::FirstName, V::Address1}, {V::FirstName, V::Address1},
         V::Address1, QStringLiteral("No duplicate Firstname / Address Line 1 found"),
         {QStringLiteral("Firstname"), QStringLiteral("AddressLine1")}},
    };
}

// The values a check looks at.
QList<Value> valuesOf(const Check &check)
{
    // Initial has no column of its own, so it is replaced by FirstName, from which normalise()
    // derives it. The list is sorted and deduplicated so each field is selected once. Example:
    // order {Address1, FirstName}, match {Initial, Address1} and skip Address1 give {FirstName,
    // Address1}, in enum order.
    QList<Value> values = check.order + check.match;
    if (check.skipWhenEmpty)
        values << *check.skipWhenEmpty;
    if (check.listsBlankNames)
        values << V::Name;
    if (values.contains(V::Initial))
        values << V::FirstName;
    values.removeAll(V::Initial);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// FirstUpper of the values a check looks at, and the first initial.
void normalise(Row &row, const QList<Value> &values)
{
    // Only the values this check reads are changed, and empty ones are left as they are.
    for (Value v : values) {
        if (!row.value(v).isEmpty())
            row.set(v, validation::firstUpper(row.value(v)));
    }
    // The initial is taken after normalising, so it is the first character of the normalised first
    // name; when the check did not read FirstName, the initial stays empty.
    const QString &first = row.value(V::FirstName);
    row.set(V::Initial, first.isEmpty() ? QString() : first.left(1));
}

} // namespace

const QList<Check> &checksOf(Register kind)
{
    // Each list is built once on first use and kept for the program's life, so callers may hold
    // the returned reference.
    static const QList<Check> riders = riderChecks();
    static const QList<Check> horses = horseChecks();
    static const QList<Check> judges = judgeChecks();
    switch (kind) {
    case Register::Riders:
        return riders;
    case Register::Horses:
        return horses;
    case Register::Judges:
        break;
    }
    // Judges, and any value outside the enum, fall through to the judge checks.
    return judges;
}

QList<Row> readRegister(const QSqlDatabase &db, Register kind, const Check *check)
{
    // The register's key and the field behind each value.
    QString table;
    QString key;
    QList<std::pair<Value, QString>> fields;
    switch (kind) {
    case Register::Riders:
        table = QStringLiteral("Riders");
        key = QStringLiteral("RiderIndex");
        fields = {{V::Surname, QStringLiteral("Surname")},   {V::FirstName, QStringLiteral("FirstName")},
                  {V::Address1, QStringLiteral("AddressLine1")}, {V::BDNumber, QStringLiteral("BDNumber")},
                  {V::TBNumber, QStringLiteral("TBNumber")}, {V::RCNumber, QStringLiteral("RCNumber")}};
        break;
    case Register::Horses:
        table = QStringLiteral("Horses");
        key = QStringLiteral("HorseIndex");
        fields = {{V::Name, QStringLiteral("HorseName")},
                  {V::BDNumber, QStringLiteral("HorseBDNumber")},
                  {V::Passport, QStringLiteral("HorsePassportNumber")}};
        break;
    case Register::Judges:
        table = QStringLiteral("JudgesExtra");
        key = QStringLiteral("JudgeIndex");
        fields = {{V::Surname, QStringLiteral("Surname")},
                  {V::FirstName, QStringLiteral("Firstname")},
                  {V::Address1, QStringLiteral("AddressLine1")}};
        break;
    }
    // With a check, only the fields it needs are kept; values that are not selected stay empty in
    // each Row.
    if (check) {
        const QList<Value> needed = valuesOf(*check);
        fields.removeIf([&needed](const std::pair<Value, QString> &f) { return !needed.contains(f.first); });
    }
    QStringList columns{key};
    for (const auto &f : fields)
        columns << f.second;
    // Column 0 is always the key, so after filtering, field i is read from column i + 1.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table), {});
    QList<Row> rows;
    while (q.next()) {
        Row row{q.value(0).toLongLong(), {}};
        for (int i = 0; i < fields.size(); ++i)
            row.set(fields.at(i).first, q.value(i + 1).toString());
        rows << row;
    }
    return rows;
}

Result find(const Check &check, QList<Row> rows)
{
    // The rows arrive by value, so normalising changes this copy and leaves the caller's rows
    // unchanged.
    QList<Row> &normal = rows;
    const QList<Value> values = valuesOf(check);
    for (Row &row : normal)
        normalise(row, values);
    // The copy is sorted on the normalised values it compares, so that
    // SMITH, Sharp and Smith cannot split a pair. Positions are sorted, not
    // the rows themselves.
    QList<int> order(normal.size());
    std::iota(order.begin(), order.end(), 0);
    // Rows that tie on every order value fall back to the key, so the order, and with it listed,
    // is repeatable. QString::compare is case-sensitive here, which is why normalising comes
    // first.
    std::sort(order.begin(), order.end(), [&check, &normal](int ia, int ib) {
        const Row &a = normal.at(ia);
        const Row &b = normal.at(ib);
        for (Value v : check.order) {
            const int c = QString::compare(a.value(v), b.value(v));
            if (c != 0)
                return c < 0;
        }
        return a.key < b.key;
    });
    QList<const Row *> sorted;
    sorted.reserve(order.size());
    for (int i : order)
        sorted << &normal.at(i);

    Result result;
    const Row *previous = nullptr;
    // Each row is compared only with the row sorted just before it, so a run of three equal rows
    // flags all three through its two adjacent pairs. Example with keys 7 "Smith", 2 "Jones" and 4
    // "Smith" on the surname check: the sorted order is 2, 4, 7, row 7 matches row 4, keys is {4,
    // 7} and listed is [4, 7].
    for (const Row *current : sorted) {
        const Row &row = *current;
        const bool blankName = check.listsBlankNames && row.value(V::Name).isEmpty();
        const bool skipped = check.skipWhenEmpty && row.value(*check.skipWhenEmpty).isEmpty();
        // A blank-name row is flagged on its own, without a partner, and is also recorded for the
        // warning in run().
        if (blankName) {
            result.blankNames << row.key;
            result.keys.insert(row.key);
        } else if (!skipped && previous) {
            bool same = true;
            for (Value v : check.match)
                same = same && row.value(v) == previous->value(v);
            if (same) {
                result.keys.insert(row.key);
                result.keys.insert(previous->key);
            }
        }
        // A skipped or blank row still becomes the previous row. A later row matching it would
        // share the empty value and be skipped or blank-listed itself, because in every check
        // above the skip value is one of the match values.
        previous = &row;
    }
    // listed walks the sorted order, so each flagged key appears once and in check order, even
    // when it was inserted into keys twice.
    for (const Row *row : sorted) {
        if (result.keys.contains(row->key))
            result.listed << row->key;
    }
    return result;
}

std::optional<Result> run(DataStore &store, Register kind, const Check &check)
{
    std::optional<Result> result;
    // Reading and finding run under rowrules::guarded; any outcome other than Done returns nothing
    // before anything is shown or written.
    if (rowrules::guarded(store, [&] {
            result = find(check, readRegister(store.db(), kind, &check));
            return Outcome::Done;
        })
        != Outcome::Done)
        return std::nullopt;
    // One warning is shown per blank-name row, so three such rows give three identical messages.
    for (int i = 0; i < result->blankNames.size(); ++i)
        store.prompts().warning(QStringLiteral("Record found with a blank Horse name.") + kCrLf
                                + QStringLiteral("It will be included in the duplicates table for user action"));
    // If the work table cannot be made, nothing is returned, and the blank-name warnings have
    // already been shown.
    if (!worktables::createTable(store, kDuplicatesTable))
        return std::nullopt;
    const Outcome written = rowrules::inTransaction(store, [&] {
        QSqlQuery insert = sql::prepare(store.db(), QStringLiteral("INSERT INTO Duplicates (FCC) VALUES (?)"));
        for (qint64 key : result->listed)
            sql::execPrepared(insert, {key});
        return Outcome::Done;
    });
    if (written != Outcome::Done)
        return std::nullopt;
    // When nothing was flagged, no keys are inserted and the check's message is shown; the empty
    // result is still returned rather than nothing.
    if (result->keys.isEmpty())
        store.prompts().information(check.nothingFound);
    return result;
}

// Each list must match, entry by entry, the texts built in gridTexts(): thirteen for riders, three
// for horses and nine for judges.
QStringList columnsOf(Register kind)
{
    switch (kind) {
    case Register::Riders:
        return {QStringLiteral("Surname"),      QStringLiteral("FirstName"),    QStringLiteral("BD No."),
                QStringLiteral("TB No."),       QStringLiteral("RC No."),       QStringLiteral("AddressLine1"),
                QStringLiteral("AddressLine2"), QStringLiteral("AddressLine3"), QStringLiteral("PostTown"),
                QStringLiteral("County"),       QStringLiteral("PostCode"),     QStringLiteral("Country"),
                QStringLiteral("LastShow")};
    case Register::Horses:
        return {QStringLiteral("HorseName"), QStringLiteral("HorseBDNumber"), QStringLiteral("HorsePassportNumber")};
    case Register::Judges:
        break;
    }
    return {QStringLiteral("Surname"),  QStringLiteral("Firstname"), QStringLiteral("AddressLine1"),
            QStringLiteral("AddressLine2"), QStringLiteral("AddressLine3"), QStringLiteral("PostTown"),
            QStringLiteral("County"),   QStringLiteral("PostCode"),  QStringLiteral("Country")};
}

QMap<qint64, QStringList> gridTexts(const QSqlDatabase &db, Register kind, const QList<qint64> &keys)
{
    QMap<qint64, QStringList> texts;
    // A key whose row cannot be read is left out of the map, so callers may get fewer entries than
    // keys.
    for (qint64 key : keys) {
        switch (kind) {
        case Register::Riders:
            if (const auto r = RiderRow::read(db, key))
                texts.insert(key, {r->surname, r->firstName, r->bdNumber, r->tbNumber, r->rcNumber, r->address.line1,
                                   r->address.line2, r->address.line3, r->address.postTown, r->address.county,
                                   r->address.postCode, r->address.country, formats::date(r->lastShow)});
            break;
        case Register::Horses:
            if (const auto h = HorseRow::read(db, key))
                texts.insert(key, {h->horseName, h->horseBDNumber, h->horsePassportNumber});
            break;
        case Register::Judges:
            if (const auto j = JudgeRegisterRow::read(db, key))
                texts.insert(key, {j->surname, j->firstName, j->address.line1, j->address.line2, j->address.line3,
                                   j->address.postTown, j->address.county, j->address.postCode, j->address.country});
            break;
        }
    }
    return texts;
}

} // namespace rw::duplicates
