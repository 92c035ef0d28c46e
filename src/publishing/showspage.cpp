/*
 * Builds the shows page: the organisation's contact details followed by one block for the chosen
 * show and for each later one. readScheduledShows supplies the shows with their classes sorted;
 * hasClassesToPublish and the two edit checks report a missing show or class through the store's
 * prompts. showsWorkbook lays out the header rows, then for each show a shaded, boxed title row
 * and one bordered row per class, and lastly applies the layout's font from the sixth row and
 * wraps column D.
 */
#include "showspage.h"

#include "datastore.h"
#include "formats.h"
#include "preferences.h"
#include "rowvalues.h"

#include <algorithm>

namespace rw::publishing {

using workbooks::CellRange;
using workbooks::CellStyle;
using workbooks::Edge;

namespace {

const QString kShade = QStringLiteral("#CCFFCC");

} // namespace

Organisation Organisation::fromPreferences(const PreferenceValues &prefs)
{
    Organisation o;
    o.name = prefs.row.value(QStringLiteral("Name")).toString();
    // Trimmed so a missing forename or surname leaves no stray space.
    o.contact = (prefs.contactForename + QLatin1Char(' ') + prefs.contactSurname).trimmed();
    o.phone = prefs.row.value(QStringLiteral("Phone")).toString();
    o.email = prefs.row.value(QStringLiteral("Email")).toString();
    o.website = prefs.row.value(QStringLiteral("WebSite")).toString();
    return o;
}

QList<ScheduledShow> readScheduledShows(const DataStore &store, qint64 chosenShow)
{
    const std::optional<ShowRow> chosen = ShowRow::read(store.db(), chosenShow);
    if (!chosen)
        return {};
    // Compared with the chosen show's start date in ISO form; shows starting the same day are
    // included whatever their index, ordered by index within the day.
    const QList<ShowRow> shows = rowvalues::all<ShowRow>(
        store.db(), rowvalues::selectFrom(QStringLiteral("Shows")) + QStringLiteral(" WHERE StartDate >= ? ORDER BY StartDate, ShowIndex"),
        {formats::isoDate(chosen->startDate)});
    QList<ScheduledShow> out;
    for (const ShowRow &show : shows) {
        ScheduledShow s{show, ClassRow::ofShow(store.db(), show.showIndex)};
        // Classes sort by date and then ClassFCC; stable_sort keeps the query order for ties.
        std::stable_sort(s.classes.begin(), s.classes.end(), [](const ClassRow &a, const ClassRow &b) {
            return a.date != b.date ? a.date < b.date : a.classFcc < b.classFcc;
        });
        out << s;
    }
    return out;
}

bool hasClassesToPublish(const DataStore &store, qint64 chosenShow)
{
    const std::optional<ShowRow> show = ShowRow::read(store.db(), chosenShow);
    // A missing show and a show without classes both give the warning; the date is left off when
    // the show cannot be read.
    if (show && !ClassRow::ofShow(store.db(), chosenShow).isEmpty())
        return true;
    store.prompts().warning(QStringLiteral("Publish Shows\n\rNo records to Publish for ")
                            + (show ? formats::date(show->startDate) : QString()));
    return false;
}

bool showToEditFound(const DataStore &store, qint64 showIndex)
{
    if (ShowRow::read(store.db(), showIndex))
        return true;
    store.prompts().error(QStringLiteral("ShowIndex ") + QString::number(showIndex) + QStringLiteral(" not found"));
    return false;
}

bool classToEditFound(const DataStore &store, qint64 showIndex, qint64 classFcc)
{
    if (!ShowRow::read(store.db(), showIndex)) {
        store.prompts().error(QStringLiteral("Class show index ") + QString::number(showIndex)
                              + QStringLiteral(" not found"));
        return false;
    }
    const std::optional<ClassRow> c = ClassRow::read(store.db(), classFcc);
    // A class that exists but belongs to another show is reported the same as one that does not
    // exist.
    if (c && c->show == showIndex)
        return true;
    store.prompts().error(QStringLiteral("ClassFCC ") + QString::number(classFcc) + QStringLiteral(" not found"));
    return false;
}

QString showTitle(const ShowRow &show)
{
    // Examples: a sponsor and location without a name give "Sponsored by Acme at Hill Farm"; a
    // location alone gives "At Hill Farm"; with none of the three the title is empty.
    QString text = show.name.isEmpty() ? QString() : show.name + QLatin1Char(' ');
    if (!show.sponsor.isEmpty())
        text += (text.isEmpty() ? QStringLiteral("Sponsored by ") : QStringLiteral("sponsored by ")) + show.sponsor
            + QLatin1Char(' ');
    if (!show.location.isEmpty())
        text += (text.isEmpty() ? QStringLiteral("At ") : QStringLiteral("at ")) + show.location;
    return text;
}

workbooks::Workbook showsWorkbook(const Organisation &organisation, const QList<ScheduledShow> &shows,
                                  const ShowsPageLayout &layout)
{
    workbooks::Workbook book;
    workbooks::Sheet &sheet = book.addSheet(QStringLiteral("Shows"));
    sheet.baseStyle.fontSize = 10;
    const double widths[] = {9, 9, 48, 36};
    for (int c = 1; c <= 4; ++c)
        sheet.setWidth(c, widths[c - 1] * std::max(1.0, layout.widthScale));

    int row = 1;
    if (layout.forWebPage) {
        sheet.setText(1, 1, QStringLiteral("Use the browser back button/arrow to return to the previous webpage"));
        sheet.style(CellRange{1, 1, 1, 4}, [](CellStyle &s) { s.fontSize = 8; });
        sheet.merge(CellRange{1, 1, 1, 4});
        // Row 2 stays empty below the note; without the note the heading takes row 1.
        row = 3;
    }
    sheet.setText(row, 1, organisation.name + QStringLiteral(" have scheduled the following show(s)"));
    sheet.style(CellRange{row, 1, row, 4}, [](CellStyle &s) { s.bold = true; });
    sheet.merge(CellRange{row, 1, row, 4});
    ++row;
    sheet.setText(row, 1, QStringLiteral("Further information: "));
    sheet.merge(CellRange{row, 1, row, 2});
    // The phone follows the contact after a dash only when it is given.
    sheet.setText(row, 3, organisation.contact
                              + (organisation.phone.isEmpty() ? QString() : QStringLiteral(" - ") + organisation.phone));
    sheet.merge(CellRange{row, 3, row, 4});
    ++row;
    sheet.setText(row, 3, organisation.email);
    sheet.merge(CellRange{row, 3, row, 4});
    if (!organisation.website.isEmpty()) {
        ++row;
        sheet.setText(row, 3, organisation.website);
        sheet.merge(CellRange{row, 3, row, 4});
    }
    ++row;

    // The increment above leaves one blank row, so the first show's title row is the row after it.
    const int firstBlockRow = row + 1;
    for (const ScheduledShow &s : shows) {
        ++row;
        sheet.setText(row, 1, formats::date(s.show.startDate));
        sheet.setText(row, 2, showTitle(s.show));
        sheet.merge(CellRange{row, 2, row, 4});
        sheet.style(CellRange{row, 1, row, 4}, [](CellStyle &st) { st.fill = kShade; });
        sheet.box(CellRange{row, 1, row, 4}, Edge::Thin, Edge::None);
        for (const ClassRow &c : s.classes) {
            ++row;
            sheet.cell(row, 1);
            sheet.setText(row, 2, QStringLiteral("Class ") + c.identifier);
            sheet.setText(row, 3, c.description);
            if (!c.sponsor.isEmpty())
                sheet.setText(row, 4, QStringLiteral("Sponsored by: ") + c.sponsor);
            // The left edge of column A and the right edge of column D on each class row, with the
            // bottom edge set after the loop, frame the show's block.
            sheet.cell(row, 1).style.left = Edge::Thin;
            sheet.cell(row, 4).style.right = Edge::Thin;
        }
        // Applies to the block's last row, which is the title row itself when the show has no
        // classes.
        sheet.style(CellRange{row, 1, row, 4}, [](CellStyle &st) { st.bottom = Edge::Thin; });
    }
    // The rows from the sixth on take the chosen font; column D wraps.
    if (row >= 6)
        sheet.style(CellRange{6, 1, row, 4}, [&](CellStyle &st) {
            // Example with the web page note and a website: note in row 1, heading 3, contact 4,
            // email 5, website 6, blank 7, first show 8; so the font starts at the website row and
            // the bold heading keeps its weight.
            st.fontName = layout.fontName;
            st.fontSize = layout.fontSize;
            st.bold = false;
        });
    // With no shows, row stays on the blank row above firstBlockRow, so nothing is wrapped.
    if (row >= firstBlockRow)
        sheet.style(CellRange{firstBlockRow, 4, row, 4}, [](CellStyle &st) { st.wrap = true; });
    return book;
}

} // namespace rw::publishing
