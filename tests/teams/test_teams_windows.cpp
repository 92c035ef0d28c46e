// The team windows driven from the keyboard: the opening questions, the
// grid, the font and the export.

#include "rowbuilders.h"
#include "teamfixture.h"
#include "teammemberswindow.h"
#include "teamnameswindow.h"
#include "teamregister.h"
#include "teamrankingwindow.h"
#include "registerrules.h"
#include "testdatafolder.h"
#include "textgridmodel.h"
#include "xlsxreadback.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// A button's Alt key: the button clicks itself a moment later, as on screen.
void altKey(Qt::Key key)
{
    // Keys go to whichever widget has focus, so the Alt shortcut must work from wherever focus
    // currently is.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    // The 200 ms wait lets the delayed click run before the caller checks its effect.
    QTest::qWait(200);
}

} // namespace

class TestTeamWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }

    void openingAsksWhenAClassIsUnranked_data();
    void openingAsksWhenAClassIsUnranked();
    void noTeamsNoWindow();
    void rankingWindowFromTheKeyboard();
    void membersWindowFromTheKeyboard();
    void namesWindowFromTheKeyboard();

private:
    // A fresh folder for each test: init builds the show and results, and cleanup drops them.
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    DataStore &store() { return *m_folder->store; }
    // TQRank of the result with this bridle number; a null value reads as 0.
    qint64 storedRank(int bridle)
    {
        return sql::scalar(store().db(), QStringLiteral("SELECT TQRank FROM ClassRecords WHERE BridleNumber = ?"),
                           {bridle})
            .toLongLong();
    }
};

void TestTeamWindows::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    // A show named Kent Quest with one class, identifier 1, holding three section 1 results: Alpha
    // with 70 and 65, and Bravo with 66.
    m_show = rows::addShow(store(), teamrows::kShowDay, 1, {{QStringLiteral("Name"), QStringLiteral("Kent Quest")}});
    const qint64 c = rows::addClass(store(), m_show, teamrows::kShowDay, QStringLiteral("1"), QStringLiteral("Novice"), 1);
    const QString one = QStringLiteral("1");
    // Class fields shared by every result, linking it by ClassFCC to the class just made.
    const QVariantMap inClass{{QStringLiteral("ClassFCC"), c},
                              {QStringLiteral("ClassTestStandard"), QStringLiteral("Novice")},
                              {QStringLiteral("ClassTestIdentifier"), QStringLiteral("24")}};
    teamrows::addResult(store(), m_show, one, 1, {one, QStringLiteral("Alpha"), 70}, inClass);
    teamrows::addResult(store(), m_show, one, 2, {one, QStringLiteral("Alpha"), 65}, inClass);
    teamrows::addResult(store(), m_show, one, 3, {one, QStringLiteral("Bravo"), 66}, inClass);
}

void TestTeamWindows::openingAsksWhenAClassIsUnranked_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(Button::No);
    QTest::newRow("Yes") << int(Button::Yes);
}

void TestTeamWindows::openingAsksWhenAClassIsUnranked()
{
    QFETCH(int, answer);
    // Clearing Ranking on Bravo's start makes class 1 count as unranked, so opening must warn.
    sql::exec(store().db(), QStringLiteral("UPDATE ClassRecords SET Ranking = NULL WHERE BridleNumber = 3"));
    // The scripted answer is matched to the continue question's text.
    m_folder->prompts.reply(Button(answer), teams::kUnrankedQuestion);
    bool unranked = false;
    const auto ranked = teams::openRanking(store(), m_show, teamrows::kShowDay, &unranked);
    QVERIFY(unranked);
    const auto &records = m_folder->prompts.records();
    // Two warnings come in order: the unranked message naming class 1, then the continue question.
    QCOMPARE(records.at(0).text, teams::unrankedMessage(QStringLiteral("1")));
    QCOMPARE(records.at(0).helpTopic, 5091);
    QCOMPARE(records.at(0).kind, MessageKind::Warning);
    QCOMPARE(records.at(1).kind, MessageKind::Warning);
    QCOMPARE(records.at(1).text, QStringLiteral("Warning - Class not ranked.\n\rDo you wish to continue?"));
    // Only Yes goes on to rank, and Bravo's start then stores place 2 behind Alpha's 135; No
    // returns no ranking and stores nothing.
    QCOMPARE(ranked.has_value(), answer == int(Button::Yes));
    QCOMPARE(storedRank(3), answer == int(Button::Yes) ? 2 : 0);
    // The caption depends on the unranked flag, not on the answer, so the warning stays in it
    // after Yes.
    QCOMPARE(teams::rankingCaption(unranked, teamrows::kShowDay),
             QStringLiteral("Warning - Class not ranked  for the show on 15/06/25"));
}

void TestTeamWindows::noTeamsNoWindow()
{
    // With every team name cleared there is nothing to rank: openRanking returns nothing and shows
    // the no-results message, and it accepts a null unranked pointer.
    sql::exec(store().db(), QStringLiteral("UPDATE ClassRecords SET TQName = NULL"));
    QVERIFY(!teams::openRanking(store(), m_show, teamrows::kShowDay, nullptr));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("There are no Team Quest Results for this Show (15/06/25)"));
}

void TestTeamWindows::rankingWindowFromTheKeyboard()
{
    // Starts true so the check below proves that openRanking clears it.
    bool unranked = true;
    auto ranked = teams::openRanking(store(), m_show, teamrows::kShowDay, &unranked);
    QVERIFY(ranked);
    QVERIFY(!unranked);
    TeamRankingWindow w(store(), *ShowRow::read(store().db(), m_show), *ranked, unranked);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teams.xlsx"));
    QString proposed;
    // The window's hooks replace its dialogs. The file hook records the proposed name and answers
    // with a temporary path, the font hook switches only from Times New Roman to Arial, and the
    // starters hook records each question and answers 5.
    w.askFileName = [&](const QString &p) {
        proposed = p;
        return std::optional<QString>(path);
    };
    w.chooseFont = [](const QString &current) {
        return current == QLatin1String("Times New Roman") ? QStringLiteral("Arial") : QString();
    };
    QStringList asked;
    w.askStarters = [&](const QString &classText, const QString &sectionText) {
        asked << classText + QLatin1Char('/') + sectionText;
        return QStringLiteral("5");
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Team Ranking for the show on 15/06/25"));
    // The grid takes focus on opening, so keyboard use starts there.
    QCOMPARE(QApplication::focusWidget(), w.grid());
    auto *model = qobject_cast<TextGridModel *>(w.grid()->model());
    QCOMPARE(model->headings(), teams::kGridTitles);
    QCOMPARE(model->rowCount(), 3);
    // Row 2 is Bravo's only member, after Alpha's two rows.
    QCOMPARE(model->text(2, 2), QStringLiteral("Bravo"));
    // Text columns: at least 7 pixels a character of the longer of title + 2
    // and the longest value; every title shows whole.
    QVERIFY(w.grid()->columnWidth(3) >= 7 * 11); // "Ann Rider 1"
    QVERIFY(w.grid()->columnWidth(6) >= 7 * 18); // "Registration No." + 2
    const QFontMetrics titles(w.grid()->horizontalHeader()->font());
    // Beyond the character rule, every column must be more than 5 pixels wider than its title
    // drawn in the header font.
    for (int c = 0; c < model->columnCount(); ++c)
        QVERIFY(w.grid()->columnWidth(c) > titles.horizontalAdvance(teams::kGridTitles.at(c)) + 5);

    // The tab order runs grid, export button, font button; Backtab walks it back.
    QTest::keyClick(w.grid(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.exportButton());
    QTest::keyClick(w.exportButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.fontButton());
    // Space on the font button calls chooseFont with the current font, and getting Arial shows
    // that the window starts at Times New Roman.
    QTest::keyClick(w.fontButton(), Qt::Key_Space);
    QCOMPARE(w.outputFont(), QStringLiteral("Arial"));

    QTest::keyClick(w.fontButton(), Qt::Key_Backtab);
    // Export asks twice for starters, once for class 1's sheet and once for the Team Quest sheet,
    // both with section 1 shown as U16. It proposes a file name built from the show day, the show
    // name and 'Team Quest'.
    QTest::keyClick(w.exportButton(), Qt::Key_Space);
    QVERIFY(proposed.endsWith(QStringLiteral("/20250615 Kent Quest Team Quest.xlsx")));
    QCOMPARE(asked, (QStringList{"1/U16", "Team Quest/U16"}));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("teams.xlsx Workbook created"));
    // The export button is enabled again once the export has finished.
    QVERIFY(w.exportButton()->isEnabled());
    const ReadBack back = readXlsx(path);
    QVERIFY2(back.ok, qPrintable(back.error));
    // Sheet index 1 is the team sheet: its starters line holds the 5 given, and B9 uses the chosen
    // font.
    QCOMPARE(valueOf(back.sheet(1), "A34").toString(), QStringLiteral("Number of Starters: 5"));
    QCOMPARE(cellOf(back.sheet(1), "B9").value("font").toString(), QStringLiteral("Arial"));
    // Saves a picture of the window to the temp folder to look at; nothing checks it.
    w.grab().save(QDir::temp().filePath(QStringLiteral("team_ranking_window.png")));
}

void TestTeamWindows::membersWindowFromTheKeyboard()
{
    // A second class, identifier 5, with six section 9 entries for bridles 1 to 6, none of them
    // yet in a team.
    const qint64 c = rows::addClass(store(), m_show, teamrows::kShowDay, QStringLiteral("5"), QStringLiteral("Prelim"), 1);
    for (int b = 1; b <= 6; ++b)
        rows::addClassEntry(store(), m_show, c, b, {{QStringLiteral("Section"), QStringLiteral("9")}});
    // Bravo is inserted before Alpha, yet Alpha is the top row of the teams grid, as the later
    // allocation shows.
    registerrules::insertTeam(store(), {{QStringLiteral("TeamName"), QStringLiteral("Bravo")}});
    registerrules::insertTeam(store(), {{QStringLiteral("TeamName"), QStringLiteral("Alpha")}});
    TeamMembersWindow w(store(), *ShowRow::read(store().db(), m_show));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Team Members for the show on 15/06/25"));
    QCOMPARE(w.topText()->text(), QStringLiteral("Click on a button to start"));
    // Until a mode button is pressed, only the prompt shows and focus is on the Unallocated
    // button.
    QVERIFY(!w.entriesGrid()->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.unallocatedButton());

    // Space picks the Unallocated view: both grids appear, focus stays on the button, and all six
    // entries are listed.
    QTest::keyClick(w.unallocatedButton(), Qt::Key_Space);
    QVERIFY(w.entriesGrid()->isVisible() && w.teamsGrid()->isVisible());
    QVERIFY(w.topText()->text().startsWith(QStringLiteral("Select a record, or multiple records")));
    QCOMPARE(QApplication::focusWidget(), w.unallocatedButton());
    QCOMPARE(w.entriesGrid()->model()->rowCount(), 6);

    // Five selected: refused, nothing written.
    w.entriesGrid()->setFocus();
    // Home and then four Shift+Down presses select rows 0 to 4.
    QTest::keyClick(w.entriesGrid(), Qt::Key_Home);
    QTest::keyClick(w.entriesGrid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w.entriesGrid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w.entriesGrid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w.entriesGrid(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(w.entriesGrid()->selectionModel()->selectedRows().size(), 5);
    QTest::keyClick(w.entriesGrid(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.teamsGrid());
    QTest::keyClick(w.teamsGrid(), Qt::Key_Home);
    // Return on a team assigns it to the selected entries; with five selected it is refused, and
    // no ShowClassEntries row gets a TQFCC.
    QTest::keyClick(w.teamsGrid(), Qt::Key_Return);
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("More than four records selected"));
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries WHERE TQFCC > 0")).toInt(), 0);

    // Four: Alpha (the first name) goes to all four and they leave the list.
    QTest::keyClick(w.teamsGrid(), Qt::Key_Backtab);
    // Shift+Up shrinks the selection to four, the most that is allowed.
    QTest::keyClick(w.entriesGrid(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(w.entriesGrid()->selectionModel()->selectedRows().size(), 4);
    QTest::keyClick(w.entriesGrid(), Qt::Key_Tab);
    QTest::keyClick(w.teamsGrid(), Qt::Key_Return);
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries WHERE TQName = 'Alpha'"))
                 .toInt(),
             4);
    // Allocated entries leave the unallocated list, leaving 2, and the selection is cleared.
    QCOMPARE(w.entriesGrid()->model()->rowCount(), 2);
    QVERIFY(w.entriesGrid()->selectionModel()->selectedRows().isEmpty());

    QTest::keyClick(&w, Qt::Key_Escape); // nothing else to close
    // The window is shown again after Escape, before the next mode is picked.
    w.show();
    // The Teams view lists all six entries again, with column 1 headed Team.
    QTest::keyClick(w.teamsButton(), Qt::Key_Space);
    QCOMPARE(w.entriesGrid()->model()->rowCount(), 6);
    QCOMPARE(w.entriesGrid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Team"));
    w.grab().save(QDir::temp().filePath(QStringLiteral("team_members_window.png")));
}

void TestTeamWindows::namesWindowFromTheKeyboard()
{
    for (const char *name : {"Brook", "Alpha", "bravo"})
        registerrules::insertTeam(store(), {{QStringLiteral("TeamName"), QString::fromLatin1(name)}});
    TeamNamesWindow w(store());
    w.show();
    // Activating the window and waiting for it makes the focus checks meaningful.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Team Names Maintenance"));
    QCOMPARE(QApplication::focusWidget(), w.searchBox());
    // While browsing, the name box and Accept are disabled.
    QVERIFY(!w.box("TeamName")->isEnabled());
    QVERIFY(!w.button("&Accept")->isEnabled());
    // Typing in the search box moves to the nearest team, here bravo.
    QTest::keyClicks(w.searchBox(), "br");
    QCOMPARE(w.box("TeamName")->text(), QStringLiteral("bravo"));

    // Insert: the cursor in Team Name, a first small letter made a capital.
    altKey(Qt::Key_I);
    QCOMPARE(w.mode(), TeamNamesWindow::Mode::Inserting);
    QCOMPARE(QApplication::focusWidget(), w.box("TeamName"));
    // The first letter, typed in lowercase, is made a capital as it is typed.
    QTest::keyClicks(w.box("TeamName"), "delta");
    QCOMPARE(w.box("TeamName")->text(), QStringLiteral("Delta"));
    altKey(Qt::Key_A);
    QCOMPARE(w.mode(), TeamNamesWindow::Mode::Browsing);
    QCOMPARE(w.box("TeamName")->text(), QStringLiteral("Delta"));

    // Edit into another team's name: refused, still editing; closing runs the same check.
    altKey(Qt::Key_E);
    // Editing puts the cursor in Surname, not in Team Name.
    QCOMPARE(QApplication::focusWidget(), w.box("Surname"));
    w.box("TeamName")->setText(QStringLiteral("Brook"));
    altKey(Qt::Key_A);
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("This Team Name already exists"));
    QCOMPARE(w.mode(), TeamNamesWindow::Mode::Editing);
    // Closing while the name clashes runs the same check and keeps the window open; once the name
    // is DELTA, closing saves it and hides the window.
    w.reject();
    QVERIFY(w.isVisible());
    w.box("TeamName")->setText(QStringLiteral("DELTA"));
    w.box("Surname")->setText(QStringLiteral("Lee"));
    w.reject();
    QVERIFY(!w.isVisible());
    const QList<TeamRow> saved = teams::registerOrder(store().db());
    // DELTA sorts fourth, after Alpha, bravo and Brook.
    QCOMPARE(saved.at(3).teamName, QStringLiteral("DELTA"));
    QCOMPARE(saved.at(3).surname, QStringLiteral("Lee"));

    // Delete asks first.
    TeamNamesWindow again(store());
    again.show();
    QApplication::setActiveWindow(&again);
    QVERIFY(QTest::qWaitForWindowActive(&again));
    QTest::keyClicks(again.searchBox(), "bro");
    // Yes is scripted for the delete question about Brook, which the search 'bro' selected.
    m_folder->prompts.reply(Button::Yes, teams::deleteQuestion(QStringLiteral("Brook")));
    altKey(Qt::Key_D);
    // Brook is gone, leaving three of the four teams.
    QCOMPARE(teams::registerOrder(store().db()).size(), 3);
    again.grab().save(QDir::temp().filePath(QStringLiteral("team_names_window.png")));
}

// QTEST_MAIN, unlike the other team tests, creates a QApplication, which the windows need.
QTEST_MAIN(TestTeamWindows)
#include "test_teams_windows.moc"
