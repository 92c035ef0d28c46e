// One desk of the several-desks test: opens the show database named by its
// address and takes entries into one show, one transaction each, as the
// entries window does. Every message it would show goes to standard error
// and fails the run.
//
//   rw_desk_entries URL DOCUMENTS SHOW COUNT

#include "bridlenumbers.h"
#include "clock.h"
#include "datastore.h"
#include "deskstore.h"
#include "stderrprompts.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

class CountingPrompts : public rw::StderrPrompts {
public:
    rw::Answer ask(const rw::Message &message) override
    {
        ++shown;
        return rw::StderrPrompts::ask(message);
    }
    int shown = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: rw_desk_entries URL DOCUMENTS SHOW COUNT\n");
        return 2;
    }
    CountingPrompts prompts;
    rw::SystemClock clock;
    rw::DataStore store(prompts, clock);
    if (const int failed = rw::test::openDeskStore(store, args.at(1), args.at(2)))
        return failed;
    const int show = args.at(3).toInt();
    const int count = args.at(4).toInt();
    rw::bridlenumbers::EntryAllocator allocator(store);
    for (int i = 0; i < count; ++i) {
        rw::Outcome outcome = rw::Outcome::Failed;
        allocator.addEntry(show, {{QStringLiteral("Horse"), i + 1}, {QStringLiteral("Rider"), i + 1}}, &outcome);
        if (outcome != rw::Outcome::Done)
            return 1;
    }
    return prompts.shown == 0 ? 0 : 1;
}
