/*
 * Reads comma-separated files into a CellTable. decode turns the bytes into text: it refuses
 * UTF-16 and NUL bytes, drops a UTF-8 byte-order mark and falls back to Windows-1252 when the text
 * is not valid UTF-8. parse splits the text into trimmed cells, handles quoted values and records
 * the line each row starts on. readFile adds a size limit and file errors, and selectColumns picks
 * named columns out of the rows after the header.
 */
#include "csvreader.h"

#include "windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace rw::imports::csv {

namespace {

QString lineError(const QString &fileName, int line, const QString &reason)
{
    return QStringLiteral("%1, line %2: %3").arg(fileName).arg(line).arg(reason);
}

} // namespace

bool decode(const QByteArray &bytes, QString &text, QString *reason)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        *reason = QStringLiteral("the file is saved as UTF-16; save it as CSV (UTF-8 or Windows) and try again");
        return false;
    }
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) {
        *reason = QStringLiteral("the file holds a NUL character at byte %1; it is not a comma-separated text file")
                      .arg(nul + 1);
        return false;
    }
    QByteArrayView body(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    // The text is decoded as UTF-8 in one pass. Any invalid sequence re-decodes the whole body as
    // Windows-1252, which accepts every byte, so decoding fails only on the two checks above.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(body);
    if (!utf8.hasError())
        return true;
    // Not UTF-8: the Windows character set that spreadsheets save "CSV" in.
    text = textformats::fromWindows1252(body.toByteArray());
    return true;
}

bool parse(const QByteArray &bytes, const QString &fileName, CellTable &table, QString *error)
{
    // Clearing first leaves an empty table after any failure.
    table = {};
    QString text;
    QString reason;
    if (!decode(bytes, text, &reason)) {
        *error = QStringLiteral("%1: %2").arg(fileName, reason);
        return false;
    }
    QStringList row;
    QString cell;
    // `line` counts physical lines, `rowLine` is the line the current row began on, and
    // `quoteLine` is where an open quote started, for error messages.
    int line = 1;
    int rowLine = 1;
    int quoteLine = 0;
    bool quoted = false;
    bool rowHasText = false;
    // Trimming applies to quoted cells too, so spaces inside quotes at either end are lost.
    auto endCell = [&] {
        row << cell.trimmed();
        rowHasText = rowHasText || !row.last().isEmpty();
        cell.clear();
    };
    auto endRow = [&] {
        endCell();
        if (rowHasText) { // blank lines are no rows
            table.rows << row;
            table.lines << rowLine;
        }
        row.clear();
        rowHasText = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes, a doubled quote stands for one literal quote.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A line break inside quotes stays in the value but is still counted, so later
                // rows report their real line. A CRLF pair is counted once, at the LF.
                if (c == u'\n')
                    ++line;
                else if (c == u'\r' && !(i + 1 < n && text.at(i + 1) == u'\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a cell, blanks aside, so 5'6" stays plain
        // text. Text after a closing quote is joined on: "ab"c gives abc.
        if (c == u'"' && cell.trimmed().isEmpty()) {
            cell.clear(); // blanks before an opening quote are not part of the value
            quoted = true;
            quoteLine = line;
        } else if (c == u',') {
            endCell();
        } else if (c == u'\r' || c == u'\n') {
            // CRLF is one line break. A lone CR or LF also ends the row.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            endRow();
            ++line;
            rowLine = line;
        } else {
            cell += c;
        }
    }
    // The error names the line where the unclosed quote opened, not the end of the file.
    if (quoted) {
        *error = lineError(fileName, quoteLine, QStringLiteral("a quoted value is not closed"));
        table = {};
        return false;
    }
    // Keeps a last row that has no line break after it.
    if (!cell.isEmpty() || !row.isEmpty())
        endRow();
    return true;
}

bool readFile(const QString &path, CellTable &table, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(name, file.errorString());
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded.
    if (file.size() > kLargestFile) {
        *error = QStringLiteral("%1: the file is larger than %2 MB").arg(name).arg(kLargestFile / (1024 * 1024));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: %2").arg(name, file.errorString());
        return false;
    }
    return parse(bytes, name, table, error);
}

bool selectColumns(const CellTable &table, const QStringList &names, const QString &fileName,
                   QList<QStringList> &rows, QString *error)
{
    rows.clear();
    const QStringList header = table.rows.value(0);
    QList<int> at;
    for (const QString &name : names) {
        qsizetype found = -1;
        for (qsizetype c = 0; c < header.size(); ++c) {
            if (header.at(c).compare(name, Qt::CaseInsensitive) == 0) {
                found = c;
                break;
            }
        }
        if (found < 0) {
            *error = lineError(fileName, table.lines.value(0, 1),
                               QStringLiteral("the header line has no column \"%1\"").arg(name));
            return false;
        }
        at << int(found);
    }
    for (qsizetype r = 1; r < table.rows.size(); ++r) {
        QStringList values;
        values.reserve(at.size());
        for (int c : at)
            values << table.rows.at(r).value(c);
        rows << values;
    }
    return true;
}

} // namespace rw::imports::csv
