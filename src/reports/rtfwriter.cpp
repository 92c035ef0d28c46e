/*
 * Writes a paged report as an RTF document in the Windows-1252 code page, one RTF page per report
 * page. RtfWriter::run builds the body before the header, because the font table is complete only
 * after every text run has registered its family through fontIndex. textLines splits each placed
 * band into lines of text. A line whose texts all belong to report columns becomes an RTF table
 * row; any other line becomes a paragraph with tab stops. Vertical gaps between lines become
 * spacing before the next line. rtfEscape turns text into RTF's escaped bytes.
 */
#include "rtfwriter.h"

#include "textlines.h"
#include "windows1252.h"

#include <QStringList>
#include <cmath>

namespace rw::reports {

namespace {

constexpr double kSmallGapMm = 1.5;

int twips(double mm)
{
    // 1440 twips per inch and 25.4 mm per inch: 10 mm is lround(566.93) = 567 twips.
    return int(std::lround(mm * 1440.0 / 25.4));
}

QByteArray number(int n)
{
    return QByteArray::number(n);
}

class RtfWriter {
public:
    explicit RtfWriter(const PagedReport &report) : m_report(report) {}

    QByteArray run()
    {
        QByteArray body;
        for (int p = 0; p < m_report.pages.size(); ++p) {
            if (p > 0)
                body += "\\pard\\plain\\fs2\\sl-20\\slmult0\\page\\par\r\n";
            body += pageText(m_report.pages.at(p));
        }
        // The header is built last because body() fills m_fonts while it runs.
        return header() + body + "}\r\n";
    }

private:
    QByteArray header()
    {
        const PageSetup &page = m_report.page;
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + number(i) + "\\fswiss\\fcharset0 " + rtfEscape(m_fonts.at(i)) + ";}";
        // With no text runs an Arial f0 is still declared, so \deff0 names a font.
        if (m_fonts.isEmpty())
            out += "{\\f0\\fswiss\\fcharset0 Arial;}";
        out += "}\r\n";
        out += "{\\info{\\title " + rtfEscape(m_report.name) + "}}\r\n";
        out += "\\paperw" + number(twips(page.widthMm())) + "\\paperh" + number(twips(page.heightMm()));
        out += "\\margl" + number(twips(page.leftMm)) + "\\margr" + number(twips(page.rightMm));
        out += "\\margt" + number(twips(page.topMm)) + "\\margb" + number(twips(page.bottomMm));
        if (page.orientation == Orientation::Landscape)
            out += "\\landscape";
        out += "\r\n";
        return out;
    }

    int fontIndex(const QString &family)
    {
        // Fonts are numbered in order of first use, starting at 0.
        int i = int(m_fonts.indexOf(family));
        if (i < 0) {
            m_fonts << family;
            i = int(m_fonts.size()) - 1;
        }
        return i;
    }

    QByteArray run(const BandItem &item)
    {
        QByteArray out = "{\\f" + number(fontIndex(item.font.family)) + "\\fs"
            + number(int(std::lround(item.font.pointSize * 2)));
        if (item.font.bold)
            out += "\\b";
        if (item.font.italic)
            out += "\\i";
        if (item.font.underline)
            out += "\\ul";
        // The space ends the last control word before the escaped text.
        out += ' ' + rtfEscape(item.text) + '}';
        return out;
    }

    static double lineHeight(const QVector<PlacedText> &line)
    {
        double h = 0;
        for (const PlacedText &t : line)
            h = std::max(h, t.item->h);
        return h;
    }

    // A line is a table row only when it is non-empty and every one of its texts has a column
    // index of 0 or more.
    static bool isTableRow(const QVector<PlacedText> &line)
    {
        for (const PlacedText &t : line) {
            if (t.item->column < 0)
                return false;
        }
        return !line.isEmpty();
    }

    // A row of the detail columns as one table row.
    QByteArray tableRow(const QVector<PlacedText> &line, double spaceBefore)
    {
        const QVector<int> visible = m_report.visibleColumns();
        const QVector<double> left = m_report.columnLeft();
        // The row's offset is the first text's x minus its column's left edge; every \cellx right
        // edge is that offset plus the column's left and width. Example: offset 0, column left 12
        // mm, width 10 mm gives \cellx1247.
        const double rowLeft = line.first().xMm - left.at(line.first().item->column);
        const double height = lineHeight(line);
        QByteArray out;
        // A wide gap above a table row is an empty paragraph of that height;
        // the small room between rows is left out (the page only gets shorter).
        if (spaceBefore > kSmallGapMm)
            out += "\\pard\\plain\\fs2\\sl-" + number(twips(spaceBefore)) + "\\slmult0\\par\r\n";
        // \trrh with a minus sign fixes the row at exactly the tallest text's height.
        out += "\\trowd\\trgaph" + number(twips(1)) + "\\trleft" + number(twips(rowLeft)) + "\\trrh-"
            + number(twips(height));
        // Visible columns without a text in this line stay null and still get an empty cell, so
        // each row has every column.
        QVector<const BandItem *> cells(visible.size(), nullptr);
        for (const PlacedText &t : line) {
            const int cell = int(visible.indexOf(t.item->column));
            if (cell >= 0)
                cells[cell] = t.item;
        }
        for (int i = 0; i < visible.size(); ++i) {
            const int column = visible.at(i);
            if (cells.at(i) && cells.at(i)->framed)
                out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                       "\\clbrdrr\\brdrs\\brdrw10";
            out += "\\cellx" + number(twips(rowLeft + left.at(column) + m_report.columns.at(column).widthMm));
        }
        out += "\r\n";
        for (const BandItem *item : std::as_const(cells)) {
            out += "\\pard\\plain\\intbl";
            if (item && item->align == Align::Right)
                out += "\\qr";
            else if (item && item->align == Align::Center)
                out += "\\qc";
            if (item && !item->text.isEmpty())
                out += ' ' + run(*item);
            out += "\\cell\r\n";
        }
        out += "\\row\r\n";
        return out;
    }

    // Any other line: one paragraph, each text on a tab stop at its place.
    QByteArray paragraph(const QVector<PlacedText> &line, double spaceBefore)
    {
        QByteArray stops;
        QByteArray text;
        double lastStop = 0;
        bool first = true;
        for (const PlacedText &t : line) {
            const BandItem &item = *t.item;
            if (item.text.isEmpty())
                continue;
            QByteArray kind;
            double stop = t.xMm + item.insetMm;
            if (item.align == Align::Right) {
                kind = "\\tqr";
                stop = t.xMm + item.w - item.insetMm;
            } else if (item.align == Align::Center) {
                kind = "\\tqc";
                stop = t.xMm + item.w / 2;
            }
            // Only a left-aligned first text within 0.5 mm of the margin is written without a tab.
            const bool atMargin = first && item.align == Align::Left && stop < 0.5;
            if (atMargin) {
                // the first text starts at the margin: no tab needed
            } else if (stop > lastStop + 0.5) {
                stops += kind + "\\tx" + number(twips(stop));
                text += "\\tab";
                lastStop = stop;
            } else {
                text += ' '; // no room for a stop of its own
            }
            text += ' ' + run(item);
            first = false;
        }
        QByteArray out = "\\pard\\plain";
        // Gaps of 0.05 mm or less get no \sb.
        if (spaceBefore > 0.05)
            out += "\\sb" + number(twips(spaceBefore));
        // A negative \sl fixes the line at exactly the tallest text's height.
        out += "\\sl-" + number(twips(lineHeight(line))) + "\\slmult0" + stops + text + "\\par\r\n";
        return out;
    }

    QByteArray pageText(const Page &page)
    {
        QByteArray out;
        double bottom = 0; // of what was written, from the top margin
        for (const PlacedBand &band : page.bands) {
            for (const auto &line : textLines(bandTexts(m_report, band))) {
                const double top = line.first().yMm;
                // The gap is measured from the bottom of the previous line written on this page;
                // an overlap counts as no gap.
                double gap = std::max(0.0, top - bottom);
                // The footer keeps most of its distance: a word processor's
                // lines are never quite ours, and it must not spill over.
                if (band.role == PlacedBand::Role::PageFooter)
                    gap = std::max(0.0, gap * 0.9 - 2.0);
                out += isTableRow(line) ? tableRow(line, gap) : paragraph(line, gap);
                bottom = top + lineHeight(line);
            }
        }
        return out;
    }

    const PagedReport &m_report;
    QStringList m_fonts;
};

} // namespace

QByteArray rtfEscape(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else if (const int b = textformats::windows1252Byte(c); b >= 0) {
            // Always two hex digits: byte 9 is written as \'09.
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

QByteArray rtfFile(const PagedReport &report)
{
    return RtfWriter(report).run();
}

} // namespace rw::reports
