#pragma once

#include "testlibrary.h"

namespace rw {

class DataStore;

// The test library belongs to the data store as a companion file: attached
// before the store opens, it is opened during the start-up after the
// preferences and closed with the store.
void attachTestLibrary(DataStore &store);

// The store's test library. The library must have been attached.
TestLibrary &testLibraryOf(DataStore &store);
const TestLibrary &testLibraryOf(const DataStore &store);

} // namespace rw
