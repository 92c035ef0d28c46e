/*
 * Builds the single table of main-window commands, each with its menu path, caption, status-bar
 * hint, optional shortcut, help topic and flags, and hands it out in a fixed order. A small
 * builder appends one entry per add call, and chained modifiers adjust the entry just added, so
 * each menu reads as one chain. The table is made on the first call of commandMap and kept for the
 * program's life. commandDef looks entries up by id through an index built from that table on its
 * own first call.
 */
#include "commandmap.h"

#include <QHash>

namespace rw {

namespace {

using C = Command;

// Top-level menu titles, with '&' before the access key; every menu path below starts with one of
// these, and topLevelMenus lists them in the same order.
const QString kFile = QStringLiteral("&File");
const QString kShow = QStringLiteral("&Show");
const QString kClass = QStringLiteral("&Class");
const QString kTest = QStringLiteral("&Test");
const QString kData = QStringLiteral("&Data");
const QString kWindow = QStringLiteral("&Window");
const QString kHelp = QStringLiteral("&Help");

// Joins a menu title and a submenu title into a path: sub(kShow, "&Print Menu") gives
// "&Show/&Print Menu". The title is read as UTF-8, so captions keep characters such as the
// ellipsis.
QString sub(const QString &menu, const char *title)
{
    return menu + QLatin1Char('/') + QString::fromUtf8(title);
}

// Collects entries in the order they are added, which is the order commandMap returns.
struct Builder {
    QList<CommandDef> list;

    // Appends an entry with no shortcut, both flags false and help topic 0 unless one is given;
    // the brace initialiser follows the field order of CommandDef, so a field added or moved there
    // must be matched here.
    Builder &add(C id, const QString &menu, const char *caption, const char *hint, int help = 0)
    {
        list << CommandDef{id, menu, QString::fromUtf8(caption), {}, false, false, help, QString::fromUtf8(hint)};
        return *this;
    }
    // Each modifier changes the entry added last, so it must follow an add in the chain: in
    // add(ShowOpenEntries, …).withShow() only ShowOpenEntries gets the flag.
    Builder &withShow()
    {
        list.last().needsShow = true;
        return *this;
    }
    Builder &developmentOnly()
    {
        list.last().developmentOnly = true;
        return *this;
    }
    Builder &key(const char *shortcut)
    {
        list.last().shortcut = QString::fromLatin1(shortcut);
        return *this;
    }
};

// Lists the commands menu by menu; within a menu, entries keep the order of the calls, and help
// topics may repeat (3990 serves several commands).
QList<CommandDef> build()
{
    Builder b;
    b.add(C::Preferences, kFile, "&Preferences", "Change the organiser's preferences", 7261)
        .add(C::ImportDataFolder, kFile, "Import Existing Data Folder…",
             "Bring the tables of an existing data folder into this new, empty database")
        .add(C::DatabaseInfo, kFile, "&Database…", "Show which show database this desk works on")
        .add(C::MakeDonation, kFile, "Make a Donation", "Support the upkeep of Ringwell!")
        .add(C::Exit, kFile, "E&xit Ringwell!", "Close Ringwell!");

    // Submenu paths under Show; an entry names its submenu by this path alone.
    const QString print = sub(kShow, "&Print Menu");
    const QString exportMenu = sub(kShow, "E&xport Menu");
    const QString publishing = sub(kShow, "Pu&blishing Menu");
    const QString eventing = sub(kShow, "E&venting");
    const QString teamQuest = sub(kShow, "Team &Quest");
    // withShow marks commands whose window needs a chosen show first. ShowAllocateStartTimes,
    // though added after the publishing entries, has the path kShow and is the one
    // development-only entry of this chain.
    b.add(C::ShowNew, kShow, "&New", "Create a new show", 5491)
        .add(C::ShowOpenEntries, kShow, "Open &Entries", "Enter riders and horses into a show", 5591).withShow()
        .add(C::ShowManageStartTimes, kShow, "Manage &Start Times", "Running orders, breaks and start times", 6391)
        .withShow()
        .add(C::ShowStartTestScoring, kShow, "Start &Test Scoring", "Score a class of a show", 396).withShow()
        .add(C::ShowOpenClasses, kShow, "Open &Classes", "A show's classes and their entries", 6191).withShow()
        .add(C::ShowDelete, kShow, "&Delete Show", "Delete shows with their classes and entries")
        .add(C::ShowEditDetails, kShow, "&Edit Show Details", "Change the details of a show", 7091).withShow()
        .add(C::ShowManualScoring, kShow, "Enter &Manual Scoring", "Key the scores of a whole show", 7332)
        .withShow()
        .add(C::ShowLiveResults, kShow, "&Live Results…", "Running orders and results on phones at the showground")
        .withShow()
        .add(C::PrintEntriesList, print, "&Entries List", "Print the entries list", 6791)
        .add(C::PrintClassSchedule, print, "Class &Schedule", "Print the class schedule", 6891)
        .add(C::PrintEntryLabels, print, "Entry &Labels", "Print labels for the entries", 7216)
        .add(C::PrintRunningOrder, print, "Running &Order", "Print the running order", 7277)
        .add(C::PrintShowResults, print, "Show &Results", "Print the results of a show", 7251)
        .withShow()
        .add(C::PrintResultsWorksheet, print, "Results &Worksheet", "Print the results worksheet", 7278)
        .add(C::PrintBdResultsOldFormat, print, "&BD Results Old Format", "Print results in the older layout",
             7313)
        .add(C::ExportEntriesList, exportMenu, "&Entries List", "Export the entries list", 7248)
        .add(C::ExportClassSchedule, exportMenu, "Class &Schedule", "Export the class schedule", 7247)
        .add(C::ExportBdInformation, exportMenu, "&BD Information", "Export results for the governing body", 7218)
        .add(C::ExportBdInfoWithoutResults, exportMenu, "BD &Info without results",
             "Export show information without results", 7251)
        .add(C::ExportRdaFormat, exportMenu, "&RDA Format", "Export results in the RDA format", 7229)
        .add(C::ExportBdWordOldFormat, exportMenu, "BD &Word Old Format", "Write the results document", 7314)
        .add(C::ExportBdExcelFormat, exportMenu, "BD E&xcel Format", "Write the results workbook", 7319)
        .withShow()
        .add(C::ExportOdeExcelFormat, exportMenu, "&ODE Excel Format", "Write the one-day event workbook", 7354)
        .withShow()
        .add(C::PublishShows, publishing, "Publish &Shows", "Upload shows to the results web site", 7353)
        .add(C::PublishEntries, publishing, "&Publish Entries", "Upload entries and times to the web site", 7322)
        .add(C::PublishResults, publishing, "Publish &Results", "Upload results to the web site", 7349)
        .add(C::EmailTimes, publishing, "Email &Times", "E-mail start times through the web site", 7387)
        .add(C::EmailResults, publishing, "&Email Results", "E-mail results through the web site", 7387)
        .add(C::ShowAllocateStartTimes, kShow, "&Allocate Start Times", "Allocate the start times of a show",
             6391)
        .withShow()
        .developmentOnly()
        .add(C::ConvertToOneDayEvent, eventing, "&Convert Show To One Day Event",
             "Add show-jumping and cross-country phases", 7322)
        .withShow()
        .add(C::TeamNames, teamQuest, "Team &Names", "The teams of the team competition")
        .add(C::TeamMembers, teamQuest, "Team &Members", "The members of each team")
        .add(C::TeamRankAndExport, teamQuest, "Team &Rank and Export", "Rank the teams and write the workbook");

    // The only shortcuts in the whole map: Ctrl+N and Ctrl+O.
    b.add(C::ClassNew, kClass, "&New", "Add a class", 7284)
        .key("Ctrl+N")
        .add(C::ClassOpen, kClass, "&Open", "Class results and their records", 5091)
        .key("Ctrl+O")
        .add(C::ClassPreview, kClass, "&Preview", "Preview the results of every class");

    b.add(C::TestTodayIsShowday, kTest, "Today is &Showday", "Score a class held today", 396)
        .add(C::TestOpen, kTest, "&Open", "Choose a test and open a score sheet", 3990)
        .add(C::TestPreview, kTest, "&Preview", "Look through the tests of the library", 3990);

    // The Data menu's Team Quest submenu has the same title as the one under Show but the path
    // "&Data/Team &Quest", so the two stay apart.
    const QString judges = sub(kData, "&Judges");
    const QString riders = sub(kData, "&Riders");
    const QString horses = sub(kData, "&Horses");
    const QString owners = sub(kData, "&Owners");
    const QString dataTeams = sub(kData, "Team &Quest");
    // Five entries, from Tests to Print Test List, are development-only; Check the Show Database
    // sits directly in kData.
    b.add(C::JudgesMaintenance, judges, "Judges &Maintenance", "The judges register")
        .add(C::JudgesDuplicated, judges, "Judges &Duplicated?", "Look for judges entered twice", 7291)
        .add(C::RidersMaintenance, riders, "Riders &Maintenance", "The riders register", 7234)
        .add(C::RidersExport, riders, "Riders &Export", "Export the riders register")
        .add(C::RiderImport, riders, "Rider &Import", "Import riders from a comma-separated file", 7234)
        .add(C::RiderDuplicates, riders, "Rider &Duplicates?", "Look for riders entered twice", 7291)
        .add(C::RiderImportXls, riders, "Rider Import from &XLS (Beta)", "Import riders from a spreadsheet", 7396)
        .add(C::HorsesMaintenance, horses, "Horses &Maintenance", "The horses register", 7235)
        .add(C::HorseImport, horses, "Horse &Import", "Import horses from a comma-separated file", 7235)
        .add(C::HorseDuplicates, horses, "Horse &Duplicates?", "Look for horses entered twice", 7291)
        .add(C::HorseImportXls, horses, "Horse Import From & XLS (Beta)", "Import entries from a spreadsheet",
             7394)
        .add(C::OwnersMaintenance, owners, "Owners &Maintenance", "The owners register")
        .add(C::TeamNameMaintenance, dataTeams, "Team Name &Maintenance", "The team names")
        .add(C::DataCheckDatabase, kData, "&Check the Show Database",
             "Check every page of the show database, and its tables against their description", 7289)
        .add(C::DataTests, kData, "&Tests", "Edit the test library").developmentOnly()
        .add(C::DataValidateTests, kData, "&Validate Tests", "Check the tests of the library").developmentOnly()
        .add(C::DataPreviewTests, kData, "Preview Tests", "Preview the list of tests").developmentOnly()
        .add(C::DataTablesStatus, kData, "Tables &Status", "Which tables are open, and in which state")
        .developmentOnly()
        .add(C::DataPrintTestList, kData, "&Print Test List", "Print the list of tests", 3990).developmentOnly();

    // Window entries give no help topic, so theirs stays 0.
    b.add(C::WindowCascade, kWindow, "&Cascade", "Arrange the score sheets overlapping")
        .add(C::WindowTileHorizontally, kWindow, "Tile &Horizontally", "Arrange the score sheets one above another")
        .add(C::WindowTileVertically, kWindow, "Tile &Vertically", "Arrange the score sheets side by side")
        .add(C::WindowMinimizeAll, kWindow, "&Minimize All", "Minimize every score sheet")
        .add(C::WindowArrangeAll, kWindow, "&Arrange All", "Line up the minimized score sheets");

    b.add(C::HelpContents, kHelp, "&Help", "Shows Help File")
        .add(C::HelpAbout, kHelp, "&About...", "Program name and version");
    return b.list;
}

} // namespace

// The static local is built on the first call, once even when several threads call at once, and
// the reference stays valid until the program ends.
const QList<CommandDef> &commandMap()
{
    static const QList<CommandDef> map = build();
    return map;
}

const CommandDef &commandDef(Command id)
{
    // Maps each enum value, as int, to its entry's position; it is built once, on the first call.
    // If an id were added twice, the later position would win, because insert replaces.
    static const QHash<int, qsizetype> byId = [] {
        QHash<int, qsizetype> h;
        for (qsizetype i = 0; i < commandMap().size(); ++i)
            h.insert(int(commandMap().at(i).id), i);
        return h;
    }();
    // QHash::value gives 0 for a missing key, so an id without an entry yields the first command
    // of the map.
    return commandMap().at(byId.value(int(id)));
}

QStringList topLevelMenus()
{
    return {kFile, kShow, kClass, kTest, kData, kWindow, kHelp};
}

} // namespace rw
