#include "testdatafolder.h"

#include "testlibrarycompanion.h"

#include <QTest>

namespace rw::test {

TestDataFolder::TestDataFolder()
    : clock(QDateTime(today(), QTime(10, 0)))
{
    paths = DataPaths::forDocuments(m_dir.path());
}

DataStore &TestDataFolder::open()
{
    store = std::make_unique<DataStore>(prompts, clock);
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
