#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Workbooks written by the tests: with libxlsxwriter as a spreadsheet
// program writes them, or part by part into a zip for damaged and oversized
// ones.
namespace rw::test {

// One sheet of text and number cells ("#12345" is the number 12345), and a
// second sheet that readers must ignore. `inlineStrings` writes the texts
// inline (as in streamed workbooks) rather than as shared strings.
bool writeXlsx(const QString &path, const QList<QStringList> &grid, bool inlineStrings = false,
               bool richSecondCell = false);

// A zip of the given parts, as they are.
bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts);

// The parts of the smallest workbook whose first sheet holds `sheetXml`.
QList<QPair<QString, QByteArray>> minimalXlsxParts(const QByteArray &sheetXml, const QByteArray &sharedStrings = {});

} // namespace rw::test
