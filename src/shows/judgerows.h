#pragma once

#include "keyrules.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace rw {
class Prompts;
}

// The five judge rows of a class: surname, first name, position marker and
// register key (JudgesExtra.JudgeIndex). Judge 1 is the president.
namespace rw::judgerows {

inline constexpr int kMaxJudges = 5;

struct JudgeRow {
    QString surname;
    QString firstName;
    QString position;
    QString registerKey; // empty when the judge is not from the register

    bool operator==(const JudgeRow &) const = default;
};
using JudgeRows = std::array<JudgeRow, kMaxJudges>;

inline const QString kReduceNote = QStringLiteral("Reducing the number of judges deletes from the bottom up");

// One line of the judge pick lists: the judges register in surname and
// first-name order.
struct RegisterJudge {
    qint64 judgeIndex = 0;
    QString surname;
    QString firstName;
    QString addressLine1;
    QString postCode;
};
QList<RegisterJudge> registerJudges(const QSqlDatabase &db);

// The buttons that pick a judge from the register, rows 1 to 5.
QString pickButtonText(int row);
// "One" ... "Five".
QString numberWord(int judge);

// The number of judges box: "1" ... "5" gives the number; another text shows
// "Invalid number of judges ..." and an empty one just returns (nothing).
std::optional<int> judgeCount(const QString &text, Prompts &prompts);

// Rows after the n-th are cleared: surname, first name, position and key.
void setUp(JudgeRows &rows, int count);

// A key typed into row `row`'s position (0-based): upper-cased, a marker, and
// in none of the five positions (the edited one included).
keyrules::KeyResult positionKey(const QString &key, const JudgeRows &rows, Prompts &prompts);

// "Judge One has the same name as Judge Two" for each pair of judges of the
// same surname and first name (the first of the pair with a surname).
// False when the user cancels one of the warnings.
bool checkSameNames(const JudgeRows &rows, Prompts &prompts);

} // namespace rw::judgerows
