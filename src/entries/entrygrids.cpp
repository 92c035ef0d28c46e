/*
 * Builds the column headings and the text rows for the entry windows' grids, in pairs: each
 * headings function lists titles in the same order as the cells its rows function produces. Each
 * row is a TextGridModel::Row made of a key, the cell texts and, for some grids, a colour and the
 * column that colour belongs to. Most rows functions format lists the caller has already read.
 * entryClassRows runs its own query and classEntryRows reads through ClassEntryRow::ofClass, so
 * those two need an open database. A new column has to be added to both functions of a pair at the
 * same place, or the cells shift under the wrong headings.
 */
#include "entrygrids.h"

#include "classentryrow.h"
#include "formats.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "validation.h"

#include <algorithm>

namespace rw::entrygrids {

namespace {

// Plain decimal text, so a zero shows as "0", unlike optionalNumber.
QString number(qint64 n)
{
    return QString::number(n);
}

// Zero is taken as "no value" and gives an empty cell; for example a Togetherness of 0 shows blank
// and 17 shows "17".
QString optionalNumber(qint64 n)
{
    return n == 0 ? QString() : QString::number(n);
}

// Gives the stored colour name for class-entry rows that are not competitors: withdrawn slots,
// "Tea" and "Lunch". A competitor gets an empty string. The withdrawn test runs first. "Tea" and
// "Lunch" must match exactly, including case.
QString breakColour(const QString &horseName)
{
    if (rowkinds::isWithdrawn(horseName))
        return kWithdrawnColour;
    if (horseName == QLatin1String("Tea"))
        return kTeaColour;
    if (horseName == QLatin1String("Lunch"))
        return kLunchColour;
    return {};
}

} // namespace

// Twelve titles, one for each cell of showRows, in the same order.
QStringList showHeadings()
{
    return {QStringLiteral("Start Date"), QStringLiteral("Start Time"),  QStringLiteral("Days"),
            QStringLiteral("Classes"),    QStringLiteral("Interval"),    QStringLiteral("Name"),
            QStringLiteral("Location"),   QStringLiteral("Sponser"),     QStringLiteral("Last Bridle No."),
            QStringLiteral("Test Length"), QStringLiteral("Judging Time"), QStringLiteral("Show No.")};
}

// A single row keyed by the show index, which is repeated as the last cell under "Show No.".
Rows showRows(const ShowRow &s)
{
    return {{s.showIndex,
             {formats::date(s.startDate), formats::time(s.startTime), number(s.days), number(s.classes),
              number(s.interval), s.name, s.location, s.sponsor, number(s.lastBridleNumber), number(s.testLength),
              number(s.judgingTime), number(s.showIndex)}}};
}

QStringList entryHeadings()
{
    return {QStringLiteral("Bridle No."),   QStringLiteral("Surname"),      QStringLiteral("FirstName"),
            QStringLiteral("Horse"),        QStringLiteral("Rider BD No."), QStringLiteral("Horse BD No."),
            QStringLiteral("Rider TB No."), QStringLiteral("Rider RC No."), QStringLiteral("Horse Passport")};
}

// Keyed by bridle number, which is also the first cell. Rows keep the order of the input list.
Rows entryRows(const QList<ShowEntry> &entries)
{
    Rows rows;
    rows.reserve(entries.size());
    for (const ShowEntry &e : entries)
        rows.append({e.entry.bridleNumber,
                     {number(e.entry.bridleNumber), e.riderSurname, e.riderFirstName, e.horseName, e.riderBDNumber,
                      e.horseBDNumber, e.tbNumber, e.rcNumber, e.passportNumber}});
    return rows;
}

// Eighteen titles matching the cells of entryClassRows one for one.
QStringList entryClassHeadings()
{
    return {QStringLiteral("Date"),          QStringLiteral("Class"),
            QStringLiteral("Section"),       QStringLiteral("Bridle Number"),
            QStringLiteral("Start Time"),    QStringLiteral("Test Duration"),
            QStringLiteral("Timing within Class"), QStringLiteral("Lorry Number"),
            QStringLiteral("Not next to Bridle Number"), QStringLiteral("Info"),
            QStringLiteral("Rider Surname"), QStringLiteral("Rider Firstname"),
            QStringLiteral("Horse Name"),    QStringLiteral("Rider BD No."),
            QStringLiteral("Horse BD No."),  QStringLiteral("Rider TB No."),
            QStringLiteral("Rider RC No."),  QStringLiteral("Passport No.")};
}

// Reads every class entry of one bridle number in one show. It joins Classes only for the class
// date and identifier, and sorts by date, then identifier. Because the join is LEFT, a class entry
// whose ClassFCC matches no class still gives a row, with null class columns. Rows are keyed by
// the class entry's FCC, not the class.
Rows entryClassRows(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber)
{
    // Bound in the order of the "?" marks: show first, then bridle number.
    QSqlQuery q = rowvalues::run(db,
                                 QStringLiteral("SELECT sce.FCC, c.Date AS ClassDate, c.Identifier, sce.Section, "
                                                "sce.BridleNumber, sce.StartTime, sce.Duration, sce.Timing, sce.Lorry, "
                                                "sce.Togetherness, sce.Info, sce.RiderSurname, sce.RiderFirstName, "
                                                "sce.HorseName, sce.RiderBDNumber, sce.HorseBDNumber, sce.TBNumber, "
                                                "sce.RCNumber, sce.PassportNumber FROM ShowClassEntries sce "
                                                "LEFT JOIN Classes c ON c.ClassFCC = sce.ClassFCC "
                                                "WHERE sce.Show = ? AND sce.BridleNumber = ? ORDER BY c.Date, c.Identifier"),
                                 {showIndex, bridleNumber});
    Rows rows;
    using namespace rowvalues;
    while (q.next()) {
        // Duration is turned into text by validation::calculateDuration, of which only the text is
        // kept. Togetherness goes through optionalNumber, so 0 shows blank.
        rows.append({key(q, "FCC"),
                     {formats::date(date(q, "ClassDate")), text(q, "Identifier"), text(q, "Section"),
                      number(key(q, "BridleNumber")), formats::time(time(q, "StartTime")),
                      validation::calculateDuration(integer(q, "Duration")).text, text(q, "Timing"), text(q, "Lorry"),
                      optionalNumber(integer(q, "Togetherness")), text(q, "Info"), text(q, "RiderSurname"),
                      text(q, "RiderFirstName"), text(q, "HorseName"), text(q, "RiderBDNumber"),
                      text(q, "HorseBDNumber"), text(q, "TBNumber"), text(q, "RCNumber"), text(q, "PassportNumber")}});
    }
    return rows;
}

// "Group ID" is inserted after "Start Time" only for a Quillbrooke show, which moves every later
// column one place right. Judge headings come in threes (surname, first name, position) for judges
// 1 to ClassRow::kMaxJudges; for judge 2 they read "Judge 2 Surname", "Judge 2 First Name", "Judge
// 2 Position".
QStringList classHeadings(bool quillbrooke)
{
    QStringList h{QStringLiteral("Date"), QStringLiteral("Arena Name"), QStringLiteral("Identifier"),
                  QStringLiteral("Start Time")};
    if (quillbrooke)
        h << QStringLiteral("Group ID");
    h << QStringLiteral("Description") << QStringLiteral("Code") << QStringLiteral("Section Default")
      << QStringLiteral("No. Entries") << QStringLiteral("Colour") << QStringLiteral("Sponser")
      << QStringLiteral("Test Length") << QStringLiteral("Number of Judges") << QStringLiteral("Judging Time");
    // The headings always cover kMaxJudges judges. classRows adds cells only for the judges in
    // each class's own list, so a row can have fewer cells than there are headings.
    for (int k = 1; k <= ClassRow::kMaxJudges; ++k) {
        const QString n = QString::number(k);
        h << QStringLiteral("Judge %1 Surname").arg(n) << QStringLiteral("Judge %1 First Name").arg(n)
          << QStringLiteral("Judge %1 Position").arg(n);
    }
    return h;
}

// Each row is keyed by ClassFCC and carries the class colour plus the index of the colour cell.
Rows classRows(const QList<ClassRow> &classes, bool quillbrooke)
{
    Rows rows;
    for (const ClassRow &c : classes) {
        QStringList t{formats::date(c.date), c.arenaName, c.identifier, formats::time(c.startTime)};
        if (quillbrooke)
            t << c.quillbrookeGroupId;
        // Worked example: without Quillbrooke, t holds four cells, so the colour column is 8
        // (description 4, code 5, section default 6, entries 7, colour 8). With "Group ID" it is
        // 9. Both match the "Colour" heading in classHeadings.
        const int colourColumn = int(t.size()) + 4; // description, code, section default, entries, then the colour
        t << c.description << c.code << c.sectionDefault << number(c.entries) << c.colour << c.sponsor
          << number(c.testLength) << number(c.numberOfJudges) << number(c.judgingTime);
        // Three cells per judge, in the order of c.judges, matching the judge headings.
        for (const ClassJudge &j : c.judges)
            t << j.surname << j.firstName << j.position;
        rows.append({c.classFcc, t, c.colour, colourColumn});
    }
    return rows;
}

// Fifteen titles matching the cells of classEntryRows.
QStringList classEntryHeadings()
{
    return {QStringLiteral("Start Time"),   QStringLiteral("Bridle No."),   QStringLiteral("Section"),
            QStringLiteral("Rider Surname"), QStringLiteral("Rider First Name"), QStringLiteral("Horse"),
            QStringLiteral("Timing"),       QStringLiteral("Lorry Id."),    QStringLiteral("Not with"),
            QStringLiteral("Info"),         QStringLiteral("Rider BD No."), QStringLiteral("Horse BD No."),
            QStringLiteral("Rider TB No."), QStringLiteral("Rider RC No."), QStringLiteral("Horse Pass. No.")};
}

// The class's entries sorted by start time, then bridle number, keyed by FCC. Each row is coloured
// by breakColour.
Rows classEntryRows(const QSqlDatabase &db, qint64 classFcc)
{
    QList<ClassEntryRow> list = ClassEntryRow::ofClass(db, classFcc);
    // stable_sort keeps the order ofClass returned for rows with equal start time and bridle
    // number. An example is a withdrawn slot and a competitor row sharing a number and time.
    std::stable_sort(list.begin(), list.end(), [](const ClassEntryRow &a, const ClassEntryRow &b) {
        if (a.startTime != b.startTime)
            return a.startTime < b.startTime;
        return a.bridleNumber < b.bridleNumber;
    });
    Rows rows;
    for (const ClassEntryRow &r : list) {
        // No colour column is given here; only the colour, which is empty for competitor rows.
        rows.append({r.fcc,
                     {formats::time(r.startTime), number(r.bridleNumber), r.section, r.riderSurname, r.riderFirstName,
                      r.horseName, r.timing, r.lorry, optionalNumber(r.togetherness), r.info, r.riderBDNumber,
                      r.horseBDNumber, r.tbNumber, r.rcNumber, r.passportNumber},
                     breakColour(r.horseName)});
    }
    return rows;
}

QStringList chooserHeadings()
{
    return {QStringLiteral("Date"),           QStringLiteral("Identifier"),        QStringLiteral("Arena Name"),
            QStringLiteral("Section Default"), QStringLiteral("Class Description"), QStringLiteral("Code"),
            QStringLiteral("Sponser")};
}

// Keyed by ClassFCC, in the order of the list given. Seven cells matching chooserHeadings.
Rows chooserRows(const QList<ClassRow> &classes)
{
    Rows rows;
    for (const ClassRow &c : classes)
        rows.append({c.classFcc,
                     {formats::date(c.date), c.identifier, c.arenaName, c.sectionDefault, c.description, c.code,
                      c.sponsor}});
    return rows;
}

// The order differs from entryHeadings: horse comes before the rider's names, and passport before
// the RC and TB numbers.
QStringList candidateHeadings()
{
    return {QStringLiteral("Bridle"),          QStringLiteral("Horse"),           QStringLiteral("Surname"),
            QStringLiteral("First Name"),      QStringLiteral("Rider BD Number"), QStringLiteral("Horse BD number"),
            QStringLiteral("Horse Passport"),  QStringLiteral("Rider RC Number"), QStringLiteral("Rider TB Number")};
}

// Keyed by bridle number, with cells in the order of candidateHeadings rather than entryRows.
Rows candidateRows(const QList<ShowEntry> &entries)
{
    Rows rows;
    for (const ShowEntry &e : entries)
        rows.append({e.entry.bridleNumber,
                     {number(e.entry.bridleNumber), e.horseName, e.riderSurname, e.riderFirstName, e.riderBDNumber,
                      e.horseBDNumber, e.passportNumber, e.rcNumber, e.tbNumber}});
    return rows;
}

} // namespace rw::entrygrids
