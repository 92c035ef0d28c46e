#pragma once

#include "clock.h"
#include "datastore.h"

#include <QTemporaryDir>
#include <memory>

namespace rw::bench {

// A generated database of one show in a data folder of its own, opened:
// the set-up of the benchmarks of one show's paperwork. The show has
// `classes` classes of `startsPerClass` scored starts, drawn from 5,000
// riders and horses (seed 20261215), and the store's clock stands at
// 31/12/2015 10:00. Exits 2 with the reason when it cannot be made.
struct OneShow {
    OneShow(int classes, int startsPerClass, Prompts &prompts);

    QTemporaryDir dir;
    FixedClock clock;
    std::unique_ptr<DataStore> store;
    qint64 show = 0;
};

} // namespace rw::bench
