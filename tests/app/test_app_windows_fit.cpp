// Every window of the program, opened as it first appears and in its other
// states, on a 1366x768 screen: each label, button and read-only box fits
// its text and each box shows enough of its field. A window added to the
// program gets a row here.

#include "testlibrarycompanion.h"
#include "ui/aboutdialog.h"
#include "arenadialog.h"
#include "bridlelookupdialog.h"
#include "classchooserdialog.h"
#include "csvimportwindow.h"
#include "liveresultswindow.h"
#include <QSpinBox>
#include "sheetimportwindow.h"
#include "classdatadialog.h"
#include "changedetailsdialog.h"
#include "classmaintenancewindow.h"
#include "manualscoringwindow.h"
#include "newrecorddialog.h"
#include "entryrecorddialog.h"
#include "classdetailsdialog.h"
#include "classentryeditdialog.h"
#include "entrymanagementwindow.h"
#include "entryselectiondialog.h"
#include "renumberwindow.h"
#include "showclasseswindow.h"
#include "showentrieswindow.h"
#include "datastore.h"
#include "datebox.h"
#include "developmentmode.h"
#include "ui/databasedialog.h"
#include "ui/donationdialog.h"
#include "helpcatalogue.h"
#include "horsefinder.h"
#include "horseformwindow.h"
#include "ui/helpwindow.h"
#include "newclasswindow.h"
#include "newshow.h"
#include "newshowwindow.h"
#include "ui/passworddialog.h"
#include "preferenceswindow.h"
#include "registerrules.h"
#include "registerlistwindow.h"
#include "maintenancewindow.h"
#include "duplicateswindow.h"
#include "clearoutwindow.h"
#include "sectionstarters.h"
#include "sectionstartersdialog.h"
#include "paginator.h"
#include "reportpreviewwindow.h"
#include "showresults.h"
#include "runningorderreport.h"
#include "classresults.h"
#include "resultsworksheet.h"
#include "resultinsertiondialog.h"
#include "resultposting.h"
#include "formats.h"
#include "classrow.h"
#include "resultrow.h"
#include "riderfinder.h"
#include "riderformwindow.h"
#include "riderhorsefinderwindow.h"
#include "sectiondialog.h"
#include "selectclassdialog.h"
#include "ui/showchooserdialog.h"
#include "ui/showclasspickerdialog.h"
#include "showdeletionwindow.h"
#include "showeditwindow.h"
#include "sql.h"
#include "minutesdialog.h"
#include "runningorder.h"
#include "starttimeswindow.h"
#include "allocationstore.h"
#include "allocationwindow.h"
#include "conversionwindow.h"
#include "eventsheetwindow.h"
#include "publishwindow.h"
#include "emailbatches.h"
#include "emailwindow.h"
#include "showspublishwindow.h"
#include "resultssheetwindow.h"
#include "teammemberswindow.h"
#include "teamnameswindow.h"
#include "teamrankingwindow.h"
#include "showrow.h"
#include "ui/tablesstatusdialog.h"
#include "testallocation.h"
#include "testdatafolder.h"
#include "columncombobox.h"
#include "pyolistdialog.h"
#include "testlibrary.h"
#include "testmaintenancewindow.h"
#include "testpreviewwindow.h"
#include "validatetestswindow.h"
#include "testprinting.h"
#include "testselectordialog.h"
#include "ui/mainwindow.h"
#include "judgenotificationdialog.h"
#include "scoresheetwindow.h"
#include "sheetentrydialogs.h"
#include "../scoring/sheetfakes.h"
#include "windowfit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace rw;
using rw::test::TestDataFolder;

namespace {

// A test chooser that is never asked: the windows are only looked at.
class NoTestChooser : public TestChooser {
public:
    // Returns a cancelled selection for any request, so a window that did ask would carry on as if
    // the user had cancelled.
    TestSelection chooseTest(const QString &, TestSelectorMode, int) override
    {
        TestSelection cancelled;
        cancelled.outcome = TestSelection::Outcome::Cancel;
        cancelled.standard = QStringLiteral("Cancelled");
        return cancelled;
    }
};

// The first organisation, standard and test of the test editor's lists.
void chooseFirstTest(TestMaintenanceWindow *editor)
{
    // The levels go top down, each set to row 0 with activated emitted by hand, since
    // setCurrentIndex alone never emits activated.
    for (EditorLevel level : {EditorLevel::Organisation, EditorLevel::Standard, EditorLevel::Test}) {
        ColumnComboBox *list = editor->level(level).list;
        // QVERIFY returns from this helper on an empty list, which leaves the lower levels
        // unchosen and the row failed.
        QVERIFY(list->count() > 0);
        list->setCurrentIndex(0);
        emit list->activated(0);
    }
}

// A data folder whose texts are as long as their fields allow, as a show
// secretary fills them.
struct Fixture {
    // folder is declared first because store is initialised from folder.open(): members are built
    // in declaration order, and passwordCheck below uses folder too.
    TestDataFolder folder;
    DataStore &store = folder.open();
    NoTestChooser chooser;
    PasswordCheck passwordCheck{folder.paths, folder.prompts};
    // show and equoShow are the keys makeShow returns for the two shows; classFcc is the key of
    // the first show's class with identifier 01, which most rows use.
    int show = 0;
    int equoShow = 0;
    qint64 classFcc = 0;
    RiderRow rider;
    HorseRow horse;
    qint64 classEntry = 0;

    Fixture()
    {
        // Preferences are filled with long texts so the windows showing them are measured with
        // long values; readPreferences then loads them back into the store.
        sql::exec(store.db(),
                  QStringLiteral("UPDATE Preferences SET Name = ?, AddressLine1 = ?, Venue = ?, Email = ?, "
                                 "QuillbrookeFormat = 'Y', QuillbrookeEntries = 2, PrefName5 = ?"),
                  {QStringLiteral("Worldwide Riding Clubs of the Northern Counties Ltd"),
                   QStringLiteral("The Old Stable Yard, Quillbrooke Manor Farm"),
                   QStringLiteral("Quillbrooke Equestrian Centre, Lower Field"),
                   QStringLiteral("secretary.of.the.club@example-riding-club.org.uk"),
                   QStringLiteral("Indoor Ring Outdoor RingLong Arena  Warm Up     Paddock     ")});
        store.readPreferences();
        // The two shows differ in the format flag and the end-of-set bridle number, so the show
        // edit window can be opened on each.
        show = makeShow(QDate(2025, 6, 1), QStringLiteral("Y"), QStringLiteral("999"));
        equoShow = makeShow(QDate(2025, 7, 1), QStringLiteral("N"), QStringLiteral("0"));
        // The key of the first show's class with identifier 01 is read back; every class row below
        // works on it.
        classFcc = sql::scalar(store.db(),
                               QStringLiteral("SELECT ClassFCC FROM Classes WHERE Show = ? AND Identifier = '01'"),
                               {show})
                       .toLongLong();
        // Two judges, the description, the sponsor and the code are given long values, along with
        // test number 367, which the select-a-class row passes again.
        sql::exec(store.db(),
                  QStringLiteral("UPDATE Classes SET Description = ?, Sponser = ?, Code = ?, TestNumber = 367, "
                                 "NumberOfJudges = 2, JudgeSurname = ?, JudgeFirstName = ?, "
                                 "JudgeSurname2 = ?, JudgeFirstName2 = ? WHERE ClassFCC = ?"),
                  {QStringLiteral("Introductory Intro A (Long Arena) Q"),
                   QStringLiteral("Quillbrooke Saddlery and Feed Merchants Northern"),
                   QStringLiteral("WRC-E44-2024"), QStringLiteral("Wilberforce-Montgomery-Smythe-Ashby"),
                   QStringLiteral("Maximiliana Josephine"), QStringLiteral("Featherstonehaugh-Cholmondeley"),
                   QStringLiteral("Bartholomew Alexander"), classFcc});
        // Rider fields are set to long values before saving, so the forms, finders and entries
        // show them.
        rider.surname = QStringLiteral("Wilberforce-Montgomery-Smythe-Ashby");
        rider.firstName = QStringLiteral("Maximiliana Josephine");
        rider.bdNumber = QStringLiteral("BD-2024-0012345678");
        rider.address.line1 = QStringLiteral("The Old Stable Yard, Quillbrooke Manor Farm");
        rider.address.postTown = QStringLiteral("Much Wenlock under Edge");
        RiderExtraRow extra;
        extra.ridingClub = QStringLiteral("Worldwide Riding Clubs of the Northern Counties Ltd");
        extra.email = QStringLiteral("maximiliana.wilberforce-montgomery@example-riding-club.org.uk");
        // saveRider returns the new row's key, which is kept in riderIndex so the entry, forms and
        // finders point at this rider.
        rider.riderIndex = registerrules::saveRider(store, rider, extra).key;
        horse = HorseRow{0, QStringLiteral("Quillbrooke Dancing Moonlight Sonata"), QStringLiteral("H-2024-0012345678"),
                         QStringLiteral("GBR-826-0012345678-AB")};
        // The horse is saved the same way, and its key is written back into horse.
        horse.horseIndex = registerrules::saveHorse(store, horse).key;
        // The show entry and the class entry both use bridle number 117 with this rider and horse;
        // the entry edit, class chooser and bridle lookup rows find them by that number.
        sql::insertRow(store.db(), QStringLiteral("Entries"),
                       {{QStringLiteral("Show"), show}, {QStringLiteral("BridleNumber"), 117},
                        {QStringLiteral("Horse"), horse.horseIndex}, {QStringLiteral("Rider"), rider.riderIndex},
                        {QStringLiteral("Timing"), QStringLiteral("L")}, {QStringLiteral("Lorry"), QStringLiteral("LORRY-A12")}});
        // insertRow returns the new ShowClassEntries key, which the class entry edit row opens.
        classEntry = sql::insertRow(store.db(), QStringLiteral("ShowClassEntries"),
                                    {{QStringLiteral("Show"), show}, {QStringLiteral("BridleNumber"), 117},
                                     {QStringLiteral("ClassFCC"), classFcc}, {QStringLiteral("HorseIndex"), horse.horseIndex},
                                     {QStringLiteral("RiderIndex"), rider.riderIndex}, {QStringLiteral("Section"), QStringLiteral("O")},
                                     {QStringLiteral("HorseName"), horse.horseName},
                                     {QStringLiteral("RiderSurname"), rider.surname},
                                     {QStringLiteral("RiderFirstName"), rider.firstName},
                                     {QStringLiteral("StartTime"), QStringLiteral("23:15:00")},
                                     {QStringLiteral("Info"), QStringLiteral("WRC-E44-2024")},
                                     {QStringLiteral("Timing"), QStringLiteral("L")}});
    }

    // A ride of the long class as the score sheet hands it over.
    ScoreHandover ride(bool withCompetitor) const
    {
        // Fills a handover the way the score sheet would pass one for the fixture's class. With
        // withCompetitor false the competitor stays unset, which the manual input row of result
        // insertion uses.
        ScoreHandover h;
        // The class is read back so the handover carries its stored date and identifier.
        const ClassRow c = *ClassRow::read(store.db(), classFcc);
        h.classDate = c.date;
        h.classDateText = formats::date(c.date);
        h.classIdentifier = c.identifier;
        h.show = show;
        h.classFcc = classFcc;
        h.colour = QStringLiteral("clMaroon");
        h.testNumber = 367;
        h.standard = QStringLiteral("Choose Your Own");
        h.testIdentifier = QStringLiteral("WRC-E44-2024");
        h.releaseYear = 2024;
        h.total = 1234.5;
        h.collective = 456.5;
        h.penalty = 12;
        h.percentage = 68.75;
        // 6875 is 68.75 in hundredths: 6875 × 10000 + 456.5 gives 68750456.5, so two rides with
        // equal percentages still differ by their collective.
        h.sortPoints = 6875 * 10000.0 + 456.5;
        if (withCompetitor) {
            bridlelookup::Competitor e;
            e.bridleNumber = 117;
            e.startTime = QStringLiteral("23:15");
            e.horseName = horse.horseName;
            e.riderSurname = rider.surname;
            e.riderFirstName = rider.firstName;
            e.section = QStringLiteral("O");
            e.riderBDNumber = rider.bdNumber;
            e.horseBDNumber = horse.horseBDNumber;
            e.rcNumber = QStringLiteral("RC-2024-0012345678");
            e.tbNumber = QStringLiteral("TB-2024-0012345678");
            e.info = QStringLiteral("WRC-E44-2024");
            h.competitor = e;
        }
        return h;
    }

    // Posts the competitor ride with the values resultposting proposes for it and returns the new
    // record's key. Rows that show results call it before opening, each on its own Fixture.
    qint64 postedResult()
    {
        const ScoreHandover h = ride(true);
        return resultposting::post(store, h, resultposting::prefilled(h)).key;
    }

    // Creates a show through newshow::accept from the preferences' starting values, with three
    // classes and last bridle number 0; the format flag and end of set come from the caller.
    int makeShow(const QDate &start, const QString &quillbrooke, const QString &endOfSet)
    {
        NewShowInput in = newshow::startingValues(store.preferences(), start);
        in.texts.insert(NewShowField::Name, QStringLiteral("Northern Counties Summer Championship Show"));
        in.texts.insert(NewShowField::Classes, QStringLiteral("3"));
        in.texts.insert(NewShowField::QuillbrookeFormat, quillbrooke);
        in.texts.insert(NewShowField::BridleNumberEndOfSet, endOfSet);
        in.texts.insert(NewShowField::LastBridleNumber, QStringLiteral("0"));
        const newshow::AcceptResult r = newshow::accept(store, in);
        if (r.outcome != Outcome::Done)
            QTest::qFail("the fixture's show was not created", __FILE__, __LINE__);
        return r.showIndex;
    }
};

using Opener = std::function<std::unique_ptr<QWidget>(Fixture &)>;

// One data row: name is its tag, open builds the window on a fresh fixture, and after, when set,
// runs once the window is shown.
struct WindowRow {
    const char *name;
    Opener open;
    std::function<void(QWidget *, Fixture &)> after = {}; // brings the shown window to the state looked at
};

// A plain static_cast: the widget must really be a T, which holds because each row's after step
// names the class its own opener built.
template <typename T>
T *as(QWidget *w)
{
    return static_cast<T *>(w);
}

// Compares the whole text, ampersand included, and returns the first match in findChildren order,
// or null.
QPushButton *buttonNamed(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// A score sheet on a class of the longest texts, with the small dialogs and
// result windows never asked (the sheet is only looked at).
struct SheetStandIns {
    rw::test::ScriptedPrompts prompts;
    rw::test::FakeScoringWindows results;
    // Built from prompts, which is declared above it and so is constructed first.
    rw::test::ScriptedSheetDialogs dialogs{prompts};
};

// One set shared by every score sheet window; as a function-local static it is made on first use
// and lives until the program ends, outlasting each window.
SheetStandIns &sheetStandIns()
{
    static SheetStandIns standIns;
    return standIns;
}

// Forty movements: those divisible by five (5, 10, ..., 40) get 2 as their third value and those
// above 35 get Y, so the sheet shows both kinds of each.
SheetSetup longSheetSetup(int judges)
{
    QList<LibraryMovement> rows;
    for (int i = 1; i <= 40; ++i)
        rows << rw::test::movement(i, 10, i % 5 == 0 ? 2 : 1, i > 35 ? QStringLiteral("Y") : QStringLiteral("N"), 1);
    SheetSetup setup = rw::test::sheetSetup(rows, 460, judges, {"C", "E", "M", "B", "H"});
    // Only the first judge gets the long name; the caption, colour and standard are set after
    // sheetSetup builds the rest.
    setup.sheetClass->judges[0].name = QStringLiteral("Maximiliana Josephine Wilberforce-Montgomery-Smythe-Ashby");
    setup.sheetClass->colour = QStringLiteral("clAqua");
    setup.caption = QStringLiteral("Class 01 - Introductory Intro A (Long Arena) Q");
    setup.test.standard = QStringLiteral("BHDTA");
    // 120 entries and 118 scored give the counters three-digit values.
    setup.entries = 120;
    setup.scored = 118;
    return setup;
}

// Builds a new score sheet window each time, with judges judges, on the shared scripted prompts,
// dialogs and fake result windows.
std::unique_ptr<QWidget> scoreSheet(int judges)
{
    SheetStandIns &s = sheetStandIns();
    return std::make_unique<ScoreSheetWindow>(longSheetSetup(judges), s.prompts, s.dialogs, s.results);
}

// Built once on first call and read by both the _data function and each run; rows are found by
// index, so their order is the order of the test output.
const QList<WindowRow> &windows()
{
    static const QList<WindowRow> rows = {
        {"main window", [](Fixture &f) { return std::make_unique<MainWindow>(f.store); }},
        {"about", [](Fixture &) { return std::make_unique<AboutDialog>(AboutDialog::Mode::About); }},
        {"donation", [](Fixture &f) { return std::make_unique<DonationDialog>(f.store.preferences()); }},
        {"database, SQLite",
         [](Fixture &f) { return std::make_unique<DatabaseDialog>(f.store.storeSetting(), f.store.paths()); }},
        {"database, server",
         [](Fixture &f) {
             StoreSetting server;
             QString error;
             // A server setting is parsed from a long connection text, so the dialog is seen in
             // its server state rather than its SQLite one.
             StoreSetting::parse(QStringLiteral("postgresql://show.office@showserver.example.org:5433/ringwell_2026"
                                                "?sslmode=verify-full"),
                                 &server, &error);
             return std::make_unique<DatabaseDialog>(server, f.store.paths());
         }},
        {"help", [](Fixture &) { return std::make_unique<HelpWindow>(HelpCatalogue::builtIn()); }},
        {"password", [](Fixture &f) { return std::make_unique<PasswordDialog>(f.passwordCheck); }},
        {"show chooser",
         [](Fixture &f) {
             // The chooser lists the fixture's two shows, newest first, under the same title the
             // print menu test expects.
             return std::make_unique<ShowChooserDialog>(showselection::showsNewestFirst(f.store.db()), QStringLiteral("Select Show"));
         }},
        {"show class picker",
         [](Fixture &f) {
             // One row for class 01; the callback returns no class, which matters only if a row is
             // picked.
             const QList<PickerRow> rows{{QStringLiteral("01"), QStringLiteral("Introductory Intro A (Long Arena) Q"), 1, 2}};
             return std::make_unique<ShowClassPickerDialog>(
                 rows, [](const PickerRow &) { return std::optional<PickedClass>(); }, f.folder.prompts);
         }},
        {"tables status", [](Fixture &) { return std::make_unique<TablesStatusDialog>(tablesstatus::lines()); }},
        {"preferences", [](Fixture &f) { return std::make_unique<PreferencesWindow>(f.store); }},
        {"preferences, editing", [](Fixture &f) { return std::make_unique<PreferencesWindow>(f.store); },
         [](QWidget *w, Fixture &) { buttonNamed(w, QStringLiteral("&Enable Changes"))->click(); }},
        {"new show", [](Fixture &f) { return std::make_unique<NewShowWindow>(f.store, f.chooser); }},
        {"new show, accepted", [](Fixture &f) { return std::make_unique<NewShowWindow>(f.store, f.chooser); },
         [](QWidget *w, Fixture &f) {
             // The start date differs from both fixture shows' dates, and the allocation question
             // is answered No before acceptNewShow, so the window reaches its accepted state with
             // no prompt left unanswered.
             as<NewShowWindow>(w)->startDateEdit()->setDate(QDate(2025, 8, 1));
             f.folder.prompts.reply(Button::No, testallocation::kAllocateQuestion);
             as<NewShowWindow>(w)->acceptNewShow();
         }},
        {"class details",
         [](Fixture &f) {
             // The same class is opened in both editor kinds, ClassDetails here and NewShowClass
             // below, so each layout is measured on the long texts.
             return std::make_unique<ClassDetailsDialog>(f.store, *classdetails::load(f.store, f.classFcc),
                                                         ClassEditorKind::ClassDetails, &f.chooser);
         }},
        {"new-show class editor",
         [](Fixture &f) {
             return std::make_unique<ClassDetailsDialog>(f.store, *classdetails::load(f.store, f.classFcc),
                                                         ClassEditorKind::NewShowClass, &f.chooser);
         }},
        {"arena dialog",
         [](Fixture &f) {
             return std::make_unique<ArenaDialog>(f.store.preferences(), QStringLiteral("Indoor Ring"),
                                                  QStringLiteral("O"));
         }},
        {"new class",
         [](Fixture &f) { return std::make_unique<NewClassWindow>(f.store, f.show, newclass::Mode::Ordinary); }},
        {"section",
         [](Fixture &f) {
             // prepare runs after the default section and entry are set, so the window is measured
             // with that entry's texts in place.
             auto d = std::make_unique<SectionDialog>(f.folder.prompts);
             d->setDefaultSection(QStringLiteral("O"));
             d->setEntry({QStringLiteral("03"), QStringLiteral("117"), QStringLiteral("Maximiliana Featherstonehaugh"),
                          QStringLiteral("Quillbrooke Dancing Moonlight")});
             d->prepare();
             return d;
         }},
        {"show deletion", [](Fixture &f) { return std::make_unique<ShowDeletionWindow>(f.store); }},
        {"live results", [](Fixture &f) { return std::make_unique<LiveResultsWindow>(f.store, f.show); }},
        {"live results, serving", [](Fixture &f) { return std::make_unique<LiveResultsWindow>(f.store, f.show); },
         [](QWidget *w, Fixture &) {
             auto *live = static_cast<LiveResultsWindow *>(w);
             // The port is set before start so the window can be looked at while serving.
             live->portBox()->setValue(0);
             live->start();
         }},
        {"show edit", [](Fixture &f) { return std::make_unique<ShowEditWindow>(f.store, *showedit::load(f.store, f.show)); }},
        {"show edit, Equo show",
         [](Fixture &f) { return std::make_unique<ShowEditWindow>(f.store, *showedit::load(f.store, f.equoShow)); }},
        {"test selector",
         [](Fixture &f) {
             // Opened in class planning mode; the next row opens it the same way and then switches
             // its organisation to the rider-chosen entry.
             return std::make_unique<TestSelectorDialog>(testLibraryOf(f.store), f.folder.prompts,
                                                         TestSelectorMode::ClassPlanning, 5);
         }},
        {"test selector, test length",
         [](Fixture &f) {
             return std::make_unique<TestSelectorDialog>(testLibraryOf(f.store), f.folder.prompts,
                                                         TestSelectorMode::ClassPlanning, 5);
         },
         [](QWidget *w, Fixture &) {
             // The first combo box in findChildren order is taken as the organisations list;
             // hidePopup closes it if it opened when shown, so no pop-up covers the window being
             // measured.
             auto *organisations = w->findChildren<QComboBox *>().first();
             organisations->hidePopup();
             const int own = organisations->findText(QStringLiteral("Rider Chooses Test"));
             // QVERIFY returns from the lambda on failure, so a missing entry fails the row
             // without anything being chosen.
             QVERIFY(own >= 0);
             organisations->setCurrentIndex(own);
             // Emitted by hand for the same reason as in chooseFirstTest.
             emit organisations->activated(own);
         }},
        {"test maintenance",
         [](Fixture &f) { return std::make_unique<TestMaintenanceWindow>(testLibraryOf(f.store), f.folder.prompts); }},
        {"test maintenance, test chosen",
         [](Fixture &f) { return std::make_unique<TestMaintenanceWindow>(testLibraryOf(f.store), f.folder.prompts); },
         [](QWidget *w, Fixture &) { chooseFirstTest(static_cast<TestMaintenanceWindow *>(w)); }},
        {"test maintenance, inserting a test",
         [](Fixture &f) { return std::make_unique<TestMaintenanceWindow>(testLibraryOf(f.store), f.folder.prompts); },
         [](QWidget *w, Fixture &) {
             auto *editor = static_cast<TestMaintenanceWindow *>(w);
             chooseFirstTest(editor);
             // Insert is pressed after a test is chosen, giving the editor's state while a new
             // test is typed.
             editor->level(EditorLevel::Test).insert->click();
         }},
        {"validate tests, all",
         [](Fixture &f) { return std::make_unique<ValidateTestsWindow>(testLibraryOf(f.store), f.folder.prompts); },
         [](QWidget *w, Fixture &) { static_cast<ValidateTestsWindow *>(w)->allButton()->click(); }},
        {"validate tests, movements",
         [](Fixture &f) { return std::make_unique<ValidateTestsWindow>(testLibraryOf(f.store), f.folder.prompts); },
         [](QWidget *w, Fixture &f) {
             // A movement whose test is gone: every column is shown.
             sql::exec(testLibraryOf(f.store).db(),
                       QStringLiteral("INSERT INTO RingwellMovements (TestNumber, MovementNumber, MaxMarks, "
                                      "Multiplier, Collective, DecimalPlaces) VALUES (99999, 1, 10, 1, 'N', 0)"));
             // The row is written before movementsButton is clicked, so the listing that the click
             // produces includes it.
             static_cast<ValidateTestsWindow *>(w)->movementsButton()->click();
         }},
        {"manage PYO tests", [](Fixture &f) { return std::make_unique<PyoListDialog>(f.store, f.chooser); }},
        {"test preview", [](Fixture &f) { return std::make_unique<TestPreviewWindow>(f.store); }},
        {"test preview, movements", [](Fixture &f) { return std::make_unique<TestPreviewWindow>(f.store); },
         [](QWidget *w, Fixture &) { buttonNamed(w, QStringLiteral("Preview"))->click(); }},
        {"rider form",
         [](Fixture &f) {
             RiderFormOptions o;
             o.currentRider = f.rider.riderIndex;
             // Delete is allowed, so that command is present on the form as well.
             o.deleteAllowed = true;
             return std::make_unique<RiderFormWindow>(f.store, o);
         }},
        {"rider form, inserting",
         [](Fixture &f) {
             // No current rider is given here, only startOnNewRow, for the inserting state.
             RiderFormOptions o;
             o.startOnNewRow = true;
             return std::make_unique<RiderFormWindow>(f.store, o);
         }},
        {"horse form",
         [](Fixture &f) {
             HorseFormOptions o;
             o.currentHorse = f.horse.horseIndex;
             o.deleteAllowed = true;
             return std::make_unique<HorseFormWindow>(f.store, o);
         }},
        {"rider finder",
         [](Fixture &f) {
             // The search runs before the window is built, so its grid opens with the fixture
             // rider's rows; the horse finder does the same with the horse.
             auto *model = new RiderFinderModel;
             model->search(f.store.db(), f.rider);
             return std::make_unique<RiderHorseFinderWindow>(model, RiderFinderModel::KeyRole,
                                                             RiderFinderModel::MatchRole, riderFinderTexts(f.rider));
         }},
        {"horse finder",
         [](Fixture &f) {
             auto *model = new HorseFinderModel;
             model->search(f.store.db(), f.horse);
             return std::make_unique<RiderHorseFinderWindow>(model, HorseFinderModel::KeyRole,
                                                             HorseFinderModel::MatchRole, horseFinderTexts(f.horse));
         }},
        {"show entries", [](Fixture &f) { return std::make_unique<ShowEntriesWindow>(f.store, f.show, f.chooser); }},
        {"entry, insert",
         [](Fixture &f) {
             auto w = std::make_unique<EntryManagementWindow>(f.store, f.show, EntryMode::Insert, 0, f.chooser);
             // The insert form is given the fixture's horse and rider by key, so it shows their
             // long names.
             w->chooseHorse(f.horse.horseIndex);
             w->chooseRider(f.rider.riderIndex);
             return w;
         }},
        {"entry, edit",
         [](Fixture &f) { return std::make_unique<EntryManagementWindow>(f.store, f.show, EntryMode::Edit, 117, f.chooser); }},
        {"class chooser",
         [](Fixture &f) { return std::make_unique<ClassChooserDialog>(f.store, *ShowEntry::read(f.store.db(), f.show, 117), f.chooser); }},
        {"class entry edit",
         [](Fixture &f) {
             // Opens the class entry the fixture inserted under bridle number 117.
             return std::make_unique<ClassEntryEditDialog>(f.store, *ClassEntryEditForm::open(f.store, f.classEntry), f.chooser);
         }},
        {"show classes", [](Fixture &f) { return std::make_unique<ShowClassesWindow>(f.store, f.show, f.chooser); }},
        {"bridle number change", [](Fixture &f) { return std::make_unique<RenumberWindow>(f.store, f.show); }},
        {"bridle number lookup", [](Fixture &f) { return std::make_unique<BridleLookupDialog>(f.store, f.show, f.classFcc); },
         [](QWidget *w, Fixture &) {
             // 117 is the fixture's bridle number; findNumber then fills the dialog with that
             // competitor.
             as<BridleLookupDialog>(w)->numberEdit()->setText(QStringLiteral("117"));
             as<BridleLookupDialog>(w)->findNumber();
         }},
        {"score sheet", [](Fixture &) { return scoreSheet(1); }},
        {"score sheet, displayed", [](Fixture &) { return scoreSheet(1); },
         [](QWidget *w, Fixture &) {
             // Row 0 gets 7.5 and rows 1 to 39 get 8, so the displayed sheet has a fractional mark
             // among whole ones.
             as<ScoreSheetWindow>(w)->sheet().setMark(0, ScoreSheet::Column::JudgeScore, 7.5);
             for (int i = 1; i < 40; ++i)
                 as<ScoreSheetWindow>(w)->sheet().setMark(i, ScoreSheet::Column::JudgeScore, 8);
             // Display is pressed only after all forty rows hold a mark.
             as<ScoreSheetWindow>(w)->displayButton()->click();
         }},
        {"score sheet, five judges", [](Fixture &) { return scoreSheet(5); },
         [](QWidget *w, Fixture &) {
             for (int i = 0; i < 40; ++i)
                 as<ScoreSheetWindow>(w)->sheet().setMark(i, ScoreSheet::Column::JudgeScore, 8);
             as<ScoreSheetWindow>(w)->displayButton()->click();
             // The location C is queued before postButton is clicked, so the question that posting
             // raises is answered from the queue.
             sheetStandIns().dialogs.locations.enqueue(QStringLiteral("C"));
             as<ScoreSheetWindow>(w)->postButton()->click();
         }},
        {"validation error input",
         [](Fixture &f) {
             return std::make_unique<MarkEntryDialog>(rw::test::movement(38, 10, 2, QStringLiteral("Y"), 1),
                                                      f.folder.prompts);
         }},
        {"penalty error input", [](Fixture &f) { return std::make_unique<PenaltyEntryDialog>(f.folder.prompts); }},
        {"multiple judges notification",
         [](Fixture &f) {
             // Static so it still exists after the opener returns, while the dialog built on it is
             // shown; setClass fills it with the five judges of the long setup.
             static JudgeCollection judges;
             judges.setClass(5, longSheetSetup(5).sheetClass->judges);
             return std::make_unique<JudgeNotificationDialog>(judges, f.folder.prompts);
         }},
        {"entry selection",
         [](Fixture &f) { return std::make_unique<EntrySelectionDialog>(f.store, entryselection::Slot{f.show, f.classFcc, 0, 5}); }},
        {"result insertion", [](Fixture &f) { return std::make_unique<ResultInsertionDialog>(f.store, f.ride(true)); }},
        {"result insertion, accepted",
         [](Fixture &f) { return std::make_unique<ResultInsertionDialog>(f.store, f.ride(true)); },
         [](QWidget *w, Fixture &) { as<ResultInsertionDialog>(w)->acceptButton()->click(); }},
        {"result insertion, manual input",
         [](Fixture &f) { return std::make_unique<ResultInsertionDialog>(f.store, f.ride(false)); }},
        {"select a class",
         [](Fixture &f) {
             // The class is read only for its date, which the dialog is given last.
             const ClassRow c = *ClassRow::read(f.store.db(), f.classFcc);
             // 367 is the test number the fixture stores on the class.
             return std::make_unique<SelectClassDialog>(f.store, 367, QStringLiteral("Test - Choose Your Own"),
                                                        QStringList(), c.date);
         }},
        {"class maintenance",
         [](Fixture &f) {
             // A result is posted first so the maintenance window has a record to list.
             f.postedResult();
             return std::make_unique<ClassMaintenanceWindow>(f.store);
         }},
        {"class data",
         [](Fixture &f) {
             auto d = std::make_unique<ClassDataDialog>(f.store, classforms::Kind::ClassData);
             // The single fixture class is set as the dialog's list at position 0 before the
             // dialog is shown; the editing row then presses Edit.
             d->setClasses({f.classFcc}, 0);
             return d;
         }},
        {"class data, editing",
         [](Fixture &f) {
             auto d = std::make_unique<ClassDataDialog>(f.store, classforms::Kind::ClassData);
             d->setClasses({f.classFcc}, 0);
             return d;
         },
         [](QWidget *w, Fixture &) { as<ClassDataDialog>(w)->button(QStringLiteral("Edit"))->click(); }},
        {"create a new class",
         [](Fixture &f) {
             auto d = std::make_unique<ClassDataDialog>(f.store, classforms::Kind::NewClass);
             // A new class on the first show's start date, with nothing for the second value.
             d->startNewClass(QDate(2025, 6, 1), std::nullopt);
             return d;
         }},
        {"entry record",
         [](Fixture &f) { return std::make_unique<EntryRecordDialog>(f.store, QList<qint64>{f.postedResult()}, 0); }},
        {"enter manual scoring",
         [](Fixture &f) {
             // A result is posted before setUp; when setUp reports false the row is marked failed,
             // though the window is still returned and measured.
             f.postedResult();
             auto w = std::make_unique<ManualScoringWindow>(f.store, testLibraryOf(f.store), f.show);
             if (!w->setUp())
                 QTest::qFail("the manual scoring grid was not set up", __FILE__, __LINE__);
             return w;
         }},
        {"insert new record",
         [](Fixture &f) {
             // Static because the dialog is built on the grid and must outlive this opener; each
             // run replaces the previous grid, destroying it.
             static std::unique_ptr<manualscoring::ManualScoring> grid;
             grid = std::make_unique<manualscoring::ManualScoring>(f.store, testLibraryOf(f.store), f.show);
             // setUp is called on the grid before the dialog is built on it.
             grid->setUp();
             return std::make_unique<NewRecordDialog>(*grid, f.folder.prompts);
         }},
        {"change rider details",
         [](Fixture &f) {
             // Five titles are paired with five values, the last two empty; the callback returns
             // an empty list for any input.
             return std::make_unique<ChangeDetailsDialog>(
                 QStringLiteral("Change Rider Details"),
                 QStringList{"Firstname", "Surname", "BD Number", "TB Number", "RC Number"},
                 QStringList{f.rider.firstName, f.rider.surname, f.rider.bdNumber, QString(), QString()},
                 [](const QStringList &) { return QStringList(); }, f.folder.prompts);
         }},
        {"start times",
         [](Fixture &f) {
             // runningorder::open runs on the fixture show before the window is built on it, here
             // and in the next row.
             runningorder::open(f.store, f.show);
             return std::make_unique<StartTimesWindow>(f.store, f.show);
         }},
        {"start times, entry's classes",
         [](Fixture &f) {
             runningorder::open(f.store, f.show);
             return std::make_unique<StartTimesWindow>(f.store, f.show);
         },
         [](QWidget *w, Fixture &) { as<StartTimesWindow>(w)->toggleEntryClasses(); }},
        {"start time allocation",
         [](Fixture &f) {
             // open may give no proposal; an empty Proposal is used then, so the window is built
             // either way.
             std::optional<allocation::Proposal> p = allocationstore::open(f.store, f.show);
             return std::make_unique<AllocationWindow>(f.store, p ? std::move(*p) : allocation::Proposal{});
         }},
        {"break length",
         [](Fixture &f) {
             // The two minutes dialogs differ only in texts, starting number and problem check, so
             // both wordings are measured.
             return std::make_unique<MinutesDialog>(f.folder.prompts, QStringLiteral("Break Length"),
                                                    QStringLiteral("Insert the length of the Break in whole minutes"),
                                                    15, runningorder::minutesKey, runningorder::breakLengthProblem);
         }},
        {"wait time",
         [](Fixture &f) {
             return std::make_unique<MinutesDialog>(f.folder.prompts, QStringLiteral("Highlight wait time between rides"),
                                                    QStringLiteral("Enter the maximum wait time between tests in minutes"),
                                                    80, runningorder::minutesKey, conflicts::waitTimeProblem);
         }},
        {"report preview",
         [](Fixture &f) {
             // The report preview is opened on the whole library's test book, without any result
             // being posted.
             return std::make_unique<reports::ReportPreviewWindow>(wholeLibraryTestBook(testLibraryOf(f.store)),
                                                                   f.folder.prompts, f.folder.paths);
         }},
        {"show results preview",
         [](Fixture &f) {
             // Results are posted first, here and in the next two previews, so each report has a
             // line of the fixture's class to lay out.
             f.postedResult();
             return std::make_unique<reports::ReportPreviewWindow>(
                 reports::paginate(reports::buildShowResults(reports::readClassResultLines(f.store, f.classFcc), {})),
                 f.folder.prompts, f.folder.paths);
         }},
        {"running order preview",
         [](Fixture &f) {
             // One line whose texts are all W, at 12, 36, 25 and 36 characters; W is among the
             // widest letters in most fonts, so each column is tested near its worst case.
             reports::ClassEntryLine line;
             line.classDate = QDate(2025, 6, 1);
             line.classIdentifier = QStringLiteral("12");
             line.arenaName = QString(12, QLatin1Char('W'));
             line.startTime = QTime(9, 30);
             line.bridleNumber = 1234;
             line.horseName = QString(36, QLatin1Char('W'));
             line.riderFirstName = QString(25, QLatin1Char('W'));
             line.riderSurname = QString(36, QLatin1Char('W'));
             return std::make_unique<reports::ReportPreviewWindow>(
                 reports::paginate(reports::buildRunningOrder({line}, true, f.folder.prompts)), f.folder.prompts,
                 f.folder.paths);
         }},
        {"class results preview",
         [](Fixture &f) {
             f.postedResult();
             return std::make_unique<reports::ReportPreviewWindow>(
                 reports::paginate(reports::buildClassResults(reports::readClassResultsBlocks(f.store))),
                 f.folder.prompts, f.folder.paths);
         }},
        {"results worksheet preview",
         [](Fixture &f) {
             f.postedResult();
             return std::make_unique<reports::ReportPreviewWindow>(
                 reports::paginate(reports::buildResultsWorksheet(reports::readWorksheetLines(f.store, f.show))),
                 f.folder.prompts, f.folder.paths);
         }},
        {"riders", [](Fixture &f) { return std::make_unique<RegisterListWindow>(f.store, registers::Register::Riders); }},
        {"horses", [](Fixture &f) { return std::make_unique<RegisterListWindow>(f.store, registers::Register::Horses); }},
        {"judge maintenance",
         [](Fixture &f) {
             // A judge with the rider's long names and address and a 48-character comment is saved
             // before the window opens on the judge register.
             registerrules::saveJudge(f.store, 0,
                                      {{"Surname", f.rider.surname}, {"Firstname", f.rider.firstName},
                                       {"AddressLine1", f.rider.address.line1}, {"Comments", QString(48, QLatin1Char('W'))}});
             return std::make_unique<MaintenanceWindow>(f.store, MaintenanceForm::Kind::Judges);
         }},
        {"judge maintenance, inserting",
         [](Fixture &f) { return std::make_unique<MaintenanceWindow>(f.store, MaintenanceForm::Kind::Judges); },
         [](QWidget *w, Fixture &) { as<MaintenanceWindow>(w)->buttons().insert->click(); }},
        {"owners",
         [](Fixture &f) {
             // The owner is saved first so the window opens on it; the next row saves one without
             // an email before pressing addHorseButton.
             registerrules::saveOwner(f.store, 0,
                                      {{"Surname", f.rider.surname}, {"FirstName", "Maximiliana"},
                                       {"Email", "maximiliana.wilberforce-montgomery@example-riding-club.org.uk"}});
             return std::make_unique<MaintenanceWindow>(f.store, MaintenanceForm::Kind::Owners);
         }},
        {"owners, choosing horses",
         [](Fixture &f) {
             registerrules::saveOwner(f.store, 0, {{"Surname", f.rider.surname}, {"FirstName", "Maximiliana"}});
             return std::make_unique<MaintenanceWindow>(f.store, MaintenanceForm::Kind::Owners);
         },
         [](QWidget *w, Fixture &) { as<MaintenanceWindow>(w)->addHorseButton()->click(); }},
        {"rider duplicates, check menu",
         [](Fixture &f) { return std::make_unique<DuplicatesWindow>(f.store, duplicates::Register::Riders); }},
        {"rider duplicates, results",
         [](Fixture &f) {
             // A copy of the fixture rider with riderIndex 0 and no BD number is saved, so the
             // register holds two riders with the same names for the check to find.
             RiderRow again = f.rider;
             again.riderIndex = 0;
             again.bdNumber.clear();
             registerrules::saveRider(f.store, again, {});
             return std::make_unique<DuplicatesWindow>(f.store, duplicates::Register::Riders);
         },
         [](QWidget *w, Fixture &) { as<DuplicatesWindow>(w)->checkBoxes().at(1)->click(); }},
        {"horse duplicates, check menu",
         [](Fixture &f) { return std::make_unique<DuplicatesWindow>(f.store, duplicates::Register::Horses); }},
        {"judge duplicates, check menu",
         [](Fixture &f) { return std::make_unique<DuplicatesWindow>(f.store, duplicates::Register::Judges); }},
        {"rider clear out", [](Fixture &f) { return std::make_unique<ClearOutWindow>(f.store, clearout::Register::Riders); }},
        {"rider clear out, choosing a date",
         [](Fixture &f) { return std::make_unique<ClearOutWindow>(f.store, clearout::Register::Riders); },
         [](QWidget *w, Fixture &) { as<ClearOutWindow>(w)->cancelButton()->click(); }},
        {"horse clear out", [](Fixture &f) { return std::make_unique<ClearOutWindow>(f.store, clearout::Register::Horses); }},
        {"rider import",
         [](Fixture &f) { return std::make_unique<CsvImportWindow>(f.store, imports::Register::Riders); }},
        {"horses import, file open",
         [](Fixture &f) {
             // A CSV of one long horse row is written to the folder's input directory before the
             // window is built; the after step presses openButton.
             QFile file(f.folder.paths.input + QStringLiteral("/ImportHorses.csv"));
             // If the file cannot be written, the window opens without it.
             if (file.open(QIODevice::WriteOnly))
                 file.write("HorseName,HorseBDNumber,Passport\r\n" + QByteArray(36, 'W') + ",123456789012345678,"
                            + QByteArray(24, 'P') + "\r\n");
             return std::make_unique<CsvImportWindow>(f.store, imports::Register::Horses);
         },
         [](QWidget *w, Fixture &) { as<CsvImportWindow>(w)->openButton()->click(); }},
        {"import date", [](Fixture &f) { return std::make_unique<SheetImportWindow>(f.store, imports::Register::Riders); }},
        {"import date, rows proposed",
         [](Fixture &f) {
             // The workbook chooser is replaced by one that returns a fixture workbook under
             // RINGWELL_SOURCE_DIR, so getInput receives that path.
             SheetImportWindow::setWorkbookChooser([](QWidget *, const QString &) {
                 return qEnvironmentVariable("RINGWELL_SOURCE_DIR") + QStringLiteral("/tests/imports/fixtures/sheets/members.xls");
             });
             return std::make_unique<SheetImportWindow>(f.store, imports::Register::Riders);
         },
         [](QWidget *w, Fixture &f) {
             auto *window = as<SheetImportWindow>(w);
             window->getInput();
             // Reset once used, since the chooser is set on the class and would otherwise reach
             // later windows too.
             SheetImportWindow::setWorkbookChooser({});
             window->selectFields();
             // Match row 0 is paired with column 1 and row 1 with column 2 before processFields;
             // the Yes is queued before validate and process run.
             window->matchGrid()->selectRow(0);
             window->chooseColumn(1);
             window->matchGrid()->selectRow(1);
             window->chooseColumn(2);
             window->processFields();
             f.folder.prompts.reply(Button::Yes);
             window->validate();
             window->process();
         }},
        {"import data", [](Fixture &f) { return std::make_unique<SheetImportWindow>(f.store, imports::Register::Horses); }},
        {"team ranking",
         [](Fixture &f) {
             // One member at 71.25 per cent is used three times; in the team, 7125 is that figure
             // in hundredths and 21375 is three times it.
             teams::Member m;
             m.section = QStringLiteral("9");
             m.riderFirstName = QStringLiteral("Annabel");
             m.riderSurname = QStringLiteral("Worthington-Smythe");
             m.riderNumber = QStringLiteral("123456");
             m.horseName = QStringLiteral("Glorious Summer Sunrise");
             m.horseNumber = QStringLiteral("H0012345");
             m.percentage = 71.25;
             teams::Team t{QStringLiteral("9"), QStringLiteral("Ashford Vale Riding Club A"), 1, 21375, 7125, 1, {m, m, m}};
             return std::make_unique<TeamRankingWindow>(f.store, *ShowRow::read(f.store.db(), f.show),
                                                        QList<teams::Team>{t}, true);
         }},
        {"team members",
         [](Fixture &f) { return std::make_unique<TeamMembersWindow>(f.store, *ShowRow::read(f.store.db(), f.show)); }},
        {"team members, team list",
         [](Fixture &f) { return std::make_unique<TeamMembersWindow>(f.store, *ShowRow::read(f.store.db(), f.show)); },
         [](QWidget *w, Fixture &) { as<TeamMembersWindow>(w)->teamsButton()->click(); }},
        {"team names maintenance",
         [](Fixture &f) {
             // A team is inserted so the list opens on a long name.
             registerrules::insertTeam(f.store, {{QStringLiteral("TeamName"), QStringLiteral("Ashford Vale Riding Club A")}});
             return std::make_unique<TeamNamesWindow>(f.store);
         }},
        {"team names maintenance, inserting",
         [](Fixture &f) { return std::make_unique<TeamNamesWindow>(f.store); },
         [](QWidget *w, Fixture &) { as<TeamNamesWindow>(w)->insertTeam(); }},
        {"section starters",
         [](Fixture &f) {
             return std::make_unique<SectionStartersDialog>(
                 f.store.prompts(), exports::startersQuestion(QStringLiteral("Q9"), QStringLiteral("Restricted")));
         }},
        {"excel format show export",
         [](Fixture &f) {
             // Seventeen section codes are passed in.
             return std::make_unique<workbooks::ResultsSheetWindow>(
                 f.store, *ShowRow::read(f.store.db(), f.show), workbooks::ResultsMode::Entries,
                 QStringList{"1", "2", "9", "A", "B", "C", "D", "E", "G", "H", "J", "O", "Q", "R", "S", "T", "U"},
                 workbooks::StartersSource{});
         }},
        {"one day event export",
         [](Fixture &f) { return std::make_unique<workbooks::EventSheetWindow>(f.store, *ShowRow::read(f.store.db(), f.show)); }},
        {"one day event export, start times",
         [](Fixture &f) { return std::make_unique<workbooks::EventSheetWindow>(f.store, *ShowRow::read(f.store.db(), f.show)); },
         [](QWidget *w, Fixture &) { as<workbooks::EventSheetWindow>(w)->startTimesButton()->click(); }},
        {"convert to one day event",
         [](Fixture &f) { return std::make_unique<workbooks::ConversionWindow>(f.store, f.show, ClassEditorHooks{}); }},
        {"publish show details",
         [](Fixture &f) { return std::make_unique<publishing::ShowsPublishWindow>(f.store, f.show); }},
        {"publish show details, changing details",
         [](Fixture &f) { return std::make_unique<publishing::ShowsPublishWindow>(f.store, f.show); },
         [](QWidget *w, Fixture &) { as<publishing::ShowsPublishWindow>(w)->changeDetails(); }},
        {"entries list for publishing",
         [](Fixture &f) { return std::make_unique<publishing::PublishWindow>(f.store, publishing::PageKind::Entries, f.show); }},
        {"results list for publishing",
         [](Fixture &f) { return std::make_unique<publishing::PublishWindow>(f.store, publishing::PageKind::Results, f.show); }},
        {"email times, a batch listed",
         [](Fixture &f) {
             // The times table is built for the show before the window opens; the after step picks
             // both kinds of recipient and activates the first item.
             publishing::emails::buildTable(f.store, publishing::emails::EmailType::Times, f.show, QStringLiteral("01/06/25"));
             return std::make_unique<publishing::EmailWindow>(f.store, publishing::emails::EmailType::Times);
         },
         [](QWidget *w, Fixture &) {
             auto *e = as<publishing::EmailWindow>(w);
             e->chooseRecipients(publishing::emails::Recipients::Both);
             e->activateItem(0);
         }},
        {"email results, re-sending",
         [](Fixture &f) {
             // Every ClassRecords row is pointed at the fixture rider and horse, then the results
             // table is built, cut into batches and batch 1 is stamped, so the window shows a
             // batch that has already been sent.
             f.postedResult();
             sql::exec(f.store.db(), QStringLiteral("UPDATE ClassRecords SET RiderIndex = ?, HorseIndex = ?"),
                       {f.rider.riderIndex, f.horse.horseIndex});
             publishing::emails::buildTable(f.store, publishing::emails::EmailType::Results, f.show, QStringLiteral("01/06/25"));
             publishing::emails::cutBatches(f.store, publishing::emails::Recipients::Both);
             // Batch 1 is stamped with a fixed moment so the window has a send time to show.
             publishing::emails::stampBatch(f.store, 1, QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
             return std::make_unique<publishing::EmailWindow>(f.store, publishing::emails::EmailType::Results);
         },
         [](QWidget *w, Fixture &f) {
             auto *e = as<publishing::EmailWindow>(w);
             // The Ok is queued for the question that activating item 2 raises; item 0 is then
             // activated as well.
             f.folder.prompts.reply(Button::Ok);
             e->activateItem(2);
             e->activateItem(0);
         }},
        {"convert to one day event, changing settings",
         [](Fixture &f) { return std::make_unique<workbooks::ConversionWindow>(f.store, f.show, ClassEditorHooks{}); },
         [](QWidget *w, Fixture &) {
             auto *c = as<workbooks::ConversionWindow>(w);
             // Delete is pressed only when shown, then Change, so the row reaches the settings
             // state from either starting state.
             if (c->deleteButton()->isVisible())
                 c->deleteButton()->click();
             c->changeButton()->click();
         }},
    };
    return rows;
}

} // namespace

// checkFindsWhatDoesNotFit proves that fitProblems reports each kind of problem;
// everyWindowFitsItsTexts then runs that check on every row of windows().
class TestWindowsFit : public QObject {
    Q_OBJECT
private slots:
    void checkFindsWhatDoesNotFit();
    void everyWindowFitsItsTexts_data();
    void everyWindowFitsItsTexts();
};

// The check itself: a cut label, a cut button, a narrow box for a long
// field, a read-only box narrower than its text and one that looks editable.
void TestWindowsFit::checkFindsWhatDoesNotFit()
{
    QDialog d;
    auto *layout = new QVBoxLayout(&d);
    auto *label = new QLabel(QStringLiteral("Quillbrooke Group ID"), &d);
    // Each widget is fixed far narrower than its text, at 40 or 50 pixels, so each must be
    // reported.
    label->setFixedWidth(40);
    auto *button = new QPushButton(QStringLiteral("Re-create Bridle Numbers"), &d);
    button->setFixedWidth(40);
    auto *narrow = new QLineEdit(&d);
    // maxLength 36 is the field size the report is expected to name, as "for 36 characters".
    narrow->setMaxLength(36);
    narrow->setFixedWidth(50);
    auto *readOnly = new QLineEdit(QStringLiteral("Wilberforce-Montgomery"), &d);
    // The box is read-only but lacks the read-only look, so besides being too narrow it is
    // reported as looking editable.
    readOnly->setReadOnly(true);
    readOnly->setFixedWidth(50);
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(button),
                       static_cast<QWidget *>(narrow), static_cast<QWidget *>(readOnly)})
        layout->addWidget(w);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The reports are joined into one text and each expected phrase is searched for in it, so
    // their order does not matter.
    const QString problems = test::fitProblems(&d).join(QLatin1Char('\n'));
    for (const QString &expected : {QStringLiteral("QLabel \"Quillbrooke Group ID\""),
                                    QStringLiteral("QPushButton \"Re-create Bridle Numbers\""),
                                    QStringLiteral("for 36 characters"), QStringLiteral("of \"Wilberforce-Montgomery\""),
                                    QStringLiteral("looks editable")})
        QVERIFY2(problems.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + problems));
    // 2000 by 900 is larger than the 1366 by 768 screen set up in main, so the window's own size
    // is reported.
    d.resize(2000, 900);
    QVERIFY(test::fitProblems(&d).join(QString()).contains(QStringLiteral("larger than the screen")));
}

void TestWindowsFit::everyWindowFitsItsTexts_data()
{
    QTest::addColumn<int>("window");
    // Each row carries only its index into windows(), tagged with the row's name.
    for (int i = 0; i < windows().size(); ++i)
        QTest::newRow(windows().at(i).name) << i;
}

void TestWindowsFit::everyWindowFitsItsTexts()
{
    QFETCH(int, window);
    const WindowRow &row = windows().at(window);
    // A fresh Fixture, with its own data folder, is made for every row, so rows that post results
    // or insert rows do not affect the others.
    Fixture f;
    // Declared after f, so the window is destroyed first, while the store it was built on still
    // exists.
    std::unique_ptr<QWidget> w = row.open(f);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // after runs only once the window is shown and exposed, so its clicks act on a laid-out
    // window.
    if (row.after)
        row.after(w.get(), f);
    // Pending events are handled and 20 ms are waited so that layouts and single-shot work settle
    // before measuring.
    QApplication::processEvents();
    QTest::qWait(20);
    QStringList problems = test::fitProblems(w.get());
    // Clashing Alt accelerators go into the same list and fail the row just as a text that does
    // not fit does.
    problems << test::altKeyClashes(w.get());
    // RINGWELL_WINDOW_SHOTS=DIR keeps a picture of each window for looking at.
    const QString shots = qEnvironmentVariable("RINGWELL_WINDOW_SHOTS");
    // Spaces in the row name become dashes in the PNG file name.
    if (!shots.isEmpty())
        w->grab().save(QDir(shots).filePath(QString::fromLatin1(row.name).replace(QLatin1Char(' '), QLatin1Char('-'))
                                            + QStringLiteral(".png")));
    // Pop-ups are closed here, before QVERIFY2, which returns at once on failure and would skip
    // this step.
    for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
        popup->close();
    // The message starts with a newline so each problem lands on its own line under the row's
    // name.
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

// The windows are looked at on a screen of 1366x768, the smallest the
// program is used on: windows take their first size from the screen.
int main(int argc, char **argv)
{
    // main takes the place of QTEST_MAIN so the screen configuration exists before QApplication is
    // built.
    QTemporaryDir dir;
    // The screen file lives in a temporary folder that is removed when main returns.
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    // Without the file the run ends with 1 rather than testing on an unknown screen.
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // One 1366 by 768 screen at 96 DPI and device pixel ratio 1, so sizes are measured in plain
    // pixels on that screen.
    file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
                   "screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1366, "height": 768,
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closed so the contents are written out before the platform reads the file.
    file.close();
    // Headless (as ctest runs it) the screen is made; on a display (for
    // example xvfb-run -s "-screen 0 1366x768x24") it must be that size.
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    // Built after QT_QPA_PLATFORM is set, since the platform plugin is chosen and configured while
    // it is constructed.
    QApplication app(argc, argv);
    // A different screen size ends the run with 1 before any test, instead of measuring on the
    // wrong screen.
    if (QApplication::primaryScreen()->size() != QSize(1366, 768))
        return 1;
    TestWindowsFit test;
    // qExec runs both test functions, the data-driven one once per row.
    return QTest::qExec(&test, argc, argv);
}
#include "test_app_windows_fit.moc"
