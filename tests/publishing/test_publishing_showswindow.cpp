// "Publish Show Details" driven from the keyboard: the chosen show and the
// later ones with their classes, the empty cells coloured, the show and
// class editors opened from a row, the organisation changed for this run
// only, and the output font that widens the page's columns.

#include "accountsettings.h"
#include "classdetailsdialog.h"
#include "ftptestserver.h"
#include "keyboard.h"
#include "modalhelper.h"
#include "outputfont.h"
#include "publishingfixture.h"
#include "scheduledshowsmodels.h"
#include "showeditwindow.h"
#include "showspublishwindow.h"
#include "testdatafolder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace rw;
using namespace rw::publishing;
using namespace rw::test;
using namespace rw::test::publishing;

namespace {

// An earlier show, the chosen two-day "Spring Show" and a later show with
// no name, sponsor or location. The spring show's class "03" on its second
// day is inserted first, so its key is the lowest; "02" has no description
// and no sponsor.
struct Season {
    // Keys returned by rows::addShow and rows::addClass, zero until addSeason fills them; tests
    // use them in SQL WHERE clauses and in the expected titles and error texts.
    qint64 early = 0;
    qint64 spring = 0;
    qint64 summer = 0;
    qint64 c01 = 0;
    qint64 c02 = 0;
    qint64 c03 = 0;
};

// Adds three shows in date order around kShowDay, and classes for each. The class grid later lists
// the spring classes as 01, 02, 03 even though 03 was inserted first, so its order comes from date
// and class number, not from the key.
Season addSeason(DataStore &store)
{
    Season s;
    s.early = rows::addShow(store, QDate(2024, 4, 1), 1,
                            {{QStringLiteral("Name"), QStringLiteral("Early Show")},
                             {QStringLiteral("Location"), QStringLiteral("Low Farm")}});
    // The early show's class key is dropped because tests only check that the early show never
    // appears in the grids or the page.
    rows::addClass(store, s.early, QDate(2024, 4, 1), QStringLiteral("01"), QStringLiteral("Intro A"), 1);
    // kShowDay shows as 05/06/24 in the grids; the "Sponser" value Acme is what the Show Sponsor
    // column displays.
    s.spring = rows::addShow(store, kShowDay, 2,
                             {{QStringLiteral("Name"), QStringLiteral("Spring Show")},
                              {QStringLiteral("Location"), QStringLiteral("Hill Farm")},
                              {QStringLiteral("Sponser"), QStringLiteral("Acme")}});
    // Its date is kShowDay.addDays(1), so it shows as 06/06/24 and sorts after classes 01 and 02
    // of the first day.
    s.c03 = rows::addClass(store, s.spring, kShowDay.addDays(1), QStringLiteral("03"), QStringLiteral("Medium 75"), 75,
                           {{QStringLiteral("Sponser"), QStringLiteral("Bob")}, {QStringLiteral("Code"), QStringLiteral("M75")}});
    s.c01 = rows::addClass(store, s.spring, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24,
                           {{QStringLiteral("Sponser"), QStringLiteral("Acme")}, {QStringLiteral("Code"), QStringLiteral("N24")}});
    // An empty description and no extra fields: this row (class grid row 1) is the one whose
    // Description cell is red and Sponsor cell yellow.
    s.c02 = rows::addClass(store, s.spring, kShowDay, QStringLiteral("02"), QString(), 0);
    // Only an empty Name is given, so row 1 of the show grid has blank name, sponsor and location
    // cells, which drive the red, yellow and silver cases.
    s.summer = rows::addShow(store, QDate(2024, 7, 10), 1, {{QStringLiteral("Name"), QString()}});
    rows::addClass(store, s.summer, QDate(2024, 7, 10), QStringLiteral("01"), QStringLiteral("Prelim 1"), 1);
    return s;
}

// Reads the display text of every column of one row, so a whole row, dates already formatted as
// dd/MM/yy, can be compared in one QCOMPARE.
QStringList rowTexts(const QAbstractItemModel *model, int row)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->index(row, c).data().toString();
    return out;
}

// Horizontal header labels in column order.
QStringList headers(const QAbstractItemModel *model)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Returns an empty string when the file cannot be opened, so the later contains() checks fail
// instead of reading a missing file.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Each slot builds its own TestDataFolder and store, so no slot depends on another's rows or
// prompts.
class ShowsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheChosenShowAndLaterOnes();
    void emptyCellsAreColoured_data();
    void emptyCellsAreColoured();
    void enterOnAClassOpensItsEditorAndKeepsTheRow();
    void enterOnAShowOpensTheShowEditor();
    void groupingClassIsOnlyExplained();
    void rowsGoneMeanwhileAreSaid_data();
    void rowsGoneMeanwhileAreSaid();
    void changedDetailsArePublishedNotKept();
    void chosenFontWidensThePage();
    void spreadsheetCopy();
    void fontFactor_data();
    void fontFactor();
};

// The window is given the spring show's key and lists that show and later ones, with the class
// grid following the current show row.
void ShowsWindowTest::listsTheChosenShowAndLaterOnes()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const Season s = addSeason(store);
    // setOrganisation is only needed for tests that publish; here it keeps the window in the same
    // state the publishing tests see.
    ShowsPublishWindow w(store, s.spring);
    QVERIFY(w.hasRows());
    QVERIFY(showActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Publish Show Details"));

    const QAbstractItemModel *shows = w.showGrid()->model();
    QCOMPARE(headers(shows), (QStringList{"Date", "Name of Show", "Show Sponsor", "Location"}));
    QCOMPARE(shows->rowCount(), 2); // not the earlier show
    QCOMPARE(rowTexts(shows, 0), (QStringList{"05/06/24", "Spring Show", "Acme", "Hill Farm"}));
    QCOMPARE(rowTexts(shows, 1), (QStringList{"10/07/24", "", "", ""}));

    const QAbstractItemModel *classes = w.classGrid()->model();
    QCOMPARE(headers(classes), (QStringList{"Date", "Class", "Test Description", "Code", "Class Sponsor"}));
    // Three classes, all belonging to the spring show that the show grid starts on.
    QCOMPARE(classes->rowCount(), 3);
    QCOMPARE(rowTexts(classes, 0), (QStringList{"05/06/24", "01", "Novice 24", "N24", "Acme"}));
    QCOMPARE(rowTexts(classes, 1), (QStringList{"05/06/24", "02", "", "", ""}));
    QCOMPARE(rowTexts(classes, 2), (QStringList{"06/06/24", "03", "Medium 75", "M75", "Bob"}));

    // A screenshot is saved only when RINGWELL_SCREENSHOTS names a folder; otherwise this does
    // nothing.
    if (!qEnvironmentVariableIsEmpty("RINGWELL_SCREENSHOTS"))
        w.grab().save(qEnvironmentVariable("RINGWELL_SCREENSHOTS") + QStringLiteral("/publish-shows.png"));

    // Moving down the shows shows the next show's classes.
    QCOMPARE(QApplication::focusWidget(), w.showGrid());
    // Down moves the show grid to row 1, the summer show, and the class grid is reloaded with that
    // show's single class while focus stays on the show grid.
    press(Qt::Key_Down);
    QCOMPARE(classes->rowCount(), 1);
    QCOMPARE(rowTexts(classes, 0), (QStringList{"10/07/24", "01", "Prelim 1", "", ""}));
    QCOMPARE(QApplication::focusWidget(), w.showGrid());
    // Alt+L is the mnemonic that moves focus to the class grid.
    press(Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w.classGrid());
}

// An invalid QColor() means no background at all: value<QColor>() of an empty BackgroundRole
// variant is an invalid QColor, so those rows pass only when the cell has no colour.
void ShowsWindowTest::emptyCellsAreColoured_data()
{
    QTest::addColumn<bool>("classGrid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");
    using S = ScheduledShowsModel;
    using C = ScheduledClassesModel;
    // Show grid row 0 is the spring show and row 1 the summer show.
    QTest::newRow("show name given") << false << 0 << int(S::Name) << QColor();
    QTest::newRow("show name missing: red") << false << 1 << int(S::Name) << QColor(Qt::red);
    QTest::newRow("show sponsor missing: yellow") << false << 1 << int(S::Sponsor) << QColor(Qt::yellow);
    // Missing locations use silver, RGB C0 C0 C0, not a named Qt colour.
    QTest::newRow("location missing: silver") << false << 1 << int(S::Location) << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("date never") << false << 1 << int(S::Date) << QColor();
    // Class grid rows are 0 = class 01, 1 = class 02 and 2 = class 03.
    QTest::newRow("class description given") << true << 0 << int(C::Description) << QColor();
    QTest::newRow("class description missing: red") << true << 1 << int(C::Description) << QColor(Qt::red);
    QTest::newRow("class sponsor missing: yellow") << true << 1 << int(C::Sponsor) << QColor(Qt::yellow);
    QTest::newRow("class sponsor given") << true << 2 << int(C::Sponsor) << QColor();
    QTest::newRow("code never") << true << 1 << int(C::Code) << QColor();
}

void ShowsWindowTest::emptyCellsAreColoured()
{
    QFETCH(bool, classGrid);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QColor, colour);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Season s = addSeason(store);
    ShowsPublishWindow w(store, s.spring);
    // The classGrid flag picks which grid's model the cell is read from.
    const QAbstractItemModel *model = (classGrid ? w.classGrid() : w.showGrid())->model();
    QCOMPARE(model->index(row, column).data(Qt::BackgroundRole).value<QColor>(), colour);
}

// Return on a class row opens its details dialog, and afterwards the grids are read again from the
// store.
void ShowsWindowTest::enterOnAClassOpensItsEditorAndKeepsTheRow()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Season s = addSeason(store);
    ShowsPublishWindow w(store, s.spring);
    QVERIFY(showActive(&w));
    // Alt+L then Down puts the class grid on row 1, class 02.
    press(Qt::Key_L, Qt::AltModifier);
    press(Qt::Key_Down);
    QString title;
    // The handler must be registered before Return, because the dialog runs modally and press()
    // does not return until it closes. The direct UPDATE stands in for an accepted edit, and
    // Escape closes the dialog.
    whenModal<ClassDetailsDialog>([&](ClassDetailsDialog *d) {
        title = d->windowTitle();
        // What an accepted edit leaves behind.
        sql::exec(store.db(), QStringLiteral("UPDATE Classes SET Description = ? WHERE ClassFCC = ?"),
                  {QStringLiteral("Elementary 42"), s.c02});
        QTest::keyClick(d, Qt::Key_Escape);
    });
    press(Qt::Key_Return);
    QCOMPARE(title, QStringLiteral("Edit Details for Class 02 dated 05/06/24"));
    // Opening the editor for an ordinary class shows no prompt.
    QVERIFY(folder.prompts.records().isEmpty());
    // Read again, the same class still selected.
    const QAbstractItemModel *classes = w.classGrid()->model();
    // After the reload the current row is still 1, and the new description clears that cell's red
    // background.
    QCOMPARE(w.classGrid()->currentIndex().row(), 1);
    QCOMPARE(classes->index(1, ScheduledClassesModel::Description).data().toString(), QStringLiteral("Elementary 42"));
    QVERIFY(!classes->index(1, ScheduledClassesModel::Description).data(Qt::BackgroundRole).isValid());
    QCOMPARE(w.focusWidget(), w.classGrid());
}

// Return on a show row opens the show editor; its title carries the show's key, and the grids are
// reread afterwards.
void ShowsWindowTest::enterOnAShowOpensTheShowEditor()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Season s = addSeason(store);
    ShowsPublishWindow w(store, s.spring);
    QVERIFY(showActive(&w));
    press(Qt::Key_Down);
    QString title;
    whenModal<ShowEditWindow>([&](ShowEditWindow *d) {
        title = d->windowTitle();
        sql::exec(store.db(), QStringLiteral("UPDATE Shows SET Name = ? WHERE ShowIndex = ?"),
                  {QStringLiteral("Summer Show"), s.summer});
        QTest::keyClick(d, Qt::Key_Escape);
    });
    press(Qt::Key_Return);
    QCOMPARE(title, QStringLiteral("Edit Details for Show number %1 dated 10/07/24").arg(s.summer));
    // The show grid keeps row 1, and the class grid still shows the summer show's class.
    QCOMPARE(w.showGrid()->currentIndex().row(), 1);
    QCOMPARE(w.showGrid()->model()->index(1, ScheduledShowsModel::Name).data().toString(), QStringLiteral("Summer Show"));
    QCOMPARE(w.classGrid()->model()->index(0, ScheduledClassesModel::Description).data().toString(),
             QStringLiteral("Prelim 1"));
}

// A class marked QuillbrookeGroup = 'Y' gets an information prompt instead of its details dialog.
void ShowsWindowTest::groupingClassIsOnlyExplained()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Season s = addSeason(store);
    sql::exec(store.db(), QStringLiteral("UPDATE Classes SET QuillbrookeGroup = 'Y' WHERE ClassFCC = ?"), {s.c01});
    ShowsPublishWindow w(store, s.spring);
    QVERIFY(showActive(&w));
    // opened is only set if a ClassDetailsDialog appears; the dialog is rejected so a failing test
    // does not hang.
    bool opened = false;
    whenModal<ClassDetailsDialog>([&](ClassDetailsDialog *d) {
        opened = true;
        d->reject();
    }, 300);
    press(Qt::Key_L, Qt::AltModifier);
    press(Qt::Key_Return);
    // Gives any dialog time to appear before opened is checked.
    QTest::qWait(400);
    QVERIFY(!opened);
    QCOMPARE(folder.prompts.records().size(), 1);
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("This is a Quillbrooke Group Class - There are no user definable fields"));
    QCOMPARE(folder.prompts.records().first().kind, MessageKind::Information);
}

// deleted names the row removed after the window has loaded; row is the grid row Return is pressed
// on; message gets the removed key through %1.
void ShowsWindowTest::rowsGoneMeanwhileAreSaid_data()
{
    QTest::addColumn<QString>("deleted"); // "summer", "spring" or "c02"
    QTest::addColumn<bool>("classGrid");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("show") << "summer" << false << 1 << "ShowIndex %1 not found";
    QTest::newRow("class") << "c02" << true << 1 << "ClassFCC %1 not found";
    // Deleting the spring show leaves class 02 listed in the class grid, so Return on it reports
    // the missing show, not the class.
    QTest::newRow("the class's show") << "spring" << true << 1 << "Class show index %1 not found";
}

// The window is built before the delete, so its grids still list the removed row; Return checks
// the store again and reports an error instead of opening an editor.
void ShowsWindowTest::rowsGoneMeanwhileAreSaid()
{
    QFETCH(QString, deleted);
    QFETCH(bool, classGrid);
    QFETCH(int, row);
    QFETCH(QString, message);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const Season s = addSeason(store);
    ShowsPublishWindow w(store, s.spring);
    QVERIFY(showActive(&w));
    qint64 key = 0;
    // The key is kept so the expected message can be filled with it.
    if (deleted == QLatin1String("c02")) {
        key = s.c02;
        sql::exec(store.db(), QStringLiteral("DELETE FROM Classes WHERE ClassFCC = ?"), {key});
    } else {
        key = deleted == QLatin1String("summer") ? s.summer : s.spring;
        sql::exec(store.db(), QStringLiteral("DELETE FROM Shows WHERE ShowIndex = ?"), {key});
    }
    bool opened = false;
    // QDialog matches any dialog, so neither editor may open in any of the cases.
    whenModal<QDialog>([&](QDialog *d) {
        opened = true;
        d->reject();
    }, 300);
    if (classGrid)
        press(Qt::Key_L, Qt::AltModifier);
    // Presses Down once per row, starting from row 0 of whichever grid has focus.
    for (int r = 0; r < row; ++r)
        press(Qt::Key_Down);
    press(Qt::Key_Return);
    QTest::qWait(400);
    QVERIFY(!opened);
    // Exactly one prompt, with the deleted key filled in, and it is an error.
    QCOMPARE(folder.prompts.texts(), QStringList{message.arg(key)});
    QCOMPARE(folder.prompts.records().first().kind, MessageKind::Error);
}

// The organisation boxes start read-only with the stored preferences. Alt+D makes them editable
// for this window only, after a notice. The edited name then reaches the uploaded page while the
// Preferences table keeps the old name.
void ShowsWindowTest::changedDetailsArePublishedNotKept()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    folder.clock.set(QDateTime::currentDateTime()); // the server lists today's date
    const Season s = addSeason(store);
    // No faults are set; the date argument is empty, and the listed date then has to agree with
    // the clock set above.
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QVERIFY(accountsettings::write(folder.paths, server.account()));

    ShowsPublishWindow w(store, s.spring);
    QVERIFY(showActive(&w));
    QLineEdit *name = w.organisationBox(ShowsPublishWindow::Name);
    QCOMPARE(name->text(), QStringLiteral("Hill RC"));
    QCOMPARE(w.organisationBox(ShowsPublishWindow::Contact)->text(), QStringLiteral("Ann Lee"));
    QVERIFY(name->isReadOnly());

    press(Qt::Key_D, Qt::AltModifier); // a button's Alt key clicks it a moment later
    // QTRY waits because the button is clicked after a delay, not during press().
    QTRY_VERIFY(!folder.prompts.records().isEmpty());
    QCOMPARE(folder.prompts.lastText(),
             QStringLiteral("This only changes Organisation details for this process.\n\r\n\rPermenant changes to "
                            "Preferences can be made from the File menu on the main screen."));
    // After the notice the name box is editable and has focus, so typing goes straight into it.
    QVERIFY(!name->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), name);
    type(QStringLiteral("Vale RC"));
    QCOMPARE(name->text(), QStringLiteral("Vale RC"));

    // Queues Yes for the publish question, which is record 1; record 0 is the organisation notice.
    folder.prompts.reply(Button::Yes);
    press(Qt::Key_W, Qt::AltModifier);
    // The upload runs against the local FTPS server, so up to 30 seconds is allowed for the
    // completion message.
    QTRY_VERIFY_WITH_TIMEOUT(folder.prompts.texts().contains(QStringLiteral("Upload process completed for 7$Shows.HTML")),
                             30000);
    const QString question = folder.prompts.records().at(1).text;
    QVERIFY2(question.endsWith(QStringLiteral("7$Shows.HTML\n\r webpage created\n\r\n\rDo you want to publish this "
                                              "webpage on the Ringwell website?")),
             qPrintable(question));
    const QString page = QString::fromUtf8(server.siteFile(QStringLiteral("httpdocs/Shows/7$Shows.HTML")));
    // The page carries the edited name and leaves out the show dated before the chosen one.
    QVERIFY(page.contains(QStringLiteral("Vale RC have scheduled the following show(s)")));
    QVERIFY(!page.contains(QStringLiteral("Early Show")));
    QVERIFY(w.webPageButton()->isEnabled());
    // Once publishing has finished, the web page button is enabled again and abort is disabled.
    QVERIFY(!w.abortButton()->isEnabled());
    // The preferences are as they were.
    QCOMPARE(store.preferences().row.value(QStringLiteral("Name")).toString(), QStringLiteral("Hill RC"));
    QCOMPARE(sql::scalar(store.db(), QStringLiteral("SELECT Name FROM Preferences")).toString(), QStringLiteral("Hill RC"));
    // Every queued reply was used, so no expected question went unasked.
    QVERIFY(folder.prompts.scriptUsedUp());
}

// chooseFont stands in for the font dialog: it gets the current font name and returns the choice,
// and an empty return means cancelled.
void ShowsWindowTest::chosenFontWidensThePage()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const Season s = addSeason(store);
    ShowsPublishWindow w(store, s.spring);
    QStringList offered;
    QString answer = QStringLiteral("DejaVu Sans");
    w.chooseFont = [&](const QString &current) {
        offered << current;
        return answer;
    };
    QVERIFY(showActive(&w));
    press(Qt::Key_F, Qt::AltModifier);
    // The first call is offered the default Times New Roman. The second, cancelled call is offered
    // DejaVu Sans, which stays.
    QTRY_COMPARE(offered.size(), 1);
    answer.clear(); // cancelled: the font stays
    press(Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(offered.size(), 2);
    QCOMPARE(offered, (QStringList{"Times New Roman", "DejaVu Sans"}));
    QCOMPARE(w.outputFontName(), QStringLiteral("DejaVu Sans"));

    // No declines publishing, so only the local page is written to the output folder.
    folder.prompts.reply(Button::No);
    press(Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(folder.prompts.scriptUsedUp());
    const QString page = readFile(QDir(folder.paths.output).filePath(QStringLiteral("7$Shows.HTML")));
    QVERIFY(page.contains(QStringLiteral("DejaVu Sans")));
    // Column A is 9 characters of about 7 pixels in the default font.
    const QRegularExpressionMatch first = QRegularExpression(QStringLiteral("<col style=\"width:(\\d+)px\">")).match(page);
    QVERIFY(first.hasMatch());
    // 9 characters of about 7 pixels is 63 px. A width above 63 + 5 = 68 px shows the font factor
    // was applied to the column.
    QVERIFY2(first.captured(1).toInt() > 9 * 7 + 5, qPrintable(first.captured(0)));
    QVERIFY(folder.prompts.scriptUsedUp());
}

// askFileName stands in for the save dialog: returning the proposed path accepts it, and
// std::nullopt means cancelled.
void ShowsWindowTest::spreadsheetCopy()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    // A single show with one class is enough for the workbook.
    const qint64 show = addSpringShow(store);
    rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    ShowsPublishWindow w(store, show);
    QString proposed;
    w.askFileName = [&](const QString &p) -> std::optional<QString> {
        proposed = p;
        return p;
    };
    QVERIFY(showActive(&w));
    press(Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(QFileInfo(proposed).fileName(), QStringLiteral("ShowsToPublish.xlsx"));
    QVERIFY(QFile::exists(proposed));
    QVERIFY(folder.prompts.lastText().endsWith(QStringLiteral("\n\r workbook created")));
    // A cancelled save writes nothing and reports "Workbook NOT created".
    w.askFileName = [](const QString &) -> std::optional<QString> { return std::nullopt; };
    press(Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(folder.prompts.lastText(), QStringLiteral("Workbook NOT created"));
}

// The page's columns grow by how much wider the chosen font writes
// "Venue:" than the default, and never shrink.
void ShowsWindowTest::fontFactor_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("wider");
    // The default font gives exactly 1.0; the narrower font also gives 1.0 because the factor is
    // never below one.
    QTest::newRow("the default") << "Times New Roman" << false;
    QTest::newRow("narrower") << "Nimbus Sans Narrow" << false;
    QTest::newRow("wider") << "DejaVu Sans" << true;
}

void ShowsWindowTest::fontFactor()
{
    QFETCH(QString, font);
    QFETCH(bool, wider);
    // The factor is measured at size 12; a wider font must beat 1.05, not just exceed 1.0.
    const double factor = workbooks::fontFactor(font, 12);
    if (wider)
        QVERIFY2(factor > 1.05, qPrintable(QString::number(factor)));
    else
        QCOMPARE(factor, 1.0);
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(ShowsWindowTest)
#include "test_publishing_showswindow.moc"
