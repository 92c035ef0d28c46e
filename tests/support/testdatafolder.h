#pragma once

#include "clock.h"
#include "datastore.h"
#include "paths.h"
#include "scriptedprompts.h"

#include <QTemporaryDir>
#include <memory>

namespace rw::test {

// A documents folder of its own for one test, with scripted prompts, a fixed
// clock (15/06/2025 10:00) and a data store opened on it, with its test
// library.
//
// With RINGWELL_TEST_STORE=postgresql the show database is a fresh database
// of the executable's throw-away server instead (see PgCluster), so that the
// same tests run against both stores.
class TestDataFolder {
public:
    TestDataFolder();
    ~TestDataFolder();

    // Whether this run keeps the show database on the server.
    static bool onServer();

    // Opens (creating when needed) the show database. Fails the test when the
    // start-up does not succeed.
    DataStore &open();
    void reopen(); // closes and runs the start-up again

    DataPaths paths;
    ScriptedPrompts prompts;
    FixedClock clock;
    std::unique_ptr<DataStore> store;

    static QDate today() { return QDate(2025, 6, 15); }

    StoreSetting storeSetting; // the server database when onServer()

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase;
};

} // namespace rw::test
