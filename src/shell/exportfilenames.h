#pragma once

#include <QDate>
#include <QString>

namespace rw {

// What the save dialog of an export proposes: its folder, file name, default
// extension and filter. Built by the main window before the dialog opens.
struct ExportFileDefaults {
    QString folder;        // the Output folder
    QString fileName;      // without extension: "20250612Results", "Riders20250615"
    QString defaultSuffix; // "CSV", "RTF", "xlsx"
    QString filter;        // one dialog filter: "Comma Separated Files (*.csv)"

    // The folder, the proposed name and the default extension together.
    QString proposedPath() const;
};

namespace exportfiles {

// Base names with a file type of their own; every other base name is a
// comma-separated file.
inline const QString kWordResults = QStringLiteral("BDFormat");
inline const QString kExcelResults = QStringLiteral("BDResults");
inline const QString kRiders = QStringLiteral("Riders");

// Most exports are named after the show: its start date as yyyymmdd followed
// by the base name. The rider export is not about a show and is named by the
// day it was made: "Riders" followed by today as yyyymmdd.
ExportFileDefaults defaultsFor(const QString &baseName, const QDate &showStartDate, const QDate &today,
                               const QString &outputFolder);

// A workbook's save dialog: the proposed path's name without its extension,
// in the Output folder, saved as .xlsx.
ExportFileDefaults workbookDefaults(const QString &outputFolder, const QString &proposedPath);

} // namespace exportfiles
} // namespace rw
