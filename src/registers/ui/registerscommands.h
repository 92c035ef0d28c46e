#pragma once

class QWidget;

namespace rw {

class DataStore;
class MainWindow;

// Makes the register commands of the main window's Data menu live: the
// riders, horses, judges and owners registers and the three duplicate
// checks.
void installRegistersCommands(MainWindow &window);

// "Judge Maintenance" opened modally, as the class editors' "New &Judge" does.
void openJudgeMaintenance(QWidget *parent, DataStore &store);

} // namespace rw
