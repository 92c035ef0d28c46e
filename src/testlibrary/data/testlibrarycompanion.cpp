#include "testlibrarycompanion.h"

#include "companionfile.h"
#include "datastore.h"

#include <memory>

namespace rw {

namespace {

class TestLibraryFile : public CompanionFile {
public:
    explicit TestLibraryFile(const Clock &clock) : library(clock) {}
    void open(const DataPaths &paths, Prompts &prompts) override { library.open(paths, prompts); }
    void close() override { library.close(); }

    TestLibrary library;
};

} // namespace

void attachTestLibrary(DataStore &store)
{
    if (!store.companion<TestLibraryFile>())
        store.attach(std::make_unique<TestLibraryFile>(store.clock()));
}

TestLibrary &testLibraryOf(DataStore &store)
{
    TestLibraryFile *file = store.companion<TestLibraryFile>();
    // Every program and tool that opens a store attaches its library first;
    // a missing one is a fault of the caller, not of the data.
    if (!file)
        qFatal("The test library was not attached to the data store before it opened");
    return file->library;
}

const TestLibrary &testLibraryOf(const DataStore &store)
{
    const TestLibraryFile *file = store.companion<TestLibraryFile>();
    if (!file)
        qFatal("The test library was not attached to the data store before it opened");
    return file->library;
}

} // namespace rw
