/*
 * Runs a modal save dialog preset from ExportFileDefaults and returns the first chosen path, or
 * nothing.
 */
#include "exportfiledialog.h"

#include <QFileDialog>

namespace rw {

std::optional<QString> askExportFileName(QWidget *parent, const ExportFileDefaults &defaults,
                                         const QString &caption)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(defaults.folder);
    dialog.setNameFilter(defaults.filter);
    dialog.setDefaultSuffix(defaults.defaultSuffix);
    // A name of "results" with suffix "csv" is proposed as "results.csv".
    dialog.selectFile(defaults.fileName + QLatin1Char('.') + defaults.defaultSuffix);
    // Cancelling, or accepting with no file, gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace rw
