#pragma once

#include <QByteArray>
#include <QString>

namespace rw::textformats {

// The 8-bit Windows character set that the receiving systems of saved and
// exported files expect ("£" is byte A3). Qt has no codec for it.

// A character the set lacks becomes '?'.
QByteArray toWindows1252(const QString &text);
// The byte for one character, or -1 when the set lacks it.
int windows1252Byte(QChar c);
QString fromWindows1252(const QByteArray &bytes);

} // namespace rw::textformats
