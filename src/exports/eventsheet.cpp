/*
 * Builds the one-day-event workbook from a show's classes and entries. buildEventWorkbook reads
 * the show's classes sorted by key, keeps those that eventconversion::isDressageIdentifier accepts
 * as the sheets to write, and indexes every class by identifier, so each dressage class can find
 * its show-jumping and cross-country partners by the character after its first. readEntries loads
 * the competitors once, and a map keyed by class and bridle number gives any phase's start time.
 * layOut draws each sheet's frame and headings before the entry rows are filled in from row 6.
 */
#include "eventsheet.h"

#include "classrow.h"
#include "datastore.h"
#include "eventconversion.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "sheettexts.h"
#include "showresults.h"
#include "showrow.h"
#include "sql.h"

#include <QHash>
#include <algorithm>

namespace rw::workbooks {

namespace {

// Entries fill rows from here downwards; row 5 holds the column headings.
constexpr int kFirstEntryRow = 6;
// The table is framed down to this row at least, so a short class still gets a full blank grid.
constexpr int kLastTableRow = 35;

// One competitor row of ShowClassEntries, with the riding club taken from RidersExtra.
struct EventEntry {
    qint64 classFcc = 0;
    qint64 bridleNumber = 0;
    QTime startTime;
    QString horseName;
    QString riderFirstName;
    QString riderSurname;
    QString ridingClub;
};

// Every competitor of the show with the rider's riding club, in one query.
QList<EventEntry> readEntries(const DataStore &store, qint64 showIndex)
{
    // The LEFT JOIN keeps entries whose rider has no RidersExtra row. RiderIndex and HorseIndex
    // are read only to decide, together with the horse name, whether the row is a competitor.
    QSqlQuery q = sql::exec(store.db(),
                            QStringLiteral("SELECT e.ClassFCC, e.BridleNumber, e.StartTime, e.HorseName, e.RiderFirstName, "
                                           "e.RiderSurname, e.RiderIndex, e.HorseIndex, x.RidingClub "
                                           "FROM ShowClassEntries e LEFT JOIN RidersExtra x ON x.RiderIndex = e.RiderIndex "
                                           "WHERE e.Show = ?"),
                            {showIndex});
    QList<EventEntry> entries;
    while (q.next()) {
        const QString horse = rowvalues::text(q, "HorseName");
        // Rows that rowkinds::isCompetitor rejects are dropped here, so they get neither a sheet
        // row nor a start time in the lookup built from this list.
        if (!rowkinds::isCompetitor(horse, rowvalues::key(q, "RiderIndex"), rowvalues::key(q, "HorseIndex")))
            continue;
        entries.append({rowvalues::key(q, "ClassFCC"), rowvalues::key(q, "BridleNumber"),
                        rowvalues::time(q, "StartTime"), horse, rowvalues::text(q, "RiderFirstName"),
                        rowvalues::text(q, "RiderSurname"), rowvalues::text(q, "RidingClub")});
    }
    return entries;
}

// Styles and frames a sheet for rows 5 to lastRow and writes its fixed labels and headings. The
// caller fills in row 1's date and title, the class descriptions in C2:C4 and the entries.
void layOut(Sheet &s, const EventSheetOptions &o, int lastRow)
{
    s.baseStyle.fontName = o.fontName;
    s.baseStyle.fontSize = 12;
    // A factor below 1 is raised to 1, so the three name columns never narrow below 26; a factor
    // of 1.5 makes them 39 wide.
    const double factor = std::max(1.0, o.fontFactor);
    s.setWidth(1, 6.75);
    for (int c = 2; c <= 4; ++c)
        s.setWidth(c, 26 * factor);
    for (int c = 5; c <= 10; ++c)
        s.setWidth(c, 6.75);
    s.page.landscape = true;
    s.page.topMargin = s.page.bottomMargin = 0.4;
    s.page.footerMargin = 0.2;
    s.page.leftFooter = creditFooter();
    s.page.printGridlines = false;

    s.style(QStringLiteral("A1:J4"), [](CellStyle &st) { st.wrap = true; });
    const CellRange table{5, 1, lastRow, 10};
    // The box spans heading row 5 to lastRow over columns A to J, whatever the format.
    s.box(table, Edge::Medium, Edge::Thin);
    s.style(table, [](CellStyle &st) {
        st.wrap = true;
        st.align = Align::Centre;
    });

    s.merge(CellRange::of(QStringLiteral("A1:B1")));
    s.merge(CellRange::of(QStringLiteral("C1:D1")));
    s.style(QStringLiteral("A1:D1"), [](CellStyle &st) {
        st.bold = true;
        st.align = Align::Left;
    });
    s.style(QStringLiteral("C1:D1"), [](CellStyle &st) { st.fontSize = 14; });
    // Rows 2, 3 and 4 carry these labels in column B, right-aligned. C:D is merged beside each
    // label to take the dressage, show-jumping and cross-country descriptions.
    const QString labels[] = {QStringLiteral("Dressage:        "), QStringLiteral("Show Jumping:        "),
                              QStringLiteral("Cross Country:        ")};
    for (int i = 0; i < 3; ++i) {
        const int row = 2 + i;
        s.setText(row, 2, labels[i]);
        s.cell(row, 2).style.bold = true;
        s.cell(row, 2).style.align = Align::Right;
        s.merge(CellRange{row, 3, row, 4});
    }
    const QStringList heads{QStringLiteral("Bridle"), QStringLiteral("Rider"), QStringLiteral("Horse"),
                            QStringLiteral("Riding Club")};
    for (int c = 0; c < heads.size(); ++c)
        s.setText(5, c + 1, heads.at(c));
    // Start times use three two-column phases: D in E:F, SJ in G:H and XC in I:J, merged on every
    // table row. The caller writes each time into the left cell, columns 5, 7 and 9. The results
    // sheet instead has six single blank columns.
    if (o.format == EventFormat::StartTimes) {
        const QStringList phases{QStringLiteral("D"), QStringLiteral("SJ"), QStringLiteral("XC")};
        for (int i = 0; i < 3; ++i)
            s.setText(5, 5 + 2 * i, phases.at(i));
        for (int row = 5; row <= lastRow; ++row)
            for (int i = 0; i < 3; ++i)
                s.merge(CellRange{row, 5 + 2 * i, row, 6 + 2 * i});
    } else {
        const QStringList columns{QStringLiteral("D"),   QStringLiteral("SJ"),    QStringLiteral("XCJ"),
                                  QStringLiteral("XCT"), QStringLiteral("Total"), QStringLiteral("Place")};
        for (int i = 0; i < columns.size(); ++i)
            s.setText(5, 5 + i, columns.at(i));
    }
    s.style(QStringLiteral("A5:J5"), [](CellStyle &st) { st.bold = true; });
}

} // namespace

QString eventSheetTitle(EventFormat format)
{
    return QStringLiteral("One Day Event")
        + (format == EventFormat::StartTimes ? QStringLiteral(" - Start Times") : QStringLiteral(" - Results Sheet"));
}

QString eventStatusText(EventFormat format)
{
    return format == EventFormat::StartTimes ? QStringLiteral("Start Time export selected")
                                             : QStringLiteral("Blank Results Sheet export selected");
}

// Counts rows by the horse name alone through rowkinds::isBreak, whereas readEntries filters with
// rowkinds::isCompetitor and the rider and horse keys.
int eventEntryCount(const DataStore &store, qint64 showIndex)
{
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT HorseName FROM ShowClassEntries WHERE Show = ?"), {showIndex});
    int n = 0;
    while (q.next())
        n += rowkinds::isBreak(q.value(0).toString()) ? 0 : 1;
    return n;
}

std::optional<Workbook> buildEventWorkbook(DataStore &store, qint64 showIndex, const EventSheetOptions &options)
{
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    QList<ClassRow> classes = ClassRow::ofShow(store.db(), showIndex);
    // Sorting by key makes byIdentifier keep the lowest-keyed class of each identifier, and it
    // sets the sheet order of the dressage classes.
    std::sort(classes.begin(), classes.end(), [](const ClassRow &a, const ClassRow &b) { return a.classFcc < b.classFcc; });
    QList<ClassRow> dressage;
    QHash<QString, ClassRow> byIdentifier; // the first class of each identifier
    for (const ClassRow &c : classes) {
        if (eventconversion::isDressageIdentifier(c.identifier))
            dressage.append(c);
        if (!byIdentifier.contains(c.identifier))
            byIdentifier.insert(c.identifier, c);
    }
    // A missing show, or a show without a dressage class, ends here with the information prompt
    // and no workbook; the entries are not read.
    if (!show || dressage.isEmpty()) {
        store.prompts().information(eventconversion::kNoClasses);
        return std::nullopt;
    }

    QList<EventEntry> entries = readEntries(store, showIndex);
    // For a duplicate pair of class and bridle number, the later entry's time replaces the earlier
    // one. The map is built before the sort, so it does not depend on the chosen order.
    QHash<QPair<qint64, qint64>, QTime> startOf; // (class, bridle number)
    for (const EventEntry &e : entries)
        startOf.insert({e.classFcc, e.bridleNumber}, e.startTime);
    const bool byTime = options.format == EventFormat::StartTimes;
    // Start-times sheets list entries by start time, with the bridle number breaking ties; results
    // sheets list them by bridle number alone. stable_sort keeps query order among equal keys.
    std::stable_sort(entries.begin(), entries.end(), [&](const EventEntry &a, const EventEntry &b) {
        if (byTime && a.startTime != b.startTime)
            return a.startTime.msecsSinceStartOfDay() < b.startTime.msecsSinceStartOfDay();
        return a.bridleNumber < b.bridleNumber;
    });

    Workbook book;
    int written = 0;
    for (const ClassRow &c : dressage) {
        // The second character of the identifier pairs the phases: an identifier whose second
        // character is 2 takes its show-jumping class from S2 and its cross-country class from X2.
        // A one-character identifier gives an empty suffix, and then neither partner is looked up.
        const QString suffix = c.identifier.mid(1, 1);
        const std::optional<ClassRow> sj = byIdentifier.contains(QStringLiteral("S") + suffix) && !suffix.isEmpty()
            ? std::optional<ClassRow>(byIdentifier.value(QStringLiteral("S") + suffix))
            : std::nullopt;
        const std::optional<ClassRow> xc = byIdentifier.contains(QStringLiteral("X") + suffix) && !suffix.isEmpty()
            ? std::optional<ClassRow>(byIdentifier.value(QStringLiteral("X") + suffix))
            : std::nullopt;
        // The pointers into entries stay valid because the list is not changed after the sort, and
        // they keep its order.
        QList<const EventEntry *> own;
        for (const EventEntry &e : entries)
            if (e.classFcc == c.classFcc)
                own.append(&e);

        Sheet &s = book.addSheet(QStringLiteral("Class - ") + c.identifier);
        // The table grows past row 35 only when the entries run out of room: 40 entries give 6 +
        // 40 - 1 = 45 as the last row, while 10 entries keep 35.
        const int lastRow = std::max(kLastTableRow, kFirstEntryRow + int(own.size()) - 1);
        layOut(s, options, lastRow);
        // show is known to be set here, because the missing case returned above.
        s.setText(1, 1, longDate(c.date.isValid() ? c.date : show->startDate));
        s.setText(1, 3, eventSheetTitle(options.format));
        s.setText(2, 3, c.description);
        s.setText(3, 3, sj ? sj->description : QString());
        s.setText(4, 3, xc ? xc->description : QString());
        // An empty class still gets its sheet with headings and a blank table; the warning only
        // tells the user.
        if (own.isEmpty())
            store.prompts().warning(QStringLiteral("No Entry Records found in Class ") + c.identifier);

        int row = kFirstEntryRow;
        for (const EventEntry *e : own) {
            s.setWhole(row, 1, e->bridleNumber);
            s.setText(row, 2, reports::fullName(e->riderFirstName, e->riderSurname));
            s.setText(row, 3, e->horseName);
            s.setText(row, 4, e->ridingClub);
            // Only the start-times format fills the phase columns; the results format leaves them
            // blank for hand entry. Show-jumping and cross-country times are looked up by the same
            // bridle number in the partner class, and left blank when absent.
            if (byTime) {
                s.setText(row, 5, clockTime(e->startTime));
                if (sj && startOf.contains({sj->classFcc, e->bridleNumber}))
                    s.setText(row, 7, clockTime(startOf.value({sj->classFcc, e->bridleNumber})));
                if (xc && startOf.contains({xc->classFcc, e->bridleNumber}))
                    s.setText(row, 9, clockTime(startOf.value({xc->classFcc, e->bridleNumber})));
            }
            ++row;
            // The progress callback receives the running count across all sheets, not a count per
            // class.
            if (options.progress)
                options.progress(++written);
        }
    }
    // A final call with 0 follows the last entry.
    if (options.progress)
        options.progress(0);
    return book;
}

} // namespace rw::workbooks
