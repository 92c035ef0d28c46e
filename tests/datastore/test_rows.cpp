// The row types of the show database: every field read by name from the
// table's one column list, and the readers' keys and orders.

#include "classentryrow.h"
#include "classrow.h"
#include "entryrow.h"
#include "formats.h"
#include "registerrows.h"
#include "resultrow.h"
#include "rowbuilders.h"
#include "schema.h"
#include "showrow.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QRegularExpression>
#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
namespace build = rw::test::rows;

namespace {

// A value for every field of a table, each one different from the others
// and from the field's empty value, so that a column read into the wrong
// member or not read at all shows.
QVariantMap everyField(const QString &table, int seed)
{
    // n starts at seed and goes up by one before each field, so the first field gets seed + 1, the
    // second seed + 2, and so on in column order.
    QVariantMap row;
    int n = seed;
    for (const schema::FieldDef &f : schema::tableRef(table).fields) {
        ++n;
        switch (f.type) {
        case schema::FieldType::Alpha:
            // One-character fields get a letter cycling from 'A'; wider ones get the field name
            // followed by n, cut to the field's width. A 30-wide Name field at n = 9, for example,
            // gets "Name9".
            row.insert(f.name, (f.width == 1 ? QString(QChar(u'A' + n % 26)) : f.name + QString::number(n)).left(f.width));
            break;
        case schema::FieldType::Short:
        case schema::FieldType::Long:
        case schema::FieldType::AutoInc:
            // Whole-number fields get 100 + n, so the third field gets 103 and no two fields share
            // a value.
            row.insert(f.name, 100 + n);
            break;
        case schema::FieldType::Number:
        case schema::FieldType::Money:
            // The half in 100.5 + n shows if a number or money column is read into an integer
            // member.
            row.insert(f.name, 100.5 + n);
            break;
        case schema::FieldType::Date:
            // Dates, times and timestamps move on from 1 January 2025 08:00 by n days, n minutes
            // and n seconds, so each stays distinct.
            row.insert(f.name, formats::isoDate(QDate(2025, 1, 1).addDays(n)));
            break;
        case schema::FieldType::Time:
            row.insert(f.name, formats::isoTime(QTime(8, 0).addSecs(60 * n)));
            break;
        case schema::FieldType::Timestamp:
            row.insert(f.name, formats::isoTimestamp(QDateTime(QDate(2025, 1, 1), QTime(8, 0)).addSecs(n)));
            break;
        case schema::FieldType::Logical:
            // Every logical field is stored as 1, so readers must turn each of them into true.
            row.insert(f.name, 1);
            break;
        }
    }
    return row;
}

QString textOf(const QVariantMap &row, const char *field)
{
    // Reads a field back as text, whatever its stored type, for comparison with string members.
    return row.value(QLatin1String(field)).toString();
}

qint64 intOf(const QVariantMap &row, const char *field)
{
    // Reads a field back as a 64-bit integer, matching the key and counter members.
    return row.value(QLatin1String(field)).toLongLong();
}

QDate dateOf(const QVariantMap &row, const char *field)
{
    // Parses the ISO date text everyField stored, so the compare checks the reader's own date
    // parsing.
    return formats::fromIsoDate(textOf(row, field));
}

QTime timeOf(const QVariantMap &row, const char *field)
{
    // Parses the ISO time text the same way for time members.
    return formats::fromIsoTime(textOf(row, field));
}

} // namespace

// Each slot inserts rows with known values, reads them back through the row types' readers and
// compares field by field; the ordering slots check the readers' sort order.
class TestRows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aShowIsReadWhole();
    void showsNewestFirst();
    void aClassIsReadWhole();
    void aClassJudgeNotFromTheRegisterHasNoKey();
    void aShowsClassesByDateThenIdentifier();
    void identifierOrders_data();
    void identifierOrders();
    void classesOnDatesOfEveryShow();
    void emptyClassNumbersAreToldFromZero_data();
    void emptyClassNumbersAreToldFromZero();
    void aClassEntryIsReadWhole();
    void aClassesEntriesInRunningOrder();
    void anEntryIsReadWhole();
    void aResultIsReadWhole();
    void aClassesResultsInStartOrder();
    void registerRowsAreReadWhole();
    void aMissingKeyReadsNothing();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    DataStore *m_store = nullptr;
    QSqlDatabase db() const { return m_store->db(); }
};

void TestRows::init()
{
    // A column a row type names but the table lacks is only a warning of
    // the query: make it fail the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // A new folder per slot, so keys and orderings start from an empty store.
    m_folder = std::make_unique<TestDataFolder>();
    m_store = &m_folder->open();
}

void TestRows::cleanup()
{
    // The pointer is cleared before the folder that owns the store is destroyed.
    m_store = nullptr;
    m_folder.reset();
}

void TestRows::aShowIsReadWhole()
{
    // Every Shows column gets a distinct value, so a column read into the wrong member fails its
    // compare.
    const QVariantMap v = everyField(QStringLiteral("Shows"), 0);
    sql::insertRow(db(), QStringLiteral("Shows"), v);
    const std::optional<ShowRow> r = ShowRow::read(db(), intOf(v, "ShowIndex"));
    QVERIFY(r);
    QCOMPARE(r->showIndex, intOf(v, "ShowIndex"));
    QCOMPARE(r->startDate, dateOf(v, "StartDate"));
    QCOMPARE(r->startTime, timeOf(v, "StartTime"));
    QCOMPARE(r->days, intOf(v, "Days"));
    QCOMPARE(r->classes, intOf(v, "Classes"));
    QCOMPARE(r->interval, intOf(v, "Interval"));
    QCOMPARE(r->testLength, intOf(v, "TestLength"));
    QCOMPARE(r->judgingTime, intOf(v, "JudgingTime"));
    QCOMPARE(r->name, textOf(v, "Name"));
    QCOMPARE(r->location, textOf(v, "Location"));
    // The sponsor member is read from the column spelled Sponser.
    QCOMPARE(r->sponsor, textOf(v, "Sponser"));
    QCOMPARE(r->lastBridleNumber, intOf(v, "LastBridleNumber"));
    QCOMPARE(r->horseConflict, intOf(v, "HorseConflict"));
    QCOMPARE(r->riderConflict, intOf(v, "RiderConflict"));
    QCOMPARE(r->bridleNumberConflict, intOf(v, "BridleNumberConflict"));
    QCOMPARE(r->teaBreak, intOf(v, "TeaBreak"));
    QCOMPARE(r->lunchBreak, intOf(v, "LunchBreak"));
    QCOMPARE(r->bridleNumberEndOfSet, intOf(v, "BridleNumberEndOfSet"));
    QCOMPARE(r->quillbrookeFormat, textOf(v, "QuillbrookeFormat"));
    QCOMPARE(r->quillbrookeEntries, intOf(v, "QuillbrookeEntries"));
    QCOMPARE(r->quillbrookeGroups, intOf(v, "QuillbrookeGroups"));
    QCOMPARE(r->sectionDefault, textOf(v, "SectionDefault"));
    QCOMPARE(r->finishTime, timeOf(v, "FinishTime"));
}

void TestRows::showsNewestFirst()
{
    // Expected order is newest start date first, and later start time first on the same day: 1
    // June 13:00, 1 June 09:00, then 1 May.
    const qint64 older = build::addShow(*m_store, QDate(2025, 5, 1));
    const qint64 laterSameDay = build::addShow(*m_store, QDate(2025, 6, 1), 1, {{"StartTime", "13:00:00"}});
    const qint64 earlierSameDay = build::addShow(*m_store, QDate(2025, 6, 1), 1, {{"StartTime", "09:00:00"}});
    QList<qint64> order;
    for (const ShowRow &s : ShowRow::newestFirst(db()))
        order << s.showIndex;
    QCOMPARE(order, (QList<qint64>{laterSameDay, earlierSameDay, older}));
}

void TestRows::aClassIsReadWhole()
{
    const QVariantMap v = everyField(QStringLiteral("Classes"), 0);
    sql::insertRow(db(), QStringLiteral("Classes"), v);
    const std::optional<ClassRow> r = ClassRow::read(db(), intOf(v, "ClassFCC"));
    QVERIFY(r);
    QCOMPARE(r->date, dateOf(v, "Date"));
    QCOMPARE(r->identifier, textOf(v, "Identifier"));
    QCOMPARE(r->show, intOf(v, "Show"));
    QCOMPARE(r->startTime, timeOf(v, "StartTime"));
    QCOMPARE(r->arenaName, textOf(v, "ArenaName"));
    QCOMPARE(r->testLength, intOf(v, "TestLength"));
    QCOMPARE(r->judgingTime, intOf(v, "JudgingTime"));
    QCOMPARE(r->description, textOf(v, "Description"));
    QCOMPARE(r->code, textOf(v, "Code"));
    QCOMPARE(r->sponsor, textOf(v, "Sponser"));
    QCOMPARE(r->numberOfJudges, intOf(v, "NumberofJudges"));
    // Judge columns are named by ClassRow::judgeColumn from a base name and the judge number, for
    // judges 1 to kMaxJudges.
    for (int k = 1; k <= ClassRow::kMaxJudges; ++k) {
        const ClassJudge &j = r->judges[size_t(k - 1)];
        QCOMPARE(j.surname, v.value(ClassRow::judgeColumn(QStringLiteral("JudgeSurname"), k)).toString());
        QCOMPARE(j.firstName, v.value(ClassRow::judgeColumn(QStringLiteral("JudgeFirstName"), k)).toString());
        QCOMPARE(j.position, v.value(ClassRow::judgeColumn(QStringLiteral("JudgePosition"), k)).toString());
        QCOMPARE(j.registerKey, v.value(ClassRow::judgeColumn(QStringLiteral("JudgeFCC"), k)).toLongLong());
    }
    QCOMPARE(r->classFcc, intOf(v, "ClassFCC"));
    QCOMPARE(r->starters, intOf(v, "Starters"));
    QCOMPARE(r->entries, intOf(v, "Entries"));
    QCOMPARE(r->colour, textOf(v, "Colour"));
    QCOMPARE(r->quillbrookeGroup, textOf(v, "QuillbrookeGroup"));
    QCOMPARE(r->quillbrookeGroupFcc, intOf(v, "QuillbrookeGroupFCC"));
    QCOMPARE(r->quillbrookeGroupId, textOf(v, "QuillbrookeGroupID"));
    QCOMPARE(r->sectionDefault, textOf(v, "SectionDefault"));
    QCOMPARE(r->testNumber, intOf(v, "TestNumber"));

    // Looking the class up by its date and identifier must find the same ClassFCC.
    const std::optional<ClassRow> same = ClassRow::readByDateIdentifier(db(), r->date, r->identifier);
    QVERIFY(same);
    QCOMPARE(same->classFcc, r->classFcc);
}

void TestRows::aClassJudgeNotFromTheRegisterHasNoKey()
{
    const qint64 show = build::addShow(*m_store, QDate(2025, 6, 1));
    // The override sets the column that judges[0] reads its key from, as the check below shows.
    const qint64 fcc = build::addClass(*m_store, show, QDate(2025, 6, 1), "01", "Novice", 12,
                                       {{"JudgeFCC", 0}, {"NumberofJudges", 2}});
    const std::optional<ClassRow> r = ClassRow::read(db(), fcc);
    QVERIFY(r);
    // A stored 0 is kept as key 0, while the second judge, with no key stored, has no key at all.
    QCOMPARE(r->judges[0].registerKey, std::optional<qint64>(0)); // a stored 0 is a key of its own
    QCOMPARE(r->judges[1].registerKey, std::nullopt);
    QVERIFY(!r->isGrouping());
}

void TestRows::aShowsClassesByDateThenIdentifier()
{
    const QDate day1(2025, 6, 1);
    const qint64 show = build::addShow(*m_store, day1, 2);
    const qint64 other = build::addShow(*m_store, day1.addDays(7));
    build::addClass(*m_store, other, day1.addDays(7), "01", "Elsewhere", 12);
    const qint64 secondDay = build::addClass(*m_store, show, day1.addDays(1), "01", "Prelim", 12);
    const qint64 b = build::addClass(*m_store, show, day1, "b", "Novice", 12);
    const qint64 a = build::addClass(*m_store, show, day1, "A", "Novice", 12);
    QList<qint64> order;
    for (const ClassRow &c : ClassRow::ofShow(db(), show))
        order << c.classFcc;
    QCOMPARE(order, (QList<qint64>{a, b, secondDay}));
}

// Ignoring case gives a, B, c; by case, the capital B sorts before the lower-case a and c.
void TestRows::identifierOrders_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ignoring case") << int(ClassRow::IdentifierOrder::IgnoringCase) << QStringList{"a", "B", "c"};
    QTest::newRow("by case") << int(ClassRow::IdentifierOrder::ByCase) << QStringList{"B", "a", "c"};
}

void TestRows::identifierOrders()
{
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    const QDate day(2025, 6, 1);
    const qint64 show = build::addShow(*m_store, day);
    for (const char *id : {"c", "a", "B"})
        build::addClass(*m_store, show, day, id, "Novice", 12);
    QStringList identifiers;
    for (const ClassRow &c : ClassRow::ofShow(db(), show, ClassRow::IdentifierOrder(order)))
        identifiers << c.identifier;
    QCOMPARE(identifiers, expected);
}

void TestRows::classesOnDatesOfEveryShow()
{
    // onDates includes both end days and classes of every show, and leaves out the days before and
    // after.
    const QDate day(2025, 6, 1);
    const qint64 show = build::addShow(*m_store, day, 3);
    const qint64 other = build::addShow(*m_store, day.addDays(1));
    build::addClass(*m_store, show, day, "01", "Before", 12);
    build::addClass(*m_store, show, day.addDays(1), "b", "Novice", 12);
    build::addClass(*m_store, other, day.addDays(1), "C", "Other show", 12);
    build::addClass(*m_store, show, day.addDays(2), "01", "Last day", 12);
    build::addClass(*m_store, show, day.addDays(3), "01", "After", 12);
    QStringList found;
    for (const ClassRow &c : ClassRow::onDates(db(), day.addDays(1), day.addDays(2)))
        found << c.identifier + QLatin1Char(' ') + c.description;
    // C comes before b on the same day although its show was added later, so identifiers are not
    // compared ignoring case here.
    QCOMPARE(found, (QStringList{"C Other show", "b Novice", "01 Last day"}));
}

void TestRows::emptyClassNumbersAreToldFromZero_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // A null value reads as 0 with empty text and counts as empty; a stored 0 reads as 0 with text
    // "0" and is not empty; 7 reads as 7 with text "7".
    QTest::newRow("nothing") << QVariant() << 0 << QString();
    QTest::newRow("zero") << QVariant(0) << 0 << QStringLiteral("0");
    QTest::newRow("a number") << QVariant(7) << 7 << QStringLiteral("7");
}

void TestRows::emptyClassNumbersAreToldFromZero()
{
    QFETCH(QVariant, stored);
    QFETCH(int, number);
    QFETCH(QString, text);
    const QDate day(2025, 6, 1);
    const qint64 show = build::addShow(*m_store, day);
    const qint64 fcc = build::addClass(*m_store, show, day, "01", "Novice", 12,
                                       {{"TestLength", stored}, {"JudgingTime", stored}, {"TestNumber", stored}});
    const std::optional<ClassRow> r = ClassRow::read(db(), fcc);
    QVERIFY(r);
    QCOMPARE(r->testLength, number);
    QCOMPARE(r->judgingTime, number);
    QCOMPARE(r->testNumber, number);
    for (ClassRow::Number field :
         {ClassRow::Number::TestLength, ClassRow::Number::JudgingTime, ClassRow::Number::TestNumber}) {
        QCOMPARE(r->isEmpty(field), !stored.isValid());
        QCOMPARE(r->numberText(field), text);
    }
}

void TestRows::aClassEntryIsReadWhole()
{
    // Every ShowClassEntries column gets a distinct value, including the logical flags checked as
    // true below.
    const QVariantMap v = everyField(QStringLiteral("ShowClassEntries"), 0);
    sql::insertRow(db(), QStringLiteral("ShowClassEntries"), v);
    const std::optional<ClassEntryRow> r = ClassEntryRow::read(db(), intOf(v, "FCC"));
    QVERIFY(r);
    QCOMPARE(r->show, intOf(v, "Show"));
    QCOMPARE(r->bridleNumber, intOf(v, "BridleNumber"));
    QCOMPARE(r->classFcc, intOf(v, "ClassFCC"));
    QCOMPARE(r->startTime, timeOf(v, "StartTime"));
    QCOMPARE(r->horseName, textOf(v, "HorseName"));
    QCOMPARE(r->riderSurname, textOf(v, "RiderSurname"));
    QCOMPARE(r->riderFirstName, textOf(v, "RiderFirstName"));
    QCOMPARE(r->section, textOf(v, "Section"));
    QCOMPARE(r->riderBDNumber, textOf(v, "RiderBDNumber"));
    QCOMPARE(r->horseBDNumber, textOf(v, "HorseBDNumber"));
    QCOMPARE(r->tbNumber, textOf(v, "TBNumber"));
    QCOMPARE(r->rcNumber, textOf(v, "RCNumber"));
    QCOMPARE(r->passportNumber, textOf(v, "PassportNumber"));
    QCOMPARE(r->info, textOf(v, "Info"));
    QCOMPARE(r->duration, intOf(v, "Duration"));
    QCOMPARE(r->toPay, v.value("ToPay").toDouble());
    QCOMPARE(r->runningSeq, intOf(v, "RunningSeq"));
    QCOMPARE(r->timing, textOf(v, "Timing"));
    QCOMPARE(r->lorry, textOf(v, "Lorry"));
    QCOMPARE(r->togetherness, intOf(v, "Togetherness"));
    QCOMPARE(r->arenaName, textOf(v, "ArenaName"));
    QCOMPARE(r->date, dateOf(v, "Date"));
    QCOMPARE(r->horseIndex, intOf(v, "HorseIndex"));
    QCOMPARE(r->riderIndex, intOf(v, "RiderIndex"));
    QCOMPARE(r->quillbrookeGroupFcc, intOf(v, "QuillbrookeGroupFCC"));
    QCOMPARE(r->quillbrookeGroupId, textOf(v, "QuillbrookeGroupID"));
    QCOMPARE(r->classBridleNumber, intOf(v, "ClassBridleNumber"));
    QCOMPARE(r->baseClass, intOf(v, "BaseClass"));
    QCOMPARE(r->baseBridleNumber, intOf(v, "BaseBridleNumber"));
    QCOMPARE(r->fcc, intOf(v, "FCC"));
    QVERIFY(r->allocated);
    QCOMPARE(r->bridleDescription, intOf(v, "BridleDescription"));
    QVERIFY(r->multipleRider);
    QVERIFY(r->multipleHorse);
    QVERIFY(r->notTogether);
    QCOMPARE(r->tqName, textOf(v, "TQName"));
    QCOMPARE(r->tqFcc, intOf(v, "TQFCC"));
}

void TestRows::aClassesEntriesInRunningOrder()
{
    const QDate day(2025, 6, 1);
    const qint64 show = build::addShow(*m_store, day);
    const qint64 cls = build::addClass(*m_store, show, day, "01", "Novice", 12);
    const qint64 other = build::addClass(*m_store, show, day, "02", "Novice", 12);
    // Within class 01 the rows are RunningSeq 2 for bridle 5, 1 for bridle 9 and 2 for bridle 3.
    build::addClassEntry(*m_store, show, cls, 5, {{"RunningSeq", 2}});
    build::addClassEntry(*m_store, show, cls, 9, {{"RunningSeq", 1}});
    build::addClassEntry(*m_store, show, cls, 3, {{"RunningSeq", 2}});
    build::addClassEntry(*m_store, show, other, 5, {{"RunningSeq", 1}});
    QList<qint64> bridles;
    for (const ClassEntryRow &e : ClassEntryRow::ofClass(db(), cls))
        bridles << e.bridleNumber;
    // RunningSeq 1 comes first, and the two rows with RunningSeq 2 follow in bridle number order:
    // 9, 3, 5.
    QCOMPARE(bridles, (QList<qint64>{9, 3, 5}));

    QList<qint64> classes;
    for (const ClassEntryRow &e : ClassEntryRow::ofBridleNumber(db(), show, 5))
        classes << e.classFcc;
    // Bridle 5's row in class 02, with RunningSeq 1, comes before its class 01 row, with
    // RunningSeq 2, although class 02 was added later.
    QCOMPARE(classes, (QList<qint64>{other, cls}));
}

void TestRows::anEntryIsReadWhole()
{
    const QVariantMap v = everyField(QStringLiteral("Entries"), 0);
    sql::insertRow(db(), QStringLiteral("Entries"), v);
    // A second entry in the same show with bridle number 1, below everyField's bridle number of
    // 100 or more.
    sql::insertRow(db(), QStringLiteral("Entries"), {{"Show", intOf(v, "Show")}, {"BridleNumber", 1}});
    const std::optional<EntryRow> r = EntryRow::read(db(), intOf(v, "Show"), intOf(v, "BridleNumber"));
    QVERIFY(r);
    QCOMPARE(r->show, intOf(v, "Show"));
    QCOMPARE(r->bridleNumber, intOf(v, "BridleNumber"));
    QCOMPARE(r->horse, intOf(v, "Horse"));
    QCOMPARE(r->rider, intOf(v, "Rider"));
    QCOMPARE(r->toPay, v.value("ToPay").toDouble());
    QCOMPARE(r->lorry, textOf(v, "Lorry"));
    QCOMPARE(r->timing, textOf(v, "Timing"));
    QCOMPARE(r->togetherness, intOf(v, "Togetherness"));

    const QList<EntryRow> ofShow = EntryRow::ofShow(db(), intOf(v, "Show"));
    QCOMPARE(ofShow.size(), 2);
    // ofShow returns both entries of the show, lowest bridle number first.
    QCOMPARE(ofShow.at(0).bridleNumber, 1);
}

void TestRows::aResultIsReadWhole()
{
    const QVariantMap v = everyField(QStringLiteral("ClassRecords"), 0);
    sql::insertRow(db(), QStringLiteral("ClassRecords"), v);
    const std::optional<ResultRow> r = ResultRow::read(db(), intOf(v, "ClassEntriesFCC"));
    QVERIFY(r);
    QCOMPARE(r->classDate, dateOf(v, "ClassDate"));
    QCOMPARE(r->classIdentifier, textOf(v, "ClassIdentifier"));
    QCOMPARE(r->classTestNumber, intOf(v, "ClassTestNumber"));
    QCOMPARE(r->horseName, textOf(v, "HorseName"));
    QCOMPARE(r->riderSurname, textOf(v, "RiderSurname"));
    QCOMPARE(r->riderFirstName, textOf(v, "RiderFirstName"));
    QCOMPARE(r->totalPoints, v.value("TotalPoints").toDouble());
    QCOMPARE(r->ranking, intOf(v, "Ranking"));
    QCOMPARE(r->collectivePoints, v.value("CollectivePoints").toDouble());
    QCOMPARE(r->penaltyPoints, v.value("PenaltyPoints").toDouble());
    QCOMPARE(r->percentage, v.value("Percentage").toDouble());
    QCOMPARE(r->sortPoints, v.value("SortPoints").toDouble());
    QCOMPARE(r->startTime, timeOf(v, "StartTime"));
    QCOMPARE(r->bridleNumber, intOf(v, "BridleNumber"));
    QCOMPARE(r->riderNumber, textOf(v, "RiderNumber"));
    QCOMPARE(r->horseNumber, textOf(v, "HorseNumber"));
    QCOMPARE(r->openRestrictedHors, textOf(v, "OpenRestrictedHors"));
    QCOMPARE(r->info, textOf(v, "Info"));
    QCOMPARE(r->classTestStandard, textOf(v, "ClassTestStandard"));
    QCOMPARE(r->classTestIdentifier, textOf(v, "ClassTestIdentifier"));
    QCOMPARE(r->classTestYear, intOf(v, "ClassTestYear"));
    QCOMPARE(r->sectionRank, intOf(v, "SectionRank"));
    QCOMPARE(r->tbNumber, textOf(v, "TBNumber"));
    QCOMPARE(r->rcNumber, textOf(v, "RCNumber"));
    QCOMPARE(r->passportNumber, textOf(v, "PassportNumber"));
    QCOMPARE(r->show, intOf(v, "Show"));
    // The duration of a result is read as a time value.
    QCOMPARE(r->duration, timeOf(v, "Duration"));
    QCOMPARE(r->classFcc, intOf(v, "ClassFCC"));
    QCOMPARE(r->prizeMoney, v.value("PrizeMoney").toDouble());
    QCOMPARE(r->riderIndex, intOf(v, "RiderIndex"));
    QCOMPARE(r->horseIndex, intOf(v, "HorseIndex"));
    // Result judge columns are named Judge1Position, Judge1Score and so on, up to kMaxJudges.
    for (int k = 1; k <= ResultRow::kMaxJudges; ++k) {
        const QString p = QStringLiteral("Judge") + QString::number(k);
        const ResultJudge &j = r->judges[size_t(k - 1)];
        QCOMPARE(j.position, v.value(p + "Position").toString());
        QCOMPARE(j.score, v.value(p + "Score").toDouble());
        QCOMPARE(j.collectivePoints, v.value(p + "CollectivePoints").toDouble());
        QCOMPARE(j.penaltyPoints, v.value(p + "PenaltyPoints").toDouble());
    }
    QCOMPARE(r->classEntriesFcc, intOf(v, "ClassEntriesFCC"));
    QCOMPARE(r->tqName, textOf(v, "TQName"));
    QCOMPARE(r->tqFcc, intOf(v, "TQFCC"));
    QCOMPARE(r->tqTotal, v.value("TQTotal").toDouble());
    QCOMPARE(r->tqSort, v.value("TQSort").toDouble());
    QCOMPARE(r->tqRank, intOf(v, "TQRank"));
}

void TestRows::aClassesResultsInStartOrder()
{
    const QDate day(2025, 6, 1);
    const qint64 show = build::addShow(*m_store, day);
    build::addResult(*m_store, show, day, "01", "Late", "O");
    build::addResult(*m_store, show, day, "01", "Early", "O");
    build::addResult(*m_store, show, day, "02", "Other class", "O");
    // Both class 01 results start at 09:00 at first; Late is then moved to 11:00.
    sql::run(db(), QStringLiteral("UPDATE ClassRecords SET StartTime = '09:00:00'"));
    sql::run(db(), QStringLiteral("UPDATE ClassRecords SET StartTime = '11:00:00' WHERE HorseName = 'Late'"));
    QStringList horses;
    for (const ResultRow &r : ResultRow::ofClass(db(), day, QStringLiteral("01")))
        horses << r.horseName;
    // ofClass selects by class date and identifier, in start time order, so Early at 09:00 comes
    // before Late at 11:00 and class 02's result is left out.
    QCOMPARE(horses, (QStringList{"Early", "Late"}));
    QCOMPARE(ResultRow::ofShow(db(), show).size(), 3);
    // ofShow returns all three results of the show, with class 02's result last.
    QCOMPARE(ResultRow::ofShow(db(), show).last().classIdentifier, QStringLiteral("02"));
}

void TestRows::registerRowsAreReadWhole()
{
    const QVariantMap rider = everyField(QStringLiteral("Riders"), 0);
    sql::insertRow(db(), QStringLiteral("Riders"), rider);
    const std::optional<RiderRow> r = RiderRow::read(db(), intOf(rider, "RiderIndex"));
    QVERIFY(r);
    QCOMPARE(r->surname, textOf(rider, "Surname"));
    QCOMPARE(r->firstName, textOf(rider, "FirstName"));
    QCOMPARE(r->bdNumber, textOf(rider, "BDNumber"));
    QCOMPARE(r->tbNumber, textOf(rider, "TBNumber"));
    QCOMPARE(r->rcNumber, textOf(rider, "RCNumber"));
    QCOMPARE(r->lastShow, dateOf(rider, "LastShow"));
    QCOMPARE(r->address.line1, textOf(rider, "AddressLine1"));
    QCOMPARE(r->address.line3, textOf(rider, "AddressLine3"));
    QCOMPARE(r->address.postTown, textOf(rider, "PostTown"));
    QCOMPARE(r->address.county, textOf(rider, "County"));
    QCOMPARE(r->address.postCode, textOf(rider, "PostCode"));
    QCOMPARE(r->address.country, textOf(rider, "Country"));
    // byName lists the single rider stored so far.
    QCOMPARE(RiderRow::byName(db()).size(), 1);

    const QVariantMap riderExtra = everyField(QStringLiteral("RidersExtra"), 0);
    sql::insertRow(db(), QStringLiteral("RidersExtra"), riderExtra);
    const std::optional<RiderExtraRow> x = RiderExtraRow::read(db(), intOf(riderExtra, "RiderIndex"));
    QVERIFY(x);
    QCOMPARE(x->riderIndex, intOf(riderExtra, "RiderIndex"));
    QCOMPARE(x->extraRiderFcc, intOf(riderExtra, "ExtraRiderFCC"));
    QCOMPARE(x->dateCreated, dateOf(riderExtra, "DateCreated"));
    QCOMPARE(x->phone, textOf(riderExtra, "Phone"));
    QCOMPARE(x->mobile, textOf(riderExtra, "Mobile"));
    QCOMPARE(x->fax, textOf(riderExtra, "Fax"));
    QCOMPARE(x->email, textOf(riderExtra, "Email"));
    QCOMPARE(x->ridingClub, textOf(riderExtra, "RidingClub"));
    QCOMPARE(x->riderNumber1, intOf(riderExtra, "RiderNumber1"));
    QCOMPARE(x->riderNumber2, intOf(riderExtra, "RiderNumber2"));
    QCOMPARE(x->riderAlpha1, textOf(riderExtra, "RiderAlpha1"));
    QCOMPARE(x->riderAlpha2, textOf(riderExtra, "RiderAlpha2"));

    const QVariantMap horse = everyField(QStringLiteral("Horses"), 0);
    sql::insertRow(db(), QStringLiteral("Horses"), horse);
    const std::optional<HorseRow> h = HorseRow::read(db(), intOf(horse, "HorseIndex"));
    QVERIFY(h);
    QCOMPARE(h->horseName, textOf(horse, "HorseName"));
    QCOMPARE(h->horseBDNumber, textOf(horse, "HorseBDNumber"));
    QCOMPARE(h->horsePassportNumber, textOf(horse, "HorsePassportNumber"));

    const QVariantMap judge = everyField(QStringLiteral("JudgesExtra"), 0);
    sql::insertRow(db(), QStringLiteral("JudgesExtra"), judge);
    const std::optional<JudgeRegisterRow> j = JudgeRegisterRow::read(db(), intOf(judge, "JudgeIndex"));
    QVERIFY(j);
    QCOMPARE(j->surname, textOf(judge, "Surname"));
    // The judge's first name is read from the column spelled Firstname.
    QCOMPARE(j->firstName, textOf(judge, "Firstname"));
    QCOMPARE(j->address.line2, textOf(judge, "AddressLine2"));
    QCOMPARE(j->contact.phone, textOf(judge, "Phone"));
    QCOMPARE(j->contact.mobile, textOf(judge, "Mobile"));
    QCOMPARE(j->contact.fax, textOf(judge, "Fax"));
    QCOMPARE(j->contact.email, textOf(judge, "Email"));
    QCOMPARE(j->salutation, textOf(judge, "Salutation"));
    QCOMPARE(j->dateCreated, dateOf(judge, "DateCreated"));
    QCOMPARE(j->dateLastUsed, dateOf(judge, "DateLastUsed"));
    QCOMPARE(j->list, textOf(judge, "List"));
    // All judge flags were stored as 1, so each must read as true.
    for (bool flag : j->flags)
        QVERIFY(flag);
    QCOMPARE(j->comments, textOf(judge, "Comments"));
    QVERIFY(j->logical1 && j->logical2 && j->logical3);
    QCOMPARE(j->judgeNumber1, intOf(judge, "JudgeNumber1"));
    QCOMPARE(j->judgeNumber2, intOf(judge, "JudgeNumber2"));
    QCOMPARE(j->judgeAlpha1, textOf(judge, "JudgeAlpha1"));
    QCOMPARE(j->judgeAlpha2, textOf(judge, "JudgeAlpha2"));

    const QVariantMap owner = everyField(QStringLiteral("Owners"), 0);
    sql::insertRow(db(), QStringLiteral("Owners"), owner);
    const std::optional<OwnerRow> o = OwnerRow::read(db(), intOf(owner, "OwnerFCC"));
    QVERIFY(o);
    QCOMPARE(o->surname, textOf(owner, "Surname"));
    QCOMPARE(o->firstName, textOf(owner, "FirstName"));
    QCOMPARE(o->address.postCode, textOf(owner, "PostCode"));
    QCOMPARE(o->contact.email, textOf(owner, "Email"));
    QCOMPARE(o->dateCreated, dateOf(owner, "DateCreated"));
    QCOMPARE(o->dateLastUsed, dateOf(owner, "DateLastUsed"));
    QCOMPARE(o->ownerNumber1, intOf(owner, "OwnerNumber1"));
    // The second owner number is read from the column spelled Ownernumber2.
    QCOMPARE(o->ownerNumber2, intOf(owner, "Ownernumber2"));
    QCOMPARE(o->ownerAlpha1, textOf(owner, "OwnerAlpha1"));
    QCOMPARE(o->ownerAlpha2, textOf(owner, "OwnerAlpha2"));

    const QVariantMap team = everyField(QStringLiteral("Teams"), 0);
    sql::insertRow(db(), QStringLiteral("Teams"), team);
    const std::optional<TeamRow> t = TeamRow::read(db(), intOf(team, "TeamFCC"));
    QVERIFY(t);
    QCOMPARE(t->teamName, textOf(team, "TeamName"));
    QCOMPARE(t->surname, textOf(team, "Surname"));
    QCOMPARE(t->firstName, textOf(team, "FirstName"));
    QCOMPARE(t->address.county, textOf(team, "County"));
    QCOMPARE(t->contact.fax, textOf(team, "Fax"));
    QCOMPARE(t->riderFcc, intOf(team, "RiderFCC"));
    QCOMPARE(t->dateCreated, dateOf(team, "DateCreated"));
    QCOMPARE(t->dateLastUsed, dateOf(team, "DateLastUsed"));
    QCOMPARE(t->teamNumber1, intOf(team, "TeamNumber1"));
    QCOMPARE(t->teamNumber2, intOf(team, "TeamNumber2"));
    QCOMPARE(t->teamAlpha1, textOf(team, "TeamAlpha1"));
    QCOMPARE(t->teamAlpha2, textOf(team, "TeamAlpha2"));
    QCOMPARE(t->salutation, textOf(team, "Salutation"));
}

void TestRows::aMissingKeyReadsNothing()
{
    // The store is empty, so key 42, the 1 June class 01 and entry 42/1 all name rows that do not
    // exist.
    const QSqlDatabase d = db();
    const QList<std::pair<const char *, bool>> found = {
        {"show", ShowRow::read(d, 42).has_value()},
        {"class", ClassRow::read(d, 42).has_value()},
        {"class by date", ClassRow::readByDateIdentifier(d, QDate(2025, 6, 1), "01").has_value()},
        {"class entry", ClassEntryRow::read(d, 42).has_value()},
        {"entry", EntryRow::read(d, 42, 1).has_value()},
        {"result", ResultRow::read(d, 42).has_value()},
        {"rider", RiderRow::read(d, 42).has_value()},
        {"rider's extra row", RiderExtraRow::read(d, 42).has_value()},
        {"horse", HorseRow::read(d, 42).has_value()},
        {"judge", JudgeRegisterRow::read(d, 42).has_value()},
        {"owner", OwnerRow::read(d, 42).has_value()},
        {"team", TeamRow::read(d, 42).has_value()}};
    // Each reader is named in the failure message, so a reader that returns a row for a missing
    // key is identified.
    for (const auto &[reader, any] : found)
        QVERIFY2(!any, reader);
}

// Runs the slots without a GUI application; the .moc include supplies the meta-object code for
// TestRows.
QTEST_GUILESS_MAIN(TestRows)
#include "test_rows.moc"
