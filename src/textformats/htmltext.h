#pragma once

#include <QString>

namespace rw::textformats {

// Text as HTML element content or a quoted attribute value: & < > " '
// escaped, so that no name or note can open a tag or end an attribute.
QString htmlEscaped(const QString &text);

} // namespace rw::textformats
