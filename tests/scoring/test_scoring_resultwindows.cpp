// The result windows as a user drives them with the keyboard.

#include "classdatadialog.h"
#include "columncombobox.h"
#include "classmaintenancewindow.h"
#include "classrow.h"
#include "datebox.h"
#include "entryrecorddialog.h"
#include "formats.h"
#include "judgepanel.h"
#include "keyboard.h"
#include "reportpreviewwindow.h"
#include "resultinsertiondialog.h"
#include "resultrow.h"
#include "resultwindows.h"
#include "rowbuilders.h"
#include "selectclassdialog.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace rw;
using namespace rw::test;
using Field = resultinsertion::Field;

namespace {

// The date that the select-class reply text spells out must be this value in that format.
const QDate kToday = TestDataFolder::today();

// Runs `action` on the next modal window of type T once it is open.
template <typename T>
void whenModal(std::function<void(T *)> action)
{
    // The timer is parented to qApp so that it outlives the caller's stack frame. The caller then
    // blocks in the modal exec that opens the window.
    auto *timer = new QTimer(qApp);
    // Shared so that every copy of the lambda updates one counter. The lambda captures by value
    // and is not mutable.
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, action, waited] {
        *waited += 10;
        if (T *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            // deleteLater, because the timer is still emitting the timeout that runs this lambda.
            timer->deleteLater();
            // The timer is stopped before action runs, so a modal window that action opens cannot
            // be caught by this same timer.
            action(w);
        } else if (*waited > 5000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace

class TestResultWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void foundCompetitorIsAcceptedWithEnter();
    void manualInputIsTypedBoxByBox();
    void closingBeforeAcceptIsRefused();
    void selectAClassWithTheKeyboard();
    void newClassFromTheKeyboard();
    void newJudgeOpensTheRegister();
    void classMaintenanceOpensClassDataAndEntryRecord();
    void entryRecordCorrectsAndRemoves();
    void previewResultsRanksThenOpensThePreview();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    qint64 m_class = 0;
    DataStore &store() { return *m_folder->store; }
    ScriptedPrompts &prompts() { return m_folder->prompts; }
    ScoreHandover ride(bool withCompetitor) const;
};

void TestResultWindows::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), kToday);
    // The class key becomes classFcc in ride(), and "03" is the identifier every result lookup in
    // this file uses.
    m_class = rows::addClass(store(), m_show, kToday, QStringLiteral("03"), QStringLiteral("Novice 24"), 101);
}

void TestResultWindows::cleanup()
{
    m_folder.reset();
}

ScoreHandover TestResultWindows::ride(bool withCompetitor) const
{
    // Stands in for a finished score sheet handed to the result dialog.
    ScoreHandover h;
    h.classDate = kToday;
    h.classDateText = formats::date(kToday);
    h.classIdentifier = QStringLiteral("03");
    h.show = m_show;
    h.classFcc = m_class;
    h.testNumber = 101;
    h.standard = QStringLiteral("Novice");
    h.testIdentifier = QStringLiteral("N24");
    h.releaseYear = 2024;
    h.total = 163.5;
    h.collective = 40;
    // 163.5 / 240 * 100 = 68.125, which is stored and read back as 68.13.
    h.percentage = 163.5 / 240 * 100;
    // 6813 * 10000 + 40 = 68130040, which combines the percentage in hundredths with the
    // collective 40.
    h.sortPoints = 6813 * 10000.0 + 40;
    h.judges[0] = {QStringLiteral("C"), 163.5, 40, 0};
    // Without a looked-up competitor, the dialog opens for manual typing, starting at the rider
    // surname box.
    if (withCompetitor) {
        bridlelookup::Competitor c;
        c.bridleNumber = 7;
        c.horseName = QStringLiteral("Bramble");
        c.riderSurname = QStringLiteral("Hart");
        c.riderFirstName = QStringLiteral("Jo");
        c.section = QStringLiteral("O");
        c.startTime = QStringLiteral("09:12");
        c.riderIndex = 3;
        c.horseIndex = 4;
        h.competitor = c;
    }
    return h;
}

void TestResultWindows::foundCompetitorIsAcceptedWithEnter()
{
    ResultInsertionDialog dialog(store(), ride(true));
    QVERIFY(showActive(&dialog));
    // With a competitor found, focus starts on Accept. Close stays disabled until the ride is
    // accepted.
    QCOMPARE(QApplication::focusWidget(), dialog.acceptButton());
    QVERIFY(!dialog.closeButton()->isEnabled());
    QCOMPARE(dialog.box(Field::Section)->text(), QStringLiteral("O"));

    // The first Return accepts, which disables Accept and enables Close and Re-edit. The second
    // Return, now on Close, ends the dialog as Accepted.
    press(Qt::Key_Return);
    QVERIFY(!dialog.acceptButton()->isEnabled());
    QVERIFY(dialog.closeButton()->isEnabled());
    QVERIFY(dialog.reEditButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), dialog.closeButton());
    press(Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Accepting writes exactly one row, with the competitor's horse and judge C's position.
    const QList<ResultRow> rows = ResultRow::ofClass(store().db(), kToday, QStringLiteral("03"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().horseName, QStringLiteral("Bramble"));
    QCOMPARE(rows.first().percentage, 68.13);
    QCOMPARE(rows.first().judges[0].position, QStringLiteral("C"));
}

void TestResultWindows::manualInputIsTypedBoxByBox()
{
    ResultInsertionDialog dialog(store(), ride(false));
    QVERIFY(showActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.box(Field::RiderSurname));
    // Typed in lower case; the box capitalises it, as the check below shows ("lane" becomes
    // "Lane").
    type(QStringLiteral("lane"));
    press(Qt::Key_Return); // Enter moves on
    QCOMPARE(QApplication::focusWidget(), dialog.box(Field::RiderFirstName));
    type(QStringLiteral("sam"));
    // Tab from the first-name box lands on the horse name, where "pip" is typed.
    press(Qt::Key_Tab);
    type(QStringLiteral("pip"));
    QCOMPARE(dialog.box(Field::RiderSurname)->text(), QStringLiteral("Lane"));
    QCOMPARE(dialog.box(Field::HorseName)->text(), QStringLiteral("Pip"));

    // Accept before a section: refused, the cursor goes to the section.
    dialog.acceptButton()->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(prompts().lastText(), QStringLiteral("Section must have a value"));
    QCOMPARE(QApplication::focusWidget(), dialog.box(Field::Section));
    // An invalid section is refused with a prompt, and the box stays empty; "u" is accepted and
    // upper-cased.
    type(QStringLiteral("x"));
    QVERIFY(prompts().lastText().startsWith(QStringLiteral("Invalid Section X enter 1,2,9,")));
    QCOMPARE(dialog.box(Field::Section)->text(), QString());
    type(QStringLiteral("u"));
    QCOMPARE(dialog.box(Field::Section)->text(), QStringLiteral("U"));

    dialog.acceptButton()->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(dialog.form().state(), resultinsertion::Form::State::Accepted);
    // Re-edit, change the horse, accept again: the same row changes.
    dialog.reEditButton()->setFocus();
    // Re-edit returns focus to the first box so the accepted ride can be changed.
    press(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), dialog.box(Field::RiderSurname));
    dialog.box(Field::HorseName)->setFocus();
    // End puts the cursor after "Pip", so typing makes "Pippy".
    press(Qt::Key_End);
    type(QStringLiteral("py"));
    dialog.acceptButton()->setFocus();
    press(Qt::Key_Return);
    press(Qt::Key_Return); // Close
    QVERIFY(!dialog.isVisible());
    const QList<ResultRow> rows = ResultRow::ofClass(store().db(), kToday, QStringLiteral("03"));
    // The second accept updated the row written by the first one instead of adding a row.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().horseName, QStringLiteral("Pippy"));
    // No competitor was looked up, so the rider index stays 0.
    QCOMPARE(rows.first().riderIndex, 0);
    QCOMPARE(rows.first().openRestrictedHors, QStringLiteral("U"));
}

void TestResultWindows::closingBeforeAcceptIsRefused()
{
    ResultInsertionDialog dialog(store(), ride(true));
    QVERIFY(showActive(&dialog));
    // Escape before accepting is refused with kNotAccepted, and the dialog stays open.
    press(Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompts().lastText(), resultinsertion::kNotAccepted);
    dialog.cancelButton()->setFocus();
    // Cancel closes without writing any row.
    press(Qt::Key_Space);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ResultRow::ofClass(store().db(), kToday, QStringLiteral("03")).size(), 0);
}

void TestResultWindows::selectAClassWithTheKeyboard()
{
    // A second class on the same day with the same test number makes the grid show two rows.
    rows::addClass(store(), m_show, kToday, QStringLiteral("04"), QStringLiteral("Novice 27"), 101);
    SelectClassDialog dialog(store(), 101, QStringLiteral("Test - Novice N24 Release Year 2024"), {}, kToday);
    QVERIFY(showActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.grid());
    QCOMPARE(dialog.grid()->model()->rowCount(), 2);
    // Down moves to the second row, class "04". The scripted Yes answers the confirmation that
    // Return raises.
    press(Qt::Key_Down);
    prompts().reply(Button::Yes, QStringLiteral("You have selected a class with a date of 15/06/25 and the identifier 04"));
    press(Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.choice());
    QCOMPARE(dialog.choice()->identifier, QStringLiteral("04"));
    // Shows that the confirmation was actually asked.
    QVERIFY(prompts().scriptUsedUp());

    // No class of the test today: the grid is off and the new class is offered.
    SelectClassDialog none(store(), 101, QStringLiteral("Test"), {}, kToday.addDays(3));
    QVERIFY(showActive(&none));
    QVERIFY(!none.grid()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), none.insertButton());
    press(Qt::Key_Escape);
    QCOMPARE(prompts().lastText(), QStringLiteral("No Class chosen, double click row to select"));
    QVERIFY(!none.choice());
}

void TestResultWindows::newClassFromTheKeyboard()
{
    ClassDataDialog dialog(store(), classforms::Kind::NewClass);
    dialog.startNewClass(kToday, classforms::SheetOrigin{QStringLiteral("Test - Novice N24 Release Year 2024"), 101});
    QVERIFY(showActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.identifierBox());
    // startNewClass fills in the date, so only the identifier needs typing.
    QCOMPARE(dialog.dateBox()->date(), std::optional<QDate>(kToday));
    type(QStringLiteral("X1"));
    // Return moves focus between boxes. On the description it keeps the prefilled text, later read
    // back as "Novice N24".
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.descriptionBox());
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.judgeCountBox());
    // Backspace clears the prefilled count. The 7 is out of the range 1 to 5, so it is refused and
    // the box goes back to "1".
    press(Qt::Key_Backspace);
    type(QStringLiteral("7"));
    QCOMPARE(prompts().lastText(), QStringLiteral("Invalid input 7 enter a number from 1 to 5"));
    QCOMPARE(dialog.judgeCountBox()->text(), QStringLiteral("1"));
    press(Qt::Key_Backspace);
    // A count of 2 enables judge rows 0 and 1 only.
    type(QStringLiteral("2"));
    QVERIFY(dialog.judges()->surnameBox(1)->isEnabled());
    QVERIFY(!dialog.judges()->surnameBox(2)->isEnabled());
    dialog.judges()->surnameBox(0)->setFocus();
    type(QStringLiteral("Reed"));
    dialog.judges()->positionBox(0)->setFocus();
    type(QStringLiteral("c"));
    QCOMPARE(dialog.judges()->positionBox(0)->text(), QStringLiteral("C"));
    dialog.judges()->positionBox(1)->setFocus();
    // A marker already used by judge 0 is refused, as is "a", which is not in the list. The "e"
    // that follows is accepted.
    type(QStringLiteral("c"));
    QVERIFY(prompts().lastText().startsWith(QStringLiteral("Duplicate Marker: C")));
    type(QStringLiteral("a"));
    QCOMPARE(prompts().lastText(), QStringLiteral("Invalid Marker A enter K, V, E, S, H, C, M, R, B, P, F"));
    type(QStringLiteral("e"));
    dialog.judges()->surnameBox(1)->setFocus();
    type(QStringLiteral("Ash"));

    // Closing with the new class unposted asks; Yes posts it.
    prompts().reply(Button::Yes, classforms::kNewClassCloseQuestion);
    press(Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    const auto row = ClassRow::readByDateIdentifier(store().db(), kToday, QStringLiteral("X1"));
    QVERIFY(row);
    QCOMPARE(row->description, QStringLiteral("Novice N24"));
    QCOMPARE(row->testNumber, 101);
    // The class created from this dialog is expected with show 0, not m_show.
    QCOMPARE(row->show, 0);
    QCOMPARE(row->numberOfJudges, 2);
    QCOMPARE(row->judges[1].position, QStringLiteral("E"));
    QCOMPARE(row->judges[1].surname, QStringLiteral("Ash"));
}

// "New &Judge" opens the judges register; a judge added there is in the
// pick lists when it closes.
void TestResultWindows::newJudgeOpensTheRegister()
{
    int opened = 0;
    // Replaces the register window with a lambda that counts calls and inserts a judge into
    // JudgesExtra.
    JudgePanel::setRegisterOpener([&](QWidget *) {
        ++opened;
        sql::exec(store().db(), "INSERT INTO JudgesExtra (Surname, FirstName) VALUES ('Lee', 'Ann')");
    });
    ClassDataDialog dialog(store(), classforms::Kind::NewClass);
    dialog.startNewClass(kToday, classforms::SheetOrigin{QStringLiteral("Test - Novice N24 Release Year 2024"), 101});
    QVERIFY(showActive(&dialog));
    auto *panel = dialog.findChild<JudgePanel *>();
    QVERIFY(panel && panel->newJudgeButton()->isEnabled());
    panel->newJudgeButton()->click();
    // Cleared right after the click, since the opener is set through a static function on
    // JudgePanel.
    JudgePanel::setRegisterOpener({});
    QCOMPARE(opened, 1);
    // The judge inserted by the opener shows up in the first pick list once the opener returns.
    QCOMPARE(panel->pickList(0)->count(), 1);
}

void TestResultWindows::classMaintenanceOpensClassDataAndEntryRecord()
{
    rows::addResult(store(), m_show, kToday, QStringLiteral("03"), QStringLiteral("Pip"), QStringLiteral("O"));
    ClassMaintenanceWindow window(store());
    QVERIFY(showActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.classGrid());
    QCOMPARE(window.resultGrid()->model()->rowCount(), 1);

    bool sawClassData = false;
    // Set up before pressing Return, because Return on the class grid opens a modal
    // ClassDataDialog and blocks until it closes.
    whenModal<ClassDataDialog>([&](ClassDataDialog *d) {
        sawClassData = true;
        QCOMPARE(d->form().identifier, QStringLiteral("03"));
        QVERIFY(!d->descriptionBox()->isEnabled()); // browsing until Edit
        // The dialog opens for browsing. Edit enables the description while the identifier stays
        // locked.
        d->button(QStringLiteral("Edit"))->click();
        QVERIFY(d->descriptionBox()->isEnabled());
        QVERIFY(!d->identifierBox()->isEnabled());
        d->descriptionBox()->setFocus();
        QTest::keyClick(d->descriptionBox(), Qt::Key_End);
        QTest::keyClicks(d->descriptionBox(), QStringLiteral(" B"));
        // Closing with the change unposted is refused.
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        d->button(QStringLiteral("Post"))->click();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    press(Qt::Key_Return);
    QVERIFY(sawClassData);
    QCOMPARE(ClassRow::read(store().db(), m_class)->description, QStringLiteral("Novice 24 B"));
    QVERIFY(prompts().texts().contains(classforms::kClassDataCloseRefused));

    bool sawEntry = false;
    whenModal<EntryRecordDialog>([&](EntryRecordDialog *d) {
        sawEntry = true;
        QCOMPARE(d->box(QStringLiteral("HorseName"))->text(), QStringLiteral("Pip"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    window.resultGrid()->setFocus();
    // Return on the result grid opens the modal entry record for the selected start.
    QTest::keyClick(window.resultGrid(), Qt::Key_Return);
    QVERIFY(sawEntry);
    // Set so that closing the window can be seen to clear it.
    store().state().classDeleteYesToAll = true;
    QTest::keyClick(window.resultGrid(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(!store().state().classDeleteYesToAll);
}

void TestResultWindows::entryRecordCorrectsAndRemoves()
{
    rows::addResult(store(), m_show, kToday, QStringLiteral("03"), QStringLiteral("Pip"), QStringLiteral("O"));
    const qint64 key = ResultRow::ofClass(store().db(), kToday, QStringLiteral("03")).first().classEntriesFcc;
    // Opens the entry record on a list of one key, at position 0.
    EntryRecordDialog dialog(store(), {key}, 0);
    QVERIFY(showActive(&dialog));
    // Post is enabled only after a change is made.
    QVERIFY(!dialog.button(QStringLiteral("Post"))->isEnabled());
    dialog.box(QStringLiteral("Section"))->setFocus();
    press(Qt::Key_Backspace);
    type(QStringLiteral("r"));
    QCOMPARE(dialog.box(QStringLiteral("Section"))->text(), QStringLiteral("R"));
    QVERIFY(dialog.button(QStringLiteral("Post"))->isEnabled());
    // While a change is unposted, Next stays disabled.
    QVERIFY(!dialog.button(QStringLiteral("Next"))->isEnabled());
    dialog.button(QStringLiteral("Post"))->setFocus();
    press(Qt::Key_Space);
    QCOMPARE(ResultRow::read(store().db(), key)->openRestrictedHors, QStringLiteral("R"));

    // The scripted Yes confirms the delete. The row is removed and the dialog closes.
    prompts().reply(Button::Yes, entryrecord::kDeleteQuestion);
    dialog.button(QStringLiteral("Delete"))->setFocus();
    press(Qt::Key_Space);
    QVERIFY(!ResultRow::read(store().db(), key));
    QVERIFY(!dialog.isVisible());
}

void TestResultWindows::previewResultsRanksThenOpensThePreview()
{
    // Two posted starts whose places are not worked out yet.
    for (int bridle : {7, 8}) {
        // Both rows are in section A, with no Ranking set. Bridle 8 has the higher sort points
        // (68000030 against 67000030).
        sql::insertRow(store().db(), QStringLiteral("ClassRecords"),
                       {{QStringLiteral("Show"), m_show},
                        {QStringLiteral("ClassFCC"), m_class},
                        {QStringLiteral("ClassDate"), formats::isoDate(kToday)},
                        {QStringLiteral("ClassIdentifier"), QStringLiteral("03")},
                        {QStringLiteral("ClassTestNumber"), 101},
                        {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(bridle)},
                        {QStringLiteral("RiderSurname"), QStringLiteral("Rider")},
                        {QStringLiteral("RiderFirstName"), QStringLiteral("Al")},
                        {QStringLiteral("BridleNumber"), bridle},
                        {QStringLiteral("StartTime"), bridle == 7 ? QStringLiteral("09:00:00") : QStringLiteral("09:06:00")},
                        {QStringLiteral("TotalPoints"), 150 + bridle},
                        {QStringLiteral("CollectivePoints"), 30},
                        {QStringLiteral("PenaltyPoints"), 0},
                        {QStringLiteral("Percentage"), 60 + bridle},
                        {QStringLiteral("SortPoints"), (60 + bridle) * 1000000.0 + 30},
                        {QStringLiteral("OpenRestrictedHors"), QStringLiteral("A")}});
    }
    // Each preview question is answered Yes. scriptUsedUp below shows that both were asked.
    prompts().reply(Button::Yes, QStringLiteral("Do you want a Preview that shows Sections and Rankings"));
    prompts().reply(Button::Yes, QStringLiteral("Do you want to sequence results by rankings?"));

    QStringList seen;
    // Set up before previewResults, which ranks the class and then blocks in the modal preview.
    whenModal<reports::ReportPreviewWindow>([&seen](reports::ReportPreviewWindow *preview) {
        const reports::PagedReport &report = preview->report();
        // Records the page count and whether column 0 is hidden, then the texts of columns 1 and 7
        // for each detail band on the first page.
        seen << QString::number(report.pageCount()) << QString::number(report.columns.at(0).hidden);
        for (const reports::PlacedBand &band : report.pages.first().bands) {
            if (band.kind != reports::BlockKind::Detail)
                continue;
            for (const reports::BandItem &item : band.band.items) {
                if (item.column == 1 || item.column == 7)
                    seen << item.text;
            }
        }
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    ResultWindows windows(store(), nullptr);
    // The class is ranked first, which leaves the "Results ranked" prompt.
    windows.previewResults(m_class);

    QVERIFY(prompts().scriptUsedUp());
    QVERIFY(prompts().texts().contains(QStringLiteral("Results ranked")));
    // One page, no time column, the better start first with its new place.
    QCOMPARE(seen, (QStringList{"1", "1", "8", "1", "7", "2"}));
}

QTEST_MAIN(TestResultWindows)
#include "test_scoring_resultwindows.moc"
