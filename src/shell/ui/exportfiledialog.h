#pragma once

#include "exportfilenames.h"

#include <QString>
#include <optional>

class QWidget;

namespace rw {

// The save dialog of the export commands, prepared from the export's
// defaults: it opens in the Output folder on the proposed name and asks
// before overwriting. Nothing when the user cancels.
std::optional<QString> askExportFileName(QWidget *parent, const ExportFileDefaults &defaults,
                                         const QString &caption = {});

} // namespace rw
