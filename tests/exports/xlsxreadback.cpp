/*
 * Runs a Python script on a written workbook and keeps the JSON it prints as `book`; the sheet
 * accessors and the cell helpers only walk that JSON afterwards. Call readXlsx first and check
 * `ok`: on failure `book` stays empty, so every lookup gives an empty object, an empty list or an
 * invalid variant. Sheets sit in an array under "sheets", each with a "name", a "cells" object
 * keyed by address and a "merges" array of texts.
 */
#include "xlsxreadback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace rw::test {

ReadBack readXlsx(const QString &path)
{
    ReadBack r;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {qEnvironmentVariable("RINGWELL_SOURCE_DIR") + QStringLiteral("/tests/exports/readxlsx.py"), path});
    // A process that fails to start, runs past 60 seconds or exits nonzero all end here, with
    // stderr's text as the error.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        r.error = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &parseError);
    // Only a parse failure is caught here; valid JSON that is not an object leaves `book` empty
    // with `ok` true.
    if (doc.isNull()) {
        r.error = parseError.errorString();
        return r;
    }
    r.ok = true;
    r.book = doc.object();
    return r;
}

QJsonObject ReadBack::sheet(int index) const
{
    // An index past the end gives an undefined value, so the result is an empty object rather than
    // a crash.
    return book.value(QStringLiteral("sheets")).toArray().at(index).toObject();
}

QJsonObject ReadBack::sheetNamed(const QString &name) const
{
    // The first sheet whose name matches exactly wins; no match gives {}.
    for (const QJsonValue &s : book.value(QStringLiteral("sheets")).toArray()) {
        if (s.toObject().value(QStringLiteral("name")).toString() == name)
            return s.toObject();
    }
    return {};
}

QStringList ReadBack::sheetNames() const
{
    QStringList names;
    for (const QJsonValue &s : book.value(QStringLiteral("sheets")).toArray())
        names << s.toObject().value(QStringLiteral("name")).toString();
    return names;
}

QJsonObject cellOf(const QJsonObject &sheet, const QString &address)
{
    return sheet.value(QStringLiteral("cells")).toObject().value(address).toObject();
}

QVariant valueOf(const QJsonObject &sheet, const QString &address)
{
    // A cell without "v" gives an invalid QVariant.
    return cellOf(sheet, address).value(QStringLiteral("v")).toVariant();
}

QStringList mergesOf(const QJsonObject &sheet)
{
    QStringList merges;
    for (const QJsonValue &m : sheet.value(QStringLiteral("merges")).toArray())
        merges << m.toString();
    return merges;
}

} // namespace rw::test
