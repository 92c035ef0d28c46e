/*
 * TestLibrary owns a named SQLite connection to the test library file and everything read from or
 * written to it. open creates the file from the starter library when it is missing, checks
 * integrity and table shape, and only then marks the library open; every write method checks that
 * flag first. Reads go through readAll and readOne, which map rows by column name and return empty
 * results on any failure. Writes run inside change, changeBatch or guarded, which report failures
 * through the prompts held since open. Deletions cascade from organisation to standards to tests
 * to movements, asking for confirmation at each level.
 */
#include "testlibrary.h"

#include "formats.h"
#include "sql.h"
#include "starterlibrary.h"
#include "testlibraryrules.h"
#include "testlibraryschema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace rw {

namespace {

// Gives each TestLibrary its own connection name; the atomic keeps the numbers distinct if
// libraries are built on several threads.
std::atomic<int> s_connectionCounter{0};

QString tr(const char *text)
{
    return QCoreApplication::translate("TestLibrary", text);
}

QVariant dateValue(const QDate &d)
{
    // An invalid date is stored as NULL, not as an empty text.
    return d.isValid() ? QVariant(formats::isoDate(d)) : QVariant();
}

// Column lists of the plain reads; the mapping below reads by name.
const QString kOrganisationColumns = QStringLiteral("FCC, Organisation, Seq, OrgPriceBand");
const QString kStandardColumns = QStringLiteral("StandardFCC, OrganisationFCC, Standard, Seq, Version");
const QString kTestColumns =
    QStringLiteral("TestNumber, TestIdentifier, ReleaseYear, NumberMovements, MaxScore, Minutes, StandardFCC, Code, "
                   "DownloadDate, PurchaseDate, PaypalRef, PriceBand");
const QString kMovementColumns =
    QStringLiteral("MovementFCC, TestNumber, MovementNumber, MaxMarks, Multiplier, Collective, DecimalPlaces");

// The Seq column name is a parameter because the joined read below renames each table's Seq to
// tell them apart.
LibraryOrganisation organisationFrom(const QSqlQuery &q, const QString &seqColumn = QStringLiteral("Seq"))
{
    LibraryOrganisation o;
    o.fcc = q.value(QStringLiteral("FCC")).toInt();
    o.organisation = q.value(QStringLiteral("Organisation")).toString();
    o.seq = q.value(seqColumn).toInt();
    o.orgPriceBand = q.value(QStringLiteral("OrgPriceBand")).toInt();
    return o;
}

LibraryStandard standardFrom(const QSqlQuery &q, const QString &seqColumn = QStringLiteral("Seq"))
{
    LibraryStandard s;
    s.standardFcc = q.value(QStringLiteral("StandardFCC")).toInt();
    s.organisationFcc = q.value(QStringLiteral("OrganisationFCC")).toInt();
    s.standard = q.value(QStringLiteral("Standard")).toString();
    s.seq = q.value(seqColumn).toInt();
    s.version = q.value(QStringLiteral("Version")).toString();
    return s;
}

LibraryTest testFrom(const QSqlQuery &q)
{
    LibraryTest t;
    t.testNumber = q.value(QStringLiteral("TestNumber")).toInt();
    t.testIdentifier = q.value(QStringLiteral("TestIdentifier")).toString();
    t.releaseYear = q.value(QStringLiteral("ReleaseYear")).toInt();
    t.numberMovements = q.value(QStringLiteral("NumberMovements")).toInt();
    t.maxScore = q.value(QStringLiteral("MaxScore")).toInt();
    t.minutes = q.value(QStringLiteral("Minutes")).toInt();
    t.standardFcc = q.value(QStringLiteral("StandardFCC")).toInt();
    t.code = q.value(QStringLiteral("Code")).toString();
    t.downloadDate = formats::fromIsoDate(q.value(QStringLiteral("DownloadDate")).toString());
    t.purchaseDate = formats::fromIsoDate(q.value(QStringLiteral("PurchaseDate")).toString());
    t.paypalRef = q.value(QStringLiteral("PaypalRef")).toString();
    t.priceBand = q.value(QStringLiteral("PriceBand")).toInt();
    return t;
}

LibraryMovement movementFrom(const QSqlQuery &q)
{
    LibraryMovement m;
    m.movementFcc = q.value(QStringLiteral("MovementFCC")).toInt();
    m.testNumber = q.value(QStringLiteral("TestNumber")).toInt();
    m.movementNumber = q.value(QStringLiteral("MovementNumber")).toInt();
    m.maxMarks = q.value(QStringLiteral("MaxMarks")).toInt();
    m.multiplier = q.value(QStringLiteral("Multiplier")).toDouble();
    m.collective = q.value(QStringLiteral("Collective")).toString();
    m.decimalPlaces = q.value(QStringLiteral("DecimalPlaces")).toInt();
    return m;
}

// A closed connection or a failing statement gives an empty list, so callers cannot tell a failure
// from no rows; a failure is only written to the warning log.
template<typename Row, typename Map>
QList<Row> readAll(const QSqlDatabase &db, const QString &statement, const QVariantList &values, Map map)
{
    QList<Row> rows;
    if (!db.isOpen())
        return rows;
    try {
        QSqlQuery q = sql::exec(db, statement, values);
        while (q.next())
            rows << map(q);
    } catch (const sql::SqlError &e) {
        qWarning("Test library read failed: %s", e.what());
        rows.clear();
    }
    return rows;
}

template<typename Row, typename Map>
std::optional<Row> readOne(const QSqlDatabase &db, const QString &statement, const QVariantList &values, Map map)
{
    const QList<Row> rows = readAll<Row>(db, statement, values, map);
    if (rows.isEmpty())
        return std::nullopt;
    // Only the first row is kept when the statement matches several.
    return rows.first();
}

QString errorText(const std::exception &e)
{
    // SqlError has its own text; any other exception falls back to what().
    if (const auto *s = dynamic_cast<const sql::SqlError *>(&e))
        return s->text();
    return QString::fromUtf8(e.what());
}

} // namespace

TestLibrary::TestLibrary(const Clock &clock)
    : m_clock(clock)
{
    const int n = ++s_connectionCounter;
    // The first library uses the plain name, later ones add their number: the second is
    // "RingwellTests#2".
    m_connectionName = n == 1 ? QStringLiteral("RingwellTests") : QStringLiteral("RingwellTests#%1").arg(n);
}

TestLibrary::~TestLibrary()
{
    close();
}

QSqlDatabase TestLibrary::db() const
{
    // Passing false never opens the connection; an unknown name gives an invalid handle, which
    // reads as not open, so the reads return empty results.
    return QSqlDatabase::database(m_connectionName, false);
}

void TestLibrary::close()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase d = QSqlDatabase::database(m_connectionName, false);
            if (d.isOpen())
                d.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    // Cleared even when no connection existed, so every write method refuses afterwards.
    m_open = false;
}

// Always returns false, so callers can return its result directly; the reason goes to the caller,
// to m_failure and, when prompts are known, on screen.
bool TestLibrary::failOpen(const QString &reason, QString *failure)
{
    close();
    m_failure = reason;
    if (failure)
        *failure = reason;
    if (m_prompts)
        m_prompts->error(reason);
    return false;
}

bool TestLibrary::open(const DataPaths &paths, Prompts &prompts, QString *failure)
{
    close();
    // The prompts are kept before any check so that failOpen and later writes can report through
    // them.
    m_prompts = &prompts;
    m_fileName = paths.testLibraryFile();
    m_failure.clear();
    m_created = false;

    QString reason;
    const QFileInfo info(m_fileName);
    if (!info.exists()) {
        // A missing file is built under a temporary name and renamed into place; on failure, open
        // stops without any library.
        if (!createFromStarter(&reason)) {
            return failOpen(tr("The test library could not be created:") + kCrLf + m_fileName + kCrLf + reason + kCrLf
                                + kCrLf + tr("Ringwell will start without a test library."),
                            failure);
        }
        m_created = true;
    }

    const QString cannotOpen = tr("The test library could not be opened:") + kCrLf + m_fileName + kCrLf;
    const QString leftAlone = kCrLf + kCrLf
        + tr("The file has been left as it is. Ringwell will start without the test library: tests cannot be "
             "chosen, edited or scored until the file is repaired or replaced.");
    // Catches a directory or other non-file at the library's path.
    if (!info.isFile() && info.exists())
        return failOpen(cannotOpen + tr("It is not a file.") + leftAlone, failure);
    if (!connectTo(m_fileName, &reason))
        return failOpen(cannotOpen + reason + leftAlone, failure);

    QString problem;
    {
        const QSqlDatabase d = db();
        try {
            // Read-only checks first: nothing is written to a file that is
            // not a sound test library.
            const QString check = sql::scalar(d, QStringLiteral("PRAGMA quick_check(1)")).toString();
            if (check != QLatin1String("ok")) {
                problem = tr("The file is damaged: ") + check;
            } else {
                // A file that exists but has no tables gets the schema and the starter rows in one
                // transaction, so an exception leaves it empty again.
                if (testlibraryschema::isEmptyDatabase(d)) {
                    // An empty file holds nothing to lose: it becomes the starter library.
                    sql::Transaction tx(d);
                    testlibraryschema::create(d);
                    starterlibrary::write(d);
                    tx.commit();
                    m_created = true;
                }
                // Runs for every file, new or old, so a starter library just written is checked
                // like any other.
                const QString shape = testlibraryschema::shapeProblem(d);
                if (!shape.isEmpty())
                    problem = tr("It is not a Ringwell test library. ") + shape;
            }
        } catch (const std::exception &e) {
            problem = errorText(e);
        }
        if (problem.isEmpty()) {
            try {
                // Skipped when a problem was found, since the library will not be opened anyway.
                testlibraryschema::reserveChooseYourOwnNumber(d);
            } catch (const sql::SqlError &e) {
                // A read-only library cannot take new tests either; reading goes on.
                qWarning("Test library: the reserved test number could not be guarded: %s", e.what());
            }
        }
    }
    if (!problem.isEmpty())
        return failOpen(cannotOpen + problem + leftAlone, failure);
    // Only reached with no problem, so m_open true always means the checks passed and m_prompts is
    // set.
    m_open = true;
    return true;
}

bool TestLibrary::connectTo(const QString &file, QString *reason)
{
    // Reuses the connection when the name is already registered, so createFromStarter and open can
    // share one name in turn.
    QSqlDatabase d = QSqlDatabase::contains(m_connectionName)
        ? QSqlDatabase::database(m_connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    d.setDatabaseName(file);
    // Other copies of the program may use the file at the same time. The
    // rollback journal keeps the library one self-contained file.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open()) {
        *reason = d.lastError().text();
        return false;
    }
    return true;
}

bool TestLibrary::createFromStarter(QString *reason)
{
    // Built completely under a temporary name, then renamed: a failure never
    // leaves a half-made library behind, and an existing file is never
    // replaced (the rename refuses to overwrite).
    const QString temp = m_fileName + QStringLiteral(".new");
    // Removes a temporary file and journal left by an earlier failed attempt, so the build always
    // starts from an empty file.
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    bool built = false;
    {
        QString connectReason;
        if (!connectTo(temp, &connectReason)) {
            *reason = connectReason;
        } else {
            // The handle is scoped so it is gone before close removes the connection.
            const QSqlDatabase d = db();
            try {
                sql::Transaction tx(d);
                testlibraryschema::create(d);
                starterlibrary::write(d);
                tx.commit();
                built = true;
            } catch (const std::exception &e) {
                *reason = errorText(e);
            }
        }
    }
    // Closes the temporary connection in every case so the file is released before it is removed
    // or renamed; open then reconnects to the real name.
    close();
    if (!built) {
        QFile::remove(temp);
        return false;
    }
    // The new library is readable and writable by its owner only.
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner);
    if (!QFile::rename(temp, m_fileName)) {
        QFile::remove(temp);
        *reason = tr("The new file could not be put in place.");
        return false;
    }
    return true;
}

// Always returns Failed, so the write wrappers can return its result as the outcome.
Outcome TestLibrary::reportFailure(const std::exception &e) const
{
    if (m_prompts)
        m_prompts->error(tr("The test library could not be changed:") + kCrLf + errorText(e));
    return Outcome::Failed;
}

Outcome TestLibrary::change(const rowrules::Rule &rule) const
{
    // Every SQL error raised by the rule is shown as "could not be changed" and turns into Failed.
    return rowrules::inTransaction(db(), [this](const sql::SqlError &e) { return reportFailure(e); }, rule);
}

Outcome TestLibrary::changeBatch(const rowrules::Rule &rule) const
{
    return rowrules::inBatchTransaction(db(), [this](const sql::SqlError &e) { return reportFailure(e); }, rule);
}

Outcome TestLibrary::guarded(const rowrules::Rule &rule) const
{
    return rowrules::guarded([this](const sql::SqlError &e) { return reportFailure(e); }, rule);
}

// ---- reading ---------------------------------------------------------------

QString TestLibrary::standardsOfSql()
{
    // Standards list by Seq, then name ignoring case, with the key breaking remaining ties.
    return QStringLiteral("SELECT ") + kStandardColumns
        + QStringLiteral(" FROM RingwellStandards WHERE OrganisationFCC = ? "
                         "ORDER BY Seq, Standard COLLATE NOCASE, StandardFCC");
}

QString TestLibrary::testsOfSql()
{
    // TestIDYear joins identifier and year, with coalesce turning NULL into empty text: "P7" and
    // 2020 give "P7 year 2020", and a missing year gives "P7 year ". Tests list by identifier
    // ignoring case, newest release year first.
    return QStringLiteral(
        "SELECT TestNumber, TestIdentifier, ReleaseYear, NumberMovements, MaxScore, Minutes, DownloadDate, "
        "StandardFCC, PurchaseDate, PaypalRef, "
        "coalesce(TestIdentifier, '') || ' year ' || coalesce(ReleaseYear, '') AS TestIDYear, "
        "PriceBand, Test1, Test2, Test3, Code FROM RingwellTests WHERE StandardFCC = ? "
        "ORDER BY TestIdentifier COLLATE NOCASE, ReleaseYear DESC, TestNumber");
}

QString TestLibrary::movementsOfSql()
{
    // The extra columns are selected but not read by movementFrom.
    return QStringLiteral("SELECT ") + kMovementColumns
        + QStringLiteral(", JudgeScore, ValidateScore, TestNo, Movement1, Movement2 FROM RingwellMovements "
                         "WHERE TestNumber = ? ORDER BY MovementNumber, MovementFCC");
}

QList<LibraryOrganisation> TestLibrary::organisations() const
{
    return readAll<LibraryOrganisation>(
        db(), QStringLiteral("SELECT ") + kOrganisationColumns + QStringLiteral(" FROM RingwellOrganisations ORDER BY Seq, FCC"),
        {}, [](const QSqlQuery &q) { return organisationFrom(q); });
}

QList<LibraryStandard> TestLibrary::standardsOf(int organisationFcc) const
{
    return readAll<LibraryStandard>(db(), standardsOfSql(), {organisationFcc},
                                    [](const QSqlQuery &q) { return standardFrom(q); });
}

QList<LibraryTest> TestLibrary::testsOf(int standardFcc) const
{
    // Columns are mapped by name, so the extra ones in testsOfSql are ignored.
    return readAll<LibraryTest>(db(), testsOfSql(), {standardFcc}, testFrom);
}

QList<LibraryMovement> TestLibrary::movementsOf(int testNumber) const
{
    return readAll<LibraryMovement>(db(), movementsOfSql(), {testNumber}, movementFrom);
}

std::optional<LibraryOrganisation> TestLibrary::organisation(int fcc) const
{
    return readOne<LibraryOrganisation>(
        db(), QStringLiteral("SELECT ") + kOrganisationColumns + QStringLiteral(" FROM RingwellOrganisations WHERE FCC = ?"),
        {fcc}, [](const QSqlQuery &q) { return organisationFrom(q); });
}

std::optional<LibraryStandard> TestLibrary::standard(int standardFcc) const
{
    return readOne<LibraryStandard>(
        db(), QStringLiteral("SELECT ") + kStandardColumns + QStringLiteral(" FROM RingwellStandards WHERE StandardFCC = ?"),
        {standardFcc}, [](const QSqlQuery &q) { return standardFrom(q); });
}

std::optional<LibraryTest> TestLibrary::test(int testNumber) const
{
    return readOne<LibraryTest>(
        db(), QStringLiteral("SELECT ") + kTestColumns + QStringLiteral(" FROM RingwellTests WHERE TestNumber = ?"),
        {testNumber}, testFrom);
}

std::optional<LibraryMovement> TestLibrary::movement(int movementFcc) const
{
    return readOne<LibraryMovement>(
        db(), QStringLiteral("SELECT ") + kMovementColumns + QStringLiteral(" FROM RingwellMovements WHERE MovementFCC = ?"),
        {movementFcc}, movementFrom);
}

std::optional<TestWithStandard> TestLibrary::testWithStandard(int testNumber) const
{
    // The test's own StandardFCC is not selected; testFrom reads the standard's, which is equal to
    // it through the join.
    const QString statement = QStringLiteral(
        "SELECT o.FCC, o.Organisation, o.Seq AS OrgSeq, o.OrgPriceBand, "
        "s.StandardFCC, s.OrganisationFCC, s.Standard, s.Seq AS StdSeq, s.Version, "
        "t.TestNumber, t.TestIdentifier, t.ReleaseYear, t.NumberMovements, t.MaxScore, t.Minutes, t.Code, "
        "t.DownloadDate, t.PurchaseDate, t.PaypalRef, t.PriceBand "
        "FROM RingwellOrganisations o "
        "JOIN RingwellStandards s ON o.FCC = s.OrganisationFCC "
        "JOIN RingwellTests t ON s.StandardFCC = t.StandardFCC "
        "WHERE t.TestNumber = ?");
    // A test whose standard or organisation row is missing matches nothing here and gives no
    // result.
    return readOne<TestWithStandard>(db(), statement, {testNumber}, [](const QSqlQuery &q) {
        return TestWithStandard{organisationFrom(q, QStringLiteral("OrgSeq")),
                                standardFrom(q, QStringLiteral("StdSeq")), testFrom(q)};
    });
}

// ---- new rows and writing --------------------------------------------------

LibraryOrganisation TestLibrary::newOrganisation()
{
    // Only the order and price band are given values here; the caller fills in the name.
    LibraryOrganisation o;
    o.seq = 0;
    o.orgPriceBand = 0;
    return o;
}

LibraryStandard TestLibrary::newStandard(int organisationFcc)
{
    LibraryStandard s;
    s.organisationFcc = organisationFcc;
    return s;
}

LibraryTest TestLibrary::newTest(int standardFcc) const
{
    LibraryTest t;
    t.standardFcc = standardFcc;
    t.priceBand = 0;
    t.testIdentifier.clear();
    // A new test defaults to the current year, one movement, a maximum score of 1 and 5 minutes.
    t.releaseYear = m_clock.today().year();
    t.numberMovements = 1;
    t.maxScore = 1;
    t.minutes = 5;
    return t;
}

std::optional<int> TestLibrary::insertOrganisation(const LibraryOrganisation &row)
{
    // A library that failed to open refuses every write without any message.
    if (!m_open)
        return std::nullopt;
    int key = 0;
    // key is only trusted when change returns Done; any other outcome gives no key.
    const Outcome o = change([&] {
        key = sql::exec(db(),
                        QStringLiteral("INSERT INTO RingwellOrganisations (Organisation, Seq, OrgPriceBand) "
                                        "VALUES (?, ?, ?)"),
                        {row.organisation, row.seq, row.orgPriceBand})
            .lastInsertId()
            .toInt();
        return Outcome::Done;
    });
    return o == Outcome::Done ? std::optional<int>(key) : std::nullopt;
}

bool TestLibrary::updateOrganisation(const LibraryOrganisation &row)
{
    if (!m_open)
        return false;
    return change([&] {
        sql::exec(db(), QStringLiteral("UPDATE RingwellOrganisations SET Organisation = ?, Seq = ?, OrgPriceBand = ? "
                                       "WHERE FCC = ?"),
                  {row.organisation, row.seq, row.orgPriceBand, row.fcc});
        return Outcome::Done;
    }) == Outcome::Done;
}

std::optional<int> TestLibrary::insertStandard(const LibraryStandard &row)
{
    if (!m_open)
        return std::nullopt;
    int key = 0;
    const Outcome o = change([&] {
        key = sql::exec(db(),
                        QStringLiteral("INSERT INTO RingwellStandards (OrganisationFCC, Standard, Seq, Version) "
                                        "VALUES (?, ?, ?, ?)"),
                        {row.organisationFcc, row.standard, row.seq, row.version})
            .lastInsertId()
            .toInt();
        return Outcome::Done;
    });
    return o == Outcome::Done ? std::optional<int>(key) : std::nullopt;
}

bool TestLibrary::updateStandard(const LibraryStandard &row)
{
    if (!m_open)
        return false;
    return change([&] {
        sql::exec(db(), QStringLiteral("UPDATE RingwellStandards SET OrganisationFCC = ?, Standard = ?, Seq = ?, "
                                       "Version = ? WHERE StandardFCC = ?"),
                  {row.organisationFcc, row.standard, row.seq, row.version, row.standardFcc});
        return Outcome::Done;
    }) == Outcome::Done;
}

// The limits of a test's numbers, also for a library file made before its
// table carried them.
static void checkTestLimits(const LibraryTest &row)
{
    // The maxima come from the schema definition in code, not from the file; only upper bounds are
    // checked here.
    const schema::TableDef &t = testlibraryschema::table(QStringLiteral("RingwellTests"));
    const QList<QPair<QString, int>> values = {{QStringLiteral("NumberMovements"), row.numberMovements},
                                               {QStringLiteral("MaxScore"), row.maxScore},
                                               {QStringLiteral("PriceBand"), row.priceBand}};
    for (const auto &v : values) {
        const int maximum = t.field(v.first)->maximum;
        if (v.second > maximum) {
            const QString text = QStringLiteral("%1 must be at most %2").arg(v.first).arg(maximum);
            // Raised as an SqlError so that change reports it like a database failure and writes
            // nothing: a MaxScore one above its maximum gives "MaxScore must be at most" followed
            // by that maximum.
            throw sql::SqlError(QSqlError(text, text, QSqlError::StatementError));
        }
    }
}

std::optional<int> TestLibrary::createTest(const LibraryTest &row, int decimalPlaces)
{
    if (!m_open)
        return std::nullopt;
    const QSqlDatabase d = db();
    int testNumber = 0;
    const Outcome o = change([&] {
        checkTestLimits(row);
        testNumber =
            sql::exec(d,
                      QStringLiteral("INSERT INTO RingwellTests (TestIdentifier, ReleaseYear, NumberMovements, MaxScore, "
                                     "Minutes, StandardFCC, Code, DownloadDate, PurchaseDate, PaypalRef, PriceBand) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {row.testIdentifier, row.releaseYear, row.numberMovements, row.maxScore, row.minutes,
                       row.standardFcc, row.code, dateValue(row.downloadDate), dateValue(row.purchaseDate),
                       row.paypalRef, row.priceBand})
                .lastInsertId()
                .toInt();
        // Opens insertMovement for this loop only; outside createTest, insertMovement refuses.
        const ScopedSwitch insertion(m_movementInsertion, true);
        // One blank movement per counted movement, numbered from 1 and all with the given decimal
        // places: 3 movements give numbers 1, 2 and 3. A count of 0 or less inserts none.
        for (int n = 1; n <= row.numberMovements; ++n) {
            LibraryMovement m;
            m.testNumber = testNumber;
            m.movementNumber = n;
            m.decimalPlaces = decimalPlaces;
            // insertMovement runs its own change inside this one.
            if (!insertMovement(m))
                return Outcome::Failed; // reported; the transaction rolls back
        }
        return Outcome::Done;
    });
    return o == Outcome::Done ? std::optional<int>(testNumber) : std::nullopt;
}

bool TestLibrary::updateTest(const LibraryTest &row)
{
    if (!m_open)
        return false;
    return change([&] {
        checkTestLimits(row);
        // NumberMovements is not updated, so an existing test's movement count stays as created,
        // although the limit check still covers it.
        sql::exec(db(),
                  QStringLiteral("UPDATE RingwellTests SET TestIdentifier = ?, ReleaseYear = ?, MaxScore = ?, "
                                 "Minutes = ?, StandardFCC = ?, Code = ?, PriceBand = ? WHERE TestNumber = ?"),
                  {row.testIdentifier, row.releaseYear, row.maxScore, row.minutes, row.standardFcc, row.code,
                   row.priceBand, row.testNumber});
        return Outcome::Done;
    }) == Outcome::Done;
}

std::optional<int> TestLibrary::insertMovement(const LibraryMovement &row)
{
    if (!m_open)
        return std::nullopt;
    if (!m_movementInsertion) {
        // m_prompts is set here because m_open is only true after open stored it.
        m_prompts->error(testlibraryrules::kExtraMovementRefused);
        return std::nullopt;
    }
    int key = 0;
    const Outcome o = change([&] {
        key = sql::exec(db(),
                        QStringLiteral("INSERT INTO RingwellMovements (TestNumber, MovementNumber, MaxMarks, "
                                        "Multiplier, Collective, DecimalPlaces, JudgeScore, ValidateScore) "
                                        "VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                        {row.testNumber, row.movementNumber, row.maxMarks, row.multiplier, row.collective,
                          row.decimalPlaces})
            .lastInsertId()
            .toInt();
        return Outcome::Done;
    });
    return o == Outcome::Done ? std::optional<int>(key) : std::nullopt;
}

Outcome TestLibrary::setMovementValue(int movementFcc, MovementField field, const QString &text)
{
    // A movement that cannot be read fails without a message.
    if (!m_open || !movement(movementFcc))
        return Outcome::Failed;
    using namespace testlibraryrules;
    Verdict verdict = Verdict::Refused;
    QString column;
    QVariant value;
    switch (field) {
    case MovementField::MaxMarks:
        verdict = checkMaxMarks(text, *m_prompts);
        column = QStringLiteral("MaxMarks");
        // Each value comes from the trimmed text only after its check passes: a collective of " n
        // " is stored as "N".
        value = text.trimmed().toInt();
        break;
    case MovementField::Multiplier:
        verdict = checkMultiplier(text, *m_prompts);
        column = QStringLiteral("Multiplier");
        value = text.trimmed().toDouble();
        break;
    case MovementField::Collective:
        verdict = checkCollective(text, *m_prompts);
        column = QStringLiteral("Collective");
        value = text.trimmed().toUpper();
        break;
    case MovementField::DecimalPlaces:
        verdict = checkDecimalPlaces(text, *m_prompts);
        column = QStringLiteral("DecimalPlaces");
        value = text.trimmed().toInt();
        break;
    }
    // A refused value writes nothing; the check has already told the user why.
    if (verdict == Verdict::Refused)
        return Outcome::Refused;
    return change([&] {
        // The column name comes from the switch above, never from input.
        sql::exec(db(), QStringLiteral("UPDATE RingwellMovements SET %1 = ? WHERE MovementFCC = ?").arg(column),
                  {value, movementFcc});
        return Outcome::Done;
    });
}

// ---- deletions -------------------------------------------------------------

Outcome TestLibrary::deleteOrganisation(int fcc)
{
    if (!m_open)
        return Outcome::Failed;
    const std::optional<LibraryOrganisation> org = organisation(fcc);
    if (!org)
        return Outcome::Refused;
    // Yes, No and Cancel are mapped to an outcome; anything but Done ends here without deleting.
    const Outcome answer = rowrules::outcomeOf(m_prompts->confirm(testlibraryrules::deleteOrganisationQuestion(org->organisation),
                                                        Button::Yes | Button::No | Button::Cancel));
    if (answer != Outcome::Done)
        return answer;
    const QSqlDatabase d = db();
    return changeBatch([&] {
        for (;;) {
            // Fetches the lowest remaining standard each time round, since each deletion removes
            // the row the last query found; no row gives an invalid value and ends the loop.
            const QVariant next = sql::scalar(
                d, QStringLiteral("SELECT StandardFCC FROM RingwellStandards WHERE OrganisationFCC = ? "
                                  "ORDER BY StandardFCC LIMIT 1"),
                {fcc});
            if (!next.isValid())
                break;
            // The standards deleted before a refusal stay deleted.
            if (const Outcome o = deleteStandardRows(next.toInt()); o != Outcome::Done)
                return o;
        }
        // Only reached when every standard was deleted, so an organisation is never removed while
        // it still has standards.
        sql::exec(d, QStringLiteral("DELETE FROM RingwellOrganisations WHERE FCC = ?"), {fcc});
        return Outcome::Done;
    });
}

Outcome TestLibrary::deleteStandard(int standardFcc)
{
    if (!m_open)
        return Outcome::Failed;
    // A refusal keeps the tests deleted before it.
    return changeBatch([&] { return deleteStandardRows(standardFcc); });
}

// Asks about the standard, then about each of its tests through deleteTestRows; each No or Cancel
// stops the deletion with that outcome.
Outcome TestLibrary::deleteStandardRows(int standardFcc)
{
    const std::optional<LibraryStandard> s = standard(standardFcc);
    if (!s)
        return Outcome::Refused;
    const Outcome answer = rowrules::outcomeOf(m_prompts->confirm(testlibraryrules::deleteStandardQuestion(s->standard),
                                                        Button::Yes | Button::No | Button::Cancel));
    if (answer != Outcome::Done)
        return answer;
    const QSqlDatabase d = db();
    return guarded([&] {
        QList<int> tests;
        QSqlQuery q = sql::exec(
            d, QStringLiteral("SELECT TestNumber FROM RingwellTests WHERE StandardFCC = ? ORDER BY TestNumber"),
            {standardFcc});
        // All test numbers are collected before any deletion, so the loop does not read the table
        // while its rows are being removed.
        while (q.next())
            tests << q.value(0).toInt();
        for (int testNumber : tests) {
            const Outcome o = deleteTestRows(testNumber);
            if (o != Outcome::Done)
                return o;
        }
        // The standard goes last, only after all its tests were deleted.
        sql::exec(d, QStringLiteral("DELETE FROM RingwellStandards WHERE StandardFCC = ?"), {standardFcc});
        return Outcome::Done;
    });
}

Outcome TestLibrary::deleteTest(int testNumber)
{
    if (!m_open)
        return Outcome::Failed;
    // Runs without changeBatch; deleteTestRows holds its own transaction.
    return deleteTestRows(testNumber);
}

Outcome TestLibrary::deleteTestRows(int testNumber)
{
    const std::optional<LibraryTest> t = test(testNumber);
    if (!t)
        return Outcome::Refused;
    const Outcome answer = rowrules::outcomeOf(m_prompts->confirm(
        testlibraryrules::deleteTestQuestion(t->testIdentifier, t->releaseYear), Button::Yes | Button::No | Button::Cancel));
    if (answer != Outcome::Done)
        return answer;
    const QSqlDatabase d = db();
    // A test and its movements go together or not at all.
    return change([&] {
        // Movements are deleted before their test, in the same transaction.
        sql::exec(d, QStringLiteral("DELETE FROM RingwellMovements WHERE TestNumber = ?"), {testNumber});
        sql::exec(d, QStringLiteral("DELETE FROM RingwellTests WHERE TestNumber = ?"), {testNumber});
        return Outcome::Done;
    });
}

} // namespace rw
