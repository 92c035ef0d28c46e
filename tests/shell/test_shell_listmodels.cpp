/*
 * Checks three table models with no window: ShowListModel loaded from the store's shows,
 * ClassPickerModel built from picker rows, and TablesStatusModel built from table status lines.
 * init gives each test a new data folder and cleanup drops it, so shows added by one test never
 * reach another. The models are read through index, data with its roles, headerData and flags, the
 * way a view would read them.
 */
#include "classpickermodel.h"
#include "rowbuilders.h"
#include "showlistmodel.h"
#include "tablesstatusmodel.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

// The lists of the show chooser, the show deletion window and the show-class
// picker, read without a window.
class TestListModels : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsAreListedNewestFirstWithTheirKeys();
    void showLineTexts_data();
    void showLineTexts();
    void reloadingFollowsADeletedShow();
    void showListHeaders();

    void pickerLinesLeaveTheEmptyLineBlank();

    void tablesStatusLines_data();
    void tablesStatusLines();
    void tablesStatusTicksCannotBeChanged();

private:
    // A new folder is made for every test in init and released in cleanup; store() is only valid
    // in between.
    std::unique_ptr<TestDataFolder> m_folder;
    DataStore &store() { return *m_folder->store; }
};

void TestListModels::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
}

void TestListModels::cleanup()
{
    m_folder.reset();
}

void TestListModels::showsAreListedNewestFirstWithTheirKeys()
{
    // Three shows are added: two on 1 May and one on 1 July.
    const qint64 older = rows::addShow(store(), QDate(2025, 5, 1));
    const qint64 newer = rows::addShow(store(), QDate(2025, 7, 1));
    // This show shares its day with older but starts at 13:00, and it ranks above older. So shows
    // are ordered by date first and then by start time.
    const qint64 sameDayLater = rows::addShow(store(), QDate(2025, 5, 1), 1, {{"StartTime", "13:00:00"}});
    ShowListModel model;
    model.load(store().db());
    QCOMPARE(model.rowCount(), 3);
    // Seven displayed fields plus the show index in column 7.
    QCOMPARE(model.columnCount(), 8);
    const QList<qint64> expected{newer, sameDayLater, older};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.showIndex(row), expected.at(row));
        // Every cell of a line carries its show, whichever column is clicked.
        for (int column = 0; column < model.columnCount(); ++column)
            QCOMPARE(model.index(row, column).data(ShowListModel::ShowIndexRole).toLongLong(), expected.at(row));
    }
}

// Numbers are right-aligned, and the date, time and name are left-aligned. The start time drops
// its seconds, so 07:45:00 shows as 07:45.
void TestListModels::showLineTexts_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightAligned");
    QTest::newRow("start date") << 0 << QString() << false; // in the date format of the program
    QTest::newRow("start time") << 1 << QStringLiteral("07:45") << false;
    QTest::newRow("last bridle number") << 2 << QStringLiteral("42") << true;
    QTest::newRow("name") << 3 << QStringLiteral("Spring Show") << false;
    QTest::newRow("interval") << 4 << QStringLiteral("6") << true;
    QTest::newRow("test length") << 5 << QStringLiteral("5") << true;
    QTest::newRow("judging time") << 6 << QStringLiteral("7") << true;
}

void TestListModels::showLineTexts()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, rightAligned);
    const qint64 show = rows::addShow(store(), QDate(2026, 3, 9), 1,
                                      {{"StartTime", "07:45:00"}, {"LastBridleNumber", 42}, {"Name", "Spring Show"},
                                       {"Interval", 6}, {"TestLength", 5}, {"JudgingTime", 7}});
    ShowListModel model;
    model.load(store().db());
    // The expected date text is built with formats::date, the same call the model is expected to
    // use, so the test does not fix a date format.
    if (column == 0)
        text = formats::date(QDate(2026, 3, 9));
    QCOMPARE(model.index(0, column).data().toString(), text);
    // Column 7 shows the show's key as text, whichever column is being checked.
    QCOMPARE(model.index(0, 7).data().toString(), QString::number(show));
    const auto align = Qt::Alignment(model.index(0, column).data(Qt::TextAlignmentRole).toInt());
    QCOMPARE(bool(align & Qt::AlignRight), rightAligned);
}

// load replaces the rows rather than adding to them. After the delete, the second load holds only
// the kept show.
void TestListModels::reloadingFollowsADeletedShow()
{
    const qint64 kept = rows::addShow(store(), QDate(2025, 5, 1));
    const qint64 gone = rows::addShow(store(), QDate(2025, 6, 1));
    ShowListModel model;
    model.load(store().db());
    QCOMPARE(model.rowCount(), 2);
    sql::exec(store().db(), QStringLiteral("DELETE FROM Shows WHERE ShowIndex = ?"), {gone});
    model.load(store().db());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.showIndex(0), kept);
    // Row 1 was valid before the reload; it is now one past the last row.
    QCOMPARE(model.index(1, 0).data(), QVariant()); // past the end: nothing
}

void TestListModels::showListHeaders()
{
    ShowListModel model;
    const QStringList expected{"Start Date",     "Start Time",  "Last Bridle Number", "Show Name",
                               "Class Interval", "Test Length", "Judging Time",       "Show Index"};
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), expected.at(c));
}

// A default PickerRow becomes the blank first line. All four cells give empty text, including the
// two number columns.
void TestListModels::pickerLinesLeaveTheEmptyLineBlank()
{
    const QList<PickerRow> rows{{}, {QStringLiteral("3A"), QStringLiteral("Novice 24"), 17, 24}};
    ClassPickerModel model(rows);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 4);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(model.index(0, c).data().toString(), QString());
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("3A"));
    QCOMPARE(model.index(1, ClassPickerModel::kDescriptionColumn).data().toString(), QStringLiteral("Novice 24"));
    // The two numbers of the row, 17 and 24, are shown as plain text in columns 2 and 3.
    QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("17"));
    QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("24"));
}

void TestListModels::tablesStatusLines_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("status");
    QTest::newRow("reachable, browsing") << true << QStringLiteral("Browse");
    QTest::newRow("reachable, editing") << true << QStringLiteral("Edit");
    QTest::newRow("not reachable") << false << QStringLiteral("Inactive");
}

void TestListModels::tablesStatusLines()
{
    QFETCH(bool, active);
    QFETCH(QString, status);
    // The first line has the opposite activity to the one under test, which shows that each line's
    // tick follows its own flag and not the other line's.
    const TableStatusLine other{QStringLiteral("Shows"), QStringLiteral("Shows"), false, !active, QStringLiteral("Other")};
    const TableStatusLine line{QStringLiteral("ClassEntries"), QStringLiteral("ClassRecords"), false, active, status};
    TablesStatusModel model({other, line});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 2);
    // The caption cell of a line carries the display caption, the table name as tool tip, and the
    // tick as check state. The status cell carries text only.
    const QModelIndex caption = model.index(1, TablesStatusModel::ActiveColumn);
    QCOMPARE(caption.data().toString(), QStringLiteral("ClassEntries"));
    QCOMPARE(caption.data(Qt::ToolTipRole).toString(), QStringLiteral("ClassRecords")); // the table behind it
    QCOMPARE(caption.data(Qt::CheckStateRole).toInt(), int(active ? Qt::Checked : Qt::Unchecked));
    const QModelIndex state = model.index(1, TablesStatusModel::StatusColumn);
    QCOMPARE(state.data().toString(), status);
    QVERIFY(!state.data(Qt::CheckStateRole).isValid()); // one tick per line, in the first column
    QCOMPARE(model.index(0, TablesStatusModel::ActiveColumn).data(Qt::CheckStateRole).toInt(),
             int(active ? Qt::Unchecked : Qt::Checked));
    QCOMPARE(model.index(2, 0).data(), QVariant()); // past the end: nothing
}

// Ticks can be seen but not changed. The caption cell is selectable only, and setData on its check
// state returns false.
void TestListModels::tablesStatusTicksCannotBeChanged()
{
    TablesStatusModel model(tablesstatus::lines());
    QCOMPARE(model.headerData(TablesStatusModel::ActiveColumn, Qt::Horizontal).toString(), QStringLiteral("Tables Active"));
    QCOMPARE(model.headerData(TablesStatusModel::StatusColumn, Qt::Horizontal).toString(), QStringLiteral("Status"));
    // One model line for each line that tablesstatus::lines gives.
    QCOMPARE(model.rowCount(), int(tablesstatus::lines().size()));
    const QModelIndex caption = model.index(0, TablesStatusModel::ActiveColumn);
    QVERIFY(!model.flags(caption).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!model.flags(caption).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.setData(caption, Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(model.flags(caption).testFlag(Qt::ItemIsSelectable));
}

QTEST_GUILESS_MAIN(TestListModels)
#include "test_shell_listmodels.moc"
