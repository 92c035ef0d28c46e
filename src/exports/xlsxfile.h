#pragma once

#include "sheetmodel.h"

#include <QString>

namespace rw::workbooks {

// Writes the workbook as an .xlsx file: first under a temporary name beside
// `path`, then renamed into place, so that a failure never leaves a file (or
// half of one) under the real name and an existing file stays as it was.
// False with a reason when nothing was written.
bool writeXlsx(const Workbook &book, const QString &path, QString *error = nullptr);

} // namespace rw::workbooks
