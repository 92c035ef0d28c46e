/*
 * Writes a paged report as plain text. Each page's texts from all its bands are grouped into lines
 * by textLines. lineText then places each text at a character column derived from its place and
 * alignment, one column per kTextPitchMm. Pages are separated by form feeds, and the result can be
 * encoded as Windows-1252.
 */
#include "textwriter.h"

#include "textlines.h"
#include "windows1252.h"

#include <cmath>

namespace rw::reports {

namespace {

int startColumn(const PlacedText &t)
{
    const BandItem &item = *t.item;
    const int length = int(item.text.size());
    switch (item.align) {
    case Align::Left: // a cell's small inset is below the grid's reach
        return int(std::lround(t.xMm / kTextPitchMm));
    case Align::Right:
        // A right-aligned text ends at the column of the item's right edge. Example: x 100 mm,
        // width 20 mm and text "42" give lround(60) − 2 = column 58.
        return int(std::lround((t.xMm + item.w) / kTextPitchMm)) - length;
    case Align::Center:
        // A centred text is placed so that its middle falls on the column of the item's centre.
        return int(std::lround((t.xMm + item.w / 2) / kTextPitchMm - length / 2.0));
    }
    return 0;
}

QString lineText(const QVector<PlacedText> &line)
{
    QString out;
    for (const PlacedText &t : line) {
        // An empty text adds neither padding nor a separating space.
        if (t.item->text.isEmpty())
            continue;
        int column = std::max(0, startColumn(t));
        if (!out.isEmpty())
            column = std::max(column, int(out.size()) + 1);
        out += QString(column - out.size(), QLatin1Char(' '));
        out += t.item->text;
    }
    return out;
}

} // namespace

QString plainText(const PagedReport &report)
{
    QString out;
    for (int p = 0; p < report.pages.size(); ++p) {
        if (p > 0)
            out += QLatin1Char('\f');
        QVector<PlacedText> texts;
        for (const PlacedBand &band : report.pages.at(p).bands)
            texts += bandTexts(report, band);
        for (const auto &line : textLines(texts)) {
            const QString text = lineText(line);
            // Lines holding only empty texts are left out of the output.
            if (!text.isEmpty())
                out += text + QStringLiteral("\r\n");
        }
    }
    return out;
}

QByteArray plainTextFile(const PagedReport &report)
{
    return textformats::toWindows1252(plainText(report));
}

} // namespace rw::reports
