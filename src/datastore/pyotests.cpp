/*
 * Checks and edits the blank-separated list of allowed test codes. Every function first splits the
 * list into codes, so repeated, leading or trailing blanks never matter. added and removed return
 * the list rebuilt in normalised form, unchanged apart from that when they refuse.
 */
#include "pyotests.h"

#include "prompts.h"

#include <QCoreApplication>

namespace rw::pyotests {

QStringList codes(const QString &allowedList)
{
    return allowedList.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool allows(const QString &allowedList, const QString &code)
{
    const QString wanted = code.trimmed();
    // A blank-only code trims to empty and is never allowed.
    return !wanted.isEmpty() && codes(allowedList).contains(wanted);
}

QString normalised(const QString &allowedList)
{
    QString line;
    for (const QString &c : codes(allowedList))
        line += c + QLatin1Char(' ');
    return line;
}

ListChange added(const QString &allowedList, const QString &code)
{
    const QString line = normalised(allowedList);
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return {line, {}};
    if (wanted.contains(QLatin1Char(' '))) {
        return {line, QCoreApplication::translate("PyoTests", "The code %1 holds a blank and cannot be listed").arg(wanted)};
    }
    // The length counts the normalised list plus the code and its trailing blank. For example, a
    // 56-character list and a 4-character code give 61, which is over 60 and refused.
    if (line.size() + wanted.size() + 1 > kMaximumLength) {
        return {line, QStringLiteral("The addition of code ") + wanted
                          + QStringLiteral(" will make the description longer than the allowed 60 Characters")};
    }
    return {line + wanted + QLatin1Char(' '), {}};
}

ListChange removed(const QString &allowedList, const QString &code)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return {normalised(allowedList), {}};
    QStringList kept = codes(allowedList);
    // removeAll drops every copy of the code. A count of 0 means the code is absent, so the list
    // comes back only normalised, with a refusal.
    if (kept.removeAll(wanted) == 0)
        return {normalised(allowedList), wanted + QStringLiteral(" not found in the allocated tests")};
    // The codes are rejoined with single blanks and then normalised again, which restores the
    // trailing blank.
    return {normalised(kept.join(QLatin1Char(' '))), {}};
}

QString notAllowedQuestion(const QString &code)
{
    return code + QStringLiteral(" not found in the PYO allocated tests.") + kCrLf
        + QStringLiteral("Do you want to select another test?");
}

} // namespace rw::pyotests
