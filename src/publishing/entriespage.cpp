/*
 * Produces a show's entries sheet. readEntryLines joins each entry to its class, rider, horse and
 * contact rows, skips breaks and non-competitors, and turns every remaining start into an
 * EntryLine. entriesWorkbook then lays those lines out under the venue and title rows of a single
 * "Entries" sheet. A read that finds no class for an entry aborts the whole read, while a show
 * with no lines gives an empty list and a warning.
 */
#include "entriespage.h"

#include "datastore.h"
#include "formats.h"
#include "pagelayout.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "showrow.h"
#include "testlibraryrows.h"

namespace rw::publishing {

QString testOfStart(int testNumber, const QString &classDescription, const QString &info)
{
    // The info text replaces the class description only for the choose-your-own test number with
    // non-empty info. Every other start shows the class description.
    if (testNumber == kChooseYourOwnTestNumber && !info.isEmpty())
        return QStringLiteral("PYO test ") + QLatin1Char(' ') + info;
    return classDescription;
}

std::optional<QList<EntryLine>> readEntryLines(const DataStore &store, qint64 showIndex)
{
    using namespace rowvalues;
    // Lower-case aliases read the same on both stores.
    QSqlQuery q = run(store.db(),
                      QStringLiteral(
                          "SELECT sce.ClassFCC AS entry_class, sce.BridleNumber AS bridle, sce.StartTime AS start_time, "
                          "sce.Info AS info, sce.HorseName AS entry_horse, sce.RiderSurname AS entry_surname, "
                          "sce.RiderIndex AS rider_key, sce.HorseIndex AS horse_key, "
                          "c.ClassFCC AS class_key, c.Date AS class_date, c.Identifier AS identifier, "
                          "c.ArenaName AS arena, c.Description AS description, c.TestNumber AS test_number, "
                          "r.FirstName AS rider_first, r.Surname AS rider_surname, h.HorseName AS register_horse, "
                          "x.Email AS email, x.Phone AS phone, x.Mobile AS mobile, x.Fax AS fax "
                          "FROM ShowClassEntries sce "
                          "LEFT JOIN Classes c ON c.ClassFCC = sce.ClassFCC "
                          "LEFT JOIN Riders r ON r.RiderIndex = sce.RiderIndex "
                          "LEFT JOIN Horses h ON h.HorseIndex = sce.HorseIndex "
                          "LEFT JOIN RidersExtra x ON x.RiderIndex = sce.RiderIndex "
                          "WHERE sce.Show = ? "
                          "ORDER BY sce.RiderSurname, sce.RiderFirstName, sce.HorseName, c.Date, sce.ClassFCC, sce.FCC"),
                      {showIndex});
    // The preferences' Email is read once and copied onto every line as the sender address.
    const QString fromEmail = store.preferences().row.value(QStringLiteral("Email")).toString();
    QList<EntryLine> lines;
    while (q.next()) {
        const QString entryHorse = text(q, "entry_horse");
        // Entries whose surname is "Break" are skipped, along with any that rowkinds does not
        // treat as competitors, so neither kind reaches the sheet.
        if (text(q, "entry_surname") == QLatin1String("Break")
            || !rowkinds::isCompetitor(entryHorse, key(q, "rider_key"), key(q, "horse_key")))
            continue;
        // Because Classes is LEFT JOINed, a missing class shows up as a null key. One such entry
        // abandons the whole read, so nothing is published.
        if (isEmpty(q, "class_key")) {
            store.prompts().error(QStringLiteral("Module EntriesPublish - failed to locate Class record ")
                                  + QString::number(key(q, "entry_class")));
            return std::nullopt;
        }
        EntryLine line;
        // Missing rider rows leave empty name parts. trimmed() then drops the stray space, so a
        // missing first name does not give a leading blank.
        line.name = (text(q, "rider_first") + QLatin1Char(' ') + text(q, "rider_surname")).trimmed();
        const QString registerHorse = text(q, "register_horse");
        // The horse register name is preferred, and the name typed on the entry is used only when
        // the register has none.
        line.horse = registerHorse.isEmpty() ? entryHorse : registerHorse;
        line.bridleNumber = key(q, "bridle");
        line.date = date(q, "class_date");
        line.classIdentifier = text(q, "identifier");
        line.startTime = time(q, "start_time");
        line.arenaName = text(q, "arena");
        line.test = testOfStart(integer(q, "test_number"), text(q, "description"), text(q, "info"));
        line.toEmail = text(q, "email");
        line.phone = text(q, "phone");
        line.mobile = text(q, "mobile");
        line.fax = text(q, "fax");
        line.fromEmail = fromEmail;
        lines << line;
    }
    // The warning names the show's start date when the show row can be read, and nothing after
    // "for " otherwise. The empty list is still returned, not nullopt.
    if (lines.isEmpty()) {
        const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
        store.prompts().warning(QStringLiteral("Publish Entries\n\rNo records to Publish for ")
                                + (show ? formats::date(show->startDate) : QString()));
    }
    return lines;
}

workbooks::Workbook entriesWorkbook(const QString &location, const QList<EntryLine> &lines,
                                    const EntriesPageOptions &options)
{
    workbooks::Workbook book;
    workbooks::Sheet &sheet = book.addSheet(QStringLiteral("Entries"));
    addVenueRows(sheet, location);
    // Each title is paired with its column width. The column order here must match the setText
    // column numbers below, 1 to 13.
    addTitleRow(sheet, {{QStringLiteral("Name"), 24},
                        {QStringLiteral("Horse"), 24},
                        {QStringLiteral("Bridle Number"), 8},
                        {QStringLiteral("Date"), 9},
                        {QStringLiteral("Class"), 6},
                        {QStringLiteral("Time"), 6},
                        {QStringLiteral("Arena Name"), 12},
                        {QStringLiteral("Test"), 30},
                        {QStringLiteral("To Email"), 30},
                        {QStringLiteral("Phone"), 14},
                        {QStringLiteral("Mobile Phone"), 14},
                        {QStringLiteral("Fax"), 14},
                        {QStringLiteral("From Email"), 30}});
    int row = kFirstDataRow;
    for (const EntryLine &line : lines) {
        sheet.setText(row, 1, line.name);
        sheet.setText(row, 2, line.horse);
        sheet.setWhole(row, 3, line.bridleNumber);
        sheet.setText(row, 4, formats::date(line.date));
        sheet.setText(row, 5, line.classIdentifier);
        // A start with no valid time gets a blank cell, not a formatted invalid time.
        sheet.setText(row, 6, line.startTime.isValid() ? formats::time(line.startTime) : QString());
        sheet.setText(row, 7, line.arenaName);
        // The fallback text is used only for web pages. Other output keeps the empty test cell.
        sheet.setText(row, 8, line.test.isEmpty() && options.forWebPage ? QStringLiteral("No Test Specified") : line.test);
        sheet.setText(row, 9, line.toEmail);
        sheet.setText(row, 10, line.phone);
        sheet.setText(row, 11, line.mobile);
        sheet.setText(row, 12, line.fax);
        sheet.setText(row, 13, line.fromEmail);
        ++row;
    }
    // Columns 9 to 13 are To Email, Phone, Mobile Phone, Fax and From Email. They are filled on
    // every row and then only hidden, so the data stays in the workbook.
    if (!options.showContactColumns)
        for (int c = 9; c <= 13; ++c)
            sheet.hideColumn(c);
    return book;
}

} // namespace rw::publishing
