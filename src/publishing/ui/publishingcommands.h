#pragma once

namespace rw {

class MainWindow;
struct ClassEditorHooks;

// Show > "Pu&blishing Menu": "Publish &Shows", "&Publish Entries" and
// "Publish &Results", each after its show selection, and "Email &Times" /
// "&Email Results" after the mailing is started. The shows window's
// class editor opens the judge register and the PYO list through
// `classEditors`.
void installPublishingCommands(MainWindow &window, const ClassEditorHooks &classEditors);

} // namespace rw
