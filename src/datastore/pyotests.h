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

// The message for a chosen test whose code the list does not hold.
QString notAllowedQuestion(const QString &code);

} // namespace rw::pyotests
