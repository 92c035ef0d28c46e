#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace rw {
class Prompts;
}

// The shared checks and small text routines of the data store.
namespace rw::validation {

// Sections: 1 2 9 A B C D E G H J O Q R S T U (sorted).
QStringList sectionSet();
// Shows "Invalid Section ..." when the character is not a section.
bool validSection(QChar section, Prompts &prompts);
bool isSection(QChar section);
// Arena markers K V E S H C M R B P F; shows "Invalid Marker ..." otherwise.
bool validMarker(QChar marker, Prompts &prompts);
bool isMarker(QChar marker);

// Shows each fault as it is found; an address with any fault is not valid.
bool validEmailAddress(const QString &address, Prompts &prompts);
// A character no e-mail address may hold (the blank, the double quote and
// ! # $ % & ( ) * + , / : ; < = ? \ ^ { | }): e-mail boxes drop it as typed.
bool isRefusedEmailCharacter(QChar c);

bool isValidDate(const QString &text);
bool isValidTime(const QString &text);
// Date and time in the fixed formats ("dd/mm/yy hh:mm", or either alone).
std::optional<QDateTime> tryDateTime(const QString &text);
bool isNumber(const QString &text);
bool isAllDigits(const QString &text); // an empty text counts as yes
// A whole number typed into a box: digits only (blanks around allowed);
// nothing for an empty text, any other character, or a number too large.
std::optional<int> typedWholeNumber(const QString &text);
bool inStringList(const QString &text, const QStringList &list); // ignoring case
// The one case folding of the program where texts are compared or ordered
// without regard to case (every letter, not only a to z).
QString foldCase(const QString &value);
// The folded text with its first character in upper case.
QString firstUpper(const QString &value);
qint64 fileSizeOf(const QString &fileName); // -1 when it cannot be found

// CalculateDuration: whole minutes as the text hh:mm:00 and its time value;
// 0 or less gives 00:00:00. Hours run past 23 in the text; the time value
// then wraps within the day.
struct Duration {
    QString text;
    QTime time;
};
Duration calculateDuration(const QString &minutesText);
Duration calculateDuration(int minutes);

// ValidateEditField without the widget: the failed flag, with the error
// count raised on each failure and the messages shown through the prompts.
enum class FieldMode { NonBlank, AllowBlanks };
bool validateEditField(const QString &text, FieldMode mode, int &errorCount, qint64 maximumValue,
                       int maximumLength, const QString &label, Prompts &prompts);

// CheckInteger / CheckReal without the widget: whether the text converts
// (an empty text is accepted with AllowBlanks) and the text it is rewritten to.
struct NumberCheck {
    bool ok = false;
    QString text;
};
NumberCheck checkInteger(const QString &text, FieldMode mode);
NumberCheck checkReal(const QString &text, FieldMode mode);

} // namespace rw::validation
