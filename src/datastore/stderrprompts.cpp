/*
 * Answers every prompt with no one present: each message goes to standard error as its kind, a
 * colon and its text, and the default answer is returned, while a text question is printed as
 * caption and label and returns the initial text unchanged.
 */
#include "stderrprompts.h"

#include <cstdio>

namespace rw {

Answer StderrPrompts::ask(const Message &message)
{
    QString text = message.text;
    // Both orders of carriage return and line feed collapse to one line feed, so each line of the
    // message prints once.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    const QByteArray out = (kindName(message.kind) + QStringLiteral(": ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
    std::fflush(stderr);
    return message.effectiveDefault();
}

std::optional<QString> StderrPrompts::askText(const QString &caption, const QString &label, const QString &initial)
{
    const QByteArray out = (QStringLiteral("question: ") + caption + QStringLiteral(": ") + label + QLatin1Char('\n')).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
    return initial;
}

} // namespace rw
