// The legacy workbook the results web site reads, read back by xlrd: the
// sheet, the bold title row, texts, numbers, dates "dd/mm/yyyy" and times
// "hh:mm", and the name "EmailData" over the titles and rows.

#include "xlswriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace rw::publishing;

namespace {

// Python script run under python3 that opens the workbook with xlrd and prints one JSON object:
// the sheet names, each cell's type, value, number format and boldness, each defined name's area
// and each column's width, 0 where a column has no width record. formatting_info=True is needed,
// or xlrd does not load the XF, format and font lists the script reads.
const char *const kReader = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
cells = []
for r in range(sheet.nrows):
    row = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        xf = book.xf_list[cell.xf_index]
        fmt = book.format_map[xf.format_key].format_str
        row.append({"type": cell.ctype, "value": cell.value, "format": fmt,
                    "bold": book.font_list[xf.font_index].bold})
    cells.append(row)
names = {}
for name in book.name_obj_list:
    s, rlo, rhi, clo, chi = name.area2d()
    names[name.name] = [rlo, rhi, clo, chi]
print(json.dumps({"sheets": book.sheet_names(), "cells": cells, "names": names,
                  "widths": [sheet.colinfo_map[c].width if c in sheet.colinfo_map else 0 for c in range(sheet.ncols)]}))
)";

// Runs the reader on the file and parses what it prints; on a 30-second timeout or a nonzero exit
// it logs Python's error output and returns an empty object, which callers see as a book with no
// sheets or cells.
QJsonObject readBack(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kReader), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

class XlsTest : public QObject {
    Q_OBJECT

private slots:
    void readBackByXlrd();
    void largerThanOneSectorChain();
};

void XlsTest::readBackByXlrd()
{
    xls::Table table;
    table.sheetName = QStringLiteral("Emails");
    table.titles = {QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Percentage")};
    // The second row leaves the date invalid and the time as monostate, to check that both come
    // out as empty cells.
    table.rows << QList<xls::Value>{QStringLiteral("Ann Lee & Co \u00e9"), QDate(2024, 6, 5), QTime(9, 7), 66.25}
               << QList<xls::Value>{QStringLiteral("Bob"), QDate(), std::monostate(), 0.0};
    // Three widths for four columns; only the first is checked below.
    table.widths = {30, 12, 8};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("7$Emails.XLS"));
    QString error;
    QVERIFY2(xls::writeXls(table, path, &error), qPrintable(error));
    const QJsonObject book = readBack(path);
    QVERIFY(!book.isEmpty());
    QCOMPARE(book.value(QStringLiteral("sheets")).toArray().first().toString(), QStringLiteral("Emails"));
    const QJsonArray rows = book.value(QStringLiteral("cells")).toArray();
    // Three rows in all: the bold title row plus the two data rows.
    QCOMPARE(rows.size(), 3);
    const QJsonArray titles = rows[0].toArray();
    QCOMPARE(titles[0].toObject().value(QStringLiteral("value")).toString(), QStringLiteral("Name"));
    QCOMPARE(titles[0].toObject().value(QStringLiteral("bold")).toInt(), 1);
    const QJsonArray first = rows[1].toArray();
    QCOMPARE(first[0].toObject().value(QStringLiteral("value")).toString(), QStringLiteral("Ann Lee & Co \u00e9"));
    QCOMPARE(first[0].toObject().value(QStringLiteral("bold")).toInt(), 0);
    QCOMPARE(first[1].toObject().value(QStringLiteral("type")).toInt(), 3); // a date cell
    // A date cell holds a day number, so 5 June 2024 reads back as a double rather than as text.
    QCOMPARE(first[1].toObject().value(QStringLiteral("value")).toDouble(), 45448.0);
    QCOMPARE(first[1].toObject().value(QStringLiteral("format")).toString(), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(first[2].toObject().value(QStringLiteral("format")).toString(), QStringLiteral("hh:mm"));
    // A time is a fraction of a day; multiplying by the 1440 minutes in a day and rounding gives
    // 9*60+7 = 547 for 09:07.
    QCOMPARE(qRound(first[2].toObject().value(QStringLiteral("value")).toDouble() * 1440), 9 * 60 + 7);
    QCOMPARE(first[3].toObject().value(QStringLiteral("value")).toDouble(), 66.25);
    const QJsonArray second = rows[2].toArray();
    QCOMPARE(second[1].toObject().value(QStringLiteral("type")).toInt(), 0); // an empty date stays empty
    const QJsonArray range = book.value(QStringLiteral("names")).toObject().value(QStringLiteral("EmailData")).toArray();
    // xlrd's area2d gives the upper bounds one past the last row and column, so 0, 3, 0, 4 covers
    // the title row and both data rows across all four columns.
    QCOMPARE(range, (QJsonArray{0, 3, 0, 4}));
    // Column widths are stored in 1/256ths of a character, so a width of 30 reads back as 7680.
    QCOMPARE(book.value(QStringLiteral("widths")).toArray().first().toInt(), 30 * 256);
}

void XlsTest::largerThanOneSectorChain()
{
    // Enough rows for a stream of many sectors and more than one FAT sector.
    xls::Table table;
    table.titles = {QStringLiteral("Row"), QStringLiteral("Text")};
    // Row 0 is the title row, so data row i lands on sheet row i+1 and the last data row, 3999, is
    // sheet row 4000.
    for (int i = 0; i < 4000; ++i)
        table.rows << QList<xls::Value>{double(i), QStringLiteral("row number %1").arg(i)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.XLS"));
    QVERIFY(xls::writeXls(table, path));
    // No isEmpty check here; a failed read yields no cells, and the row count check below fails
    // instead.
    const QJsonObject book = readBack(path);
    const QJsonArray rows = book.value(QStringLiteral("cells")).toArray();
    QCOMPARE(rows.size(), 4001);
    QCOMPARE(rows[4000].toArray()[1].toObject().value(QStringLiteral("value")).toString(), QStringLiteral("row number 3999"));
}

QTEST_GUILESS_MAIN(XlsTest)
#include "test_publishing_xls.moc"
