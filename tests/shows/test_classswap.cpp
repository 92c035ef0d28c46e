// "Class Swap": two classes exchange their keys, each keeping its own
// fields, entries and results; a failure part-way changes nothing.

#include "classswap.h"
#include "rowbuilders.h"
#include "showfixture.h"
#include "testdatafolder.h"

#include <QSqlRecord>

using namespace rw;
using rw::test::TestDataFolder;

namespace {

// Date shared by the show and both classes.
const QDate kDay(2026, 6, 6);

// Snapshots three tables as "Table: cell|cell" strings, so two snapshots compare equal only if no
// cell changed.
QStringList dump(DataStore &store)
{
    QStringList out;
    for (const QString table : {"ShowClassEntries", "Classes", "ClassRecords"}) {
        QSqlQuery q = sql::exec(store.db(), "SELECT * FROM " + table);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << table + ": " + cells.join('|');
        }
    }
    // SELECT * returns rows in no fixed order, and sorting makes the comparison independent of it.
    out.sort();
    return out;
}

struct Fixture {
    // The show index and the values insertRow returned for the rows of class 3 and class 5.
    qint64 show = 0, c3 = 0, c5 = 0;
};

// Class 3 (key 12) and class 5 (key 15) on one day in one arena; bridle 7
// in both, results in each.
Fixture classes(DataStore &store)
{
    Fixture f;
    f.show = test::rows::addShow(store, kDay);
    // Only class 3 gets a StartTime. The swap test can then see that the time stays with class 3
    // and class 5 keeps none.
    f.c3 = sql::insertRow(store.db(), "Classes",
                          {{"Show", f.show}, {"Date", formats::isoDate(kDay)}, {"Identifier", "3"}, {"ClassFCC", 12},
                           {"StartTime", "09:00:00"}, {"ArenaName", "Main"}, {"TestNumber", 31}, {"SectionDefault", "O"},
                           {"Entries", 2}, {"Description", "Prelim"}, {"JudgeSurname", "Ash"}});
    f.c5 = sql::insertRow(store.db(), "Classes",
                          {{"Show", f.show}, {"Date", formats::isoDate(kDay)}, {"Identifier", "5"}, {"ClassFCC", 15},
                           {"ArenaName", "Main"}, {"TestNumber", 52}, {"SectionDefault", "R"}, {"Entries", 1},
                           {"Description", "Novice"}, {"JudgeSurname", "Birch"}});
    // Bridle 7 is entered in both classes and bridle 8 only in key 12, so the entry counts tell
    // the two classes apart after the swap.
    test::rows::addClassEntry(store, f.show, 12, 7);
    test::rows::addClassEntry(store, f.show, 12, 8);
    test::rows::addClassEntry(store, f.show, 15, 7);
    test::rows::addResult(store, f.show, kDay, "3", "Horse A", "O");
    // Every result row is pointed at key 12, so after a swap it should be found under 15.
    sql::exec(store.db(), "UPDATE ClassRecords SET ClassFCC = 12");
    return f;
}

QVariant field(DataStore &store, const QString &column, qint64 classFcc)
{
    return sql::scalar(store.db(), "SELECT " + column + " FROM Classes WHERE ClassFCC = ?", {classFcc});
}

// Counts the entries of one bridle number in the class with this key.
int entriesOf(DataStore &store, qint64 classFcc, int bridle)
{
    return sql::scalar(store.db(), "SELECT COUNT(*) FROM ShowClassEntries WHERE ClassFCC = ? AND BridleNumber = ?",
                       {classFcc, bridle})
        .toInt();
}

} // namespace

class TestClassSwap : public QObject {
    Q_OBJECT
private slots:
    void classThreeWithClassFive();
    void resultsWithoutEntries();
    void failurePartWayChangesNothing();
    void groupingClassRefused();
};

void TestClassSwap::classThreeWithClassFive()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = classes(store);
    QString message;
    // The swap is asked by key, 12 with 15. The message names the classes by identifier, "3" and
    // "5".
    QCOMPARE(classswap::swap(store, f.show, 12, 15, &message), Outcome::Done);
    QCOMPARE(message, QString("Class 3 has been swapped with Class 5"));
    // Class 3 now has key 15 and class 5 key 12, each with its own fields.
    QCOMPARE(field(store, "Identifier", 15).toString(), QString("3"));
    QCOMPARE(field(store, "Identifier", 12).toString(), QString("5"));
    QCOMPARE(field(store, "TestNumber", 15).toInt(), 31);
    QCOMPARE(field(store, "SectionDefault", 15).toString(), QString("O"));
    QCOMPARE(field(store, "Entries", 15).toInt(), 2);
    QCOMPARE(field(store, "JudgeSurname", 12).toString(), QString("Birch"));
    QCOMPARE(formats::fromIsoTime(field(store, "StartTime", 15).toString()), QTime(9, 0));
    QVERIFY(field(store, "StartTime", 12).toString().isEmpty());
    // Entries and results follow their class; bridle 7 in both is no clash.
    QCOMPARE(entriesOf(store, 15, 7), 1);
    QCOMPARE(entriesOf(store, 15, 8), 1);
    QCOMPARE(entriesOf(store, 12, 7), 1);
    QCOMPARE(entriesOf(store, 12, 8), 0);
    QCOMPARE(sql::scalar(store.db(), "SELECT ClassFCC FROM ClassRecords").toInt(), 15);
    // Both counts must be zero: after the swap no identifier starts with '$' and no entry holds a
    // negative key.
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM Classes WHERE Identifier LIKE '$%'").toInt(), 0);
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM ShowClassEntries WHERE ClassFCC < 0").toInt(), 0);
}

void TestClassSwap::resultsWithoutEntries()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = classes(store);
    // With no entries at all, the swap still succeeds, tells the user so, and still moves the
    // result row from 12 to 15.
    sql::exec(store.db(), "DELETE FROM ShowClassEntries");
    QCOMPARE(classswap::swap(store, f.show, 12, 15), Outcome::Done);
    QVERIFY(folder.prompts.texts().contains("No Entries allocated to the swapped Classes"));
    QCOMPARE(sql::scalar(store.db(), "SELECT ClassFCC FROM ClassRecords").toInt(), 15);
}

// A result row that cannot change stops the swap at its last step: every
// table is as it was.
void TestClassSwap::failurePartWayChangesNothing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    // The trigger syntax below is SQLite's, so other drivers skip this test.
    if (store.db().driverName() != "QSQLITE")
        QSKIP("the failure is injected with an SQLite trigger");
    const Fixture f = classes(store);
    const QStringList before = dump(store);
    // The trigger aborts any update of ClassRecords. Matching dumps show that the steps already
    // done before it were undone too.
    sql::run(store.db(), "CREATE TRIGGER refuse_results BEFORE UPDATE ON ClassRecords "
                         "BEGIN SELECT RAISE(ABORT, 'held by another desk'); END");
    QCOMPARE(classswap::swap(store, f.show, 12, 15), Outcome::Failed);
    QCOMPARE(dump(store), before);
}

void TestClassSwap::groupingClassRefused()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Fixture f = classes(store);
    sql::exec(store.db(), "UPDATE Classes SET QuillbrookeGroup = 'Y' WHERE ClassFCC = 12");
    // A grouping class gets the refusal text. An ordinary class such as key 15 gets no text and
    // may be chosen.
    QCOMPARE(classswap::choiceRefusal(store.db(), 12),
             std::optional<QString>("You have selected a Quillbrooke Grouping Class\r\n These classes cannot be swapped"));
    QCOMPARE(classswap::choiceRefusal(store.db(), 15), std::nullopt);
    Q_UNUSED(f);
}

QTEST_GUILESS_MAIN(TestClassSwap)
#include "test_classswap.moc"
