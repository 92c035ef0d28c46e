#pragma once

#include <QString>
#include <QStringList>

// The tests allowed in choose-your-own classes: a preference that lists test
// codes separated by blanks. A code is allowed only as a whole word of that
// list, so "E1" is not allowed by a list holding "E10".
namespace rw::pyotests {

// The codes of the list, in order, blanks dropped.
QStringList codes(const QString &allowedList);

// Whether `code` is one of the list's codes (compared exactly).
bool allows(const QString &allowedList, const QString &code);

// The list as it is kept and shown: each code followed by one blank
// ("P7 P17 "); a stored list with or without its trailing blank reads alike.
QString normalised(const QString &allowedList);

// The longest list the preference holds.
inline constexpr int kMaximumLength = 60;

// Adding or removing one code. The list comes back normalised; on a refusal
// it is unchanged and `refusal` holds the message. An empty code changes
// nothing. A code holding a blank is refused: it would read back as two codes.
struct ListChange {
    QString list;
    QString refusal;
    bool refused() const { return !refusal.isEmpty(); }
};
ListChange added(const QString &allowedList, const QString &code);
// Removes the code as a whole word, every copy of it, compared exactly as
// allows() compares, so "P17" survives the removal of "P7".
ListChange removed(const QString &allowedList, const QString &code);

// The message for a chosen test whose code the list does not hold.
QString notAllowedQuestion(const QString &code);

} // namespace rw::pyotests
