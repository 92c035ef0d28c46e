// The finders' candidates without a screen: the register rows sharing any
// one of the values sought, compared exactly and always bound, and the
// cells that agree with the value sought for their column.

#include "horsefinder.h"
#include "riderfinder.h"
#include "riderhorsefixture.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;

// Registering both row types with the meta-type system lets the data tables below carry them in
// columns and QFETCH take them back out.
Q_DECLARE_METATYPE(rw::RiderRow)
Q_DECLARE_METATYPE(rw::HorseRow)

namespace {

// The argument order here is BD, RC, TB, while the rows given to test::addRider below put TB
// before RC. So soughtRider({}, {}, {}, "RC6") looks for the RC number that Brown Kim was added
// with as the fifth value. Values not passed stay empty QStrings.
RiderRow soughtRider(const QString &surname, const QString &firstName, const QString &bd, const QString &rc = {},
                     const QString &tb = {})
{
    RiderRow r;
    r.surname = surname;
    r.firstName = firstName;
    r.bdNumber = bd;
    r.rcNumber = rc;
    r.tbNumber = tb;
    return r;
}

// The riders of every case: two Smiths, a second holder of nothing, and
// names a pasted query would break on.
void addRiders(DataStore &store)
{
    test::addRider(store, {"Smith", "Jo", "BD1", "TB1", "RC1"});
    test::addRider(store, {"Smith", "Ann", "BD2"});
    test::addRider(store, {"Jones", "Jo", {}, "TB9"});
    test::addRider(store, {"O'Brien", "Pat", "BD7", {}, "RC5"});
    test::addRider(store, {"Brown", "Kim", {}, {}, "RC6"});
    test::addRider(store, {"x' OR '1'='1", "Eve"});
}

// The names are joined with one space and kept in the order the rows came back. So each QCOMPARE
// against an expected list also checks that order, which in every case below is surname, then
// first name.
QStringList names(const QList<RiderRow> &rows)
{
    QStringList n;
    for (const RiderRow &r : rows)
        n << r.surname + QLatin1Char(' ') + r.firstName;
    return n;
}

} // namespace

class TestRiderHorseFinders : public QObject {
    Q_OBJECT
private slots:
    void ridersSharingAnyOneValue_data();
    void ridersSharingAnyOneValue();
    void riderCellsThatAgreeAreMarked();
    void horsesSharingAnyOneValue_data();
    void horsesSharingAnyOneValue();
    void horseCellsThatAgreeAreMarked();
};

// Each row pairs a sought rider with the names expected back. For "surname or BD number", Smith
// agrees with both Smiths and BD7 agrees with O'Brien, so three riders come back. "other letters"
// shows that lowercase smith finds no Smith. "nothing sought" returns nobody, although Jones Jo
// and Brown Kim also have an empty BD number.
void TestRiderHorseFinders::ridersSharingAnyOneValue_data()
{
    QTest::addColumn<RiderRow>("sought");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("only a BD number") << soughtRider({}, {}, "BD1") << QStringList{"Smith Jo"};
    QTest::newRow("surname or BD number")
        << soughtRider("Smith", {}, "BD7") << QStringList{"O'Brien Pat", "Smith Ann", "Smith Jo"};
    QTest::newRow("a first name") << soughtRider({}, "Jo", {}) << QStringList{"Jones Jo", "Smith Jo"};
    QTest::newRow("RC number") << soughtRider({}, {}, {}, "RC6") << QStringList{"Brown Kim"};
    QTest::newRow("TB number") << soughtRider({}, {}, {}, {}, "TB9") << QStringList{"Jones Jo"};
    QTest::newRow("O'Brien") << soughtRider("O'Brien", {}, {}) << QStringList{"O'Brien Pat"};
    QTest::newRow("a quote trick finds only its own text")
        << soughtRider("x' OR '1'='1", {}, {}) << QStringList{"x' OR '1'='1 Eve"};
    QTest::newRow("other letters are another name") << soughtRider("smith", {}, {}) << QStringList{};
    QTest::newRow("nothing agrees") << soughtRider("Green", "Al", "BD99") << QStringList{};
    QTest::newRow("nothing sought") << soughtRider({}, {}, {}) << QStringList{};
}

void TestRiderHorseFinders::ridersSharingAnyOneValue()
{
    QFETCH(RiderRow, sought);
    QFETCH(QStringList, found);
    TestDataFolder f;
    DataStore &store = f.open();
    addRiders(store);
    // The free function and the model run the same search. The names check the function, and the
    // row count checks that the model finds as many riders.
    QCOMPARE(names(riderfinder::candidates(store.db(), sought)), found);
    RiderFinderModel model;
    model.search(store.db(), sought);
    QCOMPARE(model.rowCount(), found.size());
}

void TestRiderHorseFinders::riderCellsThatAgreeAreMarked()
{
    TestDataFolder f;
    DataStore &store = f.open();
    addRiders(store);
    // Giving the Smiths a post town of "Smith" checks that a cell is marked only when it agrees
    // with the value sought for its own column. The last-show value is used further down for the
    // display format.
    sql::exec(store.db(), "UPDATE Riders SET LastShow = '2025-05-03', PostTown = 'Smith' WHERE Surname = 'Smith'");
    RiderFinderModel model;
    // Smith, Jo and BD7 reach four riders. Jones Jo agrees by first name, O'Brien Pat by BD7,
    // Smith Ann by surname, and Smith Jo by both names.
    model.search(store.db(), soughtRider("Smith", "Jo", "BD7"));
    QCOMPARE(model.columnCount(), int(RiderFinderModel::ColumnCount));
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Surname", "Firstname", "BD Number", "TB Number", "RC Number", "AddressLine1",
                                   "AddressLine2", "AddressLine3", "PostTown", "County", "PostCode", "Country",
                                   "Last Show"}));
    // Jones Jo, O'Brien Pat, Smith Ann, Smith Jo.
    QCOMPARE(model.rowCount(), 4);
    // The lambda collects the columns of one row whose MatchRole is true, in column order.
    auto marked = [&](int row) {
        QList<int> columns;
        for (int c = 0; c < model.columnCount(); ++c) {
            if (model.index(row, c).data(RiderFinderModel::MatchRole).toBool())
                columns << c;
        }
        return columns;
    };
    QCOMPARE(marked(0), QList<int>{RiderFinderModel::FirstName});
    QCOMPARE(marked(1), QList<int>{RiderFinderModel::BDNumber});
    QCOMPARE(marked(2), QList<int>{RiderFinderModel::Surname}); // a post town "Smith" is not what was sought there
    QCOMPARE(marked(3), (QList<int>{RiderFinderModel::Surname, RiderFinderModel::FirstName}));
    // The stored last-show value is displayed day first, with a two-digit year.
    QCOMPARE(model.index(3, RiderFinderModel::LastShow).data().toString(), QStringLiteral("03/05/25"));
    QCOMPARE(model.index(3, RiderFinderModel::BDNumber).data().toString(), QStringLiteral("BD1"));
    // KeyRole gives the rider's key from any column, Country here, and it equals riderIndex for
    // the same row. Reading that key back finds Jo.
    const qint64 smithJo = model.index(3, RiderFinderModel::Country).data(RiderFinderModel::KeyRole).toLongLong();
    QCOMPARE(smithJo, model.riderIndex(3));
    QCOMPARE(RiderRow::read(store.db(), smithJo)->firstName, QStringLiteral("Jo"));
}

void TestRiderHorseFinders::horsesSharingAnyOneValue_data()
{
    QTest::addColumn<HorseRow>("sought");
    QTest::addColumn<QStringList>("found");
    // HorseRow is filled with 0 first, then the name, the BD number and the passport number, as
    // the model's columns show below. Alpha by name and Charlie by H3 come back sorted by name,
    // even though Charlie is added first.
    QTest::newRow("only a passport") << HorseRow{0, {}, {}, "P2"} << QStringList{"Bravo"};
    QTest::newRow("name or BD number") << HorseRow{0, "Alpha", "H3", {}} << QStringList{"Alpha", "Charlie"};
    QTest::newRow("O'Malley") << HorseRow{0, "O'Malley", {}, {}} << QStringList{"O'Malley"};
    QTest::newRow("other letters") << HorseRow{0, "ALPHA", {}, {}} << QStringList{};
    QTest::newRow("nothing sought") << HorseRow{} << QStringList{};
}

void TestRiderHorseFinders::horsesSharingAnyOneValue()
{
    QFETCH(HorseRow, sought);
    QFETCH(QStringList, found);
    TestDataFolder f;
    DataStore &store = f.open();
    // O'Malley has neither a BD number nor a passport number, so only its name can make it agree.
    test::addHorse(store, QStringLiteral("Charlie"), QStringLiteral("H3"));
    test::addHorse(store, QStringLiteral("Alpha"), QStringLiteral("H1"), QStringLiteral("P1"));
    test::addHorse(store, QStringLiteral("Bravo"), {}, QStringLiteral("P2"));
    test::addHorse(store, QStringLiteral("O'Malley"));
    QStringList names;
    for (const HorseRow &h : horsefinder::candidates(store.db(), sought))
        names << h.horseName;
    QCOMPARE(names, found);
}

void TestRiderHorseFinders::horseCellsThatAgreeAreMarked()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 alpha = test::addHorse(store, QStringLiteral("Alpha"), QStringLiteral("H1"), QStringLiteral("P1"));
    HorseFinderModel model;
    // Both the name and P1 agree with the stored Alpha, but H9 does not, so of these three cells
    // only the BD number cell stays unmarked.
    model.search(store.db(), HorseRow{0, QStringLiteral("Alpha"), QStringLiteral("H9"), QStringLiteral("P1")});
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(model.index(0, HorseFinderModel::HorseName).data(HorseFinderModel::MatchRole).toBool());
    QVERIFY(!model.index(0, HorseFinderModel::BDNumber).data(HorseFinderModel::MatchRole).toBool());
    QVERIFY(model.index(0, HorseFinderModel::PassportNumber).data(HorseFinderModel::MatchRole).toBool());
    QCOMPARE(model.index(0, HorseFinderModel::BDNumber).data(HorseFinderModel::KeyRole).toLongLong(), alpha);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Passport Number"));
}

// No widget is created, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestRiderHorseFinders)
#include "test_riderhorsefinders.moc"
