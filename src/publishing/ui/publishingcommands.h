#pragma once

namespace rw {

class MainWindow;

// Show > "Pu&blishing Menu": "Publish &Shows", "&Publish Entries" and
// "Publish &Results", each after its show selection.
void installPublishingCommands(MainWindow &window);

} // namespace rw
