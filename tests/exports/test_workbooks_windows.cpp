// The workbook windows driven from the keyboard: focus, enabled buttons,
// texts and what Export and Generate leave behind.

#include "../shell/modalhelper.h"
#include "classdetailsdialog.h"
#include "conversionwindow.h"
#include "eventsheetwindow.h"
#include "mainwindow.h"
#include "resultssheetwindow.h"
#include "showchooserdialog.h"
#include "testdatafolder.h"
#include "textgridmodel.h"
#include "workbookscommands.h"
#include "workbookfixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::workbooks;
using namespace rw::workbooks;

class WorkbookWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Every test gets a new data folder holding the fixture event show and its class, and m_show
    // keeps that show's id.
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        DataStore &store = m_folder->open();
        m_show = addEventShow(store);
        addEventClass(store, m_show);
    }
    void cleanup() { m_folder.reset(); }

    void commandsChooseTheShowFirst_data();
    void commandsChooseTheShowFirst();
    void resultsSheetCancelKeepsExport();
    void eventSheetFormatThenExport();
    void conversionDeletesThenGenerates();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
};

void WorkbookWindowsTest::commandsChooseTheShowFirst_data()
{
    QTest::addColumn<int>("command");
    // Commands are stored as int in the data column and cast back to Command when run.
    QTest::newRow("BD Excel Format") << int(Command::ExportBdExcelFormat);
    QTest::newRow("ODE Excel Format") << int(Command::ExportOdeExcelFormat);
    QTest::newRow("Convert Show To One Day Event") << int(Command::ConvertToOneDayEvent);
}

// From the menu each command first asks which show ("Select Show"); closing
// the chooser ends it with nothing written.
void WorkbookWindowsTest::commandsChooseTheShowFirst()
{
    QFETCH(int, command);
    MainWindow window(*m_folder->store);
    installWorkbooksCommands(window, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool asked = false;
    // The handler is registered before runCommand because the chooser opens modally inside it. The
    // flag proves it appeared, and reject stands for closing it.
    whenModal<ShowChooserDialog>([&asked](ShowChooserDialog *chooser) {
        asked = true;
        chooser->reject();
    });
    window.runCommand(Command(command));
    QVERIFY(asked);
    // After the chooser is refused the output folder must still be empty.
    QVERIFY(QDir(m_folder->paths.output).isEmpty());
}

void WorkbookWindowsTest::resultsSheetCancelKeepsExport()
{
    DataStore &store = *m_folder->store;
    // The window opens in Entries mode with the one section "O". In that mode place order is
    // disabled and start-time order is preselected.
    ResultsSheetWindow w(store, *ShowRow::read(store.db(), m_show), ResultsMode::Entries, {QStringLiteral("O")}, {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Focus starts on the first section box.
    QCOMPARE(QApplication::focusWidget(), w.sectionBoxes().first());
    QVERIFY(!w.sequenceButton(ResultsSequence::SectionPlace)->isEnabled());
    QVERIFY(w.sequenceButton(ResultsSequence::StartTime)->isChecked());

    // Nothing ticked: said, and the cursor goes to the sections.
    w.exportButton()->click();
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("Please select at least one Section"));

    QTest::keyClick(w.sectionBoxes().first(), Qt::Key_Space);
    QVERIFY(w.sectionBoxes().first()->isChecked());
    // An empty optional stands for a cancelled file dialog. Export must stay enabled afterwards so
    // it can be tried again.
    w.askFileName = [](const QString &) { return std::optional<QString>(); };
    QTest::keyClick(&w, Qt::Key_Return); // Export is the default button
    QVERIFY(w.exportButton()->isEnabled());

    const QString path = QDir(m_folder->paths.output).filePath(QStringLiteral("r.xlsx"));
    QString proposed;
    // The second Return records the proposed name and answers with a real path, so the file is
    // written.
    w.askFileName = [&](const QString &p) {
        proposed = p;
        return std::optional<QString>(path);
    };
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(QFile::exists(path));
    // The proposed name is the date as yyyyMMdd followed by the show text, and the confirmation
    // repeats that name.
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("20240605 Kent Event.xlsx"));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("20240605 Kent Event Workbook created"));
    QVERIFY(w.exportButton()->isEnabled());
    QVERIFY(w.fontButton()->isEnabled());
    // The grid lists what was written: the three starts, the withdrawn slot left out.
    QCOMPARE(w.rowsModel()->rowCount(), 3);
    QCOMPARE(w.rowsModel()->text(0, 2), QStringLiteral("09:00"));
    QCOMPARE(w.rowsModel()->text(0, 3), QStringLiteral("12"));
    QCOMPARE(w.rowsModel()->text(0, 4), QStringLiteral("Ann Lee"));
    QCOMPARE(w.rowsModel()->text(0, 5), QStringLiteral("Bonny"));
    // The screenshot is saved to the temp folder for a person to look at, and nothing checks it.
    w.grab().save(QDir::temp().filePath(QStringLiteral("workbooks-results-window.png")));
}

void WorkbookWindowsTest::eventSheetFormatThenExport()
{
    DataStore &store = *m_folder->store;
    EventSheetWindow w(store, *ShowRow::read(store.db(), m_show));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Export stays disabled until a format is chosen, and the status line asks for one.
    QVERIFY(!w.exportButton()->isEnabled());
    QCOMPARE(w.statusText(), QStringLiteral("Select Export Format"));
    QCOMPARE(QApplication::focusWidget(), w.startTimesButton());
    // Space on the focused Start Times button selects that format, which enables Export.
    QTest::keyClick(w.startTimesButton(), Qt::Key_Space);
    QCOMPARE(w.statusText(), QStringLiteral("Start Time export selected"));
    QVERIFY(w.exportButton()->isEnabled());

    const QString path = QDir(m_folder->paths.output).filePath(QStringLiteral("e.xlsx"));
    QString proposed;
    w.askFileName = [&](const QString &p) {
        proposed = p;
        return std::optional<QString>(path);
    };
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(QFile::exists(path));
    // The proposed name adds the export's title to the date.
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("20240605 One Day Event - Start Times.xlsx"));
    QCOMPARE(w.statusText(), QStringLiteral("Export Completed"));
    w.grab().save(QDir::temp().filePath(QStringLiteral("workbooks-event-window.png")));
}

void WorkbookWindowsTest::conversionDeletesThenGenerates()
{
    DataStore &store = *m_folder->store;
    // The show is converted once before the window opens, so it starts with three classes and
    // offers Delete rather than Generate.
    QCOMPARE(eventconversion::generate(store, m_show, eventconversion::defaultSettings(store, m_show)), Outcome::Done);
    ConversionWindow w(store, m_show, {});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.classGrid()->rowCount(), 3);
    QVERIFY(w.deleteButton()->isVisible());
    QVERIFY(!w.generateButton()->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.deleteButton());
    // Deleting leaves only the dressage class and makes Generate visible.
    QTest::keyClick(w.deleteButton(), Qt::Key_Space);
    QCOMPARE(w.statusText(), QStringLiteral("Jumping and XCountry classes deleted"));
    QCOMPARE(w.classGrid()->rowCount(), 1);
    QVERIFY(w.generateButton()->isVisible());

    // Change moves focus to the show-jumping interval box.
    QTest::keyClick(w.changeButton(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), w.sjIntervalBox());
    // A letter is refused with a prompt and not kept, so typing "10" afterwards leaves exactly
    // "10".
    QTest::keyClick(w.sjIntervalBox(), Qt::Key_A);
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("Invalid input a"));
    QTest::keyClicks(w.sjIntervalBox(), QStringLiteral("10"));
    QCOMPARE(w.sjIntervalBox()->text(), QStringLiteral("10"));
    w.grab().save(QDir::temp().filePath(QStringLiteral("workbooks-conversion-window.png")));

    // Generating with that interval rebuilds the three classes, and the S1 class must start at
    // 09:11. Focus then moves to Close.
    QTest::keyClick(w.generateButton(), Qt::Key_Space);
    QVERIFY(w.generated());
    QCOMPARE(m_folder->prompts.lastText(), eventconversion::createdMessage());
    QCOMPARE(w.classGrid()->rowCount(), 3);
    QCOMPARE(ClassRow::readByDateIdentifier(store.db(), kShowDay, QStringLiteral("S1"))->startTime, QTime(9, 11));
    QCOMPARE(QApplication::focusWidget(), w.closeButton());

    // Enter on a class row opens its editor, as a double click does; the
    // window's Close is not pressed.
    w.classGrid()->setFocus();
    w.classGrid()->setCurrentCell(1, 0);
    QString edited;
    whenModal<ClassDetailsDialog>([&edited](ClassDetailsDialog *d) {
        edited = d->windowTitle();
        d->reject();
    });
    QTest::keyClick(w.classGrid(), Qt::Key_Return);
    QVERIFY(!edited.isEmpty());
    // The window stays open, so Return reached the grid and not the Close button.
    QVERIFY(w.isVisible());
}

QTEST_MAIN(WorkbookWindowsTest)
#include "test_workbooks_windows.moc"
