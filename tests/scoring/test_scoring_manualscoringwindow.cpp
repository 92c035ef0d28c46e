/*
 * Drives ManualScoringWindow through real key presses, header clicks and context menus, then
 * checks the grid model, the window's state and what reached the database. Each test gets a fresh
 * TestDataFolder from init. It holds one show with two classes: class 1 has one entry, and class 2
 * has two entries, one of them tied to a Riders row. The window is then opened and shown active.
 * Any prompt the window raises must have a scripted reply queued before the action that triggers
 * it. cleanup answers the close question whenever edits are left unsaved. Screenshots go to the
 * temp folder and play no part in the asserts.
 */
#include "commandmap.h"
#include "keyboard.h"
#include "manualscoringcommand.h"
#include "ui/mainwindow.h"
#include "manualscoringmodel.h"
#include "manualscoringwindow.h"
#include "newrecorddialog.h"
#include "resultrow.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"
#include "testlibrarycompanion.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace rw;
using namespace rw::test;
using manualscoring::Column;

namespace {

// The show and both classes share this date.
const QDate kDay(2025, 6, 15);

// Keeps the texts of non-separator actions whose enabled state equals the flag, in menu order, so
// a test can compare the greyed items and the live items as separate lists.
QStringList menuTexts(QMenu *menu, bool enabled)
{
    QStringList texts;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator() && a->isEnabled() == enabled)
            texts << a->text();
    }
    return texts;
}

} // namespace

class TestManualScoringWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scoresKeyedOnTheSecondTabAreSavedAndRanked();
    void enterWrapsToTheFirstColumn();
    void contextMenusOfferWhatTheCellAllows();
    void titlesThatSortOrderTheGrid();
    void insertNewRecordShowsItsErrors();
    void theShowMenuCommandIsLive();

private:
    // Owns the data store that the window refers to, so it is reset only after the window.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<ManualScoringWindow> m_window;
    // Row ids from init; m_class2 is what the second tab's current class must report.
    qint64 m_show = 0;
    qint64 m_class2 = 0;

    ScriptedPrompts &prompts() { return m_folder->prompts; }
    QTableView *table() { return m_window->table(); }
    void goTo(int row, Column column);
    void typeCell(const QString &text);
    void grab(const QString &name);
};

// Class 1 gets bridle 1. Class 2 gets bridle 2, which is linked to the new Riders row through
// RiderIndex, and bridle 3 in section R. The window must set up and be active before simulated
// keys can reach it.
void TestManualScoringWindow::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    m_show = rows::addShow(store, kDay);
    const qint64 class1 = rows::addClass(store, m_show, kDay, QStringLiteral("1"), QStringLiteral("Prelim"), 0);
    m_class2 = rows::addClass(store, m_show, kDay, QStringLiteral("2"), QStringLiteral("Novice"), 0,
                              {{QStringLiteral("Code"), QStringLiteral("N24")}});
    const qint64 rider = sql::insertRow(store.db(), QStringLiteral("Riders"),
                                        {{QStringLiteral("Surname"), QStringLiteral("Linked")},
                                         {QStringLiteral("FirstName"), QStringLiteral("Lin")}});
    rows::addClassEntry(store, m_show, class1, 1, {{QStringLiteral("Section"), QStringLiteral("O")}});
    rows::addClassEntry(store, m_show, m_class2, 2,
                        {{QStringLiteral("Section"), QStringLiteral("O")}, {QStringLiteral("RiderIndex"), rider},
                         {QStringLiteral("RiderSurname"), QStringLiteral("Linked")}});
    rows::addClassEntry(store, m_show, m_class2, 3, {{QStringLiteral("Section"), QStringLiteral("R")}});
    m_window = std::make_unique<ManualScoringWindow>(store, testLibraryOf(store), m_show);
    QVERIFY(m_window->setUp());
    QVERIFY(showActive(m_window.get()));
}

// Queuing Yes for the close question before reject lets a window with edits close instead of
// waiting on an unscripted prompt. The window is reset before the folder because it holds the
// store.
void TestManualScoringWindow::cleanup()
{
    if (m_window && m_window->grid().hasUnsavedChanges()) {
        prompts().reply(Button::Yes, manualscoring::kCloseQuestion);
        m_window->reject();
    }
    m_window.reset();
    m_folder.reset();
}

// Selects column 0 of the row, then presses Right one cell at a time, so the target column must be
// reachable from the left edge by Right.
void TestManualScoringWindow::goTo(int row, Column column)
{
    table()->setFocus();
    table()->setCurrentIndex(table()->model()->index(row, 0));
    while (table()->currentIndex().column() != int(column))
        press(Qt::Key_Right);
}

void TestManualScoringWindow::typeCell(const QString &text)
{
    type(text.left(1), m_window.get()); // the first key opens the cell
    type(text.mid(1), m_window.get());
    // Return commits the edit and moves the current cell; callers check where it lands.
    press(Qt::Key_Return, Qt::NoModifier, true, m_window.get());
}

// Writes a PNG to the temp folder for a person to look at; nothing reads it back.
void TestManualScoringWindow::grab(const QString &name)
{
    m_window->grab().save(QDir::temp().filePath(name + QStringLiteral(".png")));
}

// On class 2's tab, each of the two rows gets a percentage, then 205 in Total. One Right press
// skips Penalty, and 62 goes in the next cell. Alt+S saves and ranks. The higher percentage,
// 71.25, must come out first and 68.5 second.
void TestManualScoringWindow::scoresKeyedOnTheSecondTabAreSavedAndRanked()
{
    QCOMPARE(m_window->tabs()->count(), 2);
    QCOMPARE(m_window->tabs()->tabText(1), QStringLiteral("Class 2"));
    m_window->tabs()->setCurrentIndex(1);
    QCOMPARE(m_window->grid().currentClass()->classFcc, m_class2);
    QVERIFY(m_window->findChild<QLabel *>() != nullptr);
    QCOMPARE(table()->model()->rowCount(), 2);

    for (int row = 0; row < 2; ++row) {
        goTo(row, Column::Percentage);
        typeCell(row == 0 ? QStringLiteral("68.5") : QStringLiteral("71.25"));
        QCOMPARE(table()->currentIndex().column(), int(Column::Total));
        typeCell(QStringLiteral("205"));
        press(Qt::Key_Right); // past Penalty
        typeCell(QStringLiteral("62"));
    }
    QVERIFY(m_window->grid().hasUnsavedChanges());
    grab(QStringLiteral("manualscoring-keyed"));

    // One OK is queued for the red-cells prompt and one for the prompt after it; scriptUsedUp
    // below proves both were asked.
    prompts().reply(Button::Ok, QStringLiteral("Any records with red cells")).reply(Button::Ok);
    press(Qt::Key_S, Qt::AltModifier, true, m_window.get());
    QTRY_VERIFY(prompts().scriptUsedUp()); // a button's Alt key clicks it a moment later
    QVERIFY(!m_window->grid().hasUnsavedChanges());
    QCOMPARE(m_window->grid().currentClass()->classFcc, m_class2);
    QCOMPARE(m_window->statusLine()->text(), manualscoring::kRanked);

    // Reads the rows back from the database, which proves the save happened and not just the
    // ranking shown in the grid.
    const QList<ResultRow> results = ResultRow::ofShow(m_folder->store->db(), m_show);
    QCOMPARE(results.size(), 2);
    for (const ResultRow &r : results)
        QCOMPARE(r.ranking, r.percentage == 71.25 ? 1 : 2);
    // The grid shows the places just given.
    const auto *model = static_cast<ManualScoringModel *>(table()->model());
    QStringList ranks;
    for (int row = 0; row < model->rowCount(); ++row)
        ranks << model->index(row, int(Column::ClassRank)).data().toString();
    // Sorted because the grid's row order is not what this test checks.
    ranks.sort();
    QCOMPARE(ranks, (QStringList{"1", "2"}));
    grab(QStringLiteral("manualscoring-saved"));
}

// Runs on the first tab, class 1, which has one row, so that row is also the last. Return from
// Changed goes back to column 0, and the next Return moves to column 1. Moving around alone must
// not count as an edit.
void TestManualScoringWindow::enterWrapsToTheFirstColumn()
{
    goTo(0, Column::Changed);
    press(Qt::Key_Return);
    QCOMPARE(table()->currentIndex().column(), 0);
    press(Qt::Key_Return);
    QCOMPARE(table()->currentIndex().column(), 1);
    QVERIFY(!m_window->grid().hasUnsavedChanges());

    // Down on the last line offers a new one; only Yes adds it.
    prompts().reply(Button::No, manualscoring::kInsertQuestion);
    press(Qt::Key_Down);
    QCOMPARE(table()->model()->rowCount(), 1);
    prompts().reply(Button::Yes, manualscoring::kInsertQuestion);
    press(Qt::Key_Down);
    QCOMPARE(table()->model()->rowCount(), 2);
    const auto *model = static_cast<ManualScoringModel *>(table()->model());
    // lineAt maps the view row to a grid line; the new line starts with no horse name.
    QVERIFY(m_window->grid().row(model->lineAt(table()->currentIndex().row())).horseName.isEmpty());
    QVERIFY(m_window->grid().hasUnsavedChanges());
}

void TestManualScoringWindow::contextMenusOfferWhatTheCellAllows()
{
    m_window->tabs()->setCurrentIndex(1);
    // The linked row is found by surname because its position in the view is not fixed.
    const auto *model = static_cast<ManualScoringModel *>(table()->model());
    int linked = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (m_window->grid().row(model->lineAt(row)).riderSurname == QStringLiteral("Linked"))
            linked = row;
    }
    QVERIFY(linked >= 0);
    QMenu *menu = m_window->contextMenuFor(model->index(linked, int(Column::Surname)));
    // For a rider already linked, the insert and find items are greyed and Change Rider Details is
    // live. A surname cell's menu has no horse items.
    QCOMPARE(menuTexts(menu, false), (QStringList{"Insert into Rider Database", "Find Rider"}));
    QVERIFY(menuTexts(menu, true).contains(QStringLiteral("Change Rider Details")));
    QVERIFY(!menuTexts(menu, true).contains(QStringLiteral("Change Horse Details")));

    menu = m_window->contextMenuFor(model->index(1 - linked, int(Column::Surname)));
    QVERIFY(menuTexts(menu, true).contains(QStringLiteral("Find Rider")));
    menu = m_window->contextMenuFor(model->index(linked, int(Column::Horse)));
    // The full list of live items for a horse cell on the linked row, in order.
    QCOMPARE(menuTexts(menu, true),
             (QStringList{"Change Horse Details", "Insert into Horse Database", "Find Horse", "Combination Eliminated",
                          "Combination Retired", "Combination Withdrawn", "Insert New Record",
                          "Autofit All Columns"}));
    // A click outside any cell offers only Autofit.
    menu = m_window->contextMenuFor({});
    QCOMPARE(menuTexts(menu, true), QStringList{"Autofit All Columns"});

    // A status from the menu empties the points and marks the line.
    for (QAction *a : m_window->contextMenuFor(model->index(0, int(Column::Info)))->actions()) {
        if (a->text() == QStringLiteral("Combination Retired"))
            a->trigger();
    }
    QCOMPARE(m_window->grid().row(model->lineAt(0)).info, QStringLiteral("Retired"));
    QVERIFY(m_window->grid().hasUnsavedChanges());
    // The linked rider's name shows in black, the other in red.
    QVERIFY(!model->index(linked, int(Column::Surname)).data(Qt::ForegroundRole).isValid());
    QVERIFY(model->index(1 - linked, int(Column::Surname)).data(Qt::ForegroundRole).isValid());
}

// Section and Bridle headers change the grid order; clicking Percentage leaves it alone. Sorting
// by bridle puts 2 ahead of 3, class 2's two entries.
void TestManualScoringWindow::titlesThatSortOrderTheGrid()
{
    m_window->tabs()->setCurrentIndex(1);
    QHeaderView *header = table()->horizontalHeader();
    emit header->sectionClicked(int(Column::Section));
    QCOMPARE(m_window->grid().order(), manualscoring::Order::SectionRank);
    emit header->sectionClicked(int(Column::Percentage)); // not a sorting title
    QCOMPARE(m_window->grid().order(), manualscoring::Order::SectionRank);
    emit header->sectionClicked(int(Column::Bridle));
    QCOMPARE(m_window->grid().order(), manualscoring::Order::BridleNumber);
    QCOMPARE(table()->model()->index(0, int(Column::Bridle)).data().toString(), QStringLiteral("2"));
}

// Bridle number 1000 is typed, and Return moves focus to Horse Name. The 37-character horse name
// starts with a lower-case h, which the box turns into a capital. Accepting then shows the length
// message followed by kErrors. The bridle box turns red, and the dialog stays open.
void TestManualScoringWindow::insertNewRecordShowsItsErrors()
{
    NewRecordDialog dialog(m_window->grid(), prompts(), m_window.get());
    QVERIFY(showActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.box(newrecord::Field::BridleNumber));
    type(QStringLiteral("1000"), &dialog);
    press(Qt::Key_Return, Qt::NoModifier, true, &dialog);
    QCOMPARE(QApplication::focusWidget(), dialog.box(newrecord::Field::HorseName));
    // One letter plus 36 x's makes 37 characters, one over the limit in the message.
    type(QStringLiteral("h") + QString(36, QLatin1Char('x')), &dialog);
    QCOMPARE(dialog.box(newrecord::Field::HorseName)->text().left(2), QStringLiteral("Hx"));
    dialog.box(newrecord::Field::RiderSurname)->setText(QStringLiteral("New"));
    dialog.box(newrecord::Field::RiderFirstName)->setText(QStringLiteral("Nia"));
    dialog.box(newrecord::Field::Section)->setText(QStringLiteral("O"));
    dialog.acceptButton()->click();
    QCOMPARE(prompts().texts(), (QStringList{"Horse Name must be equal to, or less than, 36 characters",
                                             newrecord::kErrors}));
    QVERIFY(dialog.box(newrecord::Field::BridleNumber)->styleSheet().contains(QStringLiteral("red")));
    QVERIFY(dialog.isVisible());
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("manualscoring-newrecord.png")));
    // Cancelling asks first, so Yes is queued before reject.
    prompts().reply(Button::Yes, newrecord::kCancelQuestion);
    dialog.reject();
    QVERIFY(!dialog.isVisible());
}

// The show menu command is not live on a new MainWindow until installManualScoringCommand has run.
void TestManualScoringWindow::theShowMenuCommandIsLive()
{
    MainWindow main(*m_folder->store);
    QVERIFY(!main.isLive(Command::ShowManualScoring));
    installManualScoringCommand(main);
    QVERIFY(main.isLive(Command::ShowManualScoring));
}

// A full QApplication, because the tests create and focus widgets.
QTEST_MAIN(TestManualScoringWindow)
#include "test_scoring_manualscoringwindow.moc"
