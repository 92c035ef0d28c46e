/*
 * Unit tests for choosing a show and for the default names of exported files.
 * showselection::select reads the shows from the data store. When there are none, it asks through
 * the folder's prompts whether to create one; otherwise it opens the chooser view. It then writes
 * the chosen show, or a cleared selection, into a ShellState. ScriptedChooser plays the chooser by
 * returning a set answer and recording how often it was opened and with which caption. Each test
 * starts on a fresh TestDataFolder and an empty ShellState, and rows::addShow adds the show rows a
 * test needs.
 */
#include "exportfilenames.h"
#include "rowbuilders.h"
#include "showselection.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// Stands in for the chooser window: picks a given show, or closes.
class ScriptedChooser : public ShowChooserView {
public:
    // The show index to return. Left empty, the chooser reports that it was closed without a
    // choice.
    std::optional<qint64> answer;
    // Counts calls, so a test can prove the chooser never opened.
    int opened = 0;
    QString caption;
    std::optional<qint64> chooseShow(const QString &c) override
    {
        ++opened;
        caption = c;
        return answer;
    }
};

} // namespace

class TestShowSelection : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsAreListedNewestFirst();
    void noShowAsksToCreateOne_data();
    void noShowAsksToCreateOne();
    void closingTheChooserChoosesNothing();
    void choosingAShowKeepsItsValues();
    void aShowOfSeveralDaysShowsItsDates();
    void showWithoutVenueUsesThePreferenceVenue_data();
    void showWithoutVenueUsesThePreferenceVenue();
    void equoShowRefusesStartTimes();
    void captionsOfShowWindows();

    void exportFileNames_data();
    void exportFileNames();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    // Reset in init, so a selection made in one test never carries into the next.
    ShellState m_state;
    DataStore &store() { return *m_folder->store; }
};

void TestShowSelection::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_state = ShellState();
}

void TestShowSelection::cleanup()
{
    m_folder.reset();
}

void TestShowSelection::showsAreListedNewestFirst()
{
    // c has the same date as a but starts at 13:00, and it must be listed before a, just after the
    // later-dated b.
    const qint64 a = rows::addShow(store(), QDate(2025, 5, 1));
    const qint64 b = rows::addShow(store(), QDate(2025, 7, 1));
    const qint64 c = rows::addShow(store(), QDate(2025, 5, 1), 1, {{"StartTime", "13:00:00"}});
    const qint64 d = rows::addShow(store(), QDate(2024, 12, 31));
    const QList<ShowListRow> list = showselection::showsNewestFirst(store().db());
    QList<qint64> order;
    for (const ShowListRow &r : list)
        order << r.showIndex;
    QCOMPARE(order, QList<qint64>({b, c, a, d}));
    QCOMPARE(list.at(1).startTime, QTime(13, 0));
    QCOMPARE(list.at(0).startDate, QDate(2025, 7, 1));
}

void TestShowSelection::noShowAsksToCreateOne_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("outcome");
    QTest::newRow("yes") << int(Button::Yes) << int(ShowSelectionOutcome::CreateShowAsked);
    QTest::newRow("no") << int(Button::No) << int(ShowSelectionOutcome::Cancelled);
    QTest::newRow("cancel") << int(Button::Cancel) << int(ShowSelectionOutcome::Cancelled);
}

void TestShowSelection::noShowAsksToCreateOne()
{
    QFETCH(int, answer);
    QFETCH(int, outcome);
    // Queues the row's button as the answer to the No Show Entries prompt.
    m_folder->prompts.reply(Answer(answer), QStringLiteral("No Show Entries"));
    ScriptedChooser chooser;
    // With no shows, select asks whether to create one and never opens the chooser. Only Yes gives
    // CreateShowAsked; No and Cancel both cancel, and no show is left selected.
    QCOMPARE(int(showselection::select(store(), m_state, chooser)), outcome);
    QCOMPARE(chooser.opened, 0);
    const auto &r = m_folder->prompts.records().last();
    QCOMPARE(r.text, QStringLiteral("No Show Entries. Do you want to create a Show?"));
    QCOMPARE(r.kind, MessageKind::Information);
    QCOMPARE(r.buttons, Button::Yes | Button::No | Button::Cancel);
    QCOMPARE(m_state.selectedShow, 0);
}

void TestShowSelection::closingTheChooserChoosesNothing()
{
    rows::addShow(store(), QDate(2025, 5, 1));
    // A stale selection, which closing the chooser must wipe.
    m_state.selectedShow = 42; // left from an earlier command
    m_state.showDateText = QStringLiteral("01/01/25");
    ScriptedChooser chooser;
    QCOMPARE(showselection::select(store(), m_state, chooser, QStringLiteral("Select Show")),
             ShowSelectionOutcome::Cancelled);
    QCOMPARE(chooser.caption, QStringLiteral("Select Show"));
    QCOMPARE(m_state.selectedShow, 0);
    // With no show chosen, the date text reads all.
    QCOMPARE(m_state.showDateText, QStringLiteral("all"));
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestShowSelection::choosingAShowKeepsItsValues()
{
    // Conflict, interval and break values come back as times of that many minutes: 45 becomes
    // 00:45:00, 90 becomes 01:30:00, and 20 becomes a QTime of 0:20.
    const qint64 show = rows::addShow(store(), QDate(2025, 6, 1), 1,
                                      {{"Location", "Home Farm"},
                                       {"RiderConflict", 45},
                                       {"HorseConflict", 90},
                                       {"BridleNumberConflict", 20},
                                       {"Interval", 7},
                                       {"JudgingTime", 2},
                                       {"TestLength", 6},
                                       {"LunchBreak", 45},
                                       {"TeaBreak", 15}});
    ScriptedChooser chooser;
    chooser.answer = show;
    QCOMPARE(showselection::select(store(), m_state, chooser), ShowSelectionOutcome::Chosen);
    QCOMPARE(m_state.selectedShow, show);
    QCOMPARE(m_state.showLocation, QStringLiteral("Home Farm"));
    // The show date text is written as day, month and two-digit year.
    QCOMPARE(m_state.showDateText, QStringLiteral("01/06/25"));
    QCOMPARE(m_state.showDays, 1);
    QCOMPARE(m_state.firstDate, QDate(2025, 6, 1));
    QCOMPARE(m_state.show.riderConflict.text, QStringLiteral("00:45:00"));
    QCOMPARE(m_state.show.horseConflict.text, QStringLiteral("01:30:00"));
    QCOMPARE(m_state.show.bridleNumberConflict.time, QTime(0, 20));
    QCOMPARE(m_state.show.interval.text, QStringLiteral("00:07:00"));
    QCOMPARE(m_state.show.lunchBreak.text, QStringLiteral("00:45:00"));
    QCOMPARE(m_state.show.datesText, QStringLiteral("1 Jun 2025"));
    // A show of one day is chosen without a message.
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestShowSelection::aShowOfSeveralDaysShowsItsDates()
{
    const qint64 show = rows::addShow(store(), QDate(2025, 6, 1), 3);
    ScriptedChooser chooser;
    chooser.answer = show;
    QCOMPARE(showselection::select(store(), m_state, chooser), ShowSelectionOutcome::Chosen);
    // The start date counts as the first of the three days, so lastDate falls two days after it.
    QCOMPARE(m_state.show.lastDate(), QDate(2025, 6, 3));
    // A show of more than one day shows its date range to the user as a single Information
    // message.
    QCOMPARE(m_folder->prompts.texts(), QStringList({QStringLiteral("1 Jun 2025 - 3 Jun 2025")}));
    QCOMPARE(m_folder->prompts.records().at(0).kind, MessageKind::Information);
}

void TestShowSelection::showWithoutVenueUsesThePreferenceVenue_data()
{
    QTest::addColumn<QVariant>("location");
    // Empty text, a single space and a null value all count as no venue.
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("single blank") << QVariant(QStringLiteral(" "));
    QTest::newRow("null") << QVariant();
}

void TestShowSelection::showWithoutVenueUsesThePreferenceVenue()
{
    QFETCH(QVariant, location);
    // The venue is read from the preferences before the show is added, and select must fall back
    // to it.
    const QString venue = store().preferences().venue;
    const qint64 show = rows::addShow(store(), QDate(2025, 6, 1), 1, {{"Location", location}});
    ScriptedChooser chooser;
    chooser.answer = show;
    QCOMPARE(showselection::select(store(), m_state, chooser), ShowSelectionOutcome::Chosen);
    QCOMPARE(m_state.showLocation, venue);
}

void TestShowSelection::equoShowRefusesStartTimes()
{
    // A BridleNumberEndOfSet of 0 marks an Equo show; a show with 150 is not one.
    const qint64 equo = rows::addShow(store(), QDate(2025, 6, 1), 1, {{"BridleNumberEndOfSet", 0}});
    const qint64 normal = rows::addShow(store(), QDate(2025, 6, 8), 1, {{"BridleNumberEndOfSet", 150}});
    // refuseEquoStartTimes returns true and tells the user when it refuses. For a normal show it
    // returns false and shows nothing.
    QVERIFY(showselection::refuseEquoStartTimes(*showselection::loadShow(store(), equo), m_folder->prompts));
    QCOMPARE(m_folder->prompts.texts(),
             QStringList({QStringLiteral("Selected Show has been defined as an Equo show so ") + kCrLf
                          + QStringLiteral("Manage Start Times has been disabled for this show.")}));
    QCOMPARE(m_folder->prompts.records().at(0).kind, MessageKind::Information);
    m_folder->prompts.clear();
    QVERIFY(!showselection::refuseEquoStartTimes(*showselection::loadShow(store(), normal), m_folder->prompts));
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestShowSelection::captionsOfShowWindows()
{
    const qint64 show = rows::addShow(store(), QDate(2025, 6, 12));
    const ChosenShow s = *showselection::loadShow(store(), show);
    // Both captions carry the show date in the same two-digit-year form as the show date text.
    QCOMPARE(showselection::editShowCaption(s),
             QStringLiteral("Edit Details for Show number %1 dated 12/06/25").arg(show));
    QCOMPARE(showselection::startTimesCaption(QStringLiteral("Start Times"), s),
             QStringLiteral("Start Times for the show on 12/06/25"));
}

void TestShowSelection::exportFileNames_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("filter");
    const QString csv = QStringLiteral("Comma Separated Files (*.csv)");
    // The show date goes in front of the base name as year, month and day digits. Riders instead
    // takes today's date from the folder's clock at the end. The suffix and filter follow the base
    // name: Results gives CSV, BDFormat gives RTF and BDResults gives xlsx.
    QTest::newRow("results") << "Results" << "20050612Results" << "CSV" << csv;
    QTest::newRow("word document") << "BDFormat" << "20050612BDFormat" << "RTF"
                                   << "Word Compatible File (*.rtf)";
    QTest::newRow("workbook") << "BDResults" << "20050612BDResults" << "xlsx" << "Excel File (*.xlsx)";
    QTest::newRow("riders take today") << "Riders" << "Riders20250615" << "CSV" << csv;
}

void TestShowSelection::exportFileNames()
{
    QFETCH(QString, base);
    QFETCH(QString, fileName);
    QFETCH(QString, suffix);
    QFETCH(QString, filter);
    // The show date and the clock's today are passed separately and differ, so each row shows
    // which of the two its name uses.
    const ExportFileDefaults d = exportfiles::defaultsFor(base, QDate(2005, 6, 12), m_folder->clock.today(),
                                                          store().paths().output);
    QCOMPARE(d.fileName, fileName);
    QCOMPARE(d.defaultSuffix, suffix);
    QCOMPARE(d.filter, filter);
    QCOMPARE(d.folder, store().paths().output);
    // proposedPath joins the folder, the file name and the suffix with a slash and a dot.
    QCOMPARE(d.proposedPath(), store().paths().output + QLatin1Char('/') + fileName + QLatin1Char('.') + suffix);
}

QTEST_GUILESS_MAIN(TestShowSelection)
#include "test_shell_showselection.moc"
