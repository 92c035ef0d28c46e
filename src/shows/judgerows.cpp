/*
 * Helpers for the judge rows of a class window: register pick lines, button and judge names, the
 * number-of-judges box, clearing unused rows, typed position markers and repeated-name warnings.
 * Every message goes through the Prompts passed in.
 */
#include "judgerows.h"

#include "prompts.h"
#include "registerrows.h"
#include "validation.h"

namespace rw::judgerows {

QList<RegisterJudge> registerJudges(const QSqlDatabase &db)
{
    QList<RegisterJudge> judges;
    for (const JudgeRegisterRow &j : JudgeRegisterRow::byName(db))
        judges.append({j.judgeIndex, j.surname, j.firstName, j.address.line1, j.address.postCode});
    return judges;
}

QString pickButtonText(int row)
{
    // Indexed from 0, so row 0 is the President button; a row outside 0 to 4 gets an empty text.
    static const char *const texts[] = {"President", "Judge Two", "Judge Three", "Judge Four", "Judge Five"};
    return row >= 0 && row < kMaxJudges ? QString::fromLatin1(texts[row]) : QString();
}

QString numberWord(int judge)
{
    static const char *const words[] = {"One", "Two", "Three", "Four", "Five"};
    // Counted from 1: numberWord(3) is "Three", while 7 falls back to the digits "7".
    return judge >= 1 && judge <= kMaxJudges ? QString::fromLatin1(words[judge - 1]) : QString::number(judge);
}

std::optional<int> judgeCount(const QString &text, Prompts &prompts)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // After trimming, only a single character 1 to 5 is taken. " 3 " gives 3, while "05" or "6"
    // draws the error.
    if (t.size() == 1 && t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('5'))
        return t.toInt();
    prompts.error(QStringLiteral("Invalid number of judges ") + text + QStringLiteral(" re-enter a number 1 to 5"));
    return std::nullopt;
}

void setUp(JudgeRows &rows, int count)
{
    // A count of 3 clears indices 3 and 4 (judges four and five). A count of 0 is treated as 1, so
    // the president row is never cleared.
    for (int i = qMax(count, 1); i < kMaxJudges; ++i)
        rows[i] = JudgeRow();
}

keyrules::KeyResult positionKey(const QString &key, const JudgeRows &rows, Prompts &prompts)
{
    if (key.isEmpty() || key == QLatin1String("\b") || key == QLatin1String("\t"))
        return {};
    const QString upper = key.toUpper();
    // Empty text, Backspace and Tab have already passed; any other key must be one character that
    // validation::validMarker accepts.
    if (upper.size() != 1 || !validation::validMarker(upper.at(0), prompts))
        return {keyrules::KeyAction::Drop, {}};
    for (const JudgeRow &r : rows) {
        if (r.position.compare(upper, Qt::CaseInsensitive) == 0) {
            prompts.error(QStringLiteral("Duplicate Marker: ") + upper + QStringLiteral("\r\n")
                          + QStringLiteral("This position has been allocated to another Judge"));
            return {keyrules::KeyAction::Drop, {}};
        }
    }
    // A small letter is accepted with its capital as replacement text; a key that is already a
    // capital needs none.
    return {keyrules::KeyAction::Accept, upper == key ? QString() : upper};
}

bool checkSameNames(const JudgeRows &rows, Prompts &prompts)
{
    for (int a = 0; a < kMaxJudges; ++a) {
        for (int b = a + 1; b < kMaxJudges; ++b) {
            const JudgeRow &first = rows[a];
            const JudgeRow &second = rows[b];
            // Pairs whose first judge has no surname are skipped, so two blank rows never warn.
            if (first.surname.isEmpty() || first.surname != second.surname || first.firstName != second.firstName)
                continue;
            const Answer answer = prompts.ask({MessageKind::Warning, {},
                                               QStringLiteral("Judge ") + numberWord(a + 1)
                                                   + QStringLiteral(" has the same name as Judge ")
                                                   + numberWord(b + 1),
                                               Button::Ok | Button::Cancel});
            // The first Cancel stops at once, and the remaining pairs are not checked.
            if (answer != Button::Ok)
                return false;
        }
    }
    return true;
}

} // namespace rw::judgerows
