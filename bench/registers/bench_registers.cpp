// The registers' two long runs on generated databases:
// - a duplicate check over 100,000 riders with 500 planted look-alikes
//   (read, sort, compare, write Duplicates);
// - the clear-out of a 10-year register (a weekly show for ten years): the
//   list built into its work table, then the delete run answered Yes to All
//   at the first question, refusals included.
//   bench_registers [--runs N]
#include "clearout.h"
#include "clock.h"
#include "datastore.h"
#include "duplicates.h"
#include "paths.h"
#include "prompts.h"
#include "showdbgenerator.h"
#include "sql.h"
#include "worktables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

// Answers Yes to All to a deletion question, the default to anything else,
// and counts the messages.
class BenchPrompts : public rw::Prompts {
public:
    // Counts every call to ask, whatever the message, so clearOut can report the questions and
    // refusals shown during a run.
    int messages = 0;
    // Whenever a message offers Yes to All, that is the answer, so the first deletion question
    // covers every later one; any other message gets its effective default.
    rw::Answer ask(const rw::Message &m) override
    {
        ++messages;
        return m.buttons.testFlag(rw::Button::YesToAll) ? rw::Button::YesToAll : m.effectiveDefault();
    }
    // Any text question is answered with the initial text unchanged.
    std::optional<QString> askText(const QString &, const QString &, const QString &initial) override { return initial; }
};

// The prompts and clock are declared before the store, so they are built before it is given them
// and destroyed after it.
struct OpenStore {
    BenchPrompts prompts;
    // A fixed clock makes the clear-out cut-off taken from it in clearOut the same on every run,
    // whatever day the bench runs.
    rw::FixedClock clock{QDateTime(QDate(2015, 12, 31), QTime(10, 0))};
    std::unique_ptr<rw::DataStore> store;

    explicit OpenStore(const QString &documents)
    {
        store = std::make_unique<rw::DataStore>(prompts, clock);
        QString failure;
        // A store that does not open ends the whole process with exit 1, after printing the
        // reason.
        if (!store->open(rw::DataPaths::forDocuments(documents), &failure)) {
            std::fprintf(stderr, "the generated database did not open: %s\n", qPrintable(failure));
            std::exit(1);
        }
    }
};

// Processor time of the whole process since `since`, from std::clock; a difference of 2 ×
// CLOCKS_PER_SEC gives 2000 ms.
double cpuMs(std::clock_t since)
{
    return double(std::clock() - since) * 1000.0 / CLOCKS_PER_SEC;
}

// Every call passes the same seed, 20261215; a failure prints the generator's message and exits
// with 1.
void generate(const QString &documents, const rw::bench::GeneratorSizes &sizes)
{
    QString error;
    if (!rw::bench::generateShowDatabase(documents, sizes, 20261215, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
}

// One register is generated and given its look-alikes once; then each of the two rider checks is
// timed over `runs` runs, followed by one breakdown pass.
void duplicateCheck(int runs)
{
    QTemporaryDir dir;
    rw::bench::GeneratorSizes sizes;
    sizes.riders = 100000;
    sizes.horses = 1000;
    sizes.owners = 10;
    sizes.judges = 10;
    sizes.shows = 10;
    generate(dir.path(), sizes);
    OpenStore s(dir.path());
    const QSqlDatabase db = s.store->db();
    {
        // 500 look-alikes: the same rider typed again in capitals, without a BD number.
        rw::sql::Transaction tx(db);
        // The picked rows are RiderIndex 97, 194, …, 48,500; each copy keeps the first name and
        // post town but has its surname upper-cased.
        for (int i = 1; i <= 500; ++i)
            rw::sql::exec(db, QStringLiteral("INSERT INTO Riders (Surname, FirstName, PostTown) "
                                             "SELECT UPPER(Surname), FirstName, PostTown FROM Riders WHERE RiderIndex = ?"),
                          {i * 97});
        tx.commit();
    }
    // The Duplicates work table is created once, before any check runs.
    rw::worktables::createTable(*s.store, rw::duplicates::kDuplicatesTable);
    for (const QString &caption : {QStringLiteral("Surname and First Name"), QStringLiteral("BD Number")}) {
        const rw::duplicates::Check *check = nullptr;
        // Takes the rider check whose caption matches; if two shared a caption, the last one would
        // win.
        for (const rw::duplicates::Check &c : rw::duplicates::checksOf(rw::duplicates::Register::Riders))
            if (c.caption == caption)
                check = &c;
        QList<double> times;
        QList<double> cpu;
        qsizetype flagged = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            const std::clock_t c0 = std::clock();
            const auto result = rw::duplicates::run(*s.store, rw::duplicates::Register::Riders, *check);
            times << t.nsecsElapsed() / 1e6;
            cpu << cpuMs(c0);
            // Only the last run's count is kept; -1 means the run returned no result.
            flagged = result ? result->listed.size() : -1;
        }
        // Where the time goes: reading the register, and the check itself.
        QElapsedTimer t;
        t.start();
        // The breakdown is a single pass, not a median: reading the register and finding the
        // duplicates are timed apart, outside duplicates::run.
        const QList<rw::duplicates::Row> rows = rw::duplicates::readRegister(db, rw::duplicates::Register::Riders, check);
        const double read = t.nsecsElapsed() / 1e6;
        t.restart();
        rw::duplicates::find(*check, rows);
        const double compare = t.nsecsElapsed() / 1e6;
        // The rider count printed is the 100,000 generated riders plus the 500 copies.
        std::printf("duplicate check \"%s\" over %d riders: median %.0f ms (CPU %.0f ms) over %d runs (%lld rows "
                    "flagged; reading %.0f ms, sorting and comparing %.0f ms)\n",
                    qPrintable(caption), sizes.riders + 500, rw::bench::median(times), rw::bench::median(cpu), runs,
                    qint64(flagged), read, compare);
    }
}

// Each run generates a fresh register, because the delete run removes the listed riders and would
// leave the next run less to clear.
void clearOut(int runs)
{
    QList<double> listing;
    QList<double> deleting;
    QList<double> cpu;
    int listed = 0;
    int deleted = 0;
    int messages = 0;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        rw::bench::GeneratorSizes sizes;
        sizes.riders = 12000;
        sizes.horses = 12000;
        sizes.owners = 200;
        sizes.judges = 50;
        sizes.shows = 520; // weekly, 2005 to 2014
        sizes.classesPerShow = 8;
        sizes.startsPerClass = 5;
        generate(dir.path(), sizes);
        OpenStore s(dir.path());
        const QSqlDatabase db = s.store->db();
        // Each rider's last show as the entries tell it; never entered: empty.
        rw::sql::exec(db, QStringLiteral("UPDATE Riders SET LastShow = (SELECT MAX(s.StartDate) FROM Entries e "
                                         "JOIN Shows s ON s.ShowIndex = e.Show WHERE e.Rider = Riders.RiderIndex)"),
                      {});
        QElapsedTimer t;
        t.start();
        // The processor clock starts before the listing and is read only after the deletion, so
        // the CPU figure covers both steps, while the elapsed times are kept apart.
        const std::clock_t c0 = std::clock();
        const auto list = rw::clearout::candidates(db, rw::clearout::Register::Riders,
                                                   rw::clearout::startingCutOff(s.clock));
        rw::clearout::writeList(*s.store, rw::clearout::Register::Riders, list);
        listing << t.nsecsElapsed() / 1e6;
        t.restart();
        // The keys are read back from the work table that writeList has just filled, so the
        // listing must come first.
        const auto result = rw::clearout::deleteListed(*s.store, rw::clearout::Register::Riders,
                                                       rw::clearout::listedKeys(*s.store, rw::clearout::Register::Riders));
        deleting << t.nsecsElapsed() / 1e6;
        cpu << cpuMs(c0);
        listed = int(list.size());
        deleted = result.deleted;
        // The counts printed are those of the last run only.
        messages = s.prompts.messages;
    }
    std::printf("rider clear-out of a 10-year register (12,000 riders, 520 shows): list %.0f ms + Yes-to-All run "
                "%.0f ms = %.0f ms, CPU %.0f ms (median of %d; %d listed, %d deleted, %d questions and refusals)\n",
                rw::bench::median(listing), rw::bench::median(deleting),
                rw::bench::median(listing) + rw::bench::median(deleting), rw::bench::median(cpu), runs, listed, deleted,
                messages);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A "--runs" followed by a value may appear anywhere, and a later one overrides an earlier
    // one.
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args.at(i) == QLatin1String("--runs"))
            runs = args.at(i + 1).toInt();
    duplicateCheck(runs);
    // The clear-out regenerates its register on every run, so it gets half the runs, but at least
    // one: 5 gives 2, and 1 gives 1.
    clearOut(qMax(1, runs / 2));
    return 0;
}
