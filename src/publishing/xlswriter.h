#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <variant>

// A small writer of the legacy binary workbook (.XLS, BIFF8 in a compound
// file) that the results web site reads: one sheet, a bold title row, text,
// number, date and time cells, column widths and one defined name over the
// titles and rows. No Debian library writes this format.
namespace rw::publishing::xls {

// An empty cell, a text, a number, a date ("dd/mm/yyyy") or a time ("hh:mm").
using Value = std::variant<std::monostate, QString, double, QDate, QTime>;

struct Table {
    QString sheetName = QStringLiteral("Sheet1");
    QStringList titles;
    QList<QList<Value>> rows;
    QList<double> widths;                         // characters, per column; empty: the default
    QString rangeName = QStringLiteral("EmailData"); // over the titles and every row
};

// The file's bytes.
QByteArray workbookBytes(const Table &table);

// Writes the file whole (temporary name, then renamed); false with the
// reason when nothing was written.
bool writeXls(const Table &table, const QString &path, QString *error = nullptr);

} // namespace rw::publishing::xls
