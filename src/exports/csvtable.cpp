/*
 * Turns a table of headings and rows into Windows-1252 CSV bytes, and writes bytes to disk through
 * QSaveFile so the target file changes only when the whole write commits.
 */
#include "csvtable.h"

#include "csv.h"
#include "windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace rw::exports {

namespace {

QString oneLine(QString cell)
{
    // A CR LF pair becomes one space, a lone CR or LF a space as well.
    cell.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cell;
}

// Every line has exactly width cells: missing cells are empty and extra ones are dropped. With
// three headings, a row of a and b CR LF c becomes the cells a, "b c" and an empty one.
QString line(const QStringList &cells, qsizetype width)
{
    QStringList clean;
    clean.reserve(width);
    for (qsizetype i = 0; i < width; ++i)
        clean << (i < cells.size() ? oneLine(cells.at(i)) : QString());
    return textformats::csvLine(clean);
}

// Free functions have no QObject tr, so their texts are translated under the context rw::exports.
QString tr(const char *text)
{
    return QCoreApplication::translate("rw::exports", text);
}

} // namespace

QByteArray csvBytes(const CsvTable &table)
{
    const qsizetype width = table.headings.size();
    QString text = line(table.headings, width);
    for (const QStringList &row : table.rows)
        text += line(row, width);
    return textformats::toWindows1252(text);
}

bool writeFileWhole(const QString &path, const QByteArray &bytes, QString *failure)
{
    QSaveFile file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (failure)
            *failure = tr("The file %1 could not be created: %2").arg(shown, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (failure)
            *failure = tr("The file %1 could not be written: %2").arg(shown, file.errorString());
        // Cancelling after a short write makes QSaveFile discard the temporary file instead of
        // committing it.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (failure)
            *failure = tr("The file %1 could not be written: %2").arg(shown, file.errorString());
        return false;
    }
    return true;
}

} // namespace rw::exports
