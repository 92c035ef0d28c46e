/*
 * Supports saving a paged report from its preview. It holds the table of save formats with their
 * dialog filters and extensions, works out the file names to propose and the final name to use,
 * and writes the file. finalSaveTarget turns a dialog answer into a path and format, and
 * replaceQuestion phrases the overwrite prompt. saveReport writes through QSaveFile, so the target
 * is replaced only on commit. PDF is written by writePdf straight into the file; the other formats
 * are first built in memory by reportFileBytes.
 */
#include "reportsave.h"

#include "csvwriter.h"
#include "reportdevices.h"
#include "rtfwriter.h"
#include "textwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace rw::reports {

namespace {
// Every text in this file is translated under the one "rw::reports" context.
QString tr(const char *text)
{
    return QCoreApplication::translate("rw::reports", text);
}
} // namespace

const QVector<SaveFormatInfo> &saveFormats()
{
    // Built once on first call; the PDF entry comes first, and saveFormatInfo falls back to it.
    static const QVector<SaveFormatInfo> formats = {
        {SaveFormat::Pdf, tr("PDF File (*.pdf)"), QStringLiteral("pdf")},
        {SaveFormat::Text, tr("Text File (*.txt)"), QStringLiteral("txt")},
        {SaveFormat::Csv, tr("Comma Separated Files (*.csv)"), QStringLiteral("csv")},
        {SaveFormat::Rtf, tr("Word Compatible File (*.rtf)"), QStringLiteral("rtf")},
    };
    return formats;
}

const SaveFormatInfo &saveFormatInfo(SaveFormat format)
{
    for (const SaveFormatInfo &info : saveFormats()) {
        if (info.format == format)
            return info;
    }
    // Reached only for a value missing from the table; the PDF entry is returned.
    return saveFormats().first();
}

QString cleanFileStem(const QString &name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString stem;
    for (QChar c : name) {
        // Control characters and the refused characters are dropped: "A/B: Test?" becomes "AB
        // Test".
        if (c.category() == QChar::Other_Control || refused.contains(c))
            continue;
        stem += c;
    }
    stem = stem.trimmed();
    // The stem never starts with a dot: "..x" becomes "x".
    while (stem.startsWith(QLatin1Char('.')))
        stem.remove(0, 1);
    return stem.isEmpty() ? QStringLiteral("Report") : stem;
}

QString proposedFileName(const QString &folder, const QString &reportName, SaveFormat format)
{
    return QDir(folder).filePath(cleanFileStem(reportName) + QLatin1Char('.') + saveFormatInfo(format).extension);
}

SaveTarget finalSaveTarget(const QString &typedPath, SaveFormat chosenFormat)
{
    // suffix() is the text after the last dot, so "Book.v2.RTF" matches RTF case-insensitively,
    // while "Book.v2" under the CSV filter matches nothing and becomes "Book.v2.csv".
    const QString suffix = QFileInfo(typedPath).suffix();
    for (const SaveFormatInfo &info : saveFormats()) {
        if (!suffix.isEmpty() && suffix.compare(info.extension, Qt::CaseInsensitive) == 0)
            return {typedPath, info.format};
    }
    // Without a known suffix the chosen filter's extension is appended, even when the path already
    // has some other suffix.
    return {typedPath + QLatin1Char('.') + saveFormatInfo(chosenFormat).extension, chosenFormat};
}

QString replaceQuestion(const QString &path)
{
    return tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path));
}

QByteArray reportFileBytes(const PagedReport &report, SaveFormat format)
{
    // PDF has no byte form here and yields an empty array; saveReport sends PDF to writePdf
    // instead.
    switch (format) {
    case SaveFormat::Text:
        return plainTextFile(report);
    case SaveFormat::Csv:
        return csvFile(report);
    case SaveFormat::Rtf:
        return rtfFile(report);
    case SaveFormat::Pdf:
        break;
    }
    return {};
}

bool saveReport(const PagedReport &report, SaveFormat format, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = tr("The file %1 could not be created: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    if (format == SaveFormat::Pdf) {
        QString pdfError;
        // cancelWriting discards the temporary file, so commit is never reached and any existing
        // file at path stays as it was.
        if (!writePdf(report, &file, &pdfError)) {
            file.cancelWriting();
            if (error)
                *error = pdfError;
            return false;
        }
    } else {
        const QByteArray bytes = reportFileBytes(report, format);
        // A short write counts as a failure, the same as a write error.
        if (file.write(bytes) != bytes.size()) {
            if (error)
                *error = tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString());
            file.cancelWriting();
            return false;
        }
    }
    // Only commit puts the new file in place of path, so any replaced file is overwritten only
    // here.
    if (!file.commit()) {
        if (error)
            *error = tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace rw::reports
