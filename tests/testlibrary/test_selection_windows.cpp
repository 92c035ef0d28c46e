// The test library's windows, headless: the Test Selector dialog's
// choose-your-own path and closing rules, and the Test Preview window with
// its movement panel, sorting titles, and Print and List Tests opened in the
// report preview and saved as PDF.

#include "columncombobox.h"
#include "reportpreviewwindow.h"
#include "selectorfixture.h"
#include "sql.h"
#include "testmovementspanel.h"
#include "testpreviewwindow.h"
#include "testselectordialog.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace rw;
using namespace rw::test;

namespace {

// Name of the choose-your-own entry in the organisation box.
const QString kPyo = QStringLiteral("Rider Chooses Test");

// Runs pdftotext in layout mode with "-" so the text goes to standard output, and waits up to 30
// seconds. On a timeout or a non-zero exit it returns a marker string, so the contains() checks
// after it fail instead of reading partial output.
QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What the preview window handed to the report preview, opened there and
// saved from it as PDF.
struct SavedReport {
    // shown counts calls of the report shower. name and pages come from the report preview, and
    // file is set only when saveTo succeeds, so an empty file means nothing was saved.
    int shown = 0;
    QString name;
    int pages = 0;
    QString file;
};

// Replaces the window's report shower with one that opens the report in a ReportPreviewWindow and
// saves it as PDF to file. store and saved are captured by reference, so both must outlive the
// window's last Print or List Tests; file is captured by value.
void saveThroughPreview(DataStore &store, TestPreviewWindow &window, SavedReport &saved, const QString &file)
{
    window.setReportShower([&store, &saved, file](reports::PagedReport report) {
        ++saved.shown;
        // The report is moved into a preview that lives only for this call.
        reports::ReportPreviewWindow preview(std::move(report), store.prompts(), store.paths());
        saved.name = preview.report().name;
        saved.pages = preview.pageCount();
        if (preview.saveTo(reports::SaveFormat::Pdf, file))
            saved.file = file;
    });
}

// Adds to the selection every whole row whose identifier is in the list. Rows already selected
// stay selected, and identifiers not found are ignored.
void selectTests(TestPreviewWindow &window, const QStringList &identifiers)
{
    QTableView *view = window.listView();
    for (int r = 0; r < window.listModel()->rowCount(); ++r) {
        if (identifiers.contains(window.listModel()->entry(r).testIdentifier))
            view->selectionModel()->select(window.listModel()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Returns the first push button whose text matches exactly, or nullptr. The callers click the
// result directly, so the text must exist.
QPushButton *button(QWidget &window, const QString &text)
{
    for (QPushButton *b : window.findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Returns the first row showing the identifier, or -1 when none does.
int rowOf(const TestPreviewWindow &window, const QString &identifier)
{
    for (int r = 0; r < window.listModel()->rowCount(); ++r) {
        if (window.listModel()->entry(r).testIdentifier == identifier)
            return r;
    }
    return -1;
}

} // namespace

// Drives the real widgets headlessly, checking what the dialogs and windows show and what they
// hand to prompts and the report preview.
class TestSelectionWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void selectorChooseYourOwnThroughItsBoxes();
    void selectorInScoringModeKeepsTheLengthPanelHidden();
    void selectorClosesOnlyThroughAcceptOrCancel();
    void chooserOpensTheDialogWithItsCaption();
    void previewPrintOpensTheBookOfTheSelectedTests();
    void previewPrintWithoutSelectionWarns();
    void previewListTestsOpensTheList();
    void doubleClickShowsTheMovementPanel();
    void titleClickSortsAndShowsTheTitleBold();

private:
    // Set once in initTestCase; the slots that read text back from the PDF skip when it is false.
    bool m_havePdfToText = false;
};

void TestSelectionWindows::initTestCase()
{
    m_havePdfToText = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Shown, the dialog drops down its organisation box at once, and picking the choose-your-own entry
// reveals the length panel holding the preference 5. Typing "2x0" keeps "20" and reports the x
// once. Accept refuses 20 and stays open, while 19 with Ok hides the dialog as Accepted.
void TestSelectionWindows::selectorChooseYourOwnThroughItsBoxes()
{
    LibraryFolder f;
    TestSelectorDialog dialog(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(dialog.organisationBox()->view()->isVisible()); // dropped down at once
    dialog.organisationBox()->hidePopup();

    const int pyo = organisationAt(dialog.selector(), kPyo);
    QCOMPARE(dialog.organisationBox()->itemText(pyo), kPyo);
    QVERIFY(dialog.lengthPanel()->isHidden());
    dialog.organisationBox()->setCurrentIndex(pyo);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so it is
    // emitted by hand.
    emit dialog.organisationBox()->activated(pyo);
    QVERIFY(dialog.lengthPanel()->isVisible());
    QCOMPARE(dialog.lengthBox()->text(), QStringLiteral("5"));

    // Letters never reach the box.
    dialog.lengthBox()->clear();
    QTest::keyClicks(dialog.lengthBox(), QStringLiteral("2x0"));
    QCOMPARE(dialog.lengthBox()->text(), QStringLiteral("20"));
    QCOMPARE(f.prompts().texts(), QStringList{QStringLiteral("Invalid input x")});

    dialog.acceptButton()->click();
    QCOMPARE(f.prompts().lastText(), QStringLiteral("Test length must be greater than 0 and less than 20"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result().outcome, TestSelection::Outcome::None);

    dialog.lengthBox()->clear();
    QTest::keyClicks(dialog.lengthBox(), QStringLiteral("19"));
    f.prompts().reply(Button::Ok, QStringLiteral("You have chosen that the Rider Chooses the Test "));
    dialog.acceptButton()->click();
    QVERIFY(!dialog.isVisible());
    // The dialog's result() returns the test selection, so the QDialog version is named to read
    // the exit code.
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    QVERIFY(dialog.result().isChooseYourOwn());
    QCOMPARE(dialog.result().minutes, 19);
    QCOMPARE(dialog.result().code, QStringLiteral("PYO"));
}

// Works without showing the dialog: the activated signal alone drives the selector, and Scoring
// still keeps the length panel hidden.
void TestSelectionWindows::selectorInScoringModeKeepsTheLengthPanelHidden()
{
    LibraryFolder f;
    TestSelectorDialog dialog(f.library, f.prompts(), TestSelectorMode::Scoring, 5);
    const int pyo = organisationAt(dialog.selector(), kPyo);
    emit dialog.organisationBox()->activated(pyo);
    QVERIFY(dialog.lengthPanel()->isHidden());
    QCOMPARE(f.prompts().lastText(),
             QStringLiteral("Please select an appropriate Organisation, Standard and Test\r\nFor a Rider Chooses Test class"));
}

// Both close() and Escape are refused, and each raises the same reminder, hence two identical
// texts. Only the Cancel button closes, with a Cancel outcome.
void TestSelectionWindows::selectorClosesOnlyThroughAcceptOrCancel()
{
    LibraryFolder f;
    TestSelectorDialog dialog(f.library, f.prompts(), TestSelectorMode::ClassPlanning, 5);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.organisationBox()->hidePopup();

    // close() returns false because the dialog ignores the close.
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(f.prompts().texts(), QStringList(2, QStringLiteral("Please use Accept or Cancel button to close")));

    dialog.cancelButton()->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result().outcome, TestSelection::Outcome::Cancel);
    QCOMPARE(dialog.result().standard, QStringLiteral("Cancelled"));
}

// chooseTest runs the dialog modally. The zero-delay timer fires inside that modal loop to read
// the caption and press Cancel; without it the call would never return.
void TestSelectionWindows::chooserOpensTheDialogWithItsCaption()
{
    LibraryFolder f;
    DialogTestChooser chooser(f.library, f.prompts());
    QString caption;
    QTimer::singleShot(0, this, [&caption] {
        auto *dialog = qobject_cast<TestSelectorDialog *>(QApplication::activeModalWidget());
        // A failing QVERIFY here only leaves the lambda; caption stays empty and the compare after
        // chooseTest fails instead.
        QVERIFY(dialog);
        caption = dialog->windowTitle();
        dialog->organisationBox()->hidePopup();
        dialog->cancelButton()->click();
    });
    const TestSelection r = chooser.chooseTest(QStringLiteral("Select Test For Class 01"), TestSelectorMode::ClassPlanning, 6);
    QCOMPARE(caption, QStringLiteral("Select Test For Class 01"));
    QCOMPARE(r.outcome, TestSelection::Outcome::Cancel);
    QVERIFY(!r.chosen());
}

// Printing two selected tests opens one report named "Test Book" with at least one page and saves
// it without any prompt. It then clears the selection and leaves no MultiSelect table behind. The
// PDF must name both tests, their organisations and movement details, and none of the unselected
// tests.
void TestSelectionWindows::previewPrintOpensTheBookOfTheSelectedTests()
{
    LibraryFolder f;
    QTemporaryDir dir;
    TestPreviewWindow window(f.store);
    QCOMPARE(window.windowTitle(), QStringLiteral("Test Preview"));
    SavedReport saved;
    saveThroughPreview(f.store, window, saved, dir.filePath(QStringLiteral("book.pdf")));

    selectTests(window, {QStringLiteral("Prelim 7"), QStringLiteral("Junior 5")});
    QCOMPARE(window.selectedEntries().size(), 2);
    button(window, QStringLiteral("Print"))->click();

    QCOMPARE(saved.shown, 1);
    QCOMPARE(saved.name, QStringLiteral("Test Book"));
    QVERIFY(saved.pages >= 1);
    QVERIFY(!saved.file.isEmpty());
    QVERIFY(f.prompts().records().isEmpty());
    QVERIFY(window.listView()->selectionModel()->selectedRows().isEmpty()); // cleared after printing
    // The MultiSelect table must be gone from the database once printing ends.
    QVERIFY(!sql::tableExists(f.store.db(), QStringLiteral("MultiSelect")));

    QFile pdf(saved.file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // Every PDF file begins with the bytes "%PDF-".
    QVERIFY(pdf.read(5).startsWith("%PDF-"));
    if (!m_havePdfToText)
        QSKIP("pdftotext is not installed; the PDF was written but not read back");
    const QString text = pdfText(saved.file);
    for (const char *present : {"Westmoor Riding Clubs", "Prelim 7", "Amberley Vale Dressage", "Junior 5",
                                "Half points .0 or .5 allowed", "Standard Collective Processing", "Page Number:"})
        QVERIFY2(text.contains(QLatin1String(present)), present);
    for (const char *absent : {"Prelim 2", "Intro A", "Junior 3", "Novice"})
        QVERIFY2(!text.contains(QLatin1String(absent)), absent);
}

// With no row selected, Print warns once and never calls the shower. The empty file path is
// therefore never used.
void TestSelectionWindows::previewPrintWithoutSelectionWarns()
{
    LibraryFolder f;
    TestPreviewWindow window(f.store);
    SavedReport saved;
    saveThroughPreview(f.store, window, saved, QString());
    window.listView()->clearSelection();
    button(window, QStringLiteral("Print"))->click();
    QCOMPARE(saved.shown, 0);
    QCOMPARE(f.prompts().texts(), QStringList{QStringLiteral("No Records Selected")});
}

// List Tests needs no selection. Its report lists tests from every organisation under column
// titles such as "FCC".
void TestSelectionWindows::previewListTestsOpensTheList()
{
    LibraryFolder f;
    QTemporaryDir dir;
    TestPreviewWindow window(f.store);
    SavedReport saved;
    saveThroughPreview(f.store, window, saved, dir.filePath(QStringLiteral("list.pdf")));
    button(window, QStringLiteral("List Tests"))->click();

    QCOMPARE(saved.shown, 1);
    QCOMPARE(saved.name, QStringLiteral("List of Tests"));
    QVERIFY(!saved.file.isEmpty());
    if (!m_havePdfToText)
        QSKIP("pdftotext is not installed; the PDF was written but not read back");
    const QString text = pdfText(saved.file);
    for (const char *present : {"Organisation", "Standard", "FCC", "Page Number:", "Intro A", "Elem 44", "Prelim FS"})
        QVERIFY2(text.contains(QLatin1String(present)), present);
}

// Double-clicking Prelim 7 shows its details and one model row per movement. The first is movement
// 1 with half points, the fifth has multiplier 2 and the last is collective. Return hides the
// panel, and Enter on another current row reopens it with that test.
void TestSelectionWindows::doubleClickShowsTheMovementPanel()
{
    LibraryFolder f;
    TestPreviewWindow window(f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView *view = window.listView();
    const int row = rowOf(window, QStringLiteral("Prelim 7"));
    const QRect cell = view->visualRect(window.listModel()->index(row, 0));
    // The view answers a double click only on the line pressed first.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(window.panelShown());

    TestMovementsPanel *panel = window.movementsPanel();
    QCOMPARE(panel->detailText("Test Organisation"), QStringLiteral("Westmoor Riding Clubs"));
    QCOMPARE(panel->detailText("Test Standard"), QStringLiteral("Preliminary"));
    QCOMPARE(panel->detailText("Test identifier"), QStringLiteral("Prelim 7"));
    QCOMPARE(panel->detailText("Release Year"), QStringLiteral("2023"));
    QCOMPARE(panel->detailText("Maximum Score"), QStringLiteral("210"));
    QCOMPARE(panel->detailText("Length of Test"), QStringLiteral("5"));
    QCOMPARE(panel->detailText("Test Code"), QStringLiteral("WRC-P7"));
    // The movement count is read from the panel's text so the row count can be checked against it.
    const int movements = panel->detailText("Number of movements").toInt();
    QVERIFY(movements > 0);
    TestMovementsModel *model = panel->model();
    QCOMPARE(model->rowCount(), movements);
    QCOMPARE(model->index(0, TestMovementsModel::Movement).data().toInt(), 1);
    QCOMPARE(model->index(0, TestMovementsModel::DecimalPlaces).data().toString(),
             QStringLiteral("Half points .0 or .5 allowed"));
    // Row 4 is the fifth movement.
    QCOMPARE(model->index(4, TestMovementsModel::Multiplier).data().toString(), QStringLiteral("2"));
    QCOMPARE(model->index(movements - 1, TestMovementsModel::Collective).data().toString(), QStringLiteral("Y"));

    panel->returnButton()->click();
    QVERIFY(!window.panelShown());

    // Enter on a line does what a double click does.
    view->setCurrentIndex(window.listModel()->index(rowOf(window, QStringLiteral("WT 1")), 0));
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(window.panelShown());
    QCOMPARE(panel->detailText("Test identifier"), QStringLiteral("WT 1"));
}

// The first click on the Minutes title sorts ascending and makes only that title bold; the second
// click reverses the order. The shortest test listed is 4 minutes and the longest 7.
void TestSelectionWindows::titleClickSortsAndShowsTheTitleBold()
{
    LibraryFolder f;
    TestPreviewWindow window(f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QHeaderView *header = window.listView()->horizontalHeader();
    const int c = TestPreviewListModel::Minutes;
    // Centre of the Minutes section, in the header viewport's coordinates.
    const QPoint title(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    TestPreviewListModel *model = window.listModel();
    QCOMPARE(model->sortColumn(), c);
    QCOMPARE(model->sortOrder(), Qt::AscendingOrder);
    QVERIFY(model->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model->entry(0).minutes, 4);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(model->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(model->entry(0).minutes, 7);
}

// Widgets need a full QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestSelectionWindows)
#include "test_selection_windows.moc"
