#pragma once

#include "clock.h"
#include "paths.h"
#include "prompts.h"
#include "rowrules.h"
#include "sessionstate.h"
#include "testlibraryrows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace rw {

// The test library: organisations -> standards -> tests -> movements, kept in
// its own SQLite file beside the show database. It owns its connection for
// the life of the process, reads the tree with bound queries, and keeps the
// rows consistent through its rules (new-row defaults, the deletion that
// asks level by level, the movement-insert guard, the movement checks).
// The file is protected by the data folder's permissions; no password is
// built in.
class TestLibrary {
public:
    explicit TestLibrary(const Clock &clock);
    ~TestLibrary();
    TestLibrary(const TestLibrary &) = delete;
    TestLibrary &operator=(const TestLibrary &) = delete;

    // Connects to the library file. When there is no file, it is made from
    // the starter library (written under a temporary name, then renamed).
    // A file that exists but cannot be used is reported through the prompts
    // and left exactly as it is; the library then stays closed and the
    // reason is kept in openFailure(). The prompts are kept for the rules.
    bool open(const DataPaths &paths, Prompts &prompts, QString *failure = nullptr);
    void close();
    bool isOpen() const { return m_open; }
    QString fileName() const { return m_fileName; }
    QString openFailure() const { return m_failure; }
    bool createdFromStarter() const { return m_created; } // at the last open

    // The connection, for read-only queries of other parts (joins, lists).
    // Invalid while the library is closed.
    QSqlDatabase db() const;

    // Reading the tree. A closed library reads as empty.
    QList<LibraryOrganisation> organisations() const; // Seq order
    QList<LibraryStandard> standardsOf(int organisationFcc) const; // Seq, then Standard
    // Identifier order, newest release first within an identifier.
    QList<LibraryTest> testsOf(int standardFcc) const;
    QList<LibraryMovement> movementsOf(int testNumber) const; // MovementNumber order
    std::optional<LibraryOrganisation> organisation(int fcc) const;
    std::optional<LibraryStandard> standard(int standardFcc) const;
    std::optional<LibraryTest> test(int testNumber) const;
    std::optional<LibraryMovement> movement(int movementFcc) const;
    // The test with its standard and organisation; nothing when the test, its
    // standard or their organisation is missing.
    std::optional<TestWithStandard> testWithStandard(int testNumber) const;

    // New rows with the library's starting values.
    static LibraryOrganisation newOrganisation();
    static LibraryStandard newStandard(int organisationFcc);
    LibraryTest newTest(int standardFcc) const; // released this year

    // Writing. Keys are always given by the database; a failure is shown
    // through the prompts and leaves the rows as they were.
    std::optional<int> insertOrganisation(const LibraryOrganisation &row);
    bool updateOrganisation(const LibraryOrganisation &row);
    std::optional<int> insertStandard(const LibraryStandard &row);
    bool updateStandard(const LibraryStandard &row);
    // A new test together with its movements 1 .. NumberMovements, each with
    // the given decimal places and the starting values of a movement.
    std::optional<int> createTest(const LibraryTest &row, int decimalPlaces);
    // Changes a test; its number of movements is fixed once it exists, and
    // the download and purchase details are carried unchanged.
    bool updateTest(const LibraryTest &row);

    // Movements are only inserted while insertion is switched on (the test
    // editor creating a new test's movements); otherwise the insert is refused
    // with "An extra movement record cannot be inserted from here".
    std::optional<int> insertMovement(const LibraryMovement &row);
    [[nodiscard]] ScopedSwitch allowMovementInsertion() { return ScopedSwitch(m_movementInsertion, true); }

    // Stores one typed value of a movement after its check: Refused leaves the
    // stored value in place; a warned value is stored after the warning.
    enum class MovementField { MaxMarks, Multiplier, Collective, DecimalPlaces };
    Outcome setMovementValue(int movementFcc, MovementField field, const QString &text);

    // The deletions ask first (Yes, No, Cancel) and go down level by level:
    // an organisation's standards, each standard's tests, each test's
    // movements (without asking). Anything but Yes stops there; what was
    // deleted before the refusal stays deleted.
    Outcome deleteOrganisation(int fcc);
    Outcome deleteStandard(int standardFcc);
    Outcome deleteTest(int testNumber);

    // The three queries that walk the tree, with one bound value each, for
    // windows that show them through their own models.
    static QString standardsOfSql(); // parameter: organisation FCC
    static QString testsOfSql();     // parameter: StandardFCC; with TestIDYear
    static QString movementsOfSql(); // parameter: TestNumber

private:
    bool connectTo(const QString &file, QString *reason);
    bool createFromStarter(QString *reason);
    bool failOpen(const QString &reason, QString *failure);
    Outcome reportFailure(const std::exception &e) const;
    // The library's rules in one transaction (see rowrules::inTransaction),
    // a batch that keeps what it did before a refusal, and reads and
    // questions without a transaction; a database error is reported.
    Outcome change(const rowrules::Rule &rule) const;
    Outcome changeBatch(const rowrules::Rule &rule) const;
    Outcome guarded(const rowrules::Rule &rule) const;
    Outcome deleteStandardRows(int standardFcc);
    Outcome deleteTestRows(int testNumber);

    const Clock &m_clock;
    Prompts *m_prompts = nullptr;
    QString m_connectionName;
    QString m_fileName;
    QString m_failure;
    bool m_open = false;
    bool m_created = false;
    bool m_movementInsertion = false;
};

} // namespace rw
