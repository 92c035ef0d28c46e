// The class list of a show without a screen: its order, its filters, the
// texts of its columns, and the colour roles left to the window's painter.

#include "classlistmodel.h"
#include "rowbuilders.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
namespace rows = rw::test::rows;

// Qt Test runs init before and cleanup after every test slot, so each test starts with a fresh
// data folder and a newly added show.
class TestClassListModel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_folder.reset(); }
    void ordersByDateThenIdentifier();
    void filters_data();
    void filters();
    void columnsShowFormattedTexts();
    void numbersShowNothingOnlyWhenEmpty_data();
    void numbersShowNothingOnlyWhenEmpty();
    void colourRolesComeFromThePainter();
    void otherShowsAreLeftOut();

private:
    QStringList identifiers(const ClassListModel &model) const;

    std::unique_ptr<TestDataFolder> m_folder;
    // Index of the show that init adds. Every test except otherShowsAreLeftOut and
    // numbersShowNothingOnlyWhenEmpty loads only this show.
    int m_show = 0;
};

void TestClassListModel::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    const QDate day1(2025, 6, 1);
    const QDate day2(2025, 6, 2);
    m_show = int(rows::addShow(store, day1, 2));
    // Added out of order: the list sorts them.
    rows::addClass(store, m_show, day2, "01", "Elementary", 7);
    // After sorting, this Novice class sits at row 1. It is the only class with start time, arena,
    // colour and sponsor filled in, and the column and colour tests read it.
    rows::addClass(store, m_show, day1, "02", "Novice", 12,
                   {{"StartTime", "09:30:00"}, {"ArenaName", "Main"}, {"Colour", "clMaroon"}, {"Sponser", "Acme"}});
    rows::addClass(store, m_show, day1, "01", "Preliminary", 2);
    // The only class marked QuillbrookeGroup "Y", so the Grouping filter keeps it alone and the
    // Ordinary filter drops it.
    rows::addClass(store, m_show, day1, "G1", "Quillbrooke Grouping Class", 0, {{"QuillbrookeGroup", "Y"}});
}

QStringList TestClassListModel::identifiers(const ClassListModel &model) const
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row, 0)).toString() + QLatin1Char(' ') + model.identifier(row);
    return ids;
}

void TestClassListModel::ordersByDateThenIdentifier()
{
    ClassListModel model(m_folder->store->db());
    model.load(m_show);
    // The first day's classes come first, in identifier order "01", "02", "G1". The second day's
    // "01" comes last even though init added it first.
    QCOMPARE(identifiers(model), (QStringList{"01/06/25 01", "01/06/25 02", "01/06/25 G1", "02/06/25 01"}));
    // rowOf turns a ClassFCC back into its row. A key the list does not hold, such as -1, gives
    // -1.
    QCOMPARE(model.rowOf(model.classFcc(3)), 3);
    QCOMPARE(model.rowOf(-1), -1);
}

void TestClassListModel::filters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all") << int(ClassListModel::Filter::All)
                         << QStringList{"01/06/25 01", "01/06/25 02", "01/06/25 G1", "02/06/25 01"};
    QTest::newRow("ordinary") << int(ClassListModel::Filter::Ordinary)
                              << QStringList{"01/06/25 01", "01/06/25 02", "02/06/25 01"};
    QTest::newRow("grouping") << int(ClassListModel::Filter::Grouping) << QStringList{"01/06/25 G1"};
}

void TestClassListModel::filters()
{
    QFETCH(int, filter);
    QFETCH(QStringList, expected);
    ClassListModel model(m_folder->store->db());
    model.load(m_show, ClassListModel::Filter(filter));
    QCOMPARE(identifiers(model), expected);
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.isGrouping(row), model.identifier(row) == QLatin1String("G1"));
}

void TestClassListModel::columnsShowFormattedTexts()
{
    ClassListModel model(m_folder->store->db());
    model.load(m_show);
    QCOMPARE(model.columnCount(), 10);
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.data(model.index(1, column)).toString();
    // Columns are date, identifier, description, arena, start time, test length, judging time, an
    // unset column, test, sponsor. The stored "09:30:00" shows as "09:30", and the addClass number
    // 12 appears in the test column.
    QCOMPARE(texts, (QStringList{"01/06/25", "02", "Novice", "Main", "09:30", "", "", "", "12", "Acme"}));
    QCOMPARE(model.arena(1), QStringLiteral("Main"));
    // A class without a start time shows none.
    QCOMPARE(model.data(model.index(0, 4)).toString(), QString());
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Start Time"));
}

void TestClassListModel::numbersShowNothingOnlyWhenEmpty_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    // A null value shows empty, but a stored 0 shows "0". A number column is blank only when
    // nothing is stored.
    QTest::newRow("nothing") << QVariant() << QString();
    QTest::newRow("zero") << QVariant(0) << QStringLiteral("0");
    QTest::newRow("a number") << QVariant(6) << QStringLiteral("6");
}

void TestClassListModel::numbersShowNothingOnlyWhenEmpty()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    DataStore &store = *m_folder->store;
    // A separate show, so the one class carrying the three values is the only row loaded.
    const int other = int(rows::addShow(store, QDate(2025, 7, 1)));
    rows::addClass(store, other, QDate(2025, 7, 1), "05", "Novice", 0,
                   {{"TestLength", stored}, {"JudgingTime", stored}, {"TestNumber", stored}});
    ClassListModel model(store.db());
    model.load(other);
    QCOMPARE(model.rowCount(), 1);
    for (int column : {5, 6, 8}) // test length, judging time, test
        QCOMPARE(model.data(model.index(0, column)).toString(), shown);
}

void TestClassListModel::colourRolesComeFromThePainter()
{
    ClassListModel model(m_folder->store->db());
    model.load(m_show);
    const QModelIndex novice = model.index(1, 2);
    QCOMPARE(model.data(novice, ClassListModel::ColourNameRole).toString(), QStringLiteral("clMaroon"));
    // The ColourNameRole gives the stored name unchanged. Without a painter the background role is
    // left invalid.
    QVERIFY(!model.data(novice, Qt::BackgroundRole).isValid()); // no painter: the view's own colours
    // The stub tags the colour name with the role asked for, so each comparison shows which role
    // reached the painter.
    model.setColourPainter([](const QString &name, int role) {
        return QVariant(name + (role == Qt::BackgroundRole ? QStringLiteral(" back") : QStringLiteral(" text")));
    });
    QCOMPARE(model.data(novice, Qt::BackgroundRole).toString(), QStringLiteral("clMaroon back"));
    QCOMPARE(model.data(novice, Qt::ForegroundRole).toString(), QStringLiteral("clMaroon text"));
    // A role other than background or foreground, here the tooltip, still returns an invalid value
    // once a painter is set.
    QVERIFY(!model.data(novice, Qt::ToolTipRole).isValid());
}

void TestClassListModel::otherShowsAreLeftOut()
{
    DataStore &store = *m_folder->store;
    const int other = int(rows::addShow(store, QDate(2025, 7, 1)));
    rows::addClass(store, other, QDate(2025, 7, 1), "05", "Other show's class", 3);
    ClassListModel model(store.db());
    model.load(other);
    QCOMPARE(identifiers(model), QStringList{"01/07/25 05"});
    // load replaces the rows. The second show's single row gives way to the four classes of
    // m_show.
    model.load(m_show);
    QCOMPARE(model.rowCount(), 4);
}

QTEST_GUILESS_MAIN(TestClassListModel)
#include "test_classlistmodel.moc"
