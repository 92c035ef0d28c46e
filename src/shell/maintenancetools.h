#pragma once

#include <QString>

namespace rw {

class DataStore;

// The maker's tool buttons of development mode.
namespace maintenancetools {

// "Run TestIt": a full integrity check of the show database and the test
// library; the report names each file and what the check found.
QString runTestIt(const DataStore &store);

// "Test Connect": whether each connection is open and answers a query.
QString testConnect(const DataStore &store);

} // namespace maintenancetools
} // namespace rw
