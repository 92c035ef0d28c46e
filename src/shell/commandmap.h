#pragma once

#include <QList>
#include <QString>

namespace rw {

// Every command of the main window. The menus are built from commandMap();
// other subsystems make a command live by giving the main window a handler
// for its id.
enum class Command {
    // File
    Preferences, ImportDataFolder, DatabaseInfo, MakeDonation, Exit,
    // Show
    ShowNew, ShowOpenEntries, ShowManageStartTimes, ShowStartTestScoring, ShowOpenClasses, ShowDelete,
    ShowEditDetails, ShowManualScoring, ShowLiveResults,
    PrintEntriesList, PrintClassSchedule, PrintEntryLabels, PrintRunningOrder, PrintShowResults,
    PrintResultsWorksheet, PrintBdResultsOldFormat,
    ExportEntriesList, ExportClassSchedule, ExportBdInformation, ExportBdInfoWithoutResults, ExportRdaFormat,
    ExportBdWordOldFormat, ExportBdExcelFormat, ExportOdeExcelFormat,
    PublishShows, PublishEntries, PublishResults, EmailTimes, EmailResults,
    ShowAllocateStartTimes, ConvertToOneDayEvent, TeamNames, TeamMembers, TeamRankAndExport,
    // Class
    ClassNew, ClassOpen, ClassPreview,
    // Test
    TestTodayIsShowday, TestOpen, TestPreview,
    // Data
    JudgesMaintenance, JudgesDuplicated, RidersMaintenance, RidersExport, RiderImport, RiderDuplicates,
    RiderImportXls, HorsesMaintenance, HorseImport, HorseDuplicates, HorseImportXls, OwnersMaintenance,
    TeamNameMaintenance, DataCheckDatabase, DataTests, DataValidateTests, DataPreviewTests, DataTablesStatus, DataPrintTestList,
    // Window
    WindowCascade, WindowTileHorizontally, WindowTileVertically, WindowMinimizeAll, WindowArrangeAll,
    // Help
    HelpContents, HelpAbout,
};

struct CommandDef {
    Command id;
    QString menu;     // menu path, titles joined by '/': "&Show/&Print Menu"
    QString caption;  // as the user sees it, '&' before the access key
    QString shortcut; // portable key text, "Ctrl+N"; empty when none
    bool developmentOnly = false;
    bool needsShow = false; // runs the show selection before its window
    int helpTopic = 0;      // F1 on the highlighted command
    QString hint;           // status-bar hint
};

// The whole command map in menu order.
const QList<CommandDef> &commandMap();
const CommandDef &commandDef(Command id);

// The top-level menus in order.
QStringList topLevelMenus();

} // namespace rw
