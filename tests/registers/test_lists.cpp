// The list windows' nearest-row filter and orders: case folded as the grid
// is ordered, membership numbers searched in their own order.

#include "registerlist.h"
#include "registerrules.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::registers;
using rw::test::TestDataFolder;

class TestLists : public QObject {
    Q_OBJECT
private slots:
    void nearestRow_data();
    void nearestRow();
    void ordersFoldCaseAndSearchTheirColumn();
};

void TestLists::nearestRow_data()
{
    // keys are given in the order the grid shows them, and row is the index nearestRow should
    // return, or -1.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    // Case-folded order: "brown" sorts after "Adams", and Ökland sorts after Zeller.
    const QStringList surnames{"Adams", "brown", "Sharp", "smith", "Smythe", "Zeller", "Ökland"};
    // Folded, "sharp" < "sm" <= "smith", so the first key at or after the typed text is index 3.
    QTest::newRow("Sm: the first surname at or after Sm") << surnames << "Sm" << 3;
    QTest::newRow("sm is Sm") << surnames << "sm" << 3;
    // "smith" < "smy" because 'i' < 'y', so the search moves on to Smythe at 4.
    QTest::newRow("SMY") << surnames << "SMY" << 4;
    QTest::newRow("B finds brown") << surnames << "B" << 1;
    QTest::newRow("ö is Ö") << surnames << "ö" << 6;
    QTest::newRow("empty text: the first row") << surnames << "" << 0;
    // "zz" sorts past "zeller", and the next key is Ökland.
    QTest::newRow("zz: accented letters order after z") << surnames << "zz" << 6;
    // When nothing is at or after the text, the last row is returned rather than -1.
    QTest::newRow("past every row: the last") << surnames << QStringLiteral("ü") << 6;
    // -1 is kept for a list with no rows.
    QTest::newRow("empty list") << QStringList{} << "Sm" << -1;
}

void TestLists::nearestRow()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QCOMPARE(registers::nearestRow(keys, typed), row);
}

void TestLists::ordersFoldCaseAndSearchTheirColumn()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // Each rider differs only in surname and BD number, and the lambda returns the new key.
    auto rider = [&](const QString &surname, const QString &bd) {
        RiderRow r;
        r.surname = surname;
        r.firstName = QStringLiteral("Ann");
        r.bdNumber = bd;
        return registerrules::saveRider(store, r, {}).key;
    };
    const qint64 smith = rider("SMITH", "500");
    const qint64 sharp = rider("Sharp", "120");
    const qint64 small = rider("smith", "");
    RegisterList list(Register::Riders);
    list.load(store.db());
    QCOMPARE(list.rows().size(), 3);
    // Upper and lower case stand together, in key order.
    QCOMPARE(list.rows().at(0).key, sharp);
    QCOMPARE(list.rows().at(1).key, smith);
    QCOMPARE(list.rows().at(2).key, small);
    // "sm" lands on the first of the two Smiths.
    QCOMPARE(list.nearest("sm"), 1);
    QCOMPARE(list.orders().at(0).label, QStringLiteral("Enter the first letters of the surname"));

    // Changing the order changes the filter label and the column that nearest searches.
    list.sortBy(1); // BD Number
    QCOMPARE(list.orders().at(1).label, QStringLiteral("Enter the first letters of the BDNumber"));
    QCOMPARE(list.rows().at(0).key, small); // the empty number first
    QCOMPARE(list.rows().at(list.nearest("5")).key, smith);
    // Letters sort after every digit string here, so "Sm" falls past all numbers and gives the
    // last row.
    QCOMPARE(list.rows().at(list.nearest("Sm")).key, smith); // no BD number at or after "Sm": the last
    QCOMPARE(list.headings().at(4), QStringLiteral("RC Number"));
    // The fifth heading is read from the environment each time, so it changes without reloading.
    // The variable is cleared so later cases see the default heading.
    qputenv("RINGWELL_ORGANISATION", "RDA");
    QCOMPARE(list.headings().at(4), QStringLiteral("RDA Grade"));
    qunsetenv("RINGWELL_ORGANISATION");
}

QTEST_GUILESS_MAIN(TestLists)
#include "test_lists.moc"
