#pragma once

#include "reportmodel.h"

namespace rw::reports {

// A caption and its value on one line ("Date:" and "5 June 2024"), the
// value a small gap after the caption, both within `w`. Returns the right
// edge of the value's text.
double addLabelledText(Band &band, double x, double y, double w, const QString &label, const QString &value,
                       const FontSpec &font);

} // namespace rw::reports
