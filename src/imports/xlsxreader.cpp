// The `.xlsx` reader: the zip is opened with minizip and its XML parts are
// read with pugixml. Only the parts needed for the first sheet's cells are
// unpacked: the workbook, its relations, the shared strings and the sheet.
#include "sheetreader.h"

#include <QFileInfo>
#include <QHash>

#include <minizip/unzip.h>
#include <pugixml.hpp>

#include <cstring>
#include <memory>

namespace rw::imports::sheet {

namespace {

// Closes the zip with unzClose when the owning XlsxFile goes away.
struct ZipCloser {
    void operator()(void *zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

// Element names may carry a namespace prefix ("x:row"); compare without it.
const char *localName(const pugi::xml_node &node)
{
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Only element nodes match, and the comparison ignores any prefix, so both "x:c" and "c" match
// "c".
bool is(const pugi::xml_node &node, const char *name)
{
    return node.type() == pugi::node_element && std::strcmp(localName(node), name) == 0;
}

// Returns the first element child with that local name, or a null node; because pugixml null nodes
// yield null again, child(child(doc, "a"), "b") is null when either element is missing.
pugi::xml_node child(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (is(c, name))
            return c;
    }
    return {};
}

// The text of a string item: its <t>, or the <t> of each rich-text run,
// leaving out the phonetic hints.
void collectText(const pugi::xml_node &node, QByteArray &out)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        // Phonetic hints (rPh) are neither "t" nor "r", so they are skipped.
        // <si><r><t>ab</t></r><r><t>c</t></r></si> gives "abc".
        if (is(c, "t"))
            out += c.text().get();
        else if (is(c, "r"))
            collectText(c, out);
    }
}

QString stringItem(const pugi::xml_node &node)
{
    QByteArray text;
    collectText(node, text);
    return QString::fromUtf8(text);
}

// Keeps the open zip, the file name used in messages and the caller's error text. Every failing
// method writes that text through fail() and returns false, so callers just pass false upward.
class XlsxFile {
public:
    XlsxFile(const QString &path, QString *error) : m_name(QFileInfo(path).fileName()), m_error(error) {}

    bool open(const QString &path)
    {
        m_zip.reset(unzOpen64(QFile::encodeName(path).constData()));
        if (!m_zip)
            return fail(QStringLiteral("%1: the workbook's zip cannot be read (the file is damaged or cut short)").arg(m_name));
        return true;
    }

    // One part of the zip; `required` says whether its absence is an error.
    bool part(const QString &partName, QByteArray &bytes, bool *found = nullptr)
    {
        bytes.clear();
        if (found)
            *found = false;
        // When the caller passes `found`, a missing part is not an error: the method returns true
        // with *found false. Without `found`, the missing part fails.
        if (unzLocateFile(m_zip.get(), partName.toUtf8().constData(), 0) != UNZ_OK) {
            if (found)
                return true;
            return fail(QStringLiteral("%1: the workbook has no part %2").arg(m_name, partName));
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return damaged(partName);
        // The size recorded in the directory is checked before anything is unpacked.
        if (qint64(info.uncompressed_size) > kLargestPart)
            return tooLarge(partName);
        if (unzOpenCurrentFile(m_zip.get()) != UNZ_OK)
            return damaged(partName);
        char buffer[65536];
        int got = 0;
        // Reads chunks until unzReadCurrentFile returns 0 at the end or a negative code on error.
        while ((got = unzReadCurrentFile(m_zip.get(), buffer, sizeof buffer)) > 0) {
            // The size in the zip's directory may lie; count what comes out.
            if (bytes.size() + got > kLargestPart) {
                unzCloseCurrentFile(m_zip.get());
                return tooLarge(partName);
            }
            bytes.append(buffer, got);
        }
        const int closed = unzCloseCurrentFile(m_zip.get()); // checks the CRC
        // A negative last read means the data could not be inflated; a bad close means the CRC did
        // not match.
        if (got < 0 || closed != UNZ_OK)
            return damaged(partName);
        if (found)
            *found = true;
        return true;
    }

    bool xml(const QString &partName, const QByteArray &bytes, pugi::xml_document &doc)
    {
        // parse_ws_pcdata_single keeps a text node made only of whitespace when it is an element's
        // only child, so a <t> holding just spaces keeps them.
        const pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                                                              pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!parsed)
            return fail(QStringLiteral("%1: part %2 is not readable XML (%3 at byte %4)")
                            .arg(m_name, partName, QString::fromUtf8(parsed.description()))
                            .arg(parsed.offset));
        return true;
    }

    bool fail(const QString &message)
    {
        *m_error = message;
        return false;
    }
    const QString &name() const { return m_name; }

private:
    bool damaged(const QString &partName)
    {
        return fail(QStringLiteral("%1: part %2 of the workbook is damaged").arg(m_name, partName));
    }
    bool tooLarge(const QString &partName)
    {
        // The limit is shown in whole MiB, rounded down by integer division.
        return fail(QStringLiteral("%1: part %2 is larger than %3 MB")
                        .arg(m_name, partName)
                        .arg(kLargestPart / (1024 * 1024)));
    }

    QString m_name;
    QString *m_error;
    Zip m_zip;
};

// The part name of the workbook's first sheet, from the workbook and its
// relations; the usual name when they do not say.
bool firstSheetPart(XlsxFile &file, QString &sheetPart)
{
    // The usual name is set first, so each early `return true` below leaves it in place.
    sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray bytes;
    pugi::xml_document workbook;
    if (!file.part(QStringLiteral("xl/workbook.xml"), bytes) || !file.xml(QStringLiteral("xl/workbook.xml"), bytes, workbook))
        return false;
    const pugi::xml_node sheets = child(child(workbook, "workbook"), "sheets");
    const pugi::xml_node first = child(sheets, "sheet");
    if (!first)
        return file.fail(QStringLiteral("%1: the workbook has no sheet").arg(file.name()));
    QString relation;
    // Takes any attribute whose local name is "id" (such as r:id); if several exist, the last one
    // wins.
    for (pugi::xml_attribute a = first.first_attribute(); a; a = a.next_attribute()) {
        const char *colon = std::strrchr(a.name(), ':');
        if (colon && std::strcmp(colon + 1, "id") == 0)
            relation = QString::fromUtf8(a.value());
    }
    if (relation.isEmpty())
        return true;
    const QString relsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
    bool found = false;
    if (!file.part(relsPart, bytes, &found))
        return false;
    // A workbook without a relations part keeps the usual sheet name.
    if (!found)
        return true;
    pugi::xml_document rels;
    if (!file.xml(relsPart, bytes, rels))
        return false;
    for (pugi::xml_node r = child(rels, "Relationships").first_child(); r; r = r.next_sibling()) {
        if (!is(r, "Relationship") || QString::fromUtf8(r.attribute("Id").value()) != relation)
            continue;
        const QString target = QString::fromUtf8(r.attribute("Target").value());
        // "/xl/worksheets/a.xml" loses its leading slash, and "worksheets/sheet2.xml" becomes
        // "xl/worksheets/sheet2.xml". The loop does not stop, so a later relation with the same Id
        // overrides an earlier one.
        sheetPart = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    return true;
}

// "B3" as row 2, column 1; false when it is not a cell name.
bool parseCellName(const char *text, qint64 &row, qint64 &column)
{
    column = 0;
    row = 0;
    const char *p = text;
    int letters = 0;
    while (*p >= 'A' && *p <= 'Z') {
        // Letters are base 26 with A as 1: "AB" gives 1·26+2 = 28, which becomes column 27 after
        // the decrement below.
        column = column * 26 + (*p - 'A' + 1);
        ++p;
        if (++letters > 3)
            return false;
    }
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        row = row * 10 + (*p - '0');
        ++p;
        if (++digits > 7)
            return false;
    }
    // Trailing text, lowercase letters or "$" signs (e.g. "$B$3") reject the name, and so does row
    // 0.
    if (*p || letters == 0 || digits == 0 || row == 0)
        return false;
    --row;
    --column;
    return true;
}

} // namespace

bool readXlsx(const QString &path, CellTable &table, QString *error)
{
    table = {};
    XlsxFile file(path, error);
    if (!file.open(path))
        return false;
    QString sheetPart;
    if (!firstSheetPart(file, sheetPart))
        return false;

    // Shared strings are kept in file order, because cells refer to them by position.
    QStringList shared;
    QByteArray bytes;
    bool found = false;
    // The shared strings part is optional, since a sheet may hold only numbers or inline strings.
    if (!file.part(QStringLiteral("xl/sharedStrings.xml"), bytes, &found))
        return false;
    if (found) {
        pugi::xml_document doc;
        if (!file.xml(QStringLiteral("xl/sharedStrings.xml"), bytes, doc))
            return false;
        for (pugi::xml_node si = child(doc, "sst").first_child(); si; si = si.next_sibling()) {
            if (is(si, "si"))
                shared << stringItem(si);
        }
    }
    // The buffer is freed before the larger sheet part is read into it.
    bytes.clear();

    pugi::xml_document sheetDoc;
    if (!file.part(sheetPart, bytes) || !file.xml(sheetPart, bytes, sheetDoc))
        return false;
    bytes.clear();

    struct Cell {
        qint64 row;
        qint64 column;
        QString text;
    };
    // Cells are first gathered sparsely; the grid is built only once its full size is known.
    QList<Cell> cells;
    qint64 rows = 0;
    qint64 columns = 0;
    qint64 nextRow = 0;
    const pugi::xml_node data = child(child(sheetDoc, "worksheet"), "sheetData");
    for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
        if (!is(r, "row"))
            continue;
        // A row without an "r" attribute follows the previous row; the first such row is row 0.
        qint64 rowIndex = nextRow;
        if (const pugi::xml_attribute at = r.attribute("r")) {
            rowIndex = at.as_llong() - 1;
            // "r" must lie between 1 and 1048576.
            if (rowIndex < 0 || rowIndex >= 1048576)
                return file.fail(QStringLiteral("%1, %2: row number %3 is not valid")
                                     .arg(file.name(), sheetPart, QString::fromUtf8(at.value())));
        }
        nextRow = rowIndex + 1;
        qint64 nextColumn = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (!is(c, "c"))
                continue;
            qint64 row = rowIndex;
            // A cell without a reference takes the column after the previous cell. A cell with its
            // own reference may also name a different row than its <row>.
            qint64 column = nextColumn;
            if (const pugi::xml_attribute ref = c.attribute("r")) {
                if (!parseCellName(ref.value(), row, column) || column >= 16384)
                    return file.fail(QStringLiteral("%1, %2: \"%3\" is not a cell name")
                                         .arg(file.name(), sheetPart, clipped(QString::fromUtf8(ref.value()))));
            }
            nextColumn = column + 1;
            const QString type = QString::fromUtf8(c.attribute("t").value());
            const pugi::xml_node v = child(c, "v");
            const QString raw = QString::fromUtf8(v.text().get());
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const qint64 at = raw.trimmed().toLongLong(&ok);
                if (!ok || at < 0 || at >= shared.size())
                    return file.fail(QStringLiteral("%1, cell %2: shared string %3 does not exist")
                                         .arg(file.name(), cellName(int(row), int(column)), clipped(raw)));
                text = shared.at(at);
            } else if (type == QLatin1String("inlineStr")) {
                text = stringItem(child(c, "is"));
            } else if (type == QLatin1String("b")) {
                // Only "1" is TRUE; any other content is FALSE.
                text = raw.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type.isEmpty() || type == QLatin1String("n")) {
                // A number cell without <v> is empty and is skipped.
                if (!v)
                    continue;
                bool ok = false;
                const double number = raw.trimmed().toDouble(&ok);
                if (!ok)
                    return file.fail(QStringLiteral("%1, cell %2: \"%3\" is not a number")
                                         .arg(file.name(), cellName(int(row), int(column)), clipped(raw)));
                text = numberText(number);
            } else {
                text = raw; // formula strings, errors, ISO dates: as written
            }
            // Empty cells are not recorded, so they do not widen the table.
            if (text.isEmpty())
                continue;
            // The size is checked before the cell is recorded. With 10 rows and 5 columns so far,
            // a cell at row 20 gives 21 × 5 = 105 for the comparison.
            if ((std::max(rows, row + 1)) * (std::max(columns, column + 1)) > kMostCells)
                return file.fail(QStringLiteral("%1, cell %2: the sheet is larger than %3 cells")
                                     .arg(file.name(), cellName(int(row), int(column)))
                                     .arg(kMostCells));
            rows = std::max(rows, row + 1);
            columns = std::max(columns, column + 1);
            cells.append({row, column, text});
        }
    }
    // Every slot starts as an empty string; if two cells name the same place, the later one wins.
    table.rows = QList<QStringList>(rows, QStringList(columns));
    for (Cell &cell : cells)
        table.rows[cell.row][cell.column] = std::move(cell.text);
    return true;
}

} // namespace rw::imports::sheet
