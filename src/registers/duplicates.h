#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace rw {
class DataStore;
}

// Look-alike rows of the rider, horse and judge registers. A check sorts the
// register on the values it compares and flags each row that matches the
// one before it, together with that row; the keys of the flagged rows are
// the result. Nothing in the registers is changed.
namespace rw::duplicates {

enum class Register { Riders, Horses, Judges };

// The values a check may compare, taken from the register's fields.
enum class Value { Surname, FirstName, Initial, Address1, BDNumber, TBNumber, RCNumber, Name, Passport };
constexpr int kValueCount = 9;
using Values = std::array<QString, kValueCount>;

struct Check {
    QString caption;       // the check box, blanks and all
    QList<Value> order;    // the order of the register copy
    QList<Value> match;    // equal with the previous row: flagged
    std::optional<Value> skipWhenEmpty;
    QString nothingFound;  // the information when nothing is flagged
    QStringList shaded;    // the grid columns the check compares
    bool listsBlankNames = false; // the horse name check
};

const QList<Check> &checksOf(Register kind);

// One row of a register: its key and its raw field values.
struct Row {
    qint64 key = 0;
    Values values; // by Value

    const QString &value(Value v) const { return values[size_t(v)]; }
    void set(Value v, const QString &text) { values[size_t(v)] = text; }
};

// The register's rows with the values `check` compares (every check's
// values when none is given).
QList<Row> readRegister(const QSqlDatabase &db, Register kind, const Check *check = nullptr);

struct Result {
    QSet<qint64> keys;          // every flagged row
    QList<qint64> listed;       // the flagged rows once each, in the check's order
    QList<qint64> blankNames;   // rows listed because their name is empty
};

// Runs one check over rows (normalised with FirstUpper; the first initial
// is the first character of the normalised first name).
Result find(const Check &check, QList<Row> rows);

inline const QString kDuplicatesTable = QStringLiteral("Duplicates");
inline const QString kNoCheckSelected =
    QStringLiteral("Program failed to find this check.\r\nPlease make another selection");

// A check run of the window: reads the register, finds the rows, shows the
// blank-name warnings, writes the keys to the Duplicates work table (one
// transaction) and, when nothing was flagged, the check's message.
// Nothing: the register could not be read or the table written.
std::optional<Result> run(DataStore &store, Register kind, const Check &check);

// The grid columns of the results, in order.
QStringList columnsOf(Register kind);
// The grid texts of the rows, by key.
QMap<qint64, QStringList> gridTexts(const QSqlDatabase &db, Register kind, const QList<qint64> &keys);

} // namespace rw::duplicates
