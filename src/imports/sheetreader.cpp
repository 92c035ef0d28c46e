/*
 * Picks the workbook reader by the file's first bytes rather than its extension, and turns numbers
 * into the shortest text that reads back as the same value.
 */
#include "sheetreader.h"

#include <QFile>
#include <QFileInfo>

namespace rw::imports::sheet {

QString numberText(double value)
{
    // 0 and -0 compare equal, so both give "0".
    if (value == 0)
        return QStringLiteral("0"); // not "-0"
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool readFile(const QString &path, CellTable &table, QString *error)
{
    // The table is emptied first, so any failure leaves it empty.
    table = {};
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(name, file.errorString());
        return false;
    }
    // The file is opened only to read eight bytes, then closed before the chosen reader opens it
    // again.
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return readXlsx(path, table, error);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return readXls(path, table, error);
    *error = QStringLiteral("%1: not a spreadsheet saved as .xls or .xlsx").arg(name);
    return false;
}

} // namespace rw::imports::sheet
