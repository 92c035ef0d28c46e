// The import windows driven from the keyboard: "Rider Import" opens the
// Input folder's file and imports it; "Import Date" reads a workbook, has
// its columns matched with Enter on the input grid and runs its steps in
// order.
#include "csvimportwindow.h"
#include "importfixture.h"
#include "processgridmodel.h"
#include "sheetimportwindow.h"
#include "testdatafolder.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace rw;
using namespace rw::imports;
using namespace rw::test::imports;
using rw::test::TestDataFolder;

namespace {

QString membersXls()
{
    // The workbook fixture used by the workbook tests.
    return QStringLiteral(RINGWELL_IMPORT_FIXTURES) + QStringLiteral("/sheets/members.xls");
}

// RINGWELL_WINDOW_SHOTS=DIR keeps a picture for looking at.
void keepPicture(QWidget *w, const QString &name)
{
    // Pictures are saved only when RINGWELL_WINDOW_SHOTS names a folder.
    const QString shots = qEnvironmentVariable("RINGWELL_WINDOW_SHOTS");
    if (!shots.isEmpty())
        w->grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Each test opens its own data folder and drives a window through key presses, checking where
// focus lands after each step. The workbook chooser is static, so tests that replace it reset it
// at the end.
class TestImportWindows : public QObject {
    Q_OBJECT

private slots:
    void riderImportByKeyboard();
    void missingFileKeepsYesDisabled();
    void workbookImportByKeyboard();
    void cancelledOpen();
};

void TestImportWindows::riderImportByKeyboard()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // The riders CSV goes into the data folder's Input folder in Windows-1252, where the window
    // looks for it.
    QVERIFY(writeFile(f.paths.input + "/ImportRiders.csv", windows1252(kRidersFixture)));
    CsvImportWindow w(store, Register::Riders);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Rider Import"));
    QCOMPARE(w.openButton()->text(), QStringLiteral("Open ImportRiders.CSV"));
    QVERIFY(!w.yesButton()->isEnabled());
    // Focus starts on the open button, so Return opens the file.
    QCOMPARE(QApplication::focusWidget(), w.openButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // After opening, Yes is enabled, open is disabled and focus is on No.
    QVERIFY(w.yesButton()->isEnabled());
    QVERIFY(!w.openButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.noButton());
    QCOMPARE(w.grid()->model()->rowCount(), 3);
    // Row 2's first name reads Siân, decoded from Windows-1252.
    QCOMPARE(w.grid()->model()->index(1, 1).data().toString(), QStringLiteral("Si\u00e2n"));
    keepPicture(&w, "rider-import-open");
    // Backtab moves from No back to Yes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.yesButton());
    // Cleared so only the completion message is counted.
    f.prompts.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f.prompts.texts(), QStringList{"Import Completed"});
    // Yes imports, shows one message and closes the dialog as accepted, with 3 riders stored.
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(rw::test::imports::riders(store).size(), 3);
}

void TestImportWindows::missingFileKeepsYesDisabled()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // No ImportHorses.csv is written for this data folder.
    CsvImportWindow w(store, Register::Horses);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Horses Import"));
    f.prompts.clear();
    QTest::keyClick(w.openButton(), Qt::Key_Return);
    // The message names the full path of the missing file. Yes stays disabled and open stays
    // enabled for another try.
    QCOMPARE(f.prompts.texts(), QStringList{f.paths.input + "/ImportHorses.csv - File does not exist"});
    QVERIFY(!w.yesButton()->isEnabled());
    QVERIFY(w.openButton()->isEnabled());
}

void TestImportWindows::workbookImportByKeyboard()
{
    TestDataFolder f;
    DataStore &store = f.open();
    QString startedIn;
    // The chooser is replaced so no file dialog opens. It records the folder it was started in and
    // returns the fixture workbook.
    SheetImportWindow::setWorkbookChooser([&](QWidget *, const QString &folder) {
        startedIn = folder;
        return membersXls();
    });
    SheetImportWindow w(store, Register::Riders);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The riders window is titled "Import Date", while the horses window below reads "Import
    // Data".
    QCOMPARE(w.windowTitle(), QStringLiteral("Import Date"));
    QCOMPARE(QApplication::focusWidget(), w.getInputButton());
    QVERIFY(!w.selectFieldsButton()->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(startedIn, f.paths.input);
    // The workbook fills 4 rows of the input grid, and the process grid later holds 3.
    QCOMPARE(w.inputGrid()->model()->rowCount(), 4);
    QCOMPARE(QApplication::focusWidget(), w.selectFieldsButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), w.matchGrid());

    // Without a field row chosen, Enter on the input grid asks for one.
    f.prompts.clear();
    // Tab from the match grid reaches the input grid, and Return there with no match row chosen
    // shows a prompt.
    QTest::keyClick(w.matchGrid(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.inputGrid());
    QTest::keyClick(w.inputGrid(), Qt::Key_Right);
    QTest::keyClick(w.inputGrid(), Qt::Key_Return);
    QCOMPARE(f.prompts.texts(), QStringList{"Please select a row to match first"});

    // "Rider Full Name" is column B, "BD Rider Number" column C.
    w.matchGrid()->setFocus();
    // Home and Space select the first match row, which is then matched by Return on the input
    // grid's current column.
    QTest::keyClick(w.matchGrid(), Qt::Key_Home);
    QTest::keyClick(w.matchGrid(), Qt::Key_Space);
    QCOMPARE(w.matchGrid()->selectionModel()->selectedRows().value(0).row(), 0);
    QTest::keyClick(w.matchGrid(), Qt::Key_Tab);
    QTest::keyClick(w.inputGrid(), Qt::Key_Return);
    QCOMPARE(w.matchGrid()->model()->index(0, 1).data().toString(), QStringLiteral("Rider Full Name"));
    QCOMPARE(w.matchGrid()->model()->index(0, 2).data().toString(), QStringLiteral("1"));
    // Processing stays disabled until the second field is matched too.
    QVERIFY(!w.processFieldsButton()->isEnabled());
    QTest::keyClick(w.inputGrid(), Qt::Key_Backtab);
    // Down to the second match row, then over to the input grid. Right moves one column further,
    // to C.
    QTest::keyClick(w.matchGrid(), Qt::Key_Down);
    QTest::keyClick(w.matchGrid(), Qt::Key_Tab);
    QTest::keyClick(w.inputGrid(), Qt::Key_Right);
    QTest::keyClick(w.inputGrid(), Qt::Key_Return);
    QCOMPARE(w.matchGrid()->model()->index(1, 1).data().toString(), QStringLiteral("BD Rider Number"));
    QVERIFY(w.processFieldsButton()->isEnabled());
    keepPicture(&w, "import-date-matched");

    // Processing fills 3 rows, disables Get Input and moves focus to Validate.
    QTest::keyClick(w.processFieldsButton(), Qt::Key_Space);
    QCOMPARE(w.processGrid()->model()->rowCount(), 3);
    QVERIFY(!w.getInputButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.validateButton());
    // Validation asks about the three-word name, and the scripted Yes answers it.
    f.prompts.reply(Button::Yes, QStringLiteral("Rider name: Jo \u00a3 Price has three names."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), w.processButton());
    QCOMPARE(w.processButton()->text(), QStringLiteral("Process Riders"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w.statusLabel()->text(), QStringLiteral("The Comments column shows the Update action to be taken"));
    QCOMPARE(QApplication::focusWidget(), w.updateButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("All records processed"));
    QCOMPARE(w.statusLabel()->text(), QStringLiteral("The Comments column shows the Update action taken"));
    // The middle name went with the first name, "Jo £". The numbers are kept as written text, such
    // as the leading zeros of 007123.
    QCOMPARE(riders(store), (Grid{{"Smith", "Ann", "12345", "", ""},
                                  {"O\"Brien", QStringLiteral("Si\u00e2n"), "007123", "", ""},
                                  {"Price", QStringLiteral("Jo \u00a3"), "0.1", "", ""}}));
    keepPicture(&w, "import-date-updated");

    // Closing asks whether to print the log. The scripted No answers it, and scriptUsedUp shows it
    // was asked.
    f.prompts.reply(Button::No, "Do you want to print a log of the comments?");
    QTest::keyClick(w.closeButton(), Qt::Key_Space);
    QVERIFY(!w.isVisible());
    QVERIFY(f.prompts.scriptUsedUp());
    // Reset so later tests get the normal chooser.
    SheetImportWindow::setWorkbookChooser({});
}

void TestImportWindows::cancelledOpen()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // An empty string from the chooser counts as a cancelled open.
    SheetImportWindow::setWorkbookChooser([](QWidget *, const QString &) { return QString(); });
    SheetImportWindow w(store, Register::Horses);
    QCOMPARE(w.windowTitle(), QStringLiteral("Import Data"));
    f.prompts.clear();
    // getInput is called directly, without showing the window.
    w.getInput();
    QCOMPARE(f.prompts.texts(), QStringList{"Open file was cancelled"});
    // After the cancel, Select Fields stays disabled.
    QVERIFY(!w.selectFieldsButton()->isEnabled());
    SheetImportWindow::setWorkbookChooser({});
}

QTEST_MAIN(TestImportWindows)
#include "test_importwindows.moc"
