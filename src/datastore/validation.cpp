/*
 * Checks typed values (section and marker characters, e-mail addresses, dates, times, numbers) and
 * rewrites a few texts for display or comparison. The is-functions only answer yes or no. The
 * valid-functions call them and, on a no, show an error through the Prompts they are given before
 * returning false. Date and time parsing is left to the formats routines, so the accepted layouts
 * are decided there. validateEditField, checkInteger and checkReal work on plain text and return
 * flags or rewritten text for the caller to apply to its widget.
 */
#include "validation.h"

#include "formats.h"
#include "prompts.h"

#include <QFileInfo>

namespace rw::validation {

namespace {

// Each character is one section; contains() on this text is the whole membership test behind
// isSection.
const QString kSections = QStringLiteral("129ABCDEGHJOQRSTU");
const QString kMarkers = QStringLiteral("KVESHCMRBPF");
// Checked one character at a time by isRefusedEmailCharacter; the leading blank makes spaces
// refused too.
const QString kRefusedEmailCharacters = QStringLiteral(" \"!#$%&()*+,/:;<=?\\^{|}");

} // namespace

QStringList sectionSet()
{
    QStringList list;
    // Each character becomes its own one-letter string, and sort() orders them by code point, so
    // digits come before letters.
    for (QChar c : kSections)
        list << QString(c);
    list.sort();
    return list;
}

bool isSection(QChar section)
{
    return kSections.contains(section);
}

bool validSection(QChar section, Prompts &prompts)
{
    if (isSection(section))
        return true;
    // The hint lists every section, comma-separated, taken from sectionSet so it follows
    // kSections.
    prompts.error(QStringLiteral("Invalid Section ") + section + QStringLiteral(" enter ")
                  + sectionSet().join(QLatin1Char(',')));
    return false;
}

bool isMarker(QChar marker)
{
    return kMarkers.contains(marker);
}

bool validMarker(QChar marker, Prompts &prompts)
{
    if (isMarker(marker))
        return true;
    prompts.error(QStringLiteral("Invalid Marker ") + marker + QStringLiteral(" enter K, V, E, S, H, C, M, R, B, P, F"));
    return false;
}

bool isRefusedEmailCharacter(QChar c)
{
    return kRefusedEmailCharacters.contains(c);
}

bool validEmailAddress(const QString &address, Prompts &prompts)
{
    // Tested first because the last-character check below calls back(), which needs at least one
    // character.
    if (address.isEmpty()) {
        prompts.error(QStringLiteral("Email address is blank"));
        return false;
    }
    // valid gathers faults that still let later checks run, so the user sees each of them in one
    // pass; only a missing @ or a missing dot after it returns early.
    bool valid = true;
    bool anyRefused = false;
    // Every refused character gets its own message, repeats included: "a b c" shows two blank
    // errors before the summary.
    for (QChar c : address) {
        if (isRefusedEmailCharacter(c)) {
            prompts.error(QStringLiteral("Invalid Character ") + c);
            anyRefused = true;
        }
    }
    if (anyRefused) {
        prompts.error(QStringLiteral("Email address contains invalid characters ") + kLfCr + address);
        valid = false;
    }
    if (address.contains(QLatin1String(".."))) {
        prompts.error(QStringLiteral("Email address must not contain double dots") + kLfCr + address);
        valid = false;
    }
    if (!address.back().isLetter()) {
        prompts.error(QStringLiteral("Invalid last Character ") + kLfCr + address);
        valid = false;
    }
    const int ats = address.count(QLatin1Char('@'));
    if (ats > 1) {
        prompts.error(QStringLiteral("Email address contains more than one @ ") + kLfCr + address);
        valid = false;
    }
    // With more than one @, indexOf finds the first, so the dot search below starts after the
    // first @.
    const int at = address.indexOf(QLatin1Char('@'));
    if (at < 0) {
        prompts.error(QStringLiteral("Email address must contain an @") + kLfCr + address);
        return false;
    }
    // A dot somewhere after the @ and before the last character.
    const int dot = address.indexOf(QLatin1Char('.'), at + 1);
    if (dot < 0 || dot >= address.size() - 1) {
        prompts.error(QStringLiteral("Email address must contain a . somewhere after the @") + kLfCr + address);
        return false;
    }
    // Reached only when an @ and a later dot exist; any fault found earlier still makes the result
    // false.
    return valid;
}

bool isValidDate(const QString &text)
{
    return formats::parseDate(text).has_value();
}

bool isValidTime(const QString &text)
{
    return formats::parseTime(text).has_value();
}

std::optional<QDateTime> tryDateTime(const QString &text)
{
    // Trimmed so blanks around the text are not taken as the date-time separator.
    const QString t = text.trimmed();
    const int space = t.indexOf(QLatin1Char(' '));
    // With no blank the text is a date alone or a time alone; the date is tried first.
    if (space < 0) {
        if (const auto d = formats::parseDate(t))
            return QDateTime(*d, QTime(0, 0));
        if (const auto tm = formats::parseTime(t))
            return QDateTime(QDate(1899, 12, 30), *tm);
        return std::nullopt;
    }
    // Only the first blank splits: everything after it, further blanks included, goes to parseTime
    // to accept or refuse.
    const auto d = formats::parseDate(t.left(space));
    const auto tm = formats::parseTime(t.mid(space + 1));
    if (!d || !tm)
        return std::nullopt;
    return QDateTime(*d, *tm);
}

bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    // A number needs both a successful conversion and some non-blank text.
    return ok && !text.trimmed().isEmpty();
}

bool isAllDigits(const QString &text)
{
    for (QChar c : text) {
        // Only ASCII 0 to 9 pass; digits of other scripts fail this comparison.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // An empty text reaches here and counts as all digits, so callers that need a value test
    // emptiness themselves, as typedWholeNumber does.
    return true;
}

std::optional<int> typedWholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    // The digits-only test refuses signs and decimal points that toInt would take, so "-3" and
    // "+3" give nothing.
    if (t.isEmpty() || !isAllDigits(t))
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    // toInt fails on digit runs beyond int range, such as "3000000000", which then give nothing.
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool inStringList(const QString &text, const QStringList &list)
{
    return list.contains(text, Qt::CaseInsensitive);
}

QString foldCase(const QString &value)
{
    return value.toCaseFolded();
}

QString firstUpper(const QString &value)
{
    QString s = foldCase(value);
    // Only the first character is raised: "mcDONALD" becomes "Mcdonald", since the rest stays
    // folded.
    if (!s.isEmpty())
        s[0] = s.at(0).toUpper();
    return s;
}

qint64 fileSizeOf(const QString &fileName)
{
    const QFileInfo fi(fileName);
    // A directory and a missing path both give -1, so 0 means an existing empty file.
    return fi.exists() && fi.isFile() ? fi.size() : -1;
}

Duration calculateDuration(int minutes)
{
    // Zero and negative minutes both give the formats zero text with midnight.
    if (minutes <= 0)
        return {formats::kZeroTimeText, QTime(0, 0)};
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    // Hours are not capped in the text: 1500 minutes gives hours 25 and rest 0, so the text is
    // "25:00:00", while the time value is 01:00 from 25 % 24.
    const QString text = QStringLiteral("%1:%2:00").arg(hours, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
    return {text, QTime(hours % 24, rest)};
}

Duration calculateDuration(const QString &minutesText)
{
    bool ok = false;
    const int minutes = minutesText.trimmed().toInt(&ok);
    // Text that does not convert counts as 0 minutes and so gives the zero duration.
    return calculateDuration(ok ? minutes : 0);
}

bool validateEditField(const QString &text, FieldMode mode, int &errorCount, qint64 maximumValue, int maximumLength,
                       const QString &label, Prompts &prompts)
{
    // An empty NonBlank field returns failed at once, skipping the length and value checks; an
    // empty field that may be blank only warns and goes on.
    if (text.isEmpty()) {
        if (mode == FieldMode::NonBlank) {
            prompts.error(label + QStringLiteral(" must contain a value"));
            ++errorCount;
            return true;
        }
        prompts.warning(label + QStringLiteral(" does not have a value"));
    }
    bool failed = false;
    // A maximumLength of 0 or less means no limit; the length is counted on the untrimmed text.
    if (maximumLength > 0 && text.size() > maximumLength) {
        prompts.error(label + QStringLiteral(" must be equal to, or less than, ") + QString::number(maximumLength)
                      + QStringLiteral(" characters"));
        ++errorCount;
        failed = true;
    }
    // A maximumValue of 0 or less turns the value check off; text such as "abc" is not reported
    // here, since it neither converts nor is all digits.
    if (maximumValue > 0) {
        bool ok = false;
        const QString digits = text.trimmed();
        const qint64 value = digits.toLongLong(&ok);
        // A whole number too long for 64 bits does not convert, yet it is
        // plainly above any maximum.
        const QString body = digits.startsWith(QLatin1Char('+')) ? digits.mid(1) : digits;
        // Example: "99999999999999999999" fails toLongLong but is all digits, so it is reported as
        // above the maximum; a leading minus makes the body non-digit, so such text is not
        // flagged.
        const bool beyondRange = !ok && !body.isEmpty() && isAllDigits(body);
        if ((ok && value > maximumValue) || beyondRange) {
            prompts.error(label + QStringLiteral(" must less than ") + QString::number(maximumValue));
            ++errorCount;
            failed = true;
        }
    }
    // errorCount has grown once per failure, so a call adds at most two.
    return failed;
}

NumberCheck checkInteger(const QString &text, FieldMode mode)
{
    // Only an exactly empty text passes as blank; "  " with AllowBlanks fails, since it trims to
    // nothing and does not convert.
    if (text.isEmpty() && mode == FieldMode::AllowBlanks)
        return {true, text};
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return {false, text};
    // Accepted text is rewritten from the converted value: " 007" becomes "7" and "+5" becomes
    // "5".
    return {true, QString::number(v)};
}

NumberCheck checkReal(const QString &text, FieldMode mode)
{
    if (text.isEmpty() && mode == FieldMode::AllowBlanks)
        return {true, text};
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return {false, text};
    // On success the value is rewritten through formats::twoDecimals; on failure the text comes
    // back unchanged.
    return {true, formats::twoDecimals(v)};
}

} // namespace rw::validation
