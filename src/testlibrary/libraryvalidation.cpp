/*
 * Checks a test library for broken links and inconsistent tests, and shows the faulty rows in a
 * grid. Each blank check runs one of six read-only outer-join queries and counts rows where one
 * chosen column is blank. Interactively, the rows go into ValidationGridModel, sorted so the
 * blanks come first; in silent mode (validateAll) the database only counts them. The standards and
 * tests checks run in two stages and can pause after stage 1. The logic check walks every test
 * against its movements and can stop at a test and resume after it. The results of each check are
 * kept in m_counts and m_blanks.
 */
#include "libraryvalidation.h"

#include "prompts.h"
#include "sql.h"
#include "testlibrary.h"
#include "testlibraryrules.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace rw {

namespace {

// The names the queries give their columns, in grid order.
const std::array<const char *, kValidationColumnCount> kFieldNames = {
    "Organisation", "Standard", "TestIdentifier", "ReleaseYear", "NumberMovements", "MaxScore",
    "MovementFCC",  "MovementNumber", "MaxMarks", "Multiplier", "Collective", "TestNumber"};

// Header titles in the same order as kFieldNames and ValidationColumn; headerData translates them
// under the "ValidationGrid" context.
const std::array<const char *, kValidationColumnCount> kTitles = {
    "Organisation", "Standard", "Test Identifier", "Year", "Moves", "Score",
    "Move FCC",     "Movement", "Marks",           "Mult", "Collective", "Test No."};

// The six read-only queries. Outer joins keep a row whose parent or child is
// missing, with blank columns in its place.
const QString kTestJoin = QStringLiteral(
    "FROM RingwellTests t LEFT JOIN RingwellStandards s ON s.StandardFCC = t.StandardFCC "
    "LEFT JOIN RingwellOrganisations o ON o.FCC = s.OrganisationFCC ");
// Shared by the test-level queries 2, 3 and the per-test query, so their records carry the same
// names for columnPositions to find.
const QString kTestColumns =
    QStringLiteral("o.Organisation, s.Standard, t.TestIdentifier, t.ReleaseYear, t.NumberMovements, t.MaxScore, "
                   "t.TestNumber");
const QString kMovementColumns =
    QStringLiteral("m.MovementFCC, m.MovementNumber, m.MaxMarks, m.Multiplier, m.Collective");

// Query numbers match the Query enum, which callers pass as int; 5 and any other number give the
// movements of one test. The silent count cuts each text at its first "ORDER BY", and showTest
// inserts a WHERE before it in query 2. Every text therefore needs exactly that clause after its
// joins.
QString querySql(int query)
{
    switch (query) {
    // An organisation with no standard still gives one row, with a blank Standard, which
    // validateOrganisations counts.
    case 0: // organisations, once per standard
        return QStringLiteral("SELECT o.Organisation, s.Standard FROM RingwellOrganisations o "
                              "LEFT JOIN RingwellStandards s ON s.OrganisationFCC = o.FCC "
                              "ORDER BY o.Organisation, s.Standard");
    // A standard with no test gives a blank TestIdentifier, and one whose organisation is missing
    // gives a blank Organisation.
    case 1: // standards with their organisation, once per test
        return QStringLiteral("SELECT s.Standard, o.Organisation, t.TestIdentifier, t.ReleaseYear "
                              "FROM RingwellStandards s LEFT JOIN RingwellOrganisations o ON o.FCC = s.OrganisationFCC "
                              "LEFT JOIN RingwellTests t ON t.StandardFCC = s.StandardFCC "
                              "ORDER BY s.Standard, o.Organisation");
    case 2: // tests with standard and organisation
        return QStringLiteral("SELECT ") + kTestColumns + QLatin1Char(' ') + kTestJoin
            + QStringLiteral("ORDER BY o.Organisation, s.Standard, t.TestIdentifier, t.TestNumber");
    // A test with no movements yields one row with a blank MovementFCC.
    case 3: // tests, once per movement
        return QStringLiteral("SELECT ") + kTestColumns + QStringLiteral(", ") + kMovementColumns + QLatin1Char(' ')
            + kTestJoin
            + QStringLiteral("LEFT JOIN RingwellMovements m ON m.TestNumber = t.TestNumber "
                             "ORDER BY o.Organisation, s.Standard, t.TestIdentifier, t.ReleaseYear DESC, "
                             "t.NumberMovements, m.MovementNumber");
    // Starts from movements, so a movement whose TestNumber matches no test still appears, with a
    // blank TestIdentifier. m.TestNumber is selected so the number still shows in that case.
    case 4: // movements with their test, standard and organisation
        return QStringLiteral("SELECT o.Organisation, s.Standard, t.TestIdentifier, t.ReleaseYear, t.NumberMovements, "
                              "t.MaxScore, m.TestNumber, ")
            + kMovementColumns
            + QStringLiteral(" FROM RingwellMovements m LEFT JOIN RingwellTests t ON t.TestNumber = m.TestNumber "
                             "LEFT JOIN RingwellStandards s ON s.StandardFCC = t.StandardFCC "
                             "LEFT JOIN RingwellOrganisations o ON o.FCC = s.OrganisationFCC "
                             "ORDER BY o.Organisation, s.Standard, t.TestIdentifier, t.ReleaseYear DESC, "
                             "m.MovementFCC");
    // Inner join: only movements whose test exists; the test number is bound to the placeholder.
    default: // the movements of one test (parameter: its number)
        return QStringLiteral("SELECT ") + kTestColumns + QStringLiteral(", ") + kMovementColumns
            + QStringLiteral(" FROM RingwellMovements m JOIN RingwellTests t ON t.TestNumber = m.TestNumber "
                             "LEFT JOIN RingwellStandards s ON s.StandardFCC = t.StandardFCC "
                             "LEFT JOIN RingwellOrganisations o ON o.FCC = s.OrganisationFCC "
                             "WHERE m.TestNumber = ? ORDER BY m.MovementNumber, m.MovementFCC");
    }
}

// Where each grid column is in a query's record; -1 when the query lacks it.
std::array<int, kValidationColumnCount> columnPositions(const QSqlRecord &record)
{
    // indexOf gives -1 for names the record lacks; for example, query 0 has only Organisation and
    // Standard, so the other ten positions are -1.
    std::array<int, kValidationColumnCount> positions{};
    for (int c = 0; c < kValidationColumnCount; ++c)
        positions[size_t(c)] = record.indexOf(QLatin1String(kFieldNames[size_t(c)]));
    return positions;
}

// Columns the query lacks stay null QVariants, which isBlank treats as blank; blankKindAt ignores
// them unless the column is shown.
ValidationGridModel::Row rowOf(const QSqlQuery &q, const std::array<int, kValidationColumnCount> &positions)
{
    ValidationGridModel::Row row;
    for (int c = 0; c < kValidationColumnCount; ++c) {
        if (positions[size_t(c)] >= 0)
            row[size_t(c)] = q.value(positions[size_t(c)]);
    }
    return row;
}

// Blanks order before everything else, pairs of numbers compare as numbers, and all else compares
// as case-insensitive text. For example, "10" against "9" gives 1, whereas a text compare would
// put "10" first.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool blankA = ValidationGridModel::isBlank(a);
    const bool blankB = ValidationGridModel::isBlank(b);
    if (blankA || blankB)
        return blankA == blankB ? 0 : (blankA ? -1 : 1);
    bool numberA = false;
    bool numberB = false;
    const double x = a.toDouble(&numberA);
    const double y = b.toDouble(&numberB);
    if (numberA && numberB)
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// Grid order; mid(0, 7) gives Organisation through MoveFcc and mid(0, 6) gives Organisation
// through Score.
const QList<ValidationColumn> kAllColumns = {
    ValidationColumn::Organisation, ValidationColumn::Standard, ValidationColumn::TestIdentifier,
    ValidationColumn::Year,         ValidationColumn::Moves,    ValidationColumn::Score,
    ValidationColumn::MoveFcc,      ValidationColumn::Movement, ValidationColumn::Marks,
    ValidationColumn::Mult,         ValidationColumn::Collective, ValidationColumn::TestNo};

// Only these four columns can be reported as blank errors; a blank in any other column, such as
// Year, is never marked.
std::optional<BlankKind> kindOf(ValidationColumn column)
{
    switch (column) {
    case ValidationColumn::Organisation:
        return BlankKind::Organisation;
    case ValidationColumn::Standard:
        return BlankKind::Standard;
    case ValidationColumn::TestIdentifier:
        return BlankKind::TestIdentifier;
    case ValidationColumn::MoveFcc:
        return BlankKind::Movement;
    default:
        return std::nullopt;
    }
}

} // namespace

// ---- the grid ----------------------------------------------------------------

ValidationGridModel::ValidationGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// The sort state is reset so that the next sortByTitle on any column sorts ascending.
void ValidationGridModel::setRows(const QList<Row> &rows, const QList<ValidationColumn> &shown)
{
    beginResetModel();
    m_rows = rows;
    m_shown = shown;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    endResetModel();
}

void ValidationGridModel::clear()
{
    setRows({}, {});
}

// Null or empty text counts as blank; a numeric 0 turns into "0" and is not blank.
bool ValidationGridModel::isBlank(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty();
}

bool ValidationGridModel::isBlank(int row, ValidationColumn column) const
{
    return isBlank(m_rows.at(row)[size_t(column)]);
}

// A cell is an error only when the row is in range, the column is shown, the value is blank and
// the column has a blank kind.
std::optional<BlankKind> ValidationGridModel::blankKindAt(int row, int column) const
{
    const auto c = ValidationColumn(column);
    if (row < 0 || row >= m_rows.size() || !isShown(c) || !isBlank(row, c))
        return std::nullopt;
    return kindOf(c);
}

// A row is in error if any of its columns passes blankKindAt, for example a query 3 row with a
// blank MoveFcc while that column is shown.
bool ValidationGridModel::rowInError(int row) const
{
    for (int c = 0; c < kValidationColumnCount; ++c) {
        if (blankKindAt(row, c))
            return true;
    }
    return false;
}

// Clicking the column already sorted ascending flips it to descending; any other click sorts
// ascending. So three clicks on column 2 give ascending, descending, ascending.
void ValidationGridModel::sortByTitle(int column)
{
    const bool descending = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder;
    sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ValidationGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kValidationColumnCount)
        return;
    emit layoutAboutToBeChanged();
    // A stable sort keeps the query's ORDER BY among equal keys, so the SQL order acts as the
    // tie-break.
    std::stable_sort(m_rows.begin(), m_rows.end(), [column, order](const Row &a, const Row &b) {
        const int c = compareValues(a[size_t(column)], b[size_t(column)]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutChanged();
    // Headers are signalled so views re-read the titles after the sort state changes.
    emit headerDataChanged(Qt::Horizontal, 0, kValidationColumnCount - 1);
}

int ValidationGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ValidationGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kValidationColumnCount;
}

QVariant ValidationGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QVariant &v = m_rows.at(index.row())[size_t(index.column())];
    // Multipliers show at most six significant digits, for example 0.3333333 as "0.333333".
    if (ValidationColumn(index.column()) == ValidationColumn::Mult && !isBlank(v))
        return QString::number(v.toDouble(), 'g', 6);
    return v;
}

QVariant ValidationGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kValidationColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QCoreApplication::translate("ValidationGrid", kTitles[size_t(section)]);
}

// ---- the checks ----------------------------------------------------------------

LibraryValidator::LibraryValidator(const TestLibrary &library, Prompts &prompts)
    : m_library(library)
    , m_prompts(prompts)
    , m_status(QStringLiteral("Click on button to start"))
{
}

// Drops the highlight legend and the grid rows, so a new check starts on an empty display.
void LibraryValidator::resetDisplay()
{
    m_legend.reset();
    m_gridShown = false;
    m_grid.clear();
}

// The count for the check is the number of rows with a blank in the given column. An empty result
// counts as one error and adds nothing to m_blanks.
void LibraryValidator::blankCheck(Query query, ValidationColumn column, const QList<ValidationColumn> &shown,
                                  LibraryCheck counter, const QString &status)
{
    m_status = status;
    if (!m_silent)
        resetDisplay();
    int &count = m_counts[size_t(counter)];
    count = 0;
    const QString name = QLatin1String(kFieldNames[size_t(column)]);
    if (m_silent) {
        // Only the counts are wanted: the database counts without sorting
        // or handing over the rows.
        const QString all = querySql(int(query));
        // The query, minus its ORDER BY, becomes a subquery, and the blank test uses the column's
        // alias such as Standard. COALESCE turns the SUM over zero rows into 0.
        QSqlQuery q = sql::exec(
            m_library.db(), QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN %1 IS NULL OR %1 = '' THEN 1 "
                                           "ELSE 0 END), 0) FROM (%2) AS v")
                                .arg(name, all.left(all.indexOf(QLatin1String("ORDER BY")))));
        q.next();
        const int total = q.value(0).toInt();
        // With no rows, the count is set to 1 so the empty table shows as a failure, but it is not
        // added to m_blanks.
        count = total == 0 ? 1 : q.value(1).toInt();
        if (total > 0)
            m_blanks += count;
        if (m_progress)
            m_progress(total, total);
        return;
    }
    // Interactive runs keep every row, not only the blank ones, so the faults are seen in context.
    QSqlQuery q = sql::exec(m_library.db(), querySql(int(query)));
    const std::array<int, kValidationColumnCount> positions = columnPositions(q.record());
    const int blankPosition = positions[size_t(column)];
    QList<ValidationGridModel::Row> rows;
    while (q.next()) {
        rows << rowOf(q, positions);
        if (ValidationGridModel::isBlank(q.value(blankPosition)))
            ++count;
    }
    const int total = int(rows.size());
    if (m_progress)
        m_progress(total, total);
    // With no rows, the grid stays cleared from resetDisplay.
    if (total == 0) {
        count = 1;
        m_prompts.error(QStringLiteral("No Records found to validate"));
        return;
    }
    m_blanks += count;
    if (count == 0) {
        m_prompts.information(QStringLiteral("Every record has a ") + name);
        return;
    }
    // Sorting ascending on the checked column puts the blank rows first, because compareValues
    // orders blanks before values.
    m_grid.setRows(rows, shown);
    m_grid.sort(int(column), Qt::AscendingOrder);
    m_gridShown = true;
    // The legend names the kind of blank that is highlighted.
    m_legend = kindOf(column);
    m_prompts.error(QString::number(count) + QStringLiteral(" Record(s) in error highlighted Red"));
}

void LibraryValidator::validateOrganisations()
{
    blankCheck(Query::Organisations, ValidationColumn::Standard,
               {ValidationColumn::Organisation, ValidationColumn::Standard},
               LibraryCheck::OrganisationsWithoutStandard, QStringLiteral("Check each organisation has a Standard"));
}

// Stage 1 checks standards for an organisation, and any other stage checks them for a test. The
// result says whether faults were found.
bool LibraryValidator::standardsStage(int stage)
{
    if (stage == 1) {
        blankCheck(Query::Standards, ValidationColumn::Organisation,
                   {ValidationColumn::Organisation, ValidationColumn::Standard},
                   LibraryCheck::StandardsWithoutOrganisation, QStringLiteral("Check each standard has an organisation"));
        return count(LibraryCheck::StandardsWithoutOrganisation) > 0;
    }
    blankCheck(Query::Standards, ValidationColumn::TestIdentifier,
               {ValidationColumn::Organisation, ValidationColumn::Standard, ValidationColumn::TestIdentifier},
               LibraryCheck::StandardsWithoutTest, QStringLiteral("Check each standard has a Test"));
    return count(LibraryCheck::StandardsWithoutTest) > 0;
}

bool LibraryValidator::testsStage(int stage)
{
    if (stage == 1) {
        blankCheck(Query::Tests, ValidationColumn::Standard,
                   {ValidationColumn::Organisation, ValidationColumn::Standard, ValidationColumn::TestIdentifier,
                    ValidationColumn::Year},
                   LibraryCheck::TestsWithoutStandard, QStringLiteral("Check each test has a standard"));
        return count(LibraryCheck::TestsWithoutStandard) > 0;
    }
    // Shows the test columns through MoveFcc; a blank MoveFcc means the test has no movements.
    blankCheck(Query::TestsWithMovements, ValidationColumn::MoveFcc, kAllColumns.mid(0, 7),
               LibraryCheck::TestsWithoutMovement, QStringLiteral("Check each test has a Movement"));
    return count(LibraryCheck::TestsWithoutMovement) > 0;
}

void LibraryValidator::validateStandards()
{
    // Stage 1 stops on faults so that they can be looked at; the next press
    // goes on with stage 2.
    if (!m_standardsWaiting && standardsStage(1) && !m_silent) {
        // Interactively, the next call skips stage 1 and runs stage 2; in silent mode, both stages
        // run in one call.
        m_standardsWaiting = true;
        return;
    }
    m_standardsWaiting = false;
    standardsStage(2);
}

void LibraryValidator::validateTests()
{
    // The same two-stage pause as validateStandards, for tests without a standard and then tests
    // without movements.
    if (!m_testsWaiting && testsStage(1) && !m_silent) {
        m_testsWaiting = true;
        return;
    }
    m_testsWaiting = false;
    testsStage(2);
}

void LibraryValidator::validateMovements()
{
    // A blank TestIdentifier marks a movement whose test is missing (or a test with no
    // identifier).
    blankCheck(Query::Movements, ValidationColumn::TestIdentifier, kAllColumns, LibraryCheck::MovementsWithoutTest,
               QStringLiteral("Check each Movement has a test"));
}

// The caption follows the pause state, so the button offers to continue while stage 2 is pending.
QString LibraryValidator::standardsCaption() const
{
    return m_standardsWaiting ? QStringLiteral("Continue Validation") : QStringLiteral("Validate Standards");
}

QString LibraryValidator::testsCaption() const
{
    return m_testsWaiting ? QStringLiteral("Continue Validation") : QStringLiteral("Validate Tests");
}

QString LibraryValidator::logicCaption() const
{
    return m_logicResume ? QStringLiteral("Continue Logic Validate") : QStringLiteral("Validate Test Logic");
}

void LibraryValidator::validateLogic()
{
    logicCheck();
}

void LibraryValidator::showTest(int testNumber, bool movements)
{
    // With movements, the per-test query is used; otherwise query 2 is narrowed to this test by
    // inserting a WHERE before its ORDER BY.
    QSqlQuery q = movements ? sql::exec(m_library.db(), querySql(5), {testNumber})
                            : sql::exec(m_library.db(), querySql(2).replace(QStringLiteral("ORDER BY"),
                                                                            QStringLiteral("WHERE t.TestNumber = ? ORDER BY")),
                                        {testNumber});
    const std::array<int, kValidationColumnCount> positions = columnPositions(q.record());
    QList<ValidationGridModel::Row> rows;
    while (q.next())
        rows << rowOf(q, positions);
    // Without movements, the grid shows the six test columns plus the test number.
    m_grid.setRows(rows, movements ? kAllColumns : kAllColumns.mid(0, 6) << ValidationColumn::TestNo);
    m_gridShown = true;
}

// Counts the error and, unless silent, asks whether to stop and look: No
// goes on, Yes shows the test's rows, Cancel ends the run.
Answer LibraryValidator::logicError(const QString &text, int testNumber, bool showMovements)
{
    // The error is counted before asking, even in silent mode.
    ++m_counts[size_t(LibraryCheck::Logic)];
    if (m_silent)
        return Button::No;
    const Answer answer =
        m_prompts.confirm(text + kCrLf + kCrLf + QStringLiteral("Do you want to stop now and view record(s)?"),
                          Button::Yes | Button::No | Button::Cancel);
    if (answer == Button::Yes)
        showTest(testNumber, showMovements);
    // Anything other than Yes or No, such as closing the dialog, is treated as Cancel.
    return answer == Button::Yes || answer == Button::No ? answer : Button::Cancel;
}

// Loads every test in query 2's order and every movement grouped by test. It then walks the tests,
// starting after a saved resume point if there is one, and checks movement count, numbering,
// collectives, max score and the number of collective movements. Answering Yes at an error saves
// that test's index, so the next run continues after it.
void LibraryValidator::logicCheck()
{
    m_status = QStringLiteral("Logic test");
    if (!m_silent)
        resetDisplay();
    int &errors = m_counts[size_t(LibraryCheck::Logic)];
    // A resumed run starts after the test where Yes was chosen and keeps the earlier error count.
    const std::optional<int> resume = m_logicResume;
    m_logicResume.reset();
    if (!resume)
        errors = 0; // a continued run goes on counting

    struct TestRow {
        int number;
        int movements;
        int maxScore;
    };
    QList<TestRow> tests;
    QSqlQuery tq = sql::exec(m_library.db(), querySql(int(Query::Tests)));
    while (tq.next()) {
        tests.append({tq.value(QStringLiteral("TestNumber")).toInt(), tq.value(QStringLiteral("NumberMovements")).toInt(),
                      tq.value(QStringLiteral("MaxScore")).toInt()});
    }
    // No tests counts as one error, and the run ends.
    if (tests.isEmpty()) {
        errors = 1;
        if (!m_silent)
            m_prompts.error(QStringLiteral("No Test records Found"));
        return;
    }

    // Every movement at once, grouped by test: one pass over the index
    // instead of a query per test.
    QHash<int, QList<LibraryMovement>> movementsOf;
    movementsOf.reserve(tests.size());
    {
        QSqlQuery mq = sql::exec(m_library.db(),
                       QStringLiteral("SELECT TestNumber, MovementNumber, MaxMarks, Multiplier, Collective FROM "
                                      "RingwellMovements ORDER BY TestNumber, MovementNumber, MovementFCC"));
        const std::array<QString, 4> codes = {QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("A"),
                                              QStringLiteral("F")};
        // The rows are ordered by TestNumber, so each test's movements arrive together. The
        // pointer to its list is taken right after that test's entry is added, before any later
        // insertion could move it.
        QList<LibraryMovement> *current = nullptr;
        int currentTest = 0;
        while (mq.next()) {
            const int test = mq.value(0).toInt();
            if (!current || test != currentTest) {
                current = &movementsOf[test];
                currentTest = test;
            }
            LibraryMovement m;
            m.movementNumber = mq.value(1).toInt();
            m.maxMarks = mq.value(2).toInt();
            m.multiplier = mq.value(3).toDouble();
            m.collective = mq.value(4).toString();
            // The four codes share one copy each.
            for (const QString &c : codes) {
                if (m.collective == c)
                    m.collective = c;
            }
            current->append(m);
        }
    }
    const QString n = QStringLiteral("N");
    // Progress is reported every 100 tests and at the last one; for example, 250 tests report 1,
    // 101, 201 and 250.
    for (int i = resume.value_or(-1) + 1; i < tests.size(); ++i) {
        if (m_progress && (i % 100 == 0 || i + 1 == tests.size()))
            m_progress(i + 1, int(tests.size()));
        const TestRow &t = tests.at(i);
        const QString number = QString::number(t.number);
        const QList<LibraryMovement> movements = movementsOf.value(t.number);
        // Returns true when the run must end (Yes or Cancel), and Yes records this test as the
        // resume point. No lets the checks go on.
        const auto stop = [&](const QString &text, bool showMovements) {
            const Answer answer = logicError(text, t.number, showMovements);
            if (answer == Button::Yes)
                m_logicResume = i;
            return answer != Button::No;
        };
        // A count mismatch skips the remaining checks for this test, since the numbering and score
        // checks assume the full set.
        if (movements.size() != t.movements) {
            if (stop(QStringLiteral("Number of Movement records for TestNumber ") + number + QStringLiteral(" is wrong")
                         + kCrLf + QStringLiteral(" Should be ") + QString::number(t.movements)
                         + QStringLiteral(" Only ") + QString::number(movements.size()) + QStringLiteral(" found"),
                     false))
                return;
            continue;
        }
        // Once a non-"N" code appears, every later movement must carry that same code. N,N,Y,Y
        // passes, while N,Y,N and N,Y,A both fail at the third movement. After a fault, `current`
        // is left unchanged, so later movements are still compared against the first code.
        QString current = n;
        int collectives = 0;
        for (int k = 0; k < movements.size(); ++k) {
            const LibraryMovement &m = movements.at(k);
            const int expected = k + 1;
            if (m.movementNumber != expected
                && stop(QStringLiteral("Movement number incorrect for test number ") + number + kCrLf
                            + QStringLiteral(" movement number ") + QString::number(m.movementNumber) + kCrLf
                            + QStringLiteral(" Should be ") + QString::number(expected),
                        true))
                return;
            if (m.collective != n)
                ++collectives;
            if (m.collective == current)
                continue;
            if (current == n) {
                current = m.collective; // the collectives start here
                continue;
            }
            if (stop(QStringLiteral("Movement Collective incorrect for test number ") + number + kCrLf
                         + QStringLiteral(" movement number ") + QString::number(m.movementNumber),
                     true))
                return;
        }
        // The stored MaxScore is compared with the score worked out from the movements by the
        // shared library rules.
        const double total = testlibraryrules::calculatedMaxScore(movements);
        if (!testlibraryrules::maxScoreMatches(total, t.maxScore)
            && stop(QStringLiteral("MaxScore Calculated ") + testlibraryrules::maxScoreText(total)
                        + QStringLiteral(" incorrect for test number ") + number + kCrLf
                        + QStringLiteral("Value stored in database is ") + QString::number(t.maxScore),
                    true))
            return;
        // Every movement not marked "N" is counted, so six Y movements give this error.
        if (collectives > 5
            && stop(QStringLiteral("Number of Collective movements is greater than 5 for test number ") + number, true))
            return;
    }
    // Silent runs leave the summary to validateAll.
    if (m_silent)
        return;
    if (errors > 0)
        m_prompts.error(QStringLiteral("Logic failed with ") + QString::number(errors) + QStringLiteral(" errors"));
    else
        m_prompts.information(QStringLiteral("Logic check completed without (further) problems"));
}

// The start texts are indexed by LibraryCheck order; for example, (TestsWithoutMovement, 3) gives
// "Check all Tests have a Movement returned 3 errors".
QString LibraryValidator::lineText(LibraryCheck check, int count)
{
    static const std::array<const char *, kLibraryCheckCount> starts = {
        "Check all Organisations have a Standard",     "Check all Standards have an Organisation",
        "Check all Standards have a Test",             "Check all Tests have a Standard",
        "Check all Tests have a Movement",             "Check all Movements have a Test",
        "Check the logic of Tests and their Movements"};
    return QLatin1String(starts[size_t(check)]) + QStringLiteral(" returned ") + QString::number(count)
        + QStringLiteral(" errors");
}

// Runs every check in silent mode, so nothing is prompted until the end and both stages of the
// two-stage checks run in one call. It returns one line per check. Pause states are cleared first,
// so every check starts from the beginning.
QList<ValidationLine> LibraryValidator::validateAll()
{
    m_silent = true;
    m_standardsWaiting = false;
    m_testsWaiting = false;
    m_logicResume.reset();
    resetDisplay();
    QList<ValidationLine> lines;
    const auto add = [&](LibraryCheck check) { lines.append({check, count(check), lineText(check, count(check))}); };
    validateOrganisations();
    add(LibraryCheck::OrganisationsWithoutStandard);
    validateStandards();
    add(LibraryCheck::StandardsWithoutOrganisation);
    add(LibraryCheck::StandardsWithoutTest);
    validateTests();
    add(LibraryCheck::TestsWithoutStandard);
    add(LibraryCheck::TestsWithoutMovement);
    validateMovements();
    add(LibraryCheck::MovementsWithoutTest);
    logicCheck();
    add(LibraryCheck::Logic);
    m_silent = false;
    // The progress display is set back to 0 of 1.
    if (m_progress)
        m_progress(0, 1);
    m_prompts.information(QStringLiteral("Validation Completed"));
    return lines;
}

// The check's count and pause state are cleared first. Re-running either standards or either tests
// check therefore starts again at stage 1, which may pause there.
void LibraryValidator::rerun(LibraryCheck check)
{
    m_counts[size_t(check)] = 0;
    switch (check) {
    case LibraryCheck::OrganisationsWithoutStandard:
        validateOrganisations();
        break;
    case LibraryCheck::StandardsWithoutOrganisation:
    case LibraryCheck::StandardsWithoutTest:
        m_standardsWaiting = false;
        validateStandards();
        break;
    case LibraryCheck::TestsWithoutStandard:
    case LibraryCheck::TestsWithoutMovement:
        m_testsWaiting = false;
        validateTests();
        break;
    case LibraryCheck::MovementsWithoutTest:
        validateMovements();
        break;
    case LibraryCheck::Logic:
        m_logicResume.reset();
        validateLogic();
        break;
    }
}

} // namespace rw
