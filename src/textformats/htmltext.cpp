/*
 * Escapes the five characters that can open a tag or end an attribute, one character at a time.
 */
#include "htmltext.h"

namespace rw::textformats {

QString htmlEscaped(const QString &text)
{
    QString out;
    // An eighth of extra room for the longer entities; the string still grows past it when needed.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace rw::textformats
