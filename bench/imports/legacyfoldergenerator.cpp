/*
 * Writes a folder of generated Paradox tables, one ".DB" file per table, sized by the number of
 * years, and returns the number of rows written across all of them. Each Table takes its field
 * list from the schema definition of the same name and turns a map of named values into a row in
 * that field order. The small register tables are written and closed first, each in its own block.
 * The five show tables are then kept open together, because every show adds rows to all five in
 * one pass. A fixed random seed makes every run write the same folder.
 */
#include "legacyfoldergenerator.h"

#include "paradoxwriter.h"
#include "schema.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QVariantMap>

namespace rw::bench {

namespace {

using imports::ParadoxWriter;

// Chosen by i % 10 and (i / 10) % 10, so names repeat every ten or hundred rows. Several hold
// accented letters, apostrophes, hyphens or spaces.
const char *const kSurnames[] = {"Smith", "O'Brien", "Müller", "Jones", "Zoë-Taylor", "Brown", "Ní Bhriain",
                                 "Williams", "Lefèvre", "Evans"};
const char *const kFirstNames[] = {"Ann", "Zoë", "Jürgen", "Max", "Chloé", "Tom", "Siân", "Kate", "José", "Lucy"};
const char *const kHorseWords[] = {"Señor", "Jazz", "Bramble", "Rose", "Copper", "Star", "Midnight", "Dancer",
                                   "Café", "Blue"};

// Writes one table; `row` fills the values of row i by field name.
class Table {
public:
    // Keeps a reference to the schema definition; the field list taken from it fixes the column
    // order of every row.
    Table(const QString &folder, const QString &name) : m_def(schema::tableRef(name))
    {
        m_fields = ParadoxWriter::fieldsOf(m_def);
        m_writer.create(QDir(folder).filePath(name + QStringLiteral(".DB")), m_fields);
    }
    // Values are matched to fields by exact name: a field with no entry in the map gets an empty
    // QVariant, and keys that name no field are dropped.
    void add(const QVariantMap &values)
    {
        QVariantList list;
        list.reserve(m_fields.size());
        for (const auto &f : m_fields)
            list << values.value(f.name);
        m_writer.append(list);
        ++m_rows;
    }
    // Completes the file through the writer and returns the number of rows added.
    qint64 finish()
    {
        m_writer.finish();
        return m_rows;
    }

private:
    const schema::TableDef &m_def;
    QList<ParadoxWriter::Field> m_fields;
    ParadoxWriter m_writer;
    qint64 m_rows = 0;
};

QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

} // namespace

// With one year this writes 118,081 rows: 20,000 riders and their extras, 20,000 horses and
// extras, 2,000 owners, 400 judge rows, 50 teams, one preference row, 30 shows, 600 classes,
// 15,000 entries, 30,000 class entries and 30,000 results.
qint64 writeLegacyFolder(const QString &folder, int years)
{
    QDir().mkpath(folder);
    // Owner indexes and scores come from this generator in the order the rows are written, so
    // reordering the writes changes every later value.
    QRandomGenerator rng(20240601);
    const int riders = 10000 * years;
    const int horses = 10000 * years;
    const int owners = 2000 * years;
    const int shows = 30 * years;
    const int entriesPerShow = 500;
    const int classesPerDay = 10;
    const QDate firstShow(2015, 1, 3);
    qint64 total = 0;

    {
        Table t(folder, QStringLiteral("Riders"));
        Table x(folder, QStringLiteral("RidersExtra"));
        // LastShow and DateCreated cycle through the 3,000 days after the first show date.
        for (int i = 1; i <= riders; ++i) {
            t.add({{"RiderIndex", i},
                   {"Surname", QString::fromUtf8(kSurnames[i % 10]) + QString::number(i)},
                   {"FirstName", QString::fromUtf8(kFirstNames[(i / 10) % 10])},
                   {"BDNumber", QStringLiteral("BD%1").arg(100000 + i)},
                   {"LastShow", iso(firstShow.addDays(i % 3000))},
                   {"AddressLine1", QStringLiteral("%1 High Street").arg(i % 200 + 1)},
                   {"PostTown", QStringLiteral("Ashby")},
                   {"PostCode", QStringLiteral("AB%1 2CD").arg(i % 99)}});
            x.add({{"RiderIndex", i}, {"ExtraRiderFCC", i}, {"DateCreated", iso(firstShow.addDays(i % 3000))},
                   {"Email", QStringLiteral("rider%1@example.org").arg(i)}, {"RidingClub", QStringLiteral("Ashby RC")}});
        }
        total += t.finish() + x.finish();
    }
    {
        Table t(folder, QStringLiteral("Horses"));
        Table x(folder, QStringLiteral("HorsesExtra"));
        for (int i = 1; i <= horses; ++i) {
            t.add({{"HorseIndex", i},
                   {"HorseName", QString::fromUtf8(kHorseWords[i % 10]) + QLatin1Char(' ')
                                     + QString::fromUtf8(kHorseWords[(i / 10) % 10]) + QLatin1Char(' ') + QString::number(i)},
                   {"HorseBDNumber", QStringLiteral("H%1").arg(i)},
                   {"HorsePassportNumber", QStringLiteral("8260020%1").arg(i, 8, 10, QLatin1Char('0'))}});
            // Each horse gets a random owner from 1 to owners.
            x.add({{"HorseIndex", i}, {"ExtraHorseFCC", i}, {"DateCreated", iso(firstShow.addDays(i % 3000))},
                   {"OwnerIndex", int(rng.bounded(owners)) + 1}});
        }
        total += t.finish() + x.finish();
    }
    {
        Table t(folder, QStringLiteral("Owners"));
        for (int i = 1; i <= owners; ++i)
            t.add({{"OwnerFCC", i}, {"Surname", QString::fromUtf8(kSurnames[i % 10])},
                   {"FirstName", QString::fromUtf8(kFirstNames[i % 10])}, {"PostTown", QStringLiteral("Ashby")},
                   {"DateCreated", iso(firstShow.addDays(i % 3000))}});
        total += t.finish();
    }
    {
        Table j(folder, QStringLiteral("JudgesExtra"));
        Table o(folder, QStringLiteral("Judges"));
        for (int i = 1; i <= 200; ++i) {
            j.add({{"JudgeIndex", i}, {"Surname", QStringLiteral("Judge%1").arg(i)}, {"Firstname", QStringLiteral("Ann")},
                   {"List", QStringLiteral("List %1").arg(i % 6 + 1)}, {"IPEC", i % 2}, {"RDA", 0}});
            o.add({{"JudgeIndex", i}, {"Surname", QStringLiteral("Judge%1").arg(i)}, {"FirstName", QStringLiteral("Ann")}});
        }
        total += j.finish() + o.finish();
    }
    {
        Table t(folder, QStringLiteral("Teams"));
        for (int i = 1; i <= 50; ++i)
            t.add({{"TeamFCC", i}, {"TeamName", QStringLiteral("Team %1").arg(i)}});
        total += t.finish();
    }
    {
        Table t(folder, QStringLiteral("Preferences"));
        // The single preferences row.
        t.add({{"Name", QStringLiteral("Hollow Farm Dressage")}, {"PrefNumber1", 2}, {"PrefName1", QStringLiteral(" N")},
               {"PrefName2", QStringLiteral("0")}, {"BridleNumberEndofSet", 999}, {"ShowStartTime", QStringLiteral("08:30:00")}});
        total += t.finish();
    }
    {
        // Written with no rows, so the file exists but is empty.
        Table emails(folder, QStringLiteral("TableOfEmails"));
        total += emails.finish();
    }

    // All five stay open until the end of the loop, because each show adds rows to every one of
    // them.
    Table showTable(folder, QStringLiteral("Shows"));
    Table classTable(folder, QStringLiteral("Classes"));
    Table entryTable(folder, QStringLiteral("Entries"));
    Table classEntryTable(folder, QStringLiteral("ShowClassEntries"));
    Table resultTable(folder, QStringLiteral("ClassRecords"));
    int classFcc = 0;
    int classEntryFcc = 0;
    for (int s = 1; s <= shows; ++s) {
        // Shows start twelve days apart: show 3 starts on 2015-01-27.
        const QDate start = firstShow.addDays((s - 1) * 12);
        showTable.add({{"ShowIndex", s}, {"StartDate", iso(start)}, {"StartTime", QStringLiteral("08:30:00")}, {"Days", 2},
                       {"Classes", 2 * classesPerDay}, {"Name", QStringLiteral("Show %1 at Hollow Farm").arg(s)},
                       {"LastBridleNumber", entriesPerShow}, {"BridleNumberEndOfSet", 999},
                       {"QuillbrookeFormat", QStringLiteral("N")}});
        // Class FCCs run on across shows, twenty per show, so show 2 has 21 to 40.
        const int firstClass = classFcc + 1;
        for (int day = 0; day < 2; ++day) {
            for (int c = 1; c <= classesPerDay; ++c) {
                ++classFcc;
                classTable.add({{"Date", iso(start.addDays(day))}, {"Identifier", QString::number(c)}, {"Show", s},
                                {"StartTime", QStringLiteral("09:00:00")}, {"ArenaName", QStringLiteral("Main")},
                                {"TestLength", 6}, {"JudgingTime", 2}, {"Description", QStringLiteral("Novice %1").arg(c)},
                                {"JudgeSurname", QStringLiteral("Judge%1").arg(c)}, {"JudgePosition", QStringLiteral("C")},
                                {"NumberofJudges", 1}, {"ClassFCC", classFcc}, {"Entries", 50}, {"Starters", 50},
                                {"Colour", QStringLiteral("ClBtnFace")}, {"QuillbrookeGroupID", QStringLiteral("00")},
                                {"TestNumber", 368 + c}});
            }
        }
        for (int e = 1; e <= entriesPerShow; ++e) {
            // Riders are used in turn across all shows and wrap round once the register runs out:
            // one year has 15,000 entries for 10,000 riders.
            const int rider = ((s - 1) * entriesPerShow + e - 1) % riders + 1;
            // For example, show 1 and entry 1 give horse 14.
            const int horse = ((s - 1) * 7 + e * 13) % horses + 1;
            entryTable.add({{"Show", s}, {"BridleNumber", e}, {"Horse", horse}, {"Rider", rider}, {"ToPay", 25.5},
                            {"Timing", QStringLiteral("I")}});
            // Built by the same rule as the Horses table, so the names in class entries and
            // results match the register.
            const QString horseName = QString::fromUtf8(kHorseWords[horse % 10]) + QLatin1Char(' ')
                + QString::fromUtf8(kHorseWords[(horse / 10) % 10]) + QLatin1Char(' ') + QString::number(horse);
            const QString surname = QString::fromUtf8(kSurnames[rider % 10]) + QString::number(rider);
            const QString firstName = QString::fromUtf8(kFirstNames[(rider / 10) % 10]);
            for (int day = 0; day < 2; ++day) {
                // The entry goes to class e % 10 of each day, so each class gets 50 entries: on
                // day 0 of show 1, entry 10 falls in class 1 and entry 1 in class 2.
                const int cls = firstClass + day * classesPerDay + (e % classesPerDay);
                // Seven minutes for each block of ten entries, matching the Duration of 7: entries
                // 5, 15 and 25 share a class and start at 09:00, 09:07 and 09:14.
                const QTime at = QTime(9, 0).addSecs(60 * 7 * (e / classesPerDay));
                ++classEntryFcc;
                classEntryTable.add({{"Show", s}, {"BridleNumber", e}, {"ClassFCC", cls}, {"StartTime", at.toString("HH:mm:ss")},
                                     {"HorseName", horseName}, {"RiderSurname", surname}, {"RiderFirstName", firstName},
                                     {"Section", QStringLiteral("O")}, {"Duration", 7}, {"ToPay", 12.5},
                                     {"RunningSeq", e * 100}, {"Timing", QStringLiteral("I")},
                                     {"ArenaName", QStringLiteral("Main")}, {"Date", iso(start.addDays(day))},
                                     {"HorseIndex", horse}, {"RiderIndex", rider}, {"FCC", classEntryFcc}, {"Allocated", 0}});
                // This total hides the running row count inside the loop only. Scores run from 150
                // to 249; 200 gives a percentage of 76.92.
                const double total = 150 + rng.bounded(100);
                // The identifier e % 10 + 1 and the test number 368 plus that identifier are those
                // of class cls, so each result matches its class.
                resultTable.add({{"ClassDate", iso(start.addDays(day))}, {"ClassIdentifier", QString::number(e % classesPerDay + 1)},
                                 {"ClassTestNumber", 368 + e % classesPerDay + 1}, {"HorseName", horseName},
                                 {"RiderSurname", surname}, {"RiderFirstName", firstName}, {"TotalPoints", total},
                                 {"Ranking", 0}, {"CollectivePoints", 40.5}, {"PenaltyPoints", 0.0},
                                 {"Percentage", total / 2.6}, {"SortPoints", total * 10000}, {"StartTime", at.toString("HH:mm:ss")},
                                 {"BridleNumber", e}, {"OpenRestrictedHors", QStringLiteral("O")}, {"Show", s},
                                 {"ClassFCC", cls}, {"PrizeMoney", 10.0}, {"RiderIndex", rider}, {"HorseIndex", horse},
                                 {"Judge1Position", QStringLiteral("C")}, {"Judge1Score", total},
                                 {"ClassEntriesFCC", classEntryFcc}});
            }
        }
    }
    // Closes the five show tables and adds their rows to the count.
    total += showTable.finish() + classTable.finish() + entryTable.finish() + classEntryTable.finish() + resultTable.finish();
    return total;
}

} // namespace rw::bench
