// A window's rows read again when it is activated, and by its Refresh
// command: the grid keeps its current row (by key) and scroll position.

#include "activationreload.h"

#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace rw;

class TestActivationReload : public QObject {
    Q_OBJECT
private slots:
    void keepsTheCurrentRowAndScrollPosition_data();
    void keepsTheCurrentRowAndScrollPosition();
    void reloadsWhenActivatedAgain();
};

namespace {

// Rows keyed 1..n, shown "Row <key>".
void fill(QStandardItemModel &model, const QList<int> &keys)
{
    // clear() drops all rows and columns, so no view index survives a reload; the current row can
    // only come back through the kKeyRole keys.
    model.clear();
    for (int key : keys) {
        auto *item = new QStandardItem(QStringLiteral("Row %1").arg(key));
        // The key sits on the column-0 item; the "x" column lets the test check that the current
        // column is kept too.
        item->setData(key, ActivationReload::kKeyRole);
        model.appendRow({item, new QStandardItem(QStringLiteral("x"))});
    }
}

// Both ends are included: range(-9, 200) gives 210 keys.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int k = from; k <= to; ++k)
        out << k;
    return out;
}

// A dialog whose grid starts with keys 1..200; each reload is counted and refills the model from
// next.
struct Window {
    QDialog dialog;
    QStandardItemModel model;
    QTableView *grid = new QTableView(&dialog);
    QList<int> next;
    int reloads = 0;
    ActivationReload *reload = nullptr;

    Window()
    {
        fill(model, range(1, 200));
        grid->setModel(&model);
        (new QVBoxLayout(&dialog))->addWidget(grid);
        dialog.resize(400, 300);
        // The grids passed in the list are the ones whose current row and scroll position are
        // restored after the callback.
        reload = new ActivationReload(&dialog, [this] {
            ++reloads;
            fill(model, next);
        }, {grid});
    }
};

} // namespace

void TestActivationReload::keepsTheCurrentRowAndScrollPosition_data()
{
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QString>("currentText");
    // Ten keys are added above, so key 120 moves from row index 119 to 129 but is still the
    // current row.
    QTest::newRow("rows added above: the same row, further down") << range(-9, 200) << "Row 120";
    QTest::newRow("unchanged") << range(1, 200) << "Row 120";
    // Key 120 is gone, so the row now at index 119, which is key 121, becomes current.
    QTest::newRow("the current row gone: the row now at its place") << (range(1, 119) + range(121, 200)) << "Row 121";
    // Only 50 rows remain, so the current row falls back to the last one.
    QTest::newRow("rows gone below it: the last row") << range(1, 50) << "Row 50";
}

void TestActivationReload::keepsTheCurrentRowAndScrollPosition()
{
    QFETCH(QList<int>, after);
    QFETCH(QString, currentText);
    Window w;
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    // Row index 119 holds key 120; column 1 is chosen so the test can check the column survives
    // the reload.
    w.grid->setCurrentIndex(w.model.index(119, 1));
    w.grid->verticalScrollBar()->setValue(110);
    // Read back because the scroll bar clamps the value to its range.
    const int scrolled = w.grid->verticalScrollBar()->value();
    w.next = after;
    w.reload->reloadNow();
    QCOMPARE(w.reloads, 1);
    QCOMPARE(w.grid->currentIndex().siblingAtColumn(0).data().toString(), currentText);
    QCOMPARE(w.grid->currentIndex().column(), 1);
    // With only 50 rows the view cannot scroll as far, so the position is only compared when most
    // rows remain.
    if (after.size() > 150)
        QCOMPARE(w.grid->verticalScrollBar()->value(), scrolled);
}

void TestActivationReload::reloadsWhenActivatedAgain()
{
    Window w;
    w.next = range(1, 200);
    QDialog other;
    other.resize(200, 100);
    w.dialog.show();
    other.show();
    QApplication::setActiveWindow(&w.dialog);
    QTRY_COMPARE(w.reloads, 1);
    QApplication::setActiveWindow(&other);
    // Gives a chance for a reload that must not happen when another window becomes active.
    QTest::qWait(20);
    QCOMPARE(w.reloads, 1);
    QApplication::setActiveWindow(&w.dialog);
    QTRY_COMPARE(w.reloads, 2);
    // Back from a question the window itself asked while one is still open:
    // the rows wait until the window is the user's again.
    QDialog question(&w.dialog);
    // While a modal child of the window is open, activating the window does not reload it.
    question.setModal(true);
    question.show();
    QApplication::setActiveWindow(&w.dialog);
    QTest::qWait(50);
    QCOMPARE(w.reloads, 2);
    question.hide();
}

QTEST_MAIN(TestActivationReload)
#include "test_activationreload.moc"
