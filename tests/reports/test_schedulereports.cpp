// The show's paperwork over a small show: the class schedule, the entries
// list, the running order and the entry labels; their orders, the rows they
// leave out or mark, their warnings, and the command-line jobs that make them.

#include "answeredprompts.h"
#include "classschedule.h"
#include "entrieslist.h"
#include "entrylabels.h"
#include "paginator.h"
#include "reportfixtures.h"
#include "reportjob.h"
#include "reportsave.h"
#include "rowbuilders.h"
#include "runningorderreport.h"
#include "testdatafolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace rw;
using namespace rw::reports;
using namespace rw::test;

namespace {

// Two show days; classes on kDay1 come before those on kDay2 in the date-ordered reports.
const QDate kDay1(2024, 6, 5);
const QDate kDay2(2024, 6, 6);

// A detail cell's text with its bold and italic flags; breaks print bold and withdrawn slots
// italic.
struct PrintedCell {
    QString text;
    bool bold = false;
    bool italic = false;
};

// A report flattened for checks; rows, styled and rowPage grow together, so index i means the same
// detail row in each of them.
struct Printed {
    QStringList headers;            // group header texts joined by '|', group by group
    QList<QStringList> rows;        // detail rows, a cell per column
    QList<QList<PrintedCell>> styled;
    QList<int> rowPage;             // the page of each row
    QStringList pageTexts;          // every text of the page header and footer of each page, joined by '|'
    int pages = 0;
};

// Paginates the report and walks each page's bands: page header and footer texts join into one
// frame string per page, each body group header becomes one '|'-joined string, and each body
// detail band becomes a row with its texts placed by column index.
Printed print(const Report &report)
{
    const PagedReport paged = paginate(report);
    Printed p;
    p.pages = paged.pageCount();
    for (int n = 0; n < paged.pages.size(); ++n) {
        QStringList frame;
        for (const PlacedBand &band : paged.pages.at(n).bands) {
            QStringList texts;
            for (const BandItem &item : band.band.items) {
                if (item.kind == BandItem::Kind::Text)
                    texts << item.text;
            }
            if (band.role == PlacedBand::Role::PageFooter || band.role == PlacedBand::Role::PageHeader) {
                frame << texts;
            } else if (band.role == PlacedBand::Role::Body && band.kind == BlockKind::GroupHeader) {
                p.headers << texts.join(QLatin1Char('|'));
            } else if (band.role == PlacedBand::Role::Body && band.kind == BlockKind::Detail) {
                // Rows are sized to the report's columns, so a column with no item in the band
                // reads as an empty string, and column() can index any column.
                QStringList cells(report.columns.size());
                QList<PrintedCell> styled(report.columns.size());
                for (const BandItem &item : band.band.items) {
                    // Text items with a negative column are not cells and are left out of rows.
                    if (item.kind == BandItem::Kind::Text && item.column >= 0) {
                        cells[item.column] = item.text;
                        styled[item.column] = {item.text, item.font.bold, item.font.italic};
                    }
                }
                p.rows << cells;
                p.styled << styled;
                p.rowPage << n;
            }
        }
        // Every page adds one frame entry, even when it is empty, so pageTexts.at(n) is page n.
        p.pageTexts << frame.join(QLatin1Char('|'));
    }
    return p;
}

// Gathers cell c of every detail row in print order.
QStringList column(const Printed &p, int c)
{
    QStringList out;
    for (const QStringList &row : p.rows)
        out << row.at(c);
    return out;
}

// Saves the paged report as a PDF and reads it back as text through pdftotext, with "-layout" and
// "-" so the text comes from standard output; a failed save returns "not saved: " plus the error
// instead.
QString pdfText(const PagedReport &paged, const QString &folder)
{
    const QString pdf = folder + QStringLiteral("report.pdf");
    QString error;
    if (!saveReport(paged, SaveFormat::Pdf, pdf, &error))
        return QStringLiteral("not saved: ") + error;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds; whatever reached standard output by then is returned.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestScheduleReports : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }

    void scheduleHasAPagePerClassInDateOrder();
    void scheduleMarksBreaksAndWithdrawnSlots();
    void scheduleWithoutEntriesSaysSo();
    void entriesListBlanksRepeats_data();
    void entriesListBlanksRepeats();
    void entriesListFirstLineOfAPageIsWhole();
    void entriesListLeavesOutBreaksAndSlots();
    void entriesListWarnsOnceOfAnUnknownArena();
    void entriesListSavedByteForByte();
    void runningOrderGroups_data();
    void runningOrderGroups();
    void runningOrderWarnsOncePerGroup_data();
    void runningOrderWarnsOncePerGroup();
    void runningOrderWithoutEntriesSaysSo();
    void labelTypeSizes_data();
    void labelTypeSizes();
    void labelsFollowTheClassesAndSkipNonStarters();
    void labelsWithoutStartsSaySo();
    void everyReportFitsAndPrints();
    void commandLineJobsAnswerTheQuestions();

private:
    // m_class1, m_class3 and m_class2 are named by their class identifiers and made in that order,
    // on days 1, 1 and 2.
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    qint64 m_class1 = 0;
    qint64 m_class3 = 0;
    qint64 m_class2 = 0;
    DataStore &store() { return *m_folder->store; }
    ScriptedPrompts &prompts() { return m_folder->prompts; }

    // Adds a start to m_show: time as "HH:MM" gets ":00" appended, Section defaults to "A", and
    // extra replaces any of these keys.
    void start(qint64 classFcc, int bridle, const QString &time, const QString &surname, const QString &firstName,
               const QString &horse, int runningSeq, QVariantMap extra = {});
    // Counts only Warning prompts whose text is the unknown date or arena warning, so other
    // messages do not change the count.
    int warnings() const;
};

// Builds the shared show: LastBridleNumber 1005 shows in footers and is also a real bridle in
// class 2, and the show-level "Sponser" prints in every schedule header.
void TestScheduleReports::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), kDay1, 2,
                           {{QStringLiteral("Name"), QStringLiteral("Spring Show")},
                            {QStringLiteral("Location"), QStringLiteral("Hill Farm")},
                            {QStringLiteral("Sponser"), QStringLiteral("Oat Mill")},
                            {QStringLiteral("LastBridleNumber"), 1005}});
    // Made in this order: the labels follow it, the other reports the dates.
    m_class1 = rows::addClass(store(), m_show, kDay1, QStringLiteral("1"), QStringLiteral("Novice"), 12,
                              {{QStringLiteral("Code"), QStringLiteral("N1")},
                               {QStringLiteral("ArenaName"), QStringLiteral("Main")},
                               {QStringLiteral("Sponser"), QStringLiteral("Feed Co")},
                               {QStringLiteral("Entries"), 4}});
    m_class3 = rows::addClass(store(), m_show, kDay1, QStringLiteral("3"), QStringLiteral("Elementary"), 13,
                              {{QStringLiteral("ArenaName"), QStringLiteral("Side")}, {QStringLiteral("Entries"), 2}});
    m_class2 = rows::addClass(store(), m_show, kDay2, QStringLiteral("2"), QStringLiteral("Medium"), 14,
                              {{QStringLiteral("ArenaName"), QStringLiteral("Main")}, {QStringLiteral("Entries"), 2}});

    start(m_class1, 11, "10:00", "Ash", "Amy", "Bramble", 100);
    start(m_class1, 12, "10:06", "Cole", "Ben", "Copper", 200);
    // The break gets bridle 900, yet the schedule prints no bridle number for it.
    start(m_class1, 900, "10:12", "Break", "15 minutes", "Tea", 205);
    // The withdrawn slot keeps its 10:27 time, but its bridle 13 is not printed.
    start(m_class1, 13, "10:27", "Bridle Number", "13", "Withdrawn", 300);
    // Two starts at one time go by running order.
    start(m_class1, 14, "10:33", "Dove", "Cat", "Dancer", 400);
    // Running order 350 is lower than Dancer's 400, so Flint (15) prints before Dancer (14) at
    // 10:33.
    start(m_class1, 15, "10:33", "Eve", "Ed", "Flint", 350);
    // Amy Ash on Bramble starts in all three classes, and Bo Ash rides Bramble too; these rows
    // drive the blanking of repeats in the entries list.
    start(m_class3, 11, "10:03", "Ash", "Amy", "Bramble", 100);
    start(m_class3, 17, "10:15", "Ash", "Bo", "Bramble", 200);
    start(m_class2, 11, "09:00", "Ash", "Amy", "Bramble", 100);
    // Bridle 1005 is the last allocated number; the entries list prints it as "005".
    start(m_class2, 1005, "09:06", "Fox", "Dan", "Eagle", 200);
}

void TestScheduleReports::start(qint64 classFcc, int bridle, const QString &time, const QString &surname,
                                const QString &firstName, const QString &horse, int runningSeq, QVariantMap extra)
{
    QVariantMap row{{QStringLiteral("StartTime"), time + QStringLiteral(":00")},
                    {QStringLiteral("RiderSurname"), surname},
                    {QStringLiteral("RiderFirstName"), firstName},
                    {QStringLiteral("HorseName"), horse},
                    {QStringLiteral("RunningSeq"), runningSeq},
                    {QStringLiteral("Section"), QStringLiteral("A")}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    rows::addClassEntry(store(), m_show, classFcc, bridle, row);
}

int TestScheduleReports::warnings() const
{
    int n = 0;
    for (const auto &record : m_folder->prompts.records()) {
        if (record.kind == MessageKind::Warning && record.text == unknownDateOrArenaWarning())
            ++n;
    }
    return n;
}

// Classes give one page each, with classes 1 and 3 on kDay1 before class 2 on kDay2. That puts six
// rows on page 0, two on page 1 and two on page 2; the break and withdrawn slot are the two blank
// bridle cells. The class sponsor line appears only for class 1, the one with a sponsor, and dates
// print dd/MM/yy.
void TestScheduleReports::scheduleHasAPagePerClassInDateOrder()
{
    const std::optional<Report> report = classScheduleOfShow(store(), prompts(), m_show);
    QVERIFY(report);
    QCOMPARE(prompts().records().size(), 0);
    const Printed p = print(*report);
    QCOMPARE(p.pages, 3);
    QCOMPARE(p.headers.size(), 3);
    QCOMPARE(p.headers.at(0),
             QStringLiteral("Spring Show|Show sponsored by: Oat Mill|Novice|Class sponsored by: Feed Co|Class:|1 "
                            "05/06/24|Entries:|4|Arena:|Main|Class Code is: N1|Judge: Ann Judge|StartTime|Bridle "
                            "No.|HorseName|RiderSurname|RiderFirstName|S| Info"));
    // Class 3 has no sponsor or code, so its class title is followed straight by "Class:".
    QVERIFY(p.headers.at(1).startsWith(QLatin1String("Spring Show|Show sponsored by: Oat Mill|Elementary|Class:|3 "
                                                     "05/06/24|Entries:|2|Arena:|Side|Judge: Ann Judge|")));
    QVERIFY(p.headers.at(2).contains(QLatin1String("|Class:|2 06/06/24|")));
    QCOMPARE(column(p, 1), (QStringList{"11", "12", "", "", "15", "14", "11", "17", "11", "1005"}));
    QCOMPARE(column(p, 0).first(), QStringLiteral("10:00"));
    QCOMPARE(p.rowPage, (QList<int>{0, 0, 0, 0, 0, 0, 1, 1, 2, 2}));
    // Every page carries the bridle footer, the page number and the distribution line.
    for (const QString &frame : p.pageTexts) {
        QVERIFY(frame.startsWith(QLatin1String("Last Bridle Number Allocated:|1005|Page ")));
        QVERIFY(frame.contains(QLatin1String("|Ringwell! - Distributed by: ")));
    }
    QVERIFY(p.pageTexts.at(2).contains(QLatin1String("Page 3")));
}

void TestScheduleReports::scheduleMarksBreaksAndWithdrawnSlots()
{
    // Three judges: the president and the other two with their places.
    sql::update(store().db(), QStringLiteral("Classes"),
                {{QStringLiteral("NumberofJudges"), 3},
                 {QStringLiteral("JudgeFirstName2"), QStringLiteral("Bob")},
                 {QStringLiteral("JudgeSurname2"), QStringLiteral("Roe")},
                 {QStringLiteral("JudgePosition2"), QStringLiteral("E")},
                 {QStringLiteral("JudgeFirstName3"), QStringLiteral("Cy")},
                 {QStringLiteral("JudgeSurname3"), QStringLiteral("Day")},
                 {QStringLiteral("JudgePosition3"), QStringLiteral("B")}},
                QStringLiteral("ClassFCC = ?"), {m_class1});
    const std::optional<Report> report = classScheduleOfShow(store(), prompts(), m_show);
    QVERIFY(report);
    const Printed p = print(*report);
    QVERIFY(p.headers.first().contains(
        QLatin1String("|President: Ann Judge|Other Judge(s) - E: Bob Roe   B: Cy Day   |StartTime|")));
    // Row 2 is the break: horse, surname and first name are in columns 2, 3 and 4, all bold and
    // none italic.
    const QList<PrintedCell> breakRow = p.styled.at(2);
    QCOMPARE(breakRow.at(2).text, QStringLiteral("Tea"));
    QCOMPARE(breakRow.at(3).text, QStringLiteral("Break"));
    QCOMPARE(breakRow.at(4).text, QStringLiteral("15 minutes"));
    for (int c : {2, 3, 4})
        QVERIFY(breakRow.at(c).bold && !breakRow.at(c).italic);
    // Row 3 is the withdrawn slot: its time stays, its bridle is blank, and its name cells are
    // italic and not bold.
    const QList<PrintedCell> slot = p.styled.at(3);
    QCOMPARE(slot.at(0).text, QStringLiteral("10:27"));
    QCOMPARE(slot.at(1).text, QString());
    QCOMPARE(slot.at(2).text, QStringLiteral("Withdrawn"));
    for (int c : {2, 3, 4})
        QVERIFY(slot.at(c).italic && !slot.at(c).bold);
    // An ordinary start is neither bold nor italic, and its section letter is in column 5.
    QVERIFY(!p.styled.at(0).at(2).bold && !p.styled.at(0).at(2).italic);
    QCOMPARE(p.rows.at(0).at(5), QStringLiteral("A"));
}

// A class with no entries gives no schedule; the message is Information, while the other reports
// use Warning.
void TestScheduleReports::scheduleWithoutEntriesSaysSo()
{
    const qint64 empty = rows::addShow(store(), kDay2);
    rows::addClass(store(), empty, kDay2, QStringLiteral("9"), QStringLiteral("Empty"), 12);
    QVERIFY(!classScheduleOfShow(store(), prompts(), empty));
    QCOMPARE(prompts().records().size(), 1);
    QCOMPARE(prompts().records().last().kind, MessageKind::Information);
    QCOMPARE(prompts().lastText(), QStringLiteral("No Class records to Preview"));
}

// The rows cover rider Ash's starts in class order 1, 2, 3 (class 2 sits on the later day between
// two kDay1 classes), then Bo Ash, then Cole. Surname, first name, horse and bridle are blanked
// while they repeat the row above. Bo shares the surname but is another rider, so first name,
// horse and bridle print again.
void TestScheduleReports::entriesListBlanksRepeats_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells"); // surname, first name, horse, bridle, class, date, arena, time
    QTest::newRow("first start of a rider in full")
        << 0 << QStringList{"Ash", "Amy", "Bramble", "11", "1", "05/06/24", "Main", "10:00"};
    QTest::newRow("second start on the same horse")
        << 1 << QStringList{"", "", "", "", "2", "06/06/24", "Main", "09:00"};
    QTest::newRow("third start on the same horse")
        << 2 << QStringList{"", "", "", "", "3", "05/06/24", "Side", "10:03"};
    QTest::newRow("same surname and horse, another rider: the horse shows again")
        << 3 << QStringList{"", "Bo", "Bramble", "17", "3", "05/06/24", "Side", "10:15"};
    QTest::newRow("another rider") << 4 << QStringList{"Cole", "Ben", "Copper", "12", "1", "05/06/24", "Main", "10:06"};
    QTest::newRow("bridle 1005 as 005")
        << 7 << QStringList{"Fox", "Dan", "Eagle", "005", "2", "06/06/24", "Main", "09:06"};
}

void TestScheduleReports::entriesListBlanksRepeats()
{
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    const std::optional<Report> report = entriesListOfShow(store(), prompts(), m_show);
    QVERIFY(report);
    const Printed p = print(*report);
    // Ten starts less the break and the withdrawn slot leave 8 rows, and the OK? column in
    // position 8 is always blank.
    QCOMPARE(p.rows.size(), 8);
    QCOMPARE(p.rows.at(row).mid(0, 8), cells);
    QCOMPARE(p.rows.at(row).at(8), QString());
    QCOMPARE(prompts().records().size(), 0);
}

// Sixty riders each start in three classes, for 180 rows in groups of three. A row that opens a
// page prints rider, horse and bridle in full even mid-rider; brokenRiders proves such a page
// break happened.
void TestScheduleReports::entriesListFirstLineOfAPageIsWhole()
{
    // Many riders with three starts each on one horse, so that pages break
    // between the starts of a rider.
    const qint64 big = rows::addShow(store(), kDay2, 1, {{QStringLiteral("LastBridleNumber"), 120}});
    QList<qint64> classes;
    for (const QString &id : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        classes << rows::addClass(store(), big, kDay2, id, id, 12, {{QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    for (int r = 1; r <= 60; ++r) {
        for (qint64 c : classes) {
            // Surnames pad to three digits, as in "Rider 009" before "Rider 010", so text order
            // matches the numbers; bridles print unpadded, such as "1".
            rows::addClassEntry(store(), big, c, r,
                                {{QStringLiteral("RiderSurname"), QStringLiteral("Rider %1").arg(r, 3, 10, QLatin1Char('0'))},
                                 {QStringLiteral("RiderFirstName"), QStringLiteral("Al")},
                                 {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(r)},
                                 {QStringLiteral("StartTime"), QStringLiteral("09:00:00")}});
        }
    }
    const std::optional<Report> report = entriesListOfShow(store(), prompts(), big);
    QVERIFY(report);
    const Printed p = print(*report);
    QVERIFY(p.pages >= 3);
    QCOMPARE(p.rows.size(), 180);
    int brokenRiders = 0;
    for (int i = 0; i < p.rows.size(); ++i) {
        const bool firstOfPage = i == 0 || p.rowPage.at(i) != p.rowPage.at(i - 1);
        const bool firstOfRider = i % 3 == 0;
        const QString surname = QStringLiteral("Rider %1").arg(i / 3 + 1, 3, 10, QLatin1Char('0'));
        const QStringList whole{surname, "Al", QStringLiteral("Horse %1").arg(i / 3 + 1), QString::number(i / 3 + 1)};
        const QStringList blank{"", "", "", ""};
        QCOMPARE(p.rows.at(i).mid(0, 4), (firstOfPage || firstOfRider) ? whole : blank);
        if (firstOfPage && !firstOfRider)
            ++brokenRiders;
    }
    QVERIFY2(brokenRiders > 0, "no page broke between the starts of one rider");
    // Each page repeats the title and column headings in its frame, ahead of the footer.
    for (const QString &frame : p.pageTexts)
        QVERIFY(frame.startsWith(QLatin1String("Entries and Bridle Numbers|Rider Surname|Rider First Name|Horse "
                                               "Name|Bridle No.|Class|Date|Arena|Start Time|OK?|Last Bridle Number "
                                               "Allocated:|120|Page ")));
}

void TestScheduleReports::entriesListLeavesOutBreaksAndSlots()
{
    // Breaks and withdrawn slots never reach the entries list.
    const std::optional<Report> report = entriesListOfShow(store(), prompts(), m_show);
    QVERIFY(report);
    const QStringList surnames = column(print(*report), 0);
    QVERIFY(!surnames.contains(QStringLiteral("Break")));
    QVERIFY(!surnames.contains(QStringLiteral("Bridle Number")));

    // A show whose only rows are a break and a withdrawn slot has nothing to list.
    const qint64 bare = rows::addShow(store(), kDay2);
    const qint64 c = rows::addClass(store(), bare, kDay2, QStringLiteral("8"), QStringLiteral("Bare"), 12);
    rows::addClassEntry(store(), bare, c, 1,
                        {{QStringLiteral("RiderSurname"), QStringLiteral("Break")},
                         {QStringLiteral("HorseName"), QStringLiteral("Lunch")}});
    rows::addClassEntry(store(), bare, c, 2,
                        {{QStringLiteral("RiderSurname"), QStringLiteral("Bridle Number")},
                         {QStringLiteral("HorseName"), QStringLiteral("Withdrawn")}});
    QVERIFY(!entriesListOfShow(store(), prompts(), bare));
    QCOMPARE(prompts().records().last().kind, MessageKind::Warning);
    QCOMPARE(prompts().lastText(),
             QStringLiteral("Print Entries List\n\rNo Entries allocated to Classes - no preview possible"));
}

// Class 4 has no arena and two starts, yet the unknown date or arena warning comes once and first.
// Paginating and saving as text add no more, and the arena column holds a blank for those rows.
void TestScheduleReports::entriesListWarnsOnceOfAnUnknownArena()
{
    const qint64 noArena = rows::addClass(store(), m_show, kDay2, QStringLiteral("4"), QStringLiteral("Loose"), 12);
    start(noArena, 12, "11:00", "Cole", "Ben", "Copper", 100);
    start(noArena, 14, "11:06", "Dove", "Cat", "Dancer", 200);
    const std::optional<Report> report = entriesListOfShow(store(), prompts(), m_show);
    QVERIFY(report);
    QCOMPARE(warnings(), 1);
    QCOMPARE(prompts().records().first().text,
             QStringLiteral("Show Date and/or Arena Name unknown\n\rThis might be caused by a failure to run Manage "
                            "Start Times"));
    // Printing and saving ask nothing more.
    const PagedReport paged = paginate(*report);
    reportFileBytes(paged, SaveFormat::Text);
    QCOMPARE(warnings(), 1);
    QVERIFY(column(print(*report), 6).contains(QString()));
}

// One start checks exact saved bytes. The CSV quotes every field, pads the title and footer rows
// to the nine columns and ends lines with CRLF. The text format pads columns to their headings and
// puts the bridle number at the right of its column.
void TestScheduleReports::entriesListSavedByteForByte()
{
    const qint64 tiny = rows::addShow(store(), kDay2, 1, {{QStringLiteral("LastBridleNumber"), 7}});
    const qint64 c = rows::addClass(store(), tiny, kDay2, QStringLiteral("5"), QStringLiteral("Prelim"), 12,
                                    {{QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    rows::addClassEntry(store(), tiny, c, 7,
                        {{QStringLiteral("RiderSurname"), QStringLiteral("Lee")},
                         {QStringLiteral("RiderFirstName"), QStringLiteral("Ann")},
                         {QStringLiteral("HorseName"), QStringLiteral("Rowan")},
                         {QStringLiteral("StartTime"), QStringLiteral("09:30:00")}});
    const std::optional<Report> report = entriesListOfShow(store(), prompts(), tiny);
    QVERIFY(report);
    const PagedReport paged = paginate(*report);
    QCOMPARE(reportFileBytes(paged, SaveFormat::Csv),
             QByteArray("\"Entries and Bridle Numbers\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                        "\"Rider Surname\",\"Rider First Name\",\"Horse Name\",\"Bridle No.\",\"Class\",\"Date\","
                        "\"Arena\",\"Start Time\",\"OK?\"\r\n"
                        "\"Lee\",\"Ann\",\"Rowan\",\"7\",\"5\",\"06/06/24\",\"Main\",\"09:30\",\"\"\r\n"
                        "\"Last Bridle Number Allocated:\",\"7\",\"\",\"\",\"\",\"\",\"\",\"Page 1\",\"\"\r\n"));
    QCOMPARE(reportFileBytes(paged, SaveFormat::Text),
             QByteArray("Entries and Bridle Numbers\r\n"
                        "Rider Surname  Rider First Name Horse Name Bridle No. Class Date    Arena Start Time OK?\r\n"
                        "Lee            Ann             Rowan                7 5    06/06/24 Main  09:30\r\n"
                        "Last Bridle Number Allocated: 7                                                          "
                        "Page 1\r\n"));
}

// With Yes each day and arena gets its own page and the last column shows the class. With No a
// day's arenas share a page, ordered by time: 10:00 class 1, 10:03 class 3, 10:06 and 10:12 class
// 1, 10:15 class 3, then class 1, and the last column shows "class / arena".
void TestScheduleReports::runningOrderGroups_data()
{
    QTest::addColumn<int>("arenaPages");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("lastColumn");
    QTest::addColumn<QString>("lastHeading");
    QTest::newRow("Yes: an arena a page")
        << int(Button::Yes)
        << QStringList{"Running Order: 5 June   Main Arena", "Running Order: 5 June   Side Arena",
                       "Running Order: 6 June   Main Arena"}
        << QStringList{"1", "1", "1", "1", "1", "1", "3", "3", "2", "2"} << "Class";
    QTest::newRow("No: the arenas of a day together")
        << int(Button::No) << QStringList{"Running Order: 5 June", "Running Order: 6 June"}
        << QStringList{"1 / Main", "3 / Side", "1 / Main", "1 / Main", "3 / Side", "1 / Main", "1 / Main", "1 / Main",
                       "2 / Main", "2 / Main"}
        << "Class Arena";
}

void TestScheduleReports::runningOrderGroups()
{
    QFETCH(int, arenaPages);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, lastColumn);
    QFETCH(QString, lastHeading);
    // Scripts the answer for the arena-pages question; scriptUsedUp then shows the question was
    // asked, with Yes and No buttons.
    prompts().reply(Answer(arenaPages), kArenaPagesQuestion);
    const std::optional<Report> report = runningOrderOfShow(store(), prompts(), m_show);
    QVERIFY(report);
    QVERIFY(prompts().scriptUsedUp());
    QVERIFY(prompts().records().first().buttons == (Button::Yes | Button::No));
    const Printed p = print(*report);
    QStringList printedTitles;
    for (const QString &h : p.headers)
        printedTitles << h.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(printedTitles, titles);
    // Each running-order group gives one page here, so the page count equals the number of titles.
    QCOMPARE(p.pages, titles.size());
    QCOMPARE(column(p, 4), lastColumn);
    QVERIFY(p.headers.first().endsWith(QStringLiteral("|Time|Bn|Horse Name|Rider|") + lastHeading));

    // The withdrawn slot shows its time and class alone; the break no bridle number, in bold.
    for (int i = 0; i < p.rows.size(); ++i) {
        const QStringList &row = p.rows.at(i);
        if (row.at(0) == QLatin1String("10:27")) {
            QCOMPARE(row.mid(1, 3), (QStringList{"", "", ""}));
            QVERIFY(!row.at(4).isEmpty());
        }
        if (row.at(2) == QLatin1String("Tea")) {
            QCOMPARE(row.at(1), QString());
            QCOMPARE(row.at(3), QStringLiteral("15 minutes Break"));
            QVERIFY(p.styled.at(i).at(2).bold && p.styled.at(i).at(3).bold);
        }
    }
    // Riders print first name first, so Amy Ash reads "Amy Ash".
    QCOMPARE(p.rows.first().mid(0, 4), (QStringList{"10:00", "11", "Bramble", "Amy Ash"}));
    QVERIFY(p.pageTexts.first().startsWith(QLatin1String("Last Bridle Number Allocated:|1005|Page 1")));
}

// Either grouping warns once for the arena-less class 4; paginating afterwards must not warn
// again.
void TestScheduleReports::runningOrderWarnsOncePerGroup_data()
{
    QTest::addColumn<int>("arenaPages");
    QTest::addColumn<int>("expected");
    QTest::newRow("Yes: the group without an arena") << int(Button::Yes) << 1;
    QTest::newRow("No: the day holding it") << int(Button::No) << 1;
}

void TestScheduleReports::runningOrderWarnsOncePerGroup()
{
    QFETCH(int, arenaPages);
    QFETCH(int, expected);
    const qint64 noArena = rows::addClass(store(), m_show, kDay2, QStringLiteral("4"), QStringLiteral("Loose"), 12);
    start(noArena, 12, "11:00", "Cole", "Ben", "Copper", 100);
    start(noArena, 14, "11:06", "Dove", "Cat", "Dancer", 200);
    prompts().reply(Answer(arenaPages));
    const std::optional<Report> report = runningOrderOfShow(store(), prompts(), m_show);
    QVERIFY(report);
    QCOMPARE(warnings(), expected);
    paginate(*report);
    QCOMPARE(warnings(), expected);
    // With arena pages, the group without an arena prints a title with the day only.
    if (arenaPages == int(Button::Yes))
        QVERIFY(print(*report).headers.contains(QStringLiteral("Running Order: 6 June|Time|Bn|Horse Name|Rider|Class")));
}

// A show with no classes makes no running order; the scripted No is queued in case the question is
// asked.
void TestScheduleReports::runningOrderWithoutEntriesSaysSo()
{
    const qint64 empty = rows::addShow(store(), kDay2);
    prompts().reply(Button::No);
    QVERIFY(!runningOrderOfShow(store(), prompts(), empty));
    QCOMPARE(prompts().records().last().kind, MessageKind::Warning);
    QCOMPARE(prompts().lastText(),
             QStringLiteral("Print Running Order\n\rNo Entries allocated to Classes - no preview possible"));
}

// Horse-name length maps to a label type size in points, and RTF writes half-points, so 24 points
// becomes \fs48. Across these rows the size is 41 minus the length, down to a floor of 14.
void TestScheduleReports::labelTypeSizes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("points");
    QTest::addColumn<QByteArray>("rtfSize");
    QTest::newRow("17") << 17 << 24.0 << QByteArray("\\fs48");
    QTest::newRow("18") << 18 << 23.0 << QByteArray("\\fs46");
    QTest::newRow("20") << 20 << 21.0 << QByteArray("\\fs42");
    QTest::newRow("26") << 26 << 15.0 << QByteArray("\\fs30");
    QTest::newRow("27") << 27 << 14.0 << QByteArray("\\fs28");
    QTest::newRow("30") << 30 << 14.0 << QByteArray("\\fs28");
}

// Checks labelPointSize directly, then a one-entry label: only the horse text set above 12 points
// is counted, and exactly one must have the expected size. The rider stays 24 points, and the RTF
// holds the size, bold, then the name.
void TestScheduleReports::labelTypeSizes()
{
    QFETCH(int, length);
    QFETCH(double, points);
    QFETCH(QByteArray, rtfSize);
    QCOMPARE(labelPointSize(length), points);

    const qint64 show = rows::addShow(store(), kDay2);
    const qint64 c = rows::addClass(store(), show, kDay2, QStringLiteral("7"), QStringLiteral("Labels"), 12,
                                    {{QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    const QString horse = QString(length, QLatin1Char('h'));
    rows::addClassEntry(store(), show, c, 5,
                        {{QStringLiteral("HorseName"), horse},
                         {QStringLiteral("RiderSurname"), QStringLiteral("Lee")},
                         {QStringLiteral("RiderFirstName"), QStringLiteral("Ann")},
                         {QStringLiteral("StartTime"), QStringLiteral("09:00:00")}});
    const std::optional<Report> report = entryLabelsOfShow(store(), prompts(), show);
    QVERIFY(report);
    QCOMPARE(report->blocks.size(), 1);
    QList<double> horseSizes;
    double riderSize = 0;
    for (const BandItem &item : report->blocks.first().band.items) {
        if (item.text == horse && item.font.pointSize > 12)
            horseSizes << item.font.pointSize;
        if (item.text == QLatin1String("Ann Lee"))
            riderSize = item.font.pointSize;
    }
    QCOMPARE(horseSizes, QList<double>{points});
    QCOMPARE(riderSize, 24.0);
    QVERIFY(reportFileBytes(paginate(*report), SaveFormat::Rtf).contains(rtfSize + "\\b " + horse.toLatin1() + '}'));
}

// The entry for bridle 11 in class 1 now carries another date and arena of its own. Its label
// still reads "05/06/24 Class 1 Main Arena", so labels take date and arena from the class.
void TestScheduleReports::labelsFollowTheClassesAndSkipNonStarters()
{
    // The entry's own copies of its class's date and arena are out of date.
    sql::update(store().db(), QStringLiteral("ShowClassEntries"),
                {{QStringLiteral("Date"), formats::isoDate(kDay2)}, {QStringLiteral("ArenaName"), QStringLiteral("Old")}},
                QStringLiteral("ClassFCC = ? AND BridleNumber = ?"), {m_class1, 11});
    const std::optional<Report> report = entryLabelsOfShow(store(), prompts(), m_show);
    QVERIFY(report);
    QCOMPARE(prompts().records().size(), 0);
    QCOMPARE(report->page.orientation, Orientation::Portrait);
    QStringList classLines;
    QStringList horses;
    // Text item 2 of each label is the horse and item 3 its class line; every label also carries
    // Total Points and % fields.
    for (const Block &block : report->blocks) {
        QStringList texts;
        for (const BandItem &item : block.band.items) {
            if (item.kind == BandItem::Kind::Text)
                texts << item.text;
        }
        classLines << texts.at(3);
        horses << texts.at(2);
        QVERIFY(texts.contains(QStringLiteral("Total Points")));
        QVERIFY(texts.contains(QStringLiteral("%")));
    }
    // Classes in the order they were made, their starts by time; no break or withdrawn slot.
    QCOMPARE(horses, (QStringList{"Bramble", "Copper", "Flint", "Dancer", "Bramble", "Bramble", "Bramble", "Eagle"}));
    QCOMPARE(classLines.first(), QStringLiteral("05/06/24 Class 1 Main Arena"));
    QCOMPARE(classLines.at(4), QStringLiteral("05/06/24 Class 3 Side Arena"));
    QCOMPARE(classLines.last(), QStringLiteral("06/06/24 Class 2 Main Arena"));
    const Printed p = print(*report);
    QCOMPARE(p.pages, 3);
}

// A class whose only row is a break gives no labels, with the same text as the empty schedule but
// as a Warning.
void TestScheduleReports::labelsWithoutStartsSaySo()
{
    const qint64 bare = rows::addShow(store(), kDay2);
    const qint64 c = rows::addClass(store(), bare, kDay2, QStringLiteral("8"), QStringLiteral("Bare"), 12);
    rows::addClassEntry(store(), bare, c, 1,
                        {{QStringLiteral("RiderSurname"), QStringLiteral("Break")},
                         {QStringLiteral("HorseName"), QStringLiteral("Tea")}});
    QVERIFY(!entryLabelsOfShow(store(), prompts(), bare));
    QCOMPARE(prompts().records().last().kind, MessageKind::Warning);
    QCOMPARE(prompts().lastText(), QStringLiteral("No Class records to Preview"));
}

// Adds one start with long names to class 2, then checks that every report's texts fit their
// cells. When pdftotext exists, each report's PDF text must hold its expected heading and the long
// horse name; otherwise the slot is skipped after the width checks.
void TestScheduleReports::everyReportFitsAndPrints()
{
    // A long horse name and a long rider's name on every report.
    start(m_class2, 40, "09:12", "Montgomery-Fotheringham", "Alexandrina", "Wellington Wonderful Whirlwind", 300);
    // One Yes for the running order's arena question, giving "Running Order: 5 June" as the first
    // arena's title.
    prompts().reply(Button::Yes);
    const std::vector<std::pair<QString, std::optional<Report>>> reports{
        {QStringLiteral("Novice"), classScheduleOfShow(store(), prompts(), m_show)},
        {QStringLiteral("Entries and Bridle Numbers"), entriesListOfShow(store(), prompts(), m_show)},
        {QStringLiteral("Running Order: 5 June"), runningOrderOfShow(store(), prompts(), m_show)},
        {QStringLiteral("05/06/24 Class 1 Main Arena"), entryLabelsOfShow(store(), prompts(), m_show)},
    };
    const bool havePdfToText = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    for (const auto &[expected, report] : reports) {
        QVERIFY(report);
        const PagedReport paged = paginate(*report);
        QCOMPARE(reports::test::textsWiderThanTheirCells(paged), QStringList());
        // RINGWELL_KEEP_REPORTS names a folder to keep the PDFs in for a look.
        if (const QString keep = qEnvironmentVariable("RINGWELL_KEEP_REPORTS"); !keep.isEmpty())
            QVERIFY(saveReport(paged, SaveFormat::Pdf, keep + QLatin1Char('/') + report->name + QStringLiteral(".pdf")));
        if (havePdfToText) {
            const QString text = pdfText(paged, m_folder->paths.documents);
            QVERIFY2(text.contains(expected), qPrintable(report->name + QStringLiteral(": ") + text.left(400)));
            QVERIFY2(text.contains(QLatin1String("Wellington")), qPrintable(report->name));
        }
    }
    if (!havePdfToText)
        QSKIP("pdftotext is not installed");
}

// Runs the four paperwork jobs the command line would run: each fills AnsweredPrompts from the
// options before building, so no build is left with an unanswered question. All need a show, and
// they run in reportJobs order.
void TestScheduleReports::commandLineJobsAnswerTheQuestions()
{
    ReportJobOptions options;
    options.showIndex = m_show;
    options.arenaPages = true;
    QStringList made;
    for (const ReportJob &job : reportJobs()) {
        static const QStringList paperwork{"class-schedule", "entries-list", "running-order", "entry-labels"};
        if (!paperwork.contains(job.name))
            continue;
        AnsweredPrompts answered;
        job.answer(options, answered);
        const std::optional<Report> report = job.build(store(), answered, options);
        QVERIFY2(report, qPrintable(job.name));
        QVERIFY2(!answered.unanswered(), qPrintable(job.name));
        QCOMPARE(job.needs, ReportJob::Needs::Show);
        if (job.name == QLatin1String("running-order"))
            QVERIFY(print(*report).headers.first().startsWith(QLatin1String("Running Order: 5 June   Main Arena|")));
        made << job.name;
    }
    QCOMPARE(made, (QStringList{"class-schedule", "entries-list", "running-order", "entry-labels"}));

    // With arenaPages false, the running order's first title holds the day alone.
    options.arenaPages = false;
    AnsweredPrompts answered;
    const auto running = std::find_if(reportJobs().cbegin(), reportJobs().cend(),
                                      [](const ReportJob &j) { return j.name == QLatin1String("running-order"); });
    running->answer(options, answered);
    const std::optional<Report> report = running->build(store(), answered, options);
    QVERIFY(report);
    QCOMPARE(print(*report).headers.first().section(QLatin1Char('|'), 0, 0), QStringLiteral("Running Order: 5 June"));

    // A show without class entries makes nothing.
    options.showIndex = rows::addShow(store(), kDay2);
    for (const ReportJob &job : reportJobs()) {
        static const QStringList paperwork{"class-schedule", "entries-list", "running-order", "entry-labels"};
        if (!paperwork.contains(job.name))
            continue;
        AnsweredPrompts none;
        job.answer(options, none);
        QVERIFY2(!job.build(store(), none, options), qPrintable(job.name));
    }
}

QTEST_MAIN(TestScheduleReports)
#include "test_schedulereports.moc"
