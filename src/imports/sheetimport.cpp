/*
 * Drives a step-by-step import of riders or horses with their BD numbers from a workbook's first
 * sheet. load reads the cells, chooseColumn ties each field to an input column, processFields
 * builds one row per distinct non-empty input row, validate writes per-row findings, propose reads
 * the register and writes an action into each row's comments, and update carries out the Insert
 * and Replace actions in one transaction. The comments are the state the steps share: propose
 * skips rows that already have a comment, and update acts only on comments whose first word is
 * Replace or Insert, so editing a comment changes the action. Questions go through ask, which
 * returns a preset answer without asking when one was set.
 */
#include "sheetimport.h"

#include "datastore.h"
#include "namefold.h"
#include "registerrows.h"
#include "registerrules.h"
#include "riderhorserules.h"
#include "schema.h"
#include "sheetreader.h"
#include "sql.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace rw::imports {

namespace {

// Looks up a register field's column width in the schema; findings uses it as the upper limit on
// text lengths.
int width(const char *table, const char *field)
{
    return schema::tableRef(QLatin1String(table)).width(QLatin1String(field));
}

// Titles dropped from the front of a full name, in any case.
const QStringList &titles()
{
    // Static, so the list is built once. The match is on the whole first word, which is why the
    // dotted forms are listed separately.
    static const QStringList list = {"Mr", "Mrs", "Miss", "Ms", "Dr", "Sir", "Lord", "Lady",
                                     "Mr.", "Mrs.", "Miss.", "Ms.", "Dr."};
    return list;
}

// Compares only the first space-separated word of the trimmed text, case-insensitively and as a
// prefix. "ERROR - Name is blank " matches "ERROR", "Replacement" would match "Replace", and an
// empty comment matches nothing.
bool startsWithWord(const QString &comments, const char *word)
{
    return comments.trimmed().section(QLatin1Char(' '), 0, 0).startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// These are the proposal texts written into a row's comments. update keys on their first words
// (Exists, Insert, Replace), so changing a first word changes what update does with the row.
const QString kExistsRider = QStringLiteral("Exists - No action required");
const QString kExistsHorse = QStringLiteral("Exists - No action");
const QString kInsert = QStringLiteral("Insert New Record");
const QString kReplace = QStringLiteral("Replace Name");

// A register row holding a BD number, as the proposals see it: rows to be
// inserted by this import are holders too, with key 0.
struct Holder {
    // 0 marks a row this import will insert; propose treats any key above 0 as a register row that
    // can be renamed.
    qint64 key = 0;
    QString first; // riders only
    QString name;  // riders: surname; horses: horse name
};

} // namespace

// One empty Match per field name, each with column -1, so matches() can be indexed by RiderField
// or HorseField straight away.
SheetImport::SheetImport(DataStore &store, Register kind) : m_store(store), m_kind(kind)
{
    m_matches = QList<Match>(fieldNames(kind).size());
}

// The order of this list is the order of RiderField and HorseField, and its size sets how many
// matches and values each row holds.
QStringList SheetImport::fieldNames(Register kind)
{
    if (kind == Register::Riders)
        return {"Rider Full Name", "BD Rider Number", "Rider First Name", "Rider Surname"};
    return {"Horse Name", "BD Horse Number"};
}

// Riders put Comments first and the fields after it; horses put Comments last. processColumn and
// commentsColumn mirror this layout.
QStringList SheetImport::processHeadings(Register kind)
{
    if (kind == Register::Riders)
        return {"Comments", "Full Name", "BD Number", "First Name", "Surname"};
    return {"Horse Name", "BD Number", "Comments"};
}

int SheetImport::processColumn(Register kind, int field)
{
    // For riders each field shifts one column right, past the leading Comments column; for
    // example, Surname (3) becomes grid column 4. Horses keep the field index.
    return kind == Register::Riders ? field + 1 : field;
}

int SheetImport::commentsColumn(Register kind)
{
    return kind == Register::Riders ? 0 : 2;
}

QString SheetImport::logTitle(Register kind)
{
    return kind == Register::Riders ? QStringLiteral("Riders Import from XLS - Comments")
                                    : QStringLiteral("Horses Import from XLS - Comments");
}

void SheetImport::openCancelled()
{
    m_store.prompts().information(QStringLiteral("Open file was cancelled"));
}

bool SheetImport::load(const QString &path)
{
    // Every step's state is reset before reading, so a failed load leaves no table, matches or
    // rows from the previous file.
    m_input = {};
    m_matches = QList<Match>(fieldNames(m_kind).size());
    m_rows.clear();
    m_fieldsProcessed = false;
    // A missing path or a folder is reported here with the full path; readFile's own messages name
    // only the file.
    if (!QFileInfo(path).isFile()) {
        m_store.prompts().error(path + QStringLiteral(" - File does not exist"));
        return false;
    }
    QString error;
    if (!sheet::readFile(path, m_input, &error)) {
        m_store.prompts().error(error);
        return false;
    }
    return true;
}

Answer SheetImport::ask(const QString &text, Buttons buttons, const std::optional<Answer> &given)
{
    // A preset answer wins and nothing is shown; otherwise the text is asked as a confirmation
    // with the given buttons.
    if (given)
        return *given;
    return m_store.prompts().ask({MessageKind::Confirmation, {}, text, buttons});
}

// For riders, Full Name and the First Name/Surname pair exclude each other. Choosing one side
// while the other is set asks first. Yes clears the other side's matches; No changes nothing and
// returns false.
bool SheetImport::chooseColumn(int field, int column)
{
    if (field < 0 || field >= m_matches.size()) {
        m_store.prompts().error(QStringLiteral("Please select a row to match first"));
        return false;
    }
    // An out-of-range column returns false without any message.
    if (column < 0 || column >= m_input.columnCount())
        return false;
    if (riders()) {
        const bool fullChosen = m_matches.at(FullName).column >= 0;
        const bool pairChosen = m_matches.at(FirstName).column >= 0 || m_matches.at(Surname).column >= 0;
        if (field == FullName && pairChosen) {
            if (ask(QStringLiteral("First Name / Surname processing has already been selected.\r\n"
                                   "Do you now want to change to Full Name processing?"),
                    Button::Yes | Button::No, std::nullopt)
                != Button::Yes)
                return false;
            m_matches[FirstName] = {};
            m_matches[Surname] = {};
        } else if ((field == FirstName || field == Surname) && fullChosen) {
            if (ask(QStringLiteral("Full Name processing has already been selected.\r\n"
                                   "Do you now want to change to First Name / Surname processing?"),
                    Button::Yes | Button::No, std::nullopt)
                != Button::Yes)
                return false;
            m_matches[FullName] = {};
        }
    }
    // The match takes its name from the column's row-0 text, since row 0 holds the headings and
    // processFields starts at row 1.
    m_matches[field] = {m_input.cell(0, column), column};
    return true;
}

// Riders need a BD column plus either Full Name or both First Name and Surname; horses need both
// of their columns.
bool SheetImport::canProcessFields() const
{
    auto chosen = [&](int field) { return m_matches.at(field).column >= 0; };
    if (riders())
        return chosen(RiderBD) && (chosen(FullName) || (chosen(FirstName) && chosen(Surname)));
    return chosen(HorseName) && chosen(HorseBD);
}

void SheetImport::processFields()
{
    m_rows.clear();
    // This is decided once, from the matches as they stand now. findings splits a full name only
    // when it is set.
    m_fullNameMatching = riders() && m_matches.at(FullName).column >= 0;
    // Repeats are dropped by their cells, not by the cells' joined text, so
    // "Ann"|"Smith" and "AnnS"|"mith" are two rows.
    QSet<QStringList> seen;
    // Starts at row 1, after the headings. Each value is trimmed, and unmatched fields stay empty
    // in row.values.
    for (int r = 1; r < m_input.rows.size(); ++r) {
        ProcessRow row;
        row.values = QStringList(m_matches.size());
        QStringList cells;
        bool empty = true;
        for (int f = 0; f < m_matches.size(); ++f) {
            if (m_matches.at(f).column < 0)
                continue;
            const QString value = m_input.cell(r, m_matches.at(f).column).trimmed();
            row.values[f] = value;
            cells << value;
            empty = empty && value.isEmpty();
        }
        // A row whose matched cells are all empty is dropped, and so is one whose cells repeat an
        // earlier row's.
        if (empty || seen.contains(cells))
            continue;
        seen.insert(cells);
        m_rows << row;
    }
    m_fieldsProcessed = true;
    // The status label is cleared, since earlier findings no longer describe these rows.
    m_label.clear();
}

bool SheetImport::allEmpty(const ProcessRow &row) const
{
    // Checks every field, including unmatched ones, which processFields leaves empty.
    for (const QString &value : row.values) {
        if (!value.isEmpty())
            return false;
    }
    return true;
}

// The findings of one row. The first time (validation) a full name is split
// into first name and surname, asking about a middle word; a second time
// (before the update) the names as they now stand are checked.
QString SheetImport::findings(ProcessRow &row, bool splitFullName)
{
    // Each finding is appended as an "ERROR - ..." fragment ending in a space, so several can
    // stand together and an empty result means no finding.
    QString c;
    const QString error = QStringLiteral("ERROR - ");
    // Horses are checked for a blank name, the name width, a reserved name and the BD width, and
    // return here.
    if (!riders()) {
        const QString &name = row.values.at(HorseName);
        if (name.isEmpty())
            c += error + QStringLiteral("Name is blank ");
        const int nameWidth = width("Horses", "HorseName");
        if (name.size() > nameWidth)
            c += error + QStringLiteral("Name > %1 Chrs ").arg(nameWidth);
        if (riderhorse::isReservedHorseName(name))
            c += error + QStringLiteral("Reserved name ");
        const int bdWidth = width("Horses", "HorseBDNumber");
        if (row.values.at(HorseBD).size() > bdWidth)
            c += error + QStringLiteral("BD Number > %1 Chrs ").arg(bdWidth);
        return c;
    }
    const int bdWidth = width("Riders", "BDNumber");
    if (row.values.at(RiderBD).size() > bdWidth)
        c += error + QStringLiteral("BD Number > %1 Chrs ").arg(bdWidth);
    // These are references into the row, so the split below writes the first name and surname back
    // for the later steps and the grid.
    QString &first = row.values[FirstName];
    QString &surname = row.values[Surname];
    if (m_fullNameMatching && splitFullName) {
        const QString full = row.values.at(FullName);
        // Splits on any run of whitespace. For example, "Dr Ann Marie Smith" gives four words; the
        // title Dr is dropped, leaving three, which leads to the middle-name question.
        QStringList words = full.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Only one leading title is dropped, and only when it is the whole first word.
        if (!words.isEmpty() && titles().contains(words.first(), Qt::CaseInsensitive))
            words.removeFirst();
        // Both are cleared first, so a name that cannot be split leaves them empty rather than
        // holding values from an earlier run.
        first.clear();
        surname.clear();
        switch (words.size()) {
        case 0:
            c += error + QStringLiteral("No Name ");
            break;
        case 1:
            c += error + QStringLiteral("First Name and Surname required ");
            break;
        case 2:
            first = words.at(0);
            surname = words.at(1);
            break;
        case 3: {
            const Answer a = ask(QStringLiteral("Rider name: ") + clipped(full) + QStringLiteral(" has three names.")
                                     + QStringLiteral("\r\n\r\n")
                                     + QStringLiteral("Click Yes to combine the middle name with the First Name.")
                                     + QStringLiteral("\r\n")
                                     + QStringLiteral("Click No to combine the middle name with the Surname.")
                                     + QStringLiteral("\r\n") + QStringLiteral("Click Cancel to ignore this name"),
                                 Button::Yes | Button::No | Button::Cancel, m_middleName);
            // "Ann Marie Smith" becomes first "Ann Marie" and surname "Smith" on Yes, or "Ann" and
            // "Marie Smith" on No. A preset answer splits every three-word name the same way.
            if (a == Button::Yes) {
                first = words.at(0) + QLatin1Char(' ') + words.at(1);
                surname = words.at(2);
            } else if (a == Button::No) {
                first = words.at(0);
                surname = words.at(1) + QLatin1Char(' ') + words.at(2);
            } else {
                c += error + QStringLiteral("Name processiing cancelled ");
            }
            break;
        }
        // Four or more words after the title are refused rather than split.
        default:
            c += error + QStringLiteral("Too many words in name ");
        }
    } else {
        // On the second pass, or when the first name and surname come from their own columns, both
        // must be present as they stand.
        if (first.isEmpty())
            c += error + QStringLiteral("No First Name ");
        if (surname.isEmpty())
            c += error + QStringLiteral("No Surname ");
    }
    // The width and reserved-surname checks run on both passes, on the names as split or as edited
    // in the grid.
    const int firstWidth = width("Riders", "FirstName");
    if (first.size() > firstWidth)
        c += error + QStringLiteral("First Name > %1 Chrs ").arg(firstWidth);
    const int surnameWidth = width("Riders", "Surname");
    if (surname.size() > surnameWidth)
        c += error + QStringLiteral("Surname > %1 Chrs ").arg(surnameWidth);
    if (riderhorse::isReservedSurname(surname))
        c += error + QStringLiteral("Reserved name ");
    return c;
}

bool SheetImport::validate()
{
    bool any = false;
    for (ProcessRow &row : m_rows) {
        // Every row's comments and holder are cleared first, so no earlier proposal or holder
        // survives a rerun.
        row.comments.clear();
        row.holder = 0;
        // All-empty rows get no findings; propose and update pass over them as well.
        if (allEmpty(row))
            continue;
        row.comments = findings(row, true);
        any = any || !row.comments.isEmpty();
    }
    m_label.clear();
    // With no finding the label stays empty and true is returned. Otherwise a single error message
    // is shown and the label points to the red comments.
    if (!any)
        return true;
    m_label = QStringLiteral("The Comments column shows validation errors in red");
    m_store.prompts().error(
        riders() ? QStringLiteral("Validation Errors\r\nPlease correct errors shown in red in the original spreadsheet "
                                  "and rerun\r\n(NB If you continue on to the Process Riders phase these Riders will "
                                  "not be processed)")
                 : QStringLiteral("Validation Errors\r\nPlease correct errors shown in red in the original spreadsheet "
                                  "and rerun\r\n(NB If you continue on to the Process Horses phase these horses will "
                                  "not be processed)"));
    return false;
}

Outcome SheetImport::propose()
{
    bool inError = false;
    // Any row whose comment starts with ERROR leads to one question. No, or a preset No, abandons
    // the step before the register is read.
    for (const ProcessRow &row : std::as_const(m_rows))
        inError = inError || startsWithWord(row.comments, "ERROR");
    if (inError) {
        const QString text = riders() ? QStringLiteral("There are still validation Errors marked in red\r\nDo you wish "
                                                       "to ignore those riders and continue with the rest?")
                                      : QStringLiteral("There are still validation Errors marked in red\r\nDo you wish "
                                                       "to ignore those horses and continue with the rest?");
        if (ask(text, Button::Yes | Button::No, m_continue) != Button::Yes)
            return Outcome::Abandoned;
    }
    // The lambda writes nothing to the database, only the rows' comments and holders. An outcome
    // other than Done from guarded is returned as it is.
    const Outcome outcome = rowrules::guarded(m_store, [&] {
        // The register is read once; the rows this import will insert or
        // rename are counted in as they are proposed.
        QHash<QStringList, int> names; // folded names -> how many hold them
        QHash<QString, QList<Holder>> byNumber; // BD number, exactly -> holders, lowest key first
        // Nulls become empty text, so folding and number lookup treat them as blank. Horses select
        // an empty first name. ORDER BY makes each number's holder list lowest key first.
        QSqlQuery q = sql::exec(m_store.db(),
                                riders() ? QStringLiteral("SELECT RiderIndex, COALESCE(FirstName, ''), COALESCE(Surname, ''), "
                                                          "COALESCE(BDNumber, '') FROM Riders ORDER BY RiderIndex")
                                         : QStringLiteral("SELECT HorseIndex, '', COALESCE(HorseName, ''), "
                                                          "COALESCE(HorseBDNumber, '') FROM Horses ORDER BY HorseIndex"));
        // Names are compared by their folded first name and folded name, so two names match
        // whenever foldedName makes them equal.
        auto folded = [](const QString &first, const QString &name) {
            return QStringList{foldedName(first), foldedName(name)};
        };
        while (q.next()) {
            const Holder h{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
            names[folded(h.first, h.name)] += 1;
            const QString number = q.value(3).toString();
            // A register row without a BD number counts towards the names but never appears in
            // byNumber.
            if (!number.isEmpty())
                byNumber[number].append(h);
        }
        for (ProcessRow &row : m_rows) {
            // Any non-empty comment skips the row. That covers a validation error, and also a
            // proposal from an earlier run when validate was not run in between.
            if (!row.comments.isEmpty() || allEmpty(row))
                continue;
            const QString first = riders() ? row.values.at(FirstName) : QString();
            const QString name = riders() ? row.values.at(Surname) : row.values.at(HorseName);
            const QString number = row.values.at(riders() ? int(RiderBD) : int(HorseBD));
            const QStringList key = folded(first, name);
            const QString exists = riders() ? kExistsRider : kExistsHorse;
            row.holder = 0;
            // operator[] adds an empty list for a number not seen before, so rows proposed for
            // insert can be appended to it and found by later rows with the same number.
            QList<Holder> &holders = byNumber[number];
            bool asked = false;
            // A known number comes here. The same folded name among its holders means the row
            // exists; otherwise the lowest-keyed register holder is offered for renaming.
            if (!number.isEmpty() && !holders.isEmpty()) {
                bool same = false;
                Holder *registered = nullptr; // the lowest key of the register
                for (Holder &h : holders) {
                    same = same || folded(h.first, h.name) == key;
                    // Holders added by this import have key 0 and are never offered for renaming.
                    if (!registered && h.key > 0)
                        registered = &h;
                }
                if (same) {
                    row.comments = exists;
                    asked = true;
                } else if (registered) {
                    const QString held = riders() ? registered->first + QLatin1Char(' ') + registered->name : registered->name;
                    const QString given = riders() ? first + QLatin1Char(' ') + name : name;
                    const QString text = QStringLiteral("BD Number ") + clipped(number) + QStringLiteral(" Exists")
                        + QStringLiteral("\r\n") + (riders() ? QStringLiteral("Rider name ") : QStringLiteral("with Horse Name "))
                        + clipped(held) + QStringLiteral("\r\n") + QStringLiteral("do you wish to replace that name with ")
                        + clipped(given);
                    asked = true;
                    // On Yes the name counts and the holder move to the new name. A later row with
                    // the old name and no number is then proposed as an insert, and one with the
                    // new name as existing.
                    if (ask(text, Button::Yes | Button::No, m_replace) == Button::Yes) {
                        row.comments = kReplace;
                        row.holder = registered->key;
                        names[folded(registered->first, registered->name)] -= 1;
                        names[key] += 1;
                        registered->first = first;
                        registered->name = name;
                    } else {
                        // No keeps the register row as it is and proposes inserting another holder
                        // of the same number.
                        row.comments = kInsert;
                    }
                }
            }
            // With no number, a number nobody holds, or one held only by rows this import will
            // insert, the name alone decides: any holder of the folded name makes the row Exists.
            if (!asked)
                row.comments = names.value(key) > 0 ? exists : kInsert;
            // Each insert is counted in, so a later row with the same folded name is proposed as
            // Exists. Its number is recorded as a key-0 holder.
            if (row.comments == kInsert) {
                names[key] += 1;
                if (!number.isEmpty())
                    holders.append({0, first, name});
            }
        }
        return Outcome::Done;
    });
    if (outcome != Outcome::Done)
        return outcome;
    m_label = QStringLiteral("The Comments column shows the Update action to be taken");
    m_store.prompts().information(
        riders() ? QStringLiteral("Please check the proposed action for each rider\r\nAfter checking click the Update "
                                  "button to complete the update process")
                 : QStringLiteral("Please check the proposed action for each horse\r\nAfter checking click the Update "
                                  "button to complete the update process"));
    return Outcome::Done;
}

Outcome SheetImport::update()
{
    // m_rows is changed in place; this copy restores the proposals if the transaction fails.
    const QList<ProcessRow> proposals = m_rows;
    bool everyRow = true;
    const QSqlDatabase db = m_store.db();
    const Outcome outcome = rowrules::inTransaction(m_store, [&] {
        int done = 0;
        for (ProcessRow &row : m_rows) {
            // done counts skipped rows too. Progress is reported every 64 rows and on the last;
            // with 130 rows that is at 64, 128 and 130.
            if (m_progress && (++done % 64 == 0 || done == m_rows.size()))
                m_progress(done, int(m_rows.size()));
            const bool replace = startsWithWord(row.comments, "Replace");
            if (!replace && !startsWithWord(row.comments, "Insert"))
                continue; // "ERROR", "Exists" and anything else: nothing to do
            // The grid can be edited: the limits are checked again.
            const QString breach = findings(row, false);
            if (!breach.isEmpty()) {
                // A row that breaks a limit gets the finding as its comment and is skipped, but
                // the run goes on and ends as Refused.
                row.comments = breach;
                everyRow = false;
                continue;
            }
            const QString number = row.values.at(riders() ? int(RiderBD) : int(HorseBD));
            Outcome written = Outcome::Failed;
            if (replace) {
                qint64 key = row.holder;
                if (key == 0) { // "Replace" typed by hand: one holder of the number, or none is renamed
                    QSqlQuery q = sql::exec(db, riders() ? QStringLiteral("SELECT RiderIndex FROM Riders WHERE BDNumber = ?")
                                                         : QStringLiteral("SELECT HorseIndex FROM Horses WHERE HorseBDNumber = ?"),
                                            {number});
                    int holders = 0;
                    while (q.next()) {
                        key = q.value(0).toLongLong();
                        ++holders;
                    }
                    // Exactly one holder is needed. Several holders, none, or an empty number give
                    // the row an error comment and skip it.
                    if (number.isEmpty() || holders != 1) {
                        row.comments = riders() ? QStringLiteral("ERROR - Replace needs one rider with this BD Number ")
                                                : QStringLiteral("ERROR - Replace needs one horse with this BD Number ");
                        everyRow = false;
                        continue;
                    }
                }
                if (riders()) {
                    written = registerrules::updateRider(m_store, key,
                                                         {{QStringLiteral("FirstName"), row.values.at(FirstName)},
                                                          {QStringLiteral("Surname"), row.values.at(Surname)}});
                    // The comment is set before the outcome is checked; if the write failed, the
                    // whole run is rolled back and the copy replaces these comments.
                    row.comments = QStringLiteral("First Name and Surname Replaced");
                } else {
                    std::optional<HorseRow> horse = HorseRow::read(db, key);
                    // A horse whose row cannot be read leaves written as Failed, which fails the
                    // whole update.
                    if (horse) {
                        horse->horseName = row.values.at(HorseName);
                        written = registerrules::saveHorse(m_store, *horse).outcome;
                    }
                    row.comments = QStringLiteral("Horse Name replaced");
                }
            } else if (riders()) {
                // insertRider reports its outcome through written, which is checked below like the
                // other writes.
                registerrules::insertRider(m_store,
                                           {{QStringLiteral("FirstName"), row.values.at(FirstName)},
                                            {QStringLiteral("Surname"), row.values.at(Surname)},
                                            {QStringLiteral("BDNumber"), number}},
                                           {}, &written);
                row.comments = QStringLiteral("New rider record created");
            } else {
                registerrules::insertHorse(m_store,
                                           {{QStringLiteral("HorseName"), row.values.at(HorseName)},
                                            {QStringLiteral("HorseBDNumber"), number}},
                                           {}, &written);
                row.comments = QStringLiteral("New Horse record inserted");
            }
            if (written != Outcome::Done)
                return Outcome::Failed; // the database's message has been shown
        }
        return Outcome::Done;
    });
    if (outcome != Outcome::Done) {
        m_rows = proposals; // rolled back: the proposals stand, to be tried again
        m_store.prompts().error(QStringLiteral("Not all records processed"));
        return Outcome::Failed;
    }
    m_label = QStringLiteral("The Comments column shows the Update action taken");
    // Rows skipped with a new error comment make the result Refused; otherwise the result is Done.
    if (!everyRow) {
        m_store.prompts().error(QStringLiteral("Not all records processed"));
        return Outcome::Refused;
    }
    m_store.prompts().information(QStringLiteral("All records processed"));
    return Outcome::Done;
}

} // namespace rw::imports
