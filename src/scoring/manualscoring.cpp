/*
 * Builds and saves the manual scoring grid of one show: each row is a WorkingRecord, either a
 * result already in ClassRecords or a class entry from ShowClassEntries not yet scored. setUp
 * loads rows, classes and tests; visibleRows filters rows by the current class tab and sorts them;
 * setCell and markStatus edit rows and flag them changed; save writes changed complete rows in one
 * transaction, re-ranks every class touched, then reloads everything through setUp. Rider and
 * horse edits either relink a row or, through rekey, rewrite the stored result's names at once.
 * m_unsaved tracks edits across these calls and drives the save, tab and close prompts.
 */
#include "manualscoring.h"

#include "classentryrow.h"
#include "classrecordrules.h"
#include "datastore.h"
#include "formats.h"
#include "forms/keyrule.h"
#include "ranking.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "scorearithmetic.h"
#include "sql.h"
#include "testlibrary.h"

#include <QSqlRecord>
#include <algorithm>
#include <set>
#include <tuple>

namespace rw {

// True when ranking::takesPart, given an empty first argument and the row's info, says the row
// does not take part.
bool WorkingRecord::hasStatusWord() const
{
    return !ranking::takesPart(QString(), info);
}

bool WorkingRecord::isComplete() const
{
    // Section, horse and rider surname are required for every row; blank-only text counts as
    // missing.
    if (section.trimmed().isEmpty() || horseName.trimmed().isEmpty() || riderSurname.trimmed().isEmpty())
        return false;
    // A row with a status word needs no figures; any other needs both a positive total and a
    // positive percentage, e.g. total 246.5 with percentage 0 is still incomplete.
    return hasStatusWord() || (totalPoints > 0 && percentage > 0);
}

namespace manualscoring {

// Asked by save before writing; this and the collectives question must both be answered OK or
// nothing is written.
const QString kRedCellsQuestion = QStringLiteral("Any records with red cells will not be saved") + kCrLf
    + QStringLiteral("and will revert to their original values - OK?");
const QString kCollectivesQuestion = QStringLiteral("If collective points have not been entered") + kCrLf
    + QStringLiteral("any automatic generation of ranking for this") + kCrLf
    + QStringLiteral("show cannot be guaranteed - OK?");
const QString kEqualRanking = QStringLiteral("There are records with equal ranking.") + kCrLf
    + QStringLiteral("Please check collective scores and amend where necessary.");
// cancelChanges asks these three in turn and reloads only after Yes, Ok, Yes.
const QString kCancelQuestion1 = QStringLiteral("Do you want to cancel changes made since the last save?");
const QString kCancelQuestion2 = QStringLiteral("You will lose changes to scores and horse / rider") + kCrLf
    + QStringLiteral("links made since the last save.") + kCrLf + kCrLf + QStringLiteral("Is this OK");
const QString kCancelQuestion3 = QStringLiteral("Please note that changes to horse / rider details") + kCrLf
    + QStringLiteral("and new horse / rider insertions cannot be cancelled") + kCrLf + QStringLiteral("using this process.")
    + kCrLf + kCrLf + QStringLiteral("Do you still want to proceed?");
const QString kCloseQuestion = QStringLiteral("There are outstanding changed records which have not been saved.")
    + kCrLf + QStringLiteral("Do you still want to close?");

namespace {

// The choose-your-own test is not in the library: each rider brings a test
// of their own.
const QString kChooseYourOwnStandard = QStringLiteral("Choose Your Own");
// Written with the standard and year 0 into every entry row of a choose-your-own class.
const QString kChooseYourOwnIdentifier = QStringLiteral("Test");

// The standard, identifier and year of a class's test, cached per test number while rows are
// built.
struct TestOfClass {
    QString standard;
    QString identifier;
    int year = 0;
};

QString points(double value)
{
    // Up to two decimals: 246.5 stays 246.5, 12 stays 12.
    QString text = QString::number(value, 'f', 2);
    // Trailing zeros are stripped down to the point, e.g. "12.00" becomes "12." and then "12".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // The loop stops at the point, so "100.00" keeps its integer zeros and becomes "100".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Zero, e.g. no rank or no bridle number, shows as an empty cell.
QString numberOrEmpty(qint64 value)
{
    return value ? QString::number(value) : QString();
}

// The fields of ClassRecords the grid works on, by name, each looked up once
// per query rather than once per row: a show's results are read again after
// every save.
const char *const kResultFields[] = {
    "Show", "BridleNumber", "ClassFCC", "ClassDate", "ClassIdentifier", "ClassTestNumber", "HorseName",
    "RiderSurname", "RiderFirstName", "TotalPoints", "Ranking", "CollectivePoints", "PenaltyPoints", "Percentage",
    "SortPoints", "StartTime", "RiderNumber", "HorseNumber", "OpenRestrictedHors", "Info", "ClassTestStandard",
    "ClassTestIdentifier", "ClassTestYear", "SectionRank", "TBNumber", "RCNumber", "PassportNumber", "Duration",
    "PrizeMoney", "RiderIndex", "HorseIndex"};

// Reads every stored result of the show ordered by class date, class, start time and bridle
// number; column positions are resolved once before the loop.
QList<WorkingRecord> resultsOfShow(const QSqlDatabase &db, qint64 show)
{
    QStringList names;
    for (const char *f : kResultFields)
        names << QString::fromLatin1(f);
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ") + names.join(QStringLiteral(", "))
                                + QStringLiteral(" FROM ClassRecords WHERE Show = ? ORDER BY ClassDate, "
                                                 "ClassIdentifier, StartTime, BridleNumber, ClassEntriesFCC"),
                            {show});
    // record() describes the columns of the executed query, so indexOf works before the first
    // next().
    const QSqlRecord record = q.record();
    QHash<QString, int> at;
    for (const QString &n : std::as_const(names))
        at.insert(n, record.indexOf(n));
    // Each accessor maps a field name to its resolved column; a NULL reads as empty text or 0.
    const auto v = [&](const char *field) { return q.value(at.value(QLatin1String(field))); };
    const auto text = [&](const char *field) { return v(field).toString(); };
    const auto number = [&](const char *field) { return v(field).toDouble(); };
    const auto whole = [&](const char *field) { return v(field).toLongLong(); };
    QList<WorkingRecord> rows;
    while (q.next()) {
        WorkingRecord w;
        w.show = whole("Show");
        w.bridleNumber = whole("BridleNumber");
        w.classFcc = whole("ClassFCC");
        // Dates and times are stored as ISO text and parsed back here.
        w.classDate = formats::fromIsoDate(text("ClassDate"));
        w.classIdentifier = text("ClassIdentifier");
        w.classTestNumber = whole("ClassTestNumber");
        w.horseName = text("HorseName");
        w.riderSurname = text("RiderSurname");
        w.riderFirstName = text("RiderFirstName");
        w.totalPoints = number("TotalPoints");
        w.ranking = int(whole("Ranking"));
        w.collectivePoints = number("CollectivePoints");
        w.penaltyPoints = number("PenaltyPoints");
        w.percentage = number("Percentage");
        w.sortPoints = number("SortPoints");
        w.startTime = formats::fromIsoTime(text("StartTime"));
        w.riderBDNumber = text("RiderNumber");
        w.horseBDNumber = text("HorseNumber");
        w.section = text("OpenRestrictedHors");
        w.info = text("Info");
        w.classTestStandard = text("ClassTestStandard");
        w.classTestIdentifier = text("ClassTestIdentifier");
        w.classTestYear = int(whole("ClassTestYear"));
        w.sectionRank = int(whole("SectionRank"));
        w.tbNumber = text("TBNumber");
        w.rcNumber = text("RCNumber");
        w.passportNumber = text("PassportNumber");
        w.duration = formats::fromIsoTime(text("Duration"));
        w.prizeMoney = number("PrizeMoney");
        w.riderIndex = whole("RiderIndex");
        w.horseIndex = whole("HorseIndex");
        rows << w;
    }
    return rows;
}

// A text compared in a query: an empty one is the empty text, never NULL.
QString bound(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// An unranked row (0) is stored as NULL rather than 0.
QVariant emptyWhenZero(int value)
{
    return value ? QVariant(value) : QVariant();
}

// An invalid time, e.g. a cleared start time, is written as NULL.
QVariant timeOrNull(const QTime &t)
{
    return t.isValid() ? QVariant(formats::isoTime(t)) : QVariant();
}

// What a save writes into the result of a line (its key fields included).
QVariantMap resultFields(const WorkingRecord &w)
{
    // Status rows are saved with all figures 0 and both ranks NULL, whatever the grid holds.
    const bool status = w.hasStatusWord();
    // Sort points are derived from percentage and collectives at save time, not taken from the
    // row.
    QVariantMap row{
        {QStringLiteral("ClassDate"), formats::isoDate(w.classDate)},
        {QStringLiteral("ClassIdentifier"), w.classIdentifier},
        {QStringLiteral("ClassTestNumber"), w.classTestNumber},
        {QStringLiteral("HorseName"), w.horseName},
        {QStringLiteral("RiderSurname"), w.riderSurname},
        {QStringLiteral("RiderFirstName"), w.riderFirstName},
        {QStringLiteral("TotalPoints"), status ? 0.0 : w.totalPoints},
        {QStringLiteral("CollectivePoints"), status ? 0.0 : w.collectivePoints},
        {QStringLiteral("PenaltyPoints"), status ? 0.0 : w.penaltyPoints},
        {QStringLiteral("Percentage"), status ? 0.0 : w.percentage},
        {QStringLiteral("SortPoints"), status ? 0.0 : scorearithmetic::sortPoints(w.percentage, w.collectivePoints)},
        {QStringLiteral("Ranking"), status ? QVariant() : emptyWhenZero(w.ranking)},
        {QStringLiteral("SectionRank"), status ? QVariant() : emptyWhenZero(w.sectionRank)},
        {QStringLiteral("StartTime"), timeOrNull(w.startTime)},
        {QStringLiteral("BridleNumber"), w.bridleNumber},
        {QStringLiteral("RiderNumber"), w.riderBDNumber},
        {QStringLiteral("HorseNumber"), w.horseBDNumber},
        {QStringLiteral("OpenRestrictedHors"), w.section},
        {QStringLiteral("Info"), w.info},
        {QStringLiteral("ClassTestStandard"), w.classTestStandard},
        {QStringLiteral("ClassTestIdentifier"), w.classTestIdentifier},
        {QStringLiteral("ClassTestYear"), w.classTestYear},
        {QStringLiteral("TBNumber"), w.tbNumber},
        {QStringLiteral("RCNumber"), w.rcNumber},
        {QStringLiteral("PassportNumber"), w.passportNumber},
        {QStringLiteral("Show"), w.show},
        {QStringLiteral("Duration"), timeOrNull(w.duration)},
        {QStringLiteral("ClassFCC"), w.classFcc},
        {QStringLiteral("PrizeMoney"), w.prizeMoney},
        {QStringLiteral("RiderIndex"), w.riderIndex},
        {QStringLiteral("HorseIndex"), w.horseIndex},
    };
    return row;
}

// Blank text counts as 0, so clearing a figure cell sets it to zero; text that is not a number
// gives nothing and the caller reports it.
std::optional<double> numberIn(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString columnTitle(Column column)
{
    // Indexed by the Column value, so this list follows the enum's order.
    static const char *const titles[] = {"Bridle", "First Name", "Surname", "Rider BD No.", "Horse", "Horse BD No.",
                                         "%", "Total", "Penalty", "Collective", "Sect.", "Sect Rank", "Class Rank",
                                         "Start Time", "Info", "Passport No.", "T.B. No.", "R.C. No.", "Changed"};
    return QString::fromLatin1(titles[int(column)]);
}

// Only score columns, start time and info take typed text; rider and horse fields change through
// linking or changeRider and changeHorse.
bool isEditable(Column column)
{
    switch (column) {
    case Column::Percentage:
    case Column::Total:
    case Column::Penalty:
    case Column::Collective:
    case Column::StartTime:
    case Column::Info:
        return true;
    default:
        return false;
    }
}

bool isRiderColumn(Column column)
{
    return column == Column::FirstName || column == Column::Surname || column == Column::RiderBD
        || column == Column::TBNumber || column == Column::RCNumber;
}

bool isHorseColumn(Column column)
{
    return column == Column::Horse || column == Column::HorseBD || column == Column::Passport;
}

// Section and Section Rank both choose the section-then-rank order; columns without an order give
// nothing.
std::optional<Order> orderOfColumn(Column column)
{
    switch (column) {
    case Column::Horse: return Order::HorseSurnameFirstName;
    case Column::Surname: return Order::SurnameFirstnameHorse;
    case Column::Bridle: return Order::BridleNumber;
    case Column::StartTime: return Order::StartTime;
    case Column::Section:
    case Column::SectionRank: return Order::SectionRank;
    case Column::ClassRank: return Order::ClassRank;
    default: return std::nullopt;
    }
}

QString statusWord(Status status)
{
    switch (status) {
    case Status::Eliminated: return QStringLiteral("Eliminated");
    case Status::Retired: return QStringLiteral("Retired");
    case Status::Withdrawn: return QStringLiteral("Withdrawn");
    }
    return {};
}

// Red marks a value that keeps the row from being complete; light green flags a collective or
// penalty still at 0, which save does not require.
CellMark cellMark(const WorkingRecord &row, Column column)
{
    switch (column) {
    case Column::Section:
        return row.section.trimmed().isEmpty() ? CellMark::Red : CellMark::None;
    case Column::Percentage:
        // A status row shows no red for missing figures.
        return row.percentage <= 0 && !row.hasStatusWord() ? CellMark::Red : CellMark::None;
    case Column::Total:
        return row.totalPoints <= 0 && !row.hasStatusWord() ? CellMark::Red : CellMark::None;
    case Column::Horse:
        return row.horseName.trimmed().isEmpty() ? CellMark::Red : CellMark::None;
    case Column::Surname:
        return row.riderSurname.trimmed().isEmpty() ? CellMark::Red : CellMark::None;
    case Column::Collective:
        return row.collectivePoints == 0 ? CellMark::LightGreen : CellMark::None;
    case Column::Penalty:
        return row.penaltyPoints == 0 ? CellMark::LightGreen : CellMark::None;
    default:
        return CellMark::None;
    }
}

QString cellText(const WorkingRecord &row, Column column)
{
    switch (column) {
    case Column::Bridle: return numberOrEmpty(row.bridleNumber);
    case Column::FirstName: return row.riderFirstName;
    case Column::Surname: return row.riderSurname;
    case Column::RiderBD: return row.riderBDNumber;
    case Column::Horse: return row.horseName;
    case Column::HorseBD: return row.horseBDNumber;
    // Percentage always shows two decimals, e.g. 68.5 as 68.50, while points drop trailing zeros.
    case Column::Percentage: return row.percentage ? QString::number(row.percentage, 'f', 2) : QString();
    case Column::Total: return row.totalPoints ? points(row.totalPoints) : QString();
    case Column::Penalty: return row.penaltyPoints ? points(row.penaltyPoints) : QString();
    case Column::Collective: return row.collectivePoints ? points(row.collectivePoints) : QString();
    case Column::Section: return row.section;
    case Column::SectionRank: return numberOrEmpty(row.sectionRank);
    case Column::ClassRank: return numberOrEmpty(row.ranking);
    case Column::StartTime: return row.startTime.isValid() ? formats::time(row.startTime) : QString();
    case Column::Info: return row.info;
    case Column::Passport: return row.passportNumber;
    case Column::TBNumber: return row.tbNumber;
    case Column::RCNumber: return row.rcNumber;
    case Column::Changed: return row.changed ? QStringLiteral("True") : QStringLiteral("False");
    case Column::Count: break;
    }
    return {};
}

namespace {

// Length is checked on the trimmed text, e.g. a 26-letter first name breaks the 25 limit.
void checkName(QStringList &problems, const QString &caption, const QString &text, int longest)
{
    if (text.trimmed().isEmpty())
        problems << caption + QStringLiteral(" must contain a value");
    else if (text.trimmed().size() > longest)
        problems << caption + QStringLiteral(" must be equal to, or less than, ") + QString::number(longest)
                + QStringLiteral(" characters");
}

} // namespace

// Each broken rule adds its own message; an empty list means none was broken.
QStringList riderDetailsProblems(const RiderRow &details)
{
    QStringList problems;
    checkName(problems, QStringLiteral("Firstname"), details.firstName, 25);
    checkName(problems, QStringLiteral("Surname"), details.surname, 36);
    return problems;
}

QStringList horseDetailsProblems(const HorseRow &details)
{
    QStringList problems;
    checkName(problems, QStringLiteral("Horse Name"), details.horseName, 36);
    return problems;
}

// Lists, one per line, the key fields the stored result was looked up by.
QString missingResultMessage(const WorkingRecord &row)
{
    return QStringLiteral("No Class Entry record for ") + kCrLf + QStringLiteral("ClassDate: ")
        + formats::date(row.classDate) + kCrLf + QStringLiteral("Class Identifier: ") + row.classIdentifier + kCrLf
        + QStringLiteral("Class test number: ") + QString::number(row.classTestNumber) + kCrLf
        + QStringLiteral("Horse: ") + row.horseName + kCrLf + QStringLiteral("Rider Surname: ") + row.riderSurname
        + kCrLf + QStringLiteral("Rider Firstname: ") + row.riderFirstName;
}

// No rows are loaded until setUp is called.
ManualScoring::ManualScoring(DataStore &store, const TestLibrary &library, qint64 show)
    : m_store(store), m_library(library)
{
    m_show.showIndex = show;
}

bool ManualScoring::setUp()
{
    // m_status, when set, is told of each phase.
    if (m_status)
        m_status(kSettingUp);
    // Unsaved edits and the cached linked riders and horses are dropped, since every row is
    // rebuilt.
    m_unsaved = false;
    m_riders.clear();
    m_horses.clear();
    // buildRows runs under rowrules::guarded; on any outcome but Done the grid is left empty
    // rather than half built.
    const Outcome built = rowrules::guarded(m_store, [&] { return buildRows() ? Outcome::Done : Outcome::Refused; });
    if (built != Outcome::Done) {
        m_rows.clear();
        return false;
    }
    return true;
}

bool ManualScoring::buildRows()
{
    const QSqlDatabase db = m_store.db();
    // If the show cannot be read, the header held from before stays.
    if (const auto s = ShowRow::read(db, m_show.showIndex))
        m_show = *s;
    m_classes = ClassRow::ofShow(db, m_show.showIndex);
    // Maps each class FCC to its place in m_classes, and so to its tab.
    QHash<qint64, int> classAt;
    for (int i = 0; i < m_classes.size(); ++i)
        classAt.insert(m_classes[i].classFcc, i);

    QList<WorkingRecord> rows;
    // m_lastFcc is zeroed before nextFcc numbers the rows, so row numbers hold only until the next
    // load.
    m_lastFcc = 0;
    // Show, bridle number and class FCC of each stored result, used below to skip entries already
    // scored.
    std::set<std::tuple<qint64, qint64, qint64>> scored; // show, bridle number, class
    // Stored results come first, so with equal sort keys they stay ahead of unscored entries.
    for (WorkingRecord w : resultsOfShow(db, m_show.showIndex)) {
        w.fcc = nextFcc();
        scored.insert({w.show, w.bridleNumber, w.classFcc});
        rows << w;
    }

    // Each class's test is read once, however many entries it has. Entries
    // already scored are left out by the query, and again here by the rows
    // just read, so a result is never shown twice.
    QHash<qint64, TestOfClass> tests;
    const QList<ClassEntryRow> entries = rowvalues::all<ClassEntryRow>(
        db,
        rowvalues::selectFrom(QStringLiteral("ShowClassEntries"))
            + QStringLiteral(" WHERE Show = ? AND NOT EXISTS (SELECT 1 FROM ClassRecords "
                             "WHERE ClassRecords.Show = ShowClassEntries.Show "
                             "AND ClassRecords.BridleNumber = ShowClassEntries.BridleNumber "
                             "AND ClassRecords.ClassFCC = ShowClassEntries.ClassFCC) ORDER BY FCC"),
        {m_show.showIndex});
    for (const ClassEntryRow &e : entries) {
        // Entries that rowkinds::isCompetitor rejects get no row.
        if (!rowkinds::isCompetitor(e.horseName, e.riderIndex, e.horseIndex))
            continue;
        if (scored.count({e.show, e.bridleNumber, e.classFcc}))
            continue;
        const auto at = classAt.constFind(e.classFcc);
        // An entry whose class is not among the show's classes stops the load with a message.
        if (at == classAt.cend()) {
            m_store.prompts().error(QStringLiteral("Failed to find Class Record for FCC ") + QString::number(e.classFcc));
            return false;
        }
        const ClassRow &cls = m_classes[*at];
        // Classes with test number 0 or less get empty test fields and year 0; a test looked up
        // once is reused for every class with that number.
        if (cls.testNumber > 0 && !tests.contains(cls.testNumber)) {
            TestOfClass t;
            // A choose-your-own class is not looked up in the library.
            if (cls.testNumber == kChooseYourOwnTestNumber) {
                t = {kChooseYourOwnStandard, kChooseYourOwnIdentifier, 0};
            } else {
                const auto test = m_library.test(cls.testNumber);
                // A missing test or standard stops the whole load, and setUp then clears the grid.
                if (!test) {
                    m_store.prompts().error(QStringLiteral("Failed to find Test Record for Test Number ")
                                            + QString::number(cls.testNumber));
                    return false;
                }
                const auto standard = m_library.standard(test->standardFcc);
                if (!standard) {
                    m_store.prompts().error(QStringLiteral("Failed to find Standard Record for Standard Number ")
                                            + QString::number(test->standardFcc));
                    return false;
                }
                t = {standard->standard, test->testIdentifier, test->releaseYear};
            }
            tests.insert(cls.testNumber, t);
        }
        const TestOfClass test = tests.value(cls.testNumber);
        WorkingRecord w;
        w.fcc = nextFcc();
        w.show = e.show;
        w.bridleNumber = e.bridleNumber;
        w.classFcc = e.classFcc;
        w.classDate = cls.date;
        w.classIdentifier = cls.identifier;
        w.classTestNumber = cls.testNumber;
        w.horseName = e.horseName;
        w.riderSurname = e.riderSurname;
        w.riderFirstName = e.riderFirstName;
        w.startTime = e.startTime;
        w.riderBDNumber = e.riderBDNumber;
        w.horseBDNumber = e.horseBDNumber;
        w.section = e.section;
        w.info = e.info;
        w.classTestStandard = test.standard;
        w.classTestIdentifier = test.identifier;
        w.classTestYear = test.year;
        w.tbNumber = e.tbNumber;
        w.rcNumber = e.rcNumber;
        w.passportNumber = e.passportNumber;
        // Duration is in whole minutes, e.g. 7 becomes 00:07:00; zero or less leaves the time
        // invalid, saved as NULL.
        w.duration = e.duration > 0 ? QTime(0, 0).addSecs(e.duration * 60) : QTime();
        w.riderIndex = e.riderIndex;
        w.horseIndex = e.horseIndex;
        rows << w;
    }
    // Rows replace the grid only when the whole build succeeded.
    m_rows = rows;
    // A tab beyond the reloaded classes falls back to the first.
    if (m_currentTab >= m_classes.size())
        m_currentTab = 0;
    return true;
}

const ClassRow *ManualScoring::currentClass() const
{
    // With no classes, or a tab out of range, there is no current class and the grid shows no
    // rows.
    if (m_currentTab < 0 || m_currentTab >= m_classes.size())
        return nullptr;
    return &m_classes[m_currentTab];
}

bool ManualScoring::chooseTab(int tab)
{
    // Choosing the shown tab or one outside the classes does nothing.
    if (tab == m_currentTab || tab < 0 || tab >= m_classes.size())
        return false;
    // Unsaved edits are saved first; only a save that found tied rankings keeps the user on this
    // tab, so a cancelled or failed save still lets the tab change.
    if (m_unsaved && save().ties)
        return false; // once: the save has cleared the changes
    m_currentTab = tab;
    return true;
}

QList<int> ManualScoring::visibleRows() const
{
    const ClassRow *cls = currentClass();
    QList<int> shown;
    if (!cls)
        return shown;
    // Only rows of the current class, by class FCC, are listed; the values are indexes into
    // m_rows.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].classFcc == cls->classFcc)
            shown << i;
    }
    // Each order gives a tuple; unused places hold empty text or 0, so they never separate rows.
    const auto key = [this](int i) {
        const WorkingRecord &r = m_rows[i];
        switch (m_order) {
        case Order::SurnameFirstnameHorse:
            return std::make_tuple(r.riderSurname, r.riderFirstName, r.horseName, qint64(0));
        case Order::HorseSurnameFirstName:
            return std::make_tuple(r.horseName, r.riderSurname, r.riderFirstName, qint64(0));
        case Order::BridleNumber:
            return std::make_tuple(QString(), QString(), QString(), r.bridleNumber);
        case Order::StartTime:
            // Start times compare as the text formats::isoTime makes of them.
            return std::make_tuple(formats::isoTime(r.startTime), QString(), QString(), qint64(0));
        case Order::SectionRank:
            return std::make_tuple(r.section, QString(), QString(), qint64(r.sectionRank));
        case Order::ClassRank:
            return std::make_tuple(QString(), QString(), QString(), qint64(r.ranking));
        }
        return std::make_tuple(QString(), QString(), QString(), qint64(0));
    };
    // stable_sort keeps load order among equal keys, e.g. unranked rows (rank 0) sorted by class
    // rank stay in load order at the top.
    std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) { return key(a) < key(b); });
    return shown;
}

// Returns true only when the text was taken; a refused value leaves the row and both changed flags
// untouched.
bool ManualScoring::setCell(int index, Column column, const QString &text)
{
    WorkingRecord &w = m_rows[index];
    Prompts &prompts = m_store.prompts();
    // Parses the cell text, telling the user when it is not a number.
    const auto number = [&]() -> std::optional<double> {
        const auto value = numberIn(text);
        if (!value)
            prompts.error(forms::invalidInput(text));
        return value;
    };
    switch (column) {
    case Column::Percentage: {
        const auto v = number();
        if (!v)
            return false;
        // e.g. 105 is refused, while blank text counts as 0 and is taken.
        if (*v > 100) {
            prompts.error(QStringLiteral("Percentage entered: '") + text.trimmed()
                          + QStringLiteral("' cannot be greater than 100"));
            return false;
        }
        w.percentage = *v;
        break;
    }
    case Column::Total:
    case Column::Collective:
    case Column::Penalty: {
        const auto v = number();
        if (!v)
            return false;
        // Negative figures are refused with a message naming the column.
        if (*v < 0) {
            prompts.error(column == Column::Total        ? QStringLiteral("Total Points must be 0 or more")
                          : column == Column::Collective ? QStringLiteral("Collectives must be 0 or more")
                                                         : QStringLiteral("Penalty Points must be 0 or more"));
            return false;
        }
        (column == Column::Total ? w.totalPoints : column == Column::Collective ? w.collectivePoints : w.penaltyPoints) =
            *v;
        break;
    }
    case Column::StartTime: {
        // A start time left blank in its mask clears the time, saved later as NULL.
        if (formats::isBlankMasked(text)) {
            w.startTime = QTime();
            break;
        }
        const auto t = formats::parseTime(text);
        if (!t) {
            prompts.error(QStringLiteral("Time entered is not valid"));
            return false;
        }
        w.startTime = *t;
        break;
    }
    case Column::Info:
        // Info keeps only its first 12 characters.
        w.info = text.left(12);
        break;
    // Other columns take no typed text; nothing changes.
    default:
        return false;
    }
    w.changed = true;
    m_unsaved = true;
    return true;
}

// Puts the status word in info and clears all figures and both ranks; the row is flagged for the
// next save.
void ManualScoring::markStatus(int index, Status status)
{
    WorkingRecord &w = m_rows[index];
    w.info = statusWord(status);
    w.totalPoints = w.collectivePoints = w.penaltyPoints = w.percentage = 0;
    w.ranking = w.sectionRank = 0;
    w.changed = true;
    m_unsaved = true;
}

std::optional<int> ManualScoring::askToAppend()
{
    const ClassRow *cls = currentClass();
    // Only Yes appends; No, Cancel or no current class add nothing.
    if (!cls || m_store.prompts().confirm(kInsertQuestion, Button::Yes | Button::No | Button::Cancel) != Button::Yes)
        return std::nullopt;
    // The new row carries only the class's key fields, so it stays incomplete until horse, rider,
    // section and scores are filled.
    WorkingRecord w;
    w.show = m_show.showIndex;
    w.classFcc = cls->classFcc;
    w.classDate = cls->date;
    w.classIdentifier = cls->identifier;
    w.classTestNumber = cls->testNumber;
    return addRow(w);
}

// Returns the row's index in m_rows, the same kind of index visibleRows lists.
int ManualScoring::addRow(WorkingRecord row)
{
    row.fcc = nextFcc();
    row.changed = true;
    m_rows << row;
    m_unsaved = true;
    return int(m_rows.size()) - 1;
}

namespace {

// A stored result is found by class date, class, test number, horse and rider names rather than by
// any row number.
const QString kFindResult = QStringLiteral(
    "SELECT ClassEntriesFCC FROM ClassRecords WHERE ClassDate = ? AND ClassIdentifier = ? "
    "AND ClassTestNumber = ? AND HorseName = ? AND RiderSurname = ? AND RiderFirstName = ?");

// Values follow the placeholders of kFindResult in order; names go through bound so an empty name
// compares with '' rather than NULL.
QVariantList resultKey(const WorkingRecord &w)
{
    return {formats::isoDate(w.classDate), bound(w.classIdentifier), w.classTestNumber, bound(w.horseName),
            bound(w.riderSurname), bound(w.riderFirstName)};
}

// Only the first match is used; no row or a NULL key gives nothing.
std::optional<qint64> keyFound(QSqlQuery &q)
{
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toLongLong();
}

} // namespace

std::optional<qint64> ManualScoring::storedResult(const WorkingRecord &w) const
{
    QSqlQuery q = sql::exec(m_store.db(), kFindResult, resultKey(w));
    return keyFound(q);
}

// Runs in fixed order: confirm, pick changed complete rows, write them in one transaction, rank
// each touched class, reload, restore the tab.
ManualScoring::SaveResult ManualScoring::save()
{
    SaveResult result;
    Prompts &prompts = m_store.prompts();
    // With nothing changed the result stays at its defaults and the user is told.
    if (!m_unsaved) {
        prompts.information(kNothingChanged);
        return result;
    }
    if (prompts.confirm(kRedCellsQuestion, Button::Ok | Button::Cancel) != Button::Ok
        || prompts.confirm(kCollectivesQuestion, Button::Ok | Button::Cancel) != Button::Ok) {
        result.saved = Saved::Cancelled;
        return result;
    }
    // Remembered by class FCC because setUp below rebuilds m_classes and tab numbers may shift.
    const qint64 rememberedClass = currentClass() ? currentClass()->classFcc : 0;
    // Pointers into m_rows, which is not touched until setUp after the writing.
    QList<const WorkingRecord *> taken;
    for (const WorkingRecord &w : std::as_const(m_rows)) {
        // Changed rows still incomplete are skipped and, after the reload, lose their edits.
        if (w.changed && w.isComplete())
            taken << &w;
    }
    if (taken.isEmpty()) {
        prompts.error(kNothingTaken);
        result.saved = Saved::NothingTaken;
        return result;
    }

    QList<std::pair<QDate, QString>> classes; // in the order they got a row
    const Outcome written = rowrules::inTransaction(m_store, [&] {
        // Prepared once; finish() after each lookup closes its result before the row is updated or
        // inserted.
        QSqlQuery find = sql::prepare(m_store.db(), kFindResult); // once for every line
        for (const WorkingRecord *w : std::as_const(taken)) {
            const QVariantMap fields = resultFields(*w);
            Outcome o = Outcome::Done;
            sql::execPrepared(find, resultKey(*w));
            const auto found = keyFound(find);
            find.finish();
            // A found result is updated in place; otherwise a new one is inserted.
            if (const auto key = found)
                o = classrecordrules::updateResult(m_store, *key, fields);
            else
                classrecordrules::insertResult(m_store, fields, &o);
            // The first row not written ends the loop and hands that outcome to
            // rowrules::inTransaction.
            if (o != Outcome::Done)
                return o;
            const std::pair<QDate, QString> cls{w->classDate, w->classIdentifier};
            // Each class is ranked once however many of its rows were saved, in the order first
            // met.
            if (!classes.contains(cls))
                classes << cls;
        }
        return Outcome::Done;
    });
    // A failed write skips ranking and reload, so the grid keeps the user's edits for another try.
    if (written != Outcome::Done) {
        result.saved = Saved::Failed;
        return result;
    }

    if (m_status)
        m_status(kRanking);
    // rankClass is called before the || so every class is ranked even after an earlier one
    // reported ties.
    for (const auto &[date, identifier] : std::as_const(classes))
        result.ties = ranking::rankClass(m_store, date, identifier).ties || result.ties;
    if (result.ties)
        prompts.warning(kEqualRanking);
    // The reload reads back the saved results with their new ranks and clears m_unsaved.
    setUp();
    if (m_status)
        m_status(kRanked);
    // If the remembered class is gone, the tab left by buildRows stands.
    for (int i = 0; i < m_classes.size(); ++i) {
        if (m_classes[i].classFcc == rememberedClass)
            m_currentTab = i;
    }
    result.saved = Saved::Done;
    return result;
}

bool ManualScoring::cancelChanges()
{
    Prompts &prompts = m_store.prompts();
    // Any answer but Yes, Ok, Yes in turn leaves the edits in place.
    if (prompts.confirm(kCancelQuestion1, Button::Yes | Button::No) != Button::Yes
        || prompts.confirm(kCancelQuestion2, Button::No | Button::Ok) != Button::Ok
        || prompts.confirm(kCancelQuestion3, Button::Yes | Button::No) != Button::Yes)
        return false;
    // The reload drops every unsaved edit; only what is stored comes back.
    setUp();
    return true;
}

bool ManualScoring::mayClose()
{
    // With unsaved edits the user must confirm; otherwise closing is always allowed.
    return !m_unsaved || m_store.prompts().confirm(kCloseQuestion, Button::Yes | Button::No) == Button::Yes;
}

// An index of 0 or less means no linked rider; each read is cached per key until setUp clears the
// cache or linkRider drops that key.
std::optional<RiderRow> ManualScoring::linkedRider(int index) const
{
    const qint64 key = m_rows.at(index).riderIndex;
    if (key <= 0)
        return std::nullopt;
    auto it = m_riders.find(key);
    if (it == m_riders.end())
        it = m_riders.insert(key, RiderRow::read(m_store.db(), key));
    return *it;
}

std::optional<HorseRow> ManualScoring::linkedHorse(int index) const
{
    const qint64 key = m_rows.at(index).horseIndex;
    if (key <= 0)
        return std::nullopt;
    auto it = m_horses.find(key);
    if (it == m_horses.end())
        it = m_horses.insert(key, HorseRow::read(m_store.db(), key));
    return *it;
}

// The cache entry for the new key is dropped so the rider is read afresh; when found, the row
// takes that rider's names and numbers, otherwise only the index changes.
void ManualScoring::linkRider(int index, qint64 riderIndex)
{
    WorkingRecord &w = m_rows[index];
    w.riderIndex = riderIndex;
    m_riders.remove(riderIndex);
    if (const auto r = linkedRider(index)) {
        w.riderFirstName = r->firstName;
        w.riderSurname = r->surname;
        w.riderBDNumber = r->bdNumber;
        w.tbNumber = r->tbNumber;
        w.rcNumber = r->rcNumber;
    }
    w.changed = true;
    m_unsaved = true;
}

// As linkRider: the horse is read afresh and, when found, its name, BD and passport numbers
// replace the row's.
void ManualScoring::linkHorse(int index, qint64 horseIndex)
{
    WorkingRecord &w = m_rows[index];
    w.horseIndex = horseIndex;
    m_horses.remove(horseIndex);
    if (const auto h = linkedHorse(index)) {
        w.horseName = h->horseName;
        w.horseBDNumber = h->horseBDNumber;
        w.passportNumber = h->horsePassportNumber;
    }
    w.changed = true;
    m_unsaved = true;
}

// COALESCE makes a NULL column equal to empty text, which bound gives for an empty row value, so a
// rider stored without a BD number matches a row with none; the surname must match exactly.
std::optional<qint64> ManualScoring::exactRider(const WorkingRecord &w) const
{
    const QVariant key = sql::scalar(m_store.db(),
                                     QStringLiteral("SELECT RiderIndex FROM Riders WHERE COALESCE(FirstName, '') = ? AND Surname = ? "
                                                    "AND COALESCE(BDNumber, '') = ? AND COALESCE(TBNumber, '') = ? "
                                                    "AND COALESCE(RCNumber, '') = ?"),
                                     {bound(w.riderFirstName), bound(w.riderSurname), bound(w.riderBDNumber), bound(w.tbNumber),
                                      bound(w.rcNumber)});
    if (!key.isValid() || key.isNull())
        return std::nullopt;
    return key.toLongLong();
}

// The horse name must match exactly; absent BD and passport numbers match as empty text.
std::optional<qint64> ManualScoring::exactHorse(const WorkingRecord &w) const
{
    const QVariant key = sql::scalar(m_store.db(),
                                     QStringLiteral("SELECT HorseIndex FROM Horses WHERE HorseName = ? "
                                                    "AND COALESCE(HorseBDNumber, '') = ? "
                                                    "AND COALESCE(HorsePassportNumber, '') = ?"),
                                     {bound(w.horseName), bound(w.horseBDNumber), bound(w.passportNumber)});
    if (!key.isValid() || key.isNull())
        return std::nullopt;
    return key.toLongLong();
}

// Updates the stored result found by the row's current key, so it must run before the row's names
// change; a missing result is reported and refused.
Outcome ManualScoring::rekey(int index, const QVariantMap &changes)
{
    const WorkingRecord &w = m_rows.at(index);
    return rowrules::inTransaction(m_store, [&] {
        const auto key = storedResult(w);
        if (!key) {
            m_store.prompts().error(missingResultMessage(w));
            return Outcome::Refused;
        }
        return classrecordrules::updateResult(m_store, *key, changes);
    });
}

Outcome ManualScoring::changeRider(int index, const RiderRow &details)
{
    // The stored result is renamed first and the row follows only when that write succeeded,
    // keeping the two keys in step.
    const Outcome o = rekey(index, {{QStringLiteral("RiderFirstName"), details.firstName},
                                    {QStringLiteral("RiderSurname"), details.surname}});
    if (o != Outcome::Done)
        return o;
    WorkingRecord &w = m_rows[index];
    w.riderFirstName = details.firstName;
    w.riderSurname = details.surname;
    w.riderBDNumber = details.bdNumber;
    w.tbNumber = details.tbNumber;
    w.rcNumber = details.rcNumber;
    w.changed = true;
    m_unsaved = true;
    return o;
}

Outcome ManualScoring::changeHorse(int index, const HorseRow &details)
{
    // Only the horse name belongs to the result key; BD and passport numbers reach the result when
    // the row is next saved.
    const Outcome o = rekey(index, {{QStringLiteral("HorseName"), details.horseName}});
    if (o != Outcome::Done)
        return o;
    WorkingRecord &w = m_rows[index];
    w.horseName = details.horseName;
    w.horseBDNumber = details.horseBDNumber;
    w.passportNumber = details.horsePassportNumber;
    w.changed = true;
    m_unsaved = true;
    return o;
}

// True when a loaded row or a stored result has the same class, test number, horse and rider
// names; the stored lookup goes by class date and identifier rather than class FCC.
bool ManualScoring::startsInClass(const WorkingRecord &row) const
{
    for (const WorkingRecord &w : m_rows) {
        if (w.classFcc == row.classFcc && w.classTestNumber == row.classTestNumber && w.horseName == row.horseName
            && w.riderSurname == row.riderSurname && w.riderFirstName == row.riderFirstName)
            return true;
    }
    // Asked only when no loaded row matched.
    return storedResult(row).has_value();
}

} // namespace manualscoring
} // namespace rw
