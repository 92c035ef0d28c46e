/*
 * Gathers a show's results for the results page and lays them out as a workbook. readShowResults
 * joins each result row with its class description and the rider's address, drops breaks and
 * withdrawn slots, and flags invalid addresses. ordered sorts the lines by class and then by class
 * place, or by section and section place. resultsWorkbook walks the sorted lines, opening a
 * shaded, merged title row at each new class and, in the section layout, each new section, then
 * fills one eleven-column row per line.
 */
#include "resultspage.h"

#include "classrow.h"
#include "datastore.h"
#include "formats.h"
#include "pagelayout.h"
#include "prompts.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "showrow.h"
#include "validation.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace rw::publishing {

using workbooks::CellRange;
using workbooks::CellStyle;

namespace {

const QString kGroupShade = QStringLiteral("#CCFFCC");

// Riders' addresses of a show's results, one query.
QHash<qint64, QString> riderEmails(const DataStore &store, qint64 showIndex)
{
    // Joining RidersExtra to the show's ClassRecords fetches only riders with a record in this
    // show; a rider with two different addresses keeps whichever the query returns last, as insert
    // replaces.
    QSqlQuery q = rowvalues::run(store.db(),
                                 QStringLiteral("SELECT DISTINCT x.RiderIndex AS rider_key, x.Email AS email "
                                                "FROM RidersExtra x JOIN ClassRecords cr ON cr.RiderIndex = x.RiderIndex "
                                                "WHERE cr.Show = ?"),
                                 {showIndex});
    QHash<qint64, QString> emails;
    while (q.next())
        emails.insert(rowvalues::key(q, "rider_key"), rowvalues::text(q, "email").trimmed());
    return emails;
}

// A place of 0 (not placed) sorts after every place.
int placeKey(int place)
{
    // Example: places 2, 0 and 1 sort as 1, 2, then 0, since 0 and negative places map to the
    // largest int.
    return place > 0 ? place : std::numeric_limits<int>::max();
}

} // namespace

std::optional<ShowResults> readShowResults(const DataStore &store, qint64 showIndex, QString *status)
{
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    // A missing show and a show without rows end with the same warning; show is dereferenced below
    // only once rows are known to be non-empty.
    QList<ResultRow> rows = show ? ResultRow::ofShow(store.db(), showIndex) : QList<ResultRow>();
    if (rows.isEmpty()) {
        store.prompts().warning(QStringLiteral("Publish Results\n\rNo records to Publish for this show"));
        return std::nullopt;
    }
    // A result names its class by date and identifier.
    QHash<QString, QString> descriptions;
    for (const ClassRow &c : ClassRow::ofShow(store.db(), showIndex))
        descriptions.insert(formats::isoDate(c.date) + QLatin1Char('|') + c.identifier, c.description);
    const QHash<qint64, QString> emails = riderEmails(store, showIndex);

    ShowResults results;
    results.location = show->location;
    results.startDate = show->startDate;
    DefaultAnswerPrompts quiet; // each fault is told once, in one box, below
    for (const ResultRow &r : rows) {
        // Rows whose rider surname is exactly "Break", or whose horse name marks a break or
        // withdrawal, never reach the page or the address check.
        if (r.riderSurname == QLatin1String("Break") || rowkinds::isBreak(r.horseName)
            || rowkinds::isWithdrawn(r.horseName))
            continue;
        ResultLine line;
        line.result = r;
        // A result whose class is not found gets an empty description.
        line.classDescription = descriptions.value(formats::isoDate(r.classDate) + QLatin1Char('|') + r.classIdentifier);
        line.email = emails.value(r.riderIndex);
        // A rider with no address counts as valid; one invalid address sets hasInvalidEmail for
        // the whole show, which buildPage then refuses to publish.
        line.emailValid = line.email.isEmpty() || validation::validEmailAddress(line.email, quiet);
        results.hasInvalidEmail = results.hasInvalidEmail || !line.emailValid;
        results.lines << line;
    }
    if (results.hasInvalidEmail) {
        const QString text = QStringLiteral("Records in red have invalid email addresses - please correct");
        // status is optional; with a null pointer only the error box is shown.
        if (status)
            *status = text;
        store.prompts().error(QStringLiteral("Email addresses with invalid formats have been \n\rfound and the entries "
                                             "highlighted in red.\n\r\n\rPlease correct, these addresses using the "
                                             "\n\rRider Maintenance process and rerun."));
    } else if (status) {
        *status = QStringLiteral("Please select a ranking sequence for entries");
    }
    return results;
}

QString orderStatus(ResultsOrder order)
{
    return order == ResultsOrder::ByClass ? QStringLiteral("Entries ranked within Class")
                                          : QStringLiteral("Entries ranked within each Section in each Classes");
}

QList<ResultLine> ordered(QList<ResultLine> lines, ResultsOrder order)
{
    // stable_sort keeps lines that compare equal, such as two unplaced riders in one class, in the
    // order readShowResults gave them.
    std::stable_sort(lines.begin(), lines.end(), [order](const ResultLine &a, const ResultLine &b) {
        const ResultRow &x = a.result;
        const ResultRow &y = b.result;
        if (x.show != y.show)
            return x.show < y.show;
        if (x.classDate != y.classDate)
            return x.classDate < y.classDate;
        if (x.classIdentifier != y.classIdentifier)
            return x.classIdentifier < y.classIdentifier;
        // By section, lines group by section text compared as strings and rank by section place;
        // otherwise they rank by class place. Example: class places 2, 0, 1 in one class come out
        // 1, 2, then the unplaced line.
        if (order == ResultsOrder::BySection) {
            if (x.openRestrictedHors != y.openRestrictedHors)
                return x.openRestrictedHors < y.openRestrictedHors;
            return placeKey(x.sectionRank) < placeKey(y.sectionRank);
        }
        return placeKey(x.ranking) < placeKey(y.ranking);
    });
    return lines;
}

workbooks::Workbook resultsWorkbook(const ShowResults &results, ResultsOrder order)
{
    workbooks::Workbook book;
    workbooks::Sheet &sheet = book.addSheet(QStringLiteral("Results"));
    addVenueRows(sheet, results.location + QStringLiteral(" - ") + formats::longDate(results.startDate));
    const bool byClass = order == ResultsOrder::ByClass;
    // The place and section columns swap order with the layout, and the column numbers written
    // below follow the same two orders.
    QList<PageColumn> columns{{QStringLiteral("Class"), 6}};
    if (byClass)
        columns << PageColumn{QStringLiteral("Class Rank"), 6} << PageColumn{QStringLiteral("Section"), 7}
                << PageColumn{QStringLiteral("Section Rank"), 7};
    else
        columns << PageColumn{QStringLiteral("Section"), 7} << PageColumn{QStringLiteral("Section Rank"), 7}
                << PageColumn{QStringLiteral("Class Rank"), 6};
    columns << PageColumn{QStringLiteral("Name"), 24} << PageColumn{QStringLiteral("Horse"), 24}
            << PageColumn{QStringLiteral("Percentage"), 10} << PageColumn{QStringLiteral("Score"), 8}
            << PageColumn{QStringLiteral("Collectives"), 9} << PageColumn{QStringLiteral("Penalties"), 8}
            << PageColumn{QStringLiteral("Information"), 24};
    addTitleRow(sheet, columns);
    // Eleven columns in either layout; each group title is merged across all of them.
    const int width = int(columns.size());

    auto groupTitle = [&](int row, const QString &text) {
        sheet.setText(row, 1, text);
        sheet.style(CellRange{row, 1, row, width}, [](CellStyle &s) {
            s.fill = kGroupShade;
            s.bold = true;
        });
        sheet.merge(CellRange{row, 1, row, width});
    };
    // Only a positive place is written as a whole number; a place of 0 gets no number.
    auto place = [&](int row, int column, int value) {
        if (value > 0)
            sheet.setWhole(row, column, value);
        else
            sheet.cell(row, column);
    };

    int row = kFirstDataRow;
    QString lastClass;
    QString lastSection;
    for (const ResultLine &line : ordered(results.lines, order)) {
        const ResultRow &r = line.result;
        const QString classKey = formats::isoDate(r.classDate) + QLatin1Char('|') + r.classIdentifier;
        if (classKey != lastClass) {
            // A new class is detected by date and identifier together, the same grouping the sort
            // uses, so each class gets one title row.
            groupTitle(row++, QStringLiteral("Class ") + r.classIdentifier + QStringLiteral(" - ")
                                  + line.classDescription + QStringLiteral(" - ") + formats::date(r.classDate));
            lastClass = classKey;
            // A newline stands for no section yet, so the first line of each class opens a section
            // title even when its section equals the previous class's last one.
            lastSection = QStringLiteral("\n"); // no section yet
        }
        // Section titles appear only in the By Section layout; by class the section is only a
        // column.
        if (!byClass && r.openRestrictedHors != lastSection) {
            groupTitle(row++, QStringLiteral("Section ") + r.openRestrictedHors);
            lastSection = r.openRestrictedHors;
        }
        sheet.setText(row, 1, r.classIdentifier);
        if (byClass) {
            place(row, 2, r.ranking);
            sheet.setText(row, 3, r.openRestrictedHors);
            place(row, 4, r.sectionRank);
        } else {
            sheet.setText(row, 2, r.openRestrictedHors);
            place(row, 3, r.sectionRank);
            place(row, 4, r.ranking);
        }
        // Trimmed so a missing first name leaves no leading space.
        sheet.setText(row, 5, (r.riderFirstName + QLatin1Char(' ') + r.riderSurname).trimmed());
        sheet.setText(row, 6, r.horseName);
        sheet.setReal(row, 7, r.percentage);
        // The percentage shows two decimal places.
        sheet.cell(row, 7).style.numberFormat = QStringLiteral("##0.00");
        sheet.setReal(row, 8, r.totalPoints);
        sheet.setReal(row, 9, r.collectivePoints);
        sheet.setReal(row, 10, r.penaltyPoints);
        sheet.setText(row, 11, r.info);
        ++row;
    }
    return book;
}

} // namespace rw::publishing
