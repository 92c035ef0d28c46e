#include "pyotests.h"

#include "prompts.h"

namespace rw::pyotests {

QStringList codes(const QString &allowedList)
{
    return allowedList.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool allows(const QString &allowedList, const QString &code)
{
    const QString wanted = code.trimmed();
    return !wanted.isEmpty() && codes(allowedList).contains(wanted);
}

QString notAllowedQuestion(const QString &code)
{
    return code + QStringLiteral(" not found in the PYO allocated tests.") + kCrLf
        + QStringLiteral("Do you want to select another test?");
}

} // namespace rw::pyotests
