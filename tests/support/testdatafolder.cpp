/*
 * Builds a temporary documents folder for each test. When RINGWELL_TEST_STORE is postgresql, it
 * also creates a fresh database on the shared server, whose address becomes storeSetting. open
 * hands this setting to every DataStore it makes.
 */
#include "testdatafolder.h"

#include "pgcluster.h"
#include "testlibrarycompanion.h"

#include <QTest>

namespace rw::test {

bool TestDataFolder::onServer()
{
    return qEnvironmentVariable("RINGWELL_TEST_STORE") == QLatin1String("postgresql");
}

TestDataFolder::TestDataFolder()
    : clock(QDateTime(today(), QTime(10, 0)))
{
    paths = DataPaths::forDocuments(m_dir.path());
    if (!onServer())
        return;
    PgCluster *cluster = PgCluster::shared();
    if (!cluster) {
        QTest::qFail(qPrintable(QStringLiteral("No test server: ") + PgCluster::lastFailure()), __FILE__, __LINE__);
        return;
    }
    m_serverDatabase = cluster->createDatabase();
    QString error;
    if (!StoreSetting::parse(cluster->url(m_serverDatabase), &storeSetting, &error))
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
}

TestDataFolder::~TestDataFolder()
{
    // The store is released before its server database is dropped, so the drop does not happen
    // under an open store.
    store.reset();
    if (!m_serverDatabase.isEmpty()) {
        if (PgCluster *cluster = PgCluster::shared())
            cluster->dropDatabase(m_serverDatabase);
    }
}

DataStore &TestDataFolder::open()
{
    // Each open makes a new DataStore with the same prompts, clock and setting. The assignment
    // destroys any previous store.
    store = std::make_unique<DataStore>(prompts, clock);
    store->setStoreSetting(storeSetting);
    // As in the program, the test library opens with the store.
    attachTestLibrary(*store);
    QString failure;
    if (!store->open(paths, &failure))
        QTest::qFail(qPrintable(QStringLiteral("Start-up failed: ") + failure), __FILE__, __LINE__);
    return *store;
}

void TestDataFolder::reopen()
{
    store.reset();
    open();
}

} // namespace rw::test
