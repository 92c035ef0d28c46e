#pragma once

#include "datastore.h"
#include "storesetting.h"

#include <QString>
#include <cstdio>

namespace rw::test {

// Opens the store of one desk process of the several-desks tests: the show
// database named by its address, the desk's own data folder. Returns the
// process's exit code on failure (2: the address is not understood, 1: the
// store did not open), 0 when open.
inline int openDeskStore(DataStore &store, const QString &url, const QString &documents)
{
    StoreSetting setting;
    QString error;
    if (!StoreSetting::parse(url, &setting, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    store.setStoreSetting(setting);
    return store.open(DataPaths::forDocuments(documents), &error) ? 0 : 1;
}

} // namespace rw::test
