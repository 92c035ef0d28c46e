// Duplicate checks: the values compared are the values sorted on, so case
// cannot split a pair; skipped rows are never paired; a horse without a name
// is listed on its own; a run leaves the flagged keys in Duplicates.

#include "duplicates.h"
#include "registerrules.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::duplicates;
using rw::test::TestDataFolder;
using V = Value;

// Registers the register kind as a metatype, which QTest::addColumn needs before it can be a
// column of checks_data.
Q_DECLARE_METATYPE(rw::duplicates::Register)

namespace {

// One row as a case spells it out: the row key and the (value, text) pairs that rowsOf sets on it.
struct Given {
    qint64 key;
    QList<std::pair<Value, QString>> values;
};

// Keeps the order of the given rows, so a case can put a row between a pair. The pairing then has
// to survive the order that find sorts into, not the order written here.
QList<Row> rowsOf(const QList<Given> &given)
{
    QList<Row> rows;
    for (const Given &g : given) {
        Row r{g.key, {}};
        for (const auto &[v, text] : g.values)
            r.set(v, text);
        rows << r;
    }
    return rows;
}

// Matches the caption exactly, trailing blanks included, so "Name" would not find the horse check
// "Name    ".
const Check &checkNamed(Register kind, const QString &caption)
{
    for (const Check &c : checksOf(kind)) {
        if (c.caption == caption)
            return c;
    }
    // qFatal ends the run, so a mistyped caption stops the test instead of falling off the end of
    // a function that must return a reference.
    qFatal("no such check");
}

Given rider(qint64 key, const QString &surname, const QString &first, const QString &address = {},
            const QString &bd = {})
{
    return {key, {{V::Surname, surname}, {V::FirstName, first}, {V::Address1, address}, {V::BDNumber, bd}}};
}

// Name, BD number and passport are set on every horse; an empty name is what the blank-name cases
// use.
Given horse(qint64 key, const QString &name, const QString &bd = {}, const QString &passport = {})
{
    return {key, {{V::Name, name}, {V::BDNumber, bd}, {V::Passport, passport}}};
}

} // namespace

class TestDuplicates : public QObject {
    Q_OBJECT
private slots:
    void captionsAsWritten();
    void checks_data();
    void checks();
    void aRunWritesTheKeysAndWarnsOfBlankNames();
    void aRunThatFindsNothingSaysSo();
};

void TestDuplicates::captionsAsWritten()
{
    // The counts fix how many checks each register offers, so the indexes used below and in the
    // windows test stay valid.
    QCOMPARE(checksOf(Register::Riders).size(), 7);
    QCOMPARE(checksOf(Register::Horses).size(), 5);
    QCOMPARE(checksOf(Register::Judges).size(), 4);
    // Trailing blanks are part of the captions.
    QCOMPARE(checksOf(Register::Riders).at(3).caption, QStringLiteral("Name and Address line 1     "));
    QCOMPARE(checksOf(Register::Horses).at(1).caption, QStringLiteral("Name    "));
    QCOMPARE(checksOf(Register::Judges).at(2).caption, QStringLiteral("Name and Address Line 1     "));
}

void TestDuplicates::checks_data()
{
    // listed is compared after sorting, so it is written in ascending key order; blankNames is
    // compared as find returns it.
    QTest::addColumn<Register>("kind");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QList<Given>>("given");
    QTest::addColumn<QList<qint64>>("listed");
    QTest::addColumn<QList<qint64>>("blankNames");

    // By code point, 'M' (0x4D) sorts before 'h' (0x68), so "SMITH" < "Sharp" < "Smith". Comparing
    // unfolded neighbours would keep rider 2 between 1 and 3 and lose the pair; folded, they sort
    // together and are flagged.
    QTest::newRow("SMITH John and Smith john with Sharp between")
        << Register::Riders << "Surname and First Name"
        << QList<Given>{rider(1, "SMITH", "John"), rider(2, "Sharp", "Ann"), rider(3, "Smith", "john")}
        << QList<qint64>{1, 3} << QList<qint64>{};
    // All three folded matches are listed, not just the first two found. Roe shares only the first
    // name and is left out.
    QTest::newRow("three alike are flagged as a whole")
        << Register::Riders << "Surname and First Name"
        << QList<Given>{rider(4, "Ray", "Al"), rider(5, "RAY", "al"), rider(6, "ray", "AL"), rider(7, "Roe", "Al")}
        << QList<qint64>{4, 5, 6} << QList<qint64>{};
    // Riders 3 and 4 match on every name but have no BD number, so this check leaves them out. The
    // differing names of 1 and 2 do not matter.
    QTest::newRow("BD 123 twice, names differ; empty BDs never paired")
        << Register::Riders << "BD Number"
        << QList<Given>{rider(1, "Able", "A", {}, "123"), rider(2, "Baker", "B", {}, "123"), rider(3, "Cole", "C"),
                        rider(4, "Cole", "C")}
        << QList<qint64>{1, 2} << QList<qint64>{};
    QTest::newRow("J Brown and James Brown: first initial and address line 1")
        << Register::Riders << "Firstname Initial and Address Line 1"
        << QList<Given>{rider(1, "Brown", "J", "1 High St"), rider(2, "Jones", "Jack", "9 Low Rd"),
                        rider(3, "Brown", "James", "1 High St"), rider(4, "Cox", "Jane", "5 Mill Ln")}
        << QList<qint64>{1, 3} << QList<qint64>{};
    // On whole first names, "J" and "James" differ, so the same two riders are not listed.
    QTest::newRow("J Brown and James Brown: not by first name and address line 1")
        << Register::Riders << "Firstname and Address Line 1"
        << QList<Given>{rider(1, "Brown", "J", "1 High St"), rider(3, "Brown", "James", "1 High St")}
        << QList<qint64>{} << QList<qint64>{};
    QTest::newRow("no address line 1: never paired by it")
        << Register::Riders << "Name and Address line 1     "
        << QList<Given>{rider(1, "Brown", "Jo"), rider(2, "Brown", "Jo")} << QList<qint64>{} << QList<qint64>{};
    // "p1" folds to "P1", so all three are listed. Horse 4 has no passport and is not paired.
    QTest::newRow("three horses with one passport; a fourth with none")
        << Register::Horses << "Passport Number"
        << QList<Given>{horse(1, "Ace", {}, "P1"), horse(2, "Bee", {}, "p1"), horse(3, "Cid", {}, "P1"),
                        horse(4, "Dot")}
        << QList<qint64>{1, 2, 3} << QList<qint64>{};
    // Horse 2 has no name to pair with, yet it is listed so the user can act on it, and it is
    // reported in blankNames.
    QTest::newRow("one horse without a name is listed alone")
        << Register::Horses << "Name    " << QList<Given>{horse(1, "Ace"), horse(2, ""), horse(3, "Bee")}
        << QList<qint64>{2} << QList<qint64>{2};
    // Two empty names are not a match, but each is still listed, and each appears in blankNames.
    QTest::newRow("two horses without a name are listed, never paired")
        << Register::Horses << "Name    " << QList<Given>{horse(1, ""), horse(2, "")} << QList<qint64>{1, 2}
        << QList<qint64>{1, 2};
    // Judges use the same folding: "o'neill"/"Ann" and "O'Neill"/"ANN" pair.
    QTest::newRow("judges: surname and first name ignore case")
        << Register::Judges << "Surname and First Name"
        << QList<Given>{rider(8, "o'neill", "Ann"), rider(9, "O'Neill", "ANN")} << QList<qint64>{8, 9}
        << QList<qint64>{};
}

void TestDuplicates::checks()
{
    QFETCH(Register, kind);
    QFETCH(QString, check);
    QFETCH(QList<Given>, given);
    QFETCH(QList<qint64>, listed);
    QFETCH(QList<qint64>, blankNames);
    // find works on rows in memory only; no store is opened for these cases.
    const Result r = find(checkNamed(kind, check), rowsOf(given));
    // Only which keys are listed is pinned, not their order, so a copy is sorted before comparing.
    QList<qint64> sortedListed = r.listed;
    std::sort(sortedListed.begin(), sortedListed.end());
    QCOMPARE(sortedListed, listed);
    QCOMPARE(r.blankNames, blankNames);
    // keys must hold exactly the listed keys, with nothing extra and nothing missing.
    QCOMPARE(QSet<qint64>(r.listed.cbegin(), r.listed.cend()), r.keys);
}

void TestDuplicates::aRunWritesTheKeysAndWarnsOfBlankNames()
{
    // Each run gets a fresh store, and f.prompts records every message shown.
    TestDataFolder f;
    DataStore &store = f.open();
    // Key 0 makes saveHorse insert a new row; the returned key identifies it in the checks below.
    const qint64 a = registerrules::saveHorse(store, HorseRow{0, "Ace", "", "P1"}).key;
    const qint64 b = registerrules::saveHorse(store, HorseRow{0, "ACE", "", ""}).key;
    const qint64 blank = registerrules::saveHorse(store, HorseRow{0, "", "", ""}).key;
    registerrules::saveHorse(store, HorseRow{0, "Bee", "", ""});
    // run reads the register from the store, applies the check, writes the flagged keys and
    // returns nothing only when it could not finish, which QVERIFY rules out.
    const std::optional<Result> r = run(store, Register::Horses, checkNamed(Register::Horses, "Name    "));
    QVERIFY(r);
    // "Ace" and "ACE" pair, the blank horse is listed alone, and Bee is left out.
    QCOMPARE(r->keys, (QSet<qint64>{a, b, blank}));
    // The single blank name gives one warning, and nothing else is shown.
    QCOMPARE(f.prompts.texts(),
             QStringList{"Record found with a blank Horse name.\r\nIt will be included in the duplicates table for user action"});
    // Reading back in FCC order and sorting the expected keys makes the comparison independent of
    // the order of writing.
    QSqlQuery q = sql::exec(store.db(), "SELECT FCC FROM Duplicates ORDER BY FCC", {});
    QList<qint64> written;
    while (q.next())
        written << q.value(0).toLongLong();
    QList<qint64> expected{a, b, blank};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(written, expected);
}

void TestDuplicates::aRunThatFindsNothingSaysSo()
{
    TestDataFolder f;
    DataStore &store = f.open();
    RiderRow r;
    r.surname = "Able";
    r.firstName = "Ann";
    registerrules::saveRider(store, r, {});
    // The one rider has no TB number, so there is nothing to pair.
    const std::optional<Result> result = run(store, Register::Riders, checkNamed(Register::Riders, "TB Number"));
    QVERIFY(result && result->keys.isEmpty());
    QCOMPARE(f.prompts.texts(), QStringList{"No duplicate TB Numbers found"});
    // A run that finds nothing leaves the Duplicates table empty.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM Duplicates", {}).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestDuplicates)
#include "test_duplicates.moc"
