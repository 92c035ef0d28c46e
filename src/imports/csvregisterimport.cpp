/*
 * Reads one membership list (riders or horses) from a comma-separated file and adds its new rows
 * to the register. open() fills m_rows, with columns in the order of columnNames(). importRows()
 * then works through four steps in order: it checks every row against the schema's column widths
 * and the reserved names, plans which rows to insert against the register and the rows planned
 * before them, writes the planned rows through one RegisterBatch, and reports success. Every
 * message goes through the store's prompts, and only the riders' error boxes carry a help topic.
 */
#include "csvregisterimport.h"

#include "celltable.h"
#include "csvreader.h"
#include "datastore.h"
#include "registerbatch.h"
#include "riderhorserules.h"
#include "schema.h"
#include "sql.h"

#include <QFileInfo>
#include <QSet>

namespace rw::imports {

namespace {

// Positions within each row of m_rows, which match the order of columnNames() because
// selectColumns returns the columns in the order asked. BD, TB and RC are consecutive, so BD + n
// reaches each of the three numbers.
enum RiderColumn { Surname, FirstName, BD, TB, RC };
enum HorseColumn { HorseName, HorseBD, Passport };

// The column's width in the schema table definition, used as the largest number of letters a value
// may have.
int width(const char *table, const char *field)
{
    return schema::tableRef(QLatin1String(table)).width(QLatin1String(field));
}

// The tail of a message that follows a clipped value, with its own leading space; for example,
// tooLong("BD number", 20) gives " BD number greater than 20 letters".
QString tooLong(const QString &what, int limit)
{
    return QStringLiteral(" %1 greater than %2 letters").arg(what).arg(limit);
}

} // namespace

CsvRegisterImport::CsvRegisterImport(DataStore &store, Register kind) : m_store(store), m_kind(kind) {}

QString CsvRegisterImport::fileName(Register kind)
{
    return kind == Register::Riders ? QStringLiteral("ImportRiders.csv") : QStringLiteral("ImportHorses.csv");
}

QStringList CsvRegisterImport::columnNames(Register kind)
{
    if (kind == Register::Riders)
        return {QStringLiteral("Surname"), QStringLiteral("FirstName"), QStringLiteral("BDNumber"),
                QStringLiteral("TBNumber"), QStringLiteral("RCNumber")};
    return {QStringLiteral("HorseName"), QStringLiteral("HorseBDNumber"), QStringLiteral("Passport")};
}

int CsvRegisterImport::helpTopic(Register kind)
{
    return kind == Register::Riders ? 7234 : 7235;
}

QString CsvRegisterImport::inputPath() const
{
    return findFileAnyCase(m_store.paths().input, fileName(m_kind));
}

// Riders' boxes carry the Help button; the horses' have OK alone.
void CsvRegisterImport::error(const QString &text)
{
    m_store.prompts().error(text, m_kind == Register::Riders ? helpTopic(m_kind) : 0);
}

// Clears the flag and the rows first, so a failed open never leaves rows from an earlier file
// behind. A missing file is reported before any read is tried. The read step and the column step
// share one message, and selectColumns is given only the file's name, not its path.
bool CsvRegisterImport::open(const QString &path)
{
    m_open = false;
    m_rows.clear();
    if (!QFileInfo(path).isFile()) {
        error(path + QStringLiteral(" - File does not exist"));
        return false;
    }
    CellTable table;
    QString message;
    if (!csv::readFile(path, table, &message)
        || !csv::selectColumns(table, columnNames(m_kind), QFileInfo(path).fileName(), m_rows, &message)) {
        error(message);
        return false;
    }
    m_open = true;
    return true;
}

// Each breach is shown as its own error box, and checking carries on through all rows, so the user
// sees every problem in one run. Emptiness and length are tested on the row's own value; the
// message shows the clipped value.
bool CsvRegisterImport::validRiders()
{
    const int surnameWidth = width("Riders", "Surname");
    const int firstWidth = width("Riders", "FirstName");
    const int numberWidth = width("Riders", "BDNumber");
    bool valid = true;
    auto breach = [&](const QString &text) {
        error(text);
        valid = false;
    };
    for (const QStringList &row : std::as_const(m_rows)) {
        const QString surname = clipped(row.at(Surname));
        if (row.at(Surname).isEmpty())
            breach(surname + QStringLiteral(" Surname name less than 1 letter!"));
        if (row.at(Surname).size() > surnameWidth)
            breach(surname + tooLong(QStringLiteral("Surname name"), surnameWidth));
        if (riderhorse::isReservedSurname(row.at(Surname)))
            breach(riderhorse::kReservedSurname);
        if (row.at(FirstName).isEmpty())
            breach(clipped(row.at(FirstName)) + QStringLiteral(" First name less than 1 letter!"));
        if (row.at(FirstName).size() > firstWidth)
            breach(surname + tooLong(QStringLiteral("First name"), firstWidth));
        const QStringList numbers = {QStringLiteral("BD"), QStringLiteral("TB"), QStringLiteral("RC")};
        // For n from 0 to 2 this reaches the BD, TB and RC numbers, each named from the numbers
        // list. All three are measured against the BDNumber width.
        for (int n = 0; n < 3; ++n) {
            if (row.at(BD + n).size() > numberWidth)
                breach(surname + tooLong(numbers.at(n) + QStringLiteral(" number"), numberWidth));
        }
    }
    return valid;
}

// Follows the same pattern as validRiders, using widths from the Horses table; the Passport column
// is measured against HorsePassportNumber.
bool CsvRegisterImport::validHorses()
{
    const int nameWidth = width("Horses", "HorseName");
    const int bdWidth = width("Horses", "HorseBDNumber");
    const int passportWidth = width("Horses", "HorsePassportNumber");
    bool valid = true;
    auto breach = [&](const QString &text) {
        error(text);
        valid = false;
    };
    for (const QStringList &row : std::as_const(m_rows)) {
        const QString name = clipped(row.at(HorseName));
        if (row.at(HorseName).isEmpty())
            breach(name + QStringLiteral(" Horse name less than 1 letter!"));
        if (row.at(HorseName).size() > nameWidth)
            breach(name + tooLong(QStringLiteral("Horse name"), nameWidth));
        if (riderhorse::isReservedHorseName(row.at(HorseName)))
            breach(riderhorse::kReservedHorseName);
        if (row.at(HorseBD).size() > bdWidth)
            breach(name + tooLong(QStringLiteral("BDNumber"), bdWidth));
        if (row.at(Passport).size() > passportWidth)
            breach(name + tooLong(QStringLiteral("Passport"), passportWidth));
    }
    return valid;
}

// The rows to insert, deciding row by row against what the register holds
// (read once) and the rows decided before; each refused row has its message.
QList<int> CsvRegisterImport::plannedRiders()
{
    // The set whole holds full rows and held[n] holds each non-empty number of one kind. COALESCE
    // turns NULL into empty text, so a stored row compares equal to a file row whose blank cells
    // are empty.
    QSet<QStringList> whole;
    QSet<QString> held[3];
    QSqlQuery q = sql::exec(m_store.db(),
                            QStringLiteral("SELECT COALESCE(Surname, ''), COALESCE(FirstName, ''), COALESCE(BDNumber, ''), "
                                           "COALESCE(TBNumber, ''), COALESCE(RCNumber, '') FROM Riders"));
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < 5; ++c)
            values << q.value(c).toString();
        for (int n = 0; n < 3; ++n) {
            if (!values.at(BD + n).isEmpty())
                held[n].insert(values.at(BD + n));
        }
        whole.insert(values);
    }
    const QStringList numberNames = {QStringLiteral(" - British Dressage number"),
                                     QStringLiteral(" - Trail Blazers number "), QStringLiteral(" - Riding Club number ")};
    QList<int> planned;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QStringList &row = m_rows.at(r);
        const QString names = clipped(row.at(Surname)) + QLatin1Char(' ') + clipped(row.at(FirstName));
        // An identical row, whether held or planned earlier, is warned about and skipped. It is
        // tested before the numbers, so it never also reports a number clash.
        if (whole.contains(row)) {
            QStringList shown;
            for (const QString &value : row)
                shown << clipped(value);
            m_store.prompts().warning(shown.join(QLatin1Char(' ')) + QStringLiteral(" - Record exists, input ignored"));
            continue;
        }
        bool refused = false;
        // Stops at the first clashing number, in the order BD, TB, RC, so a row gives at most one
        // warning. An empty number never clashes.
        for (int n = 0; n < 3 && !refused; ++n) {
            const QString &number = row.at(BD + n);
            if (!number.isEmpty() && held[n].contains(number)) {
                m_store.prompts().warning(names + numberNames.at(n) + clipped(number)
                                          + QStringLiteral(" exists, record not inserted"));
                refused = true;
            }
        }
        if (refused)
            continue;
        // The accepted row is recorded so that later rows of the same file are measured against
        // it. For example, if two file rows share a BD number, the first is planned and the second
        // is warned about.
        whole.insert(row);
        for (int n = 0; n < 3; ++n) {
            if (!row.at(BD + n).isEmpty())
                held[n].insert(row.at(BD + n));
        }
        // The plan holds indexes into m_rows, in file order.
        planned << r;
    }
    return planned;
}

// Works like plannedRiders, but its messages are errors, not warnings, and the passport is tested
// before the BD number. A refused row is still only skipped.
QList<int> CsvRegisterImport::plannedHorses()
{
    QSet<QStringList> whole;
    QSet<QString> bdHeld;
    QSet<QString> passportHeld;
    QSqlQuery q = sql::exec(m_store.db(),
                            QStringLiteral("SELECT COALESCE(HorseName, ''), COALESCE(HorseBDNumber, ''), "
                                           "COALESCE(HorsePassportNumber, '') FROM Horses"));
    while (q.next()) {
        const QStringList values = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        if (!values.at(HorseBD).isEmpty())
            bdHeld.insert(values.at(HorseBD));
        if (!values.at(Passport).isEmpty())
            passportHeld.insert(values.at(Passport));
        whole.insert(values);
    }
    QList<int> planned;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QStringList &row = m_rows.at(r);
        if (whole.contains(row)) {
            m_store.prompts().error(clipped(row.at(HorseName)) + QLatin1Char(' ') + clipped(row.at(HorseBD))
                                    + QLatin1Char(' ') + clipped(row.at(Passport)) + QStringLiteral(" - Record exists"));
            continue;
        }
        if (!row.at(Passport).isEmpty() && passportHeld.contains(row.at(Passport))) {
            m_store.prompts().error(clipped(row.at(Passport))
                                    + QStringLiteral(" - Passport number exists, record not inserted"));
            continue;
        }
        if (!row.at(HorseBD).isEmpty() && bdHeld.contains(row.at(HorseBD))) {
            m_store.prompts().error(clipped(row.at(HorseBD))
                                    + QStringLiteral(" - British Dressage number exists, record not inserted"));
            continue;
        }
        whole.insert(row);
        if (!row.at(HorseBD).isEmpty())
            bdHeld.insert(row.at(HorseBD));
        if (!row.at(Passport).isEmpty())
            passportHeld.insert(row.at(Passport));
        planned << r;
    }
    return planned;
}

// Nothing is read from the database until the rows pass validation, and nothing is written until
// planning has finished. m_inserted is reset so that any early return reports zero.
Outcome CsvRegisterImport::importRows()
{
    m_inserted = 0;
    if (m_rows.isEmpty()) {
        error(QStringLiteral("No records in Import file"));
        return Outcome::Refused;
    }
    const bool riders = m_kind == Register::Riders;
    if (!(riders ? validRiders() : validHorses())) {
        error(QStringLiteral("Validation failed, please correct errors and rerun"));
        return Outcome::Refused;
    }
    QList<int> planned;
    // Any outcome of the planning step other than Done is returned unchanged.
    Outcome outcome = rowrules::guarded(m_store, [&] {
        planned = riders ? plannedRiders() : plannedHorses();
        return Outcome::Done;
    });
    if (outcome != Outcome::Done)
        return outcome;
    // All rows or none: a database error part way leaves the register as it was.
    int inserted = 0;
    outcome = rowrules::inTransaction(m_store, [&] {
        // Prepared once for the whole file; each row with its extra row.
        registerrules::RegisterBatch batch =
            riders ? registerrules::RegisterBatch(m_store, registerrules::RegisterBatch::Kind::Riders,
                                                  {QStringLiteral("Surname"), QStringLiteral("FirstName"),
                                                   QStringLiteral("BDNumber"), QStringLiteral("TBNumber"),
                                                   QStringLiteral("RCNumber")})
                   : registerrules::RegisterBatch(m_store, registerrules::RegisterBatch::Kind::Horses,
                                                  {QStringLiteral("HorseName"), QStringLiteral("HorseBDNumber"),
                                                   QStringLiteral("HorsePassportNumber")});
        // Only the planned indexes are written. If the plan is empty, the transaction writes
        // nothing and "Import Completed" is still shown.
        for (int r : std::as_const(planned)) {
            const QStringList &row = m_rows.at(r);
            const std::optional<qint64> key =
                riders ? batch.insert({row.at(Surname), row.at(FirstName), row.at(BD), row.at(TB), row.at(RC)})
                       : batch.insert({row.at(HorseName), row.at(HorseBD), row.at(Passport)});
            // A missing key ends the loop at once. m_inserted stays zero because it is set only
            // after the transaction reports Done.
            if (!key)
                return Outcome::Refused; // its message has been shown
            ++inserted;
            // Progress is reported at every 256th row and at the last one; for example, 600
            // planned rows give calls at 256, 512 and 600.
            if (m_progress && (inserted % 256 == 0 || inserted == planned.size()))
                m_progress(inserted, int(planned.size()));
        }
        return Outcome::Done;
    });
    if (outcome != Outcome::Done)
        return outcome;
    // Set only once the transaction has returned Done.
    m_inserted = inserted;
    m_store.prompts().information(QStringLiteral("Import Completed"));
    return Outcome::Done;
}

} // namespace rw::imports
