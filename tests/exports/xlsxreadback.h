#pragma once

#include <QJsonObject>
#include <QString>

// A written workbook read back by openpyxl (/usr/bin/python3), sheet by
// sheet: cells by address ("A1") with "v", "font", "size", "bold", "align",
// "wrap", "borders" (left right top bottom), "format"; "merges", "widths",
// "maxRow" and "page".
namespace rw::test {

struct ReadBack {
    bool ok = false;
    QString error;
    QJsonObject book;

    QJsonObject sheet(int index) const;
    QJsonObject sheetNamed(const QString &name) const;
    QStringList sheetNames() const;
};

ReadBack readXlsx(const QString &path);

// A cell of a sheet ({} when the file has no such cell).
QJsonObject cellOf(const QJsonObject &sheet, const QString &address);
QVariant valueOf(const QJsonObject &sheet, const QString &address);
QStringList mergesOf(const QJsonObject &sheet);

} // namespace rw::test
