/*
 * Generates a deterministic benchmark database. It deletes any existing show database and its
 * write-ahead files, opens a data store, and fills owners, judges, riders and horses in one
 * transaction. It then adds shows, each with its entries, classes, class starts and results,
 * drawing every random value from one seeded generator. Prepared-statement wrappers throw on any
 * SQL failure, and the generator turns that into a false return carrying the message. Helpers also
 * scale sizes, read the large-database benchmarks' command line and take medians.
 */
#include "showdbgenerator.h"

#include "datastore.h"
#include "formats.h"
#include "paths.h"
#include "prompts.h"
#include "sql.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace rw::bench {

namespace {

const char *const kSurnames[] = {"Smith", "Jones", "Taylor", "Brown", "Williams", "Wilson", "Johnson", "Davies",
                                 "Robinson", "Wright", "Thompson", "Evans", "Walker", "White", "Roberts", "Green",
                                 "Hall", "Wood", "Jackson", "Clarke", "Hughes", "Edwards", "Hill", "Moore"};
const char *const kFirstNames[] = {"Amy", "Beth", "Clare", "Dawn", "Emma", "Fiona", "Grace", "Hannah", "Isla",
                                   "Jane", "Kate", "Lucy", "Mark", "Nina", "Olive", "Paul", "Rose", "Sam", "Tom", "Zoe"};
const char *const kHorseWords[] = {"Silver", "Dancer", "Midnight", "Star", "Royal", "Flight", "Gold", "Storm",
                                   "Lady", "Prince", "Shadow", "Echo", "Blue", "Magic", "Copper", "Willow"};
const char *const kTowns[] = {"Ashford", "Barnet", "Chester", "Derby", "Exeter", "Frome", "Glossop", "Hexham"};
const char *const kSections[] = {"O", "R", "A", "B", "Q", "H"};

// Each call uses exactly one draw from the generator, so adding or removing a pick anywhere shifts
// every later value for the same seed.
template <std::size_t N>
QString pick(std::mt19937 &rng, const char *const (&words)[N])
{
    return QString::fromLatin1(words[rng() % N]);
}

// Prepares one statement once and re-executes it for each row, which avoids re-parsing the SQL per
// insert; a failed prepare or exec throws sql::SqlError with the statement text.
class Inserter {
public:
    Inserter(const QSqlDatabase &db, const QString &statement) : m_q(db)
    {
        if (!m_q.prepare(statement))
            throw sql::SqlError(m_q.lastError(), statement);
    }
    void run(const QVariantList &values)
    {
        // Values bind to the ? placeholders by position, so each list must follow the column order
        // of its statement.
        for (int i = 0; i < values.size(); ++i)
            m_q.bindValue(i, values.at(i));
        if (!m_q.exec())
            throw sql::SqlError(m_q.lastError(), m_q.lastQuery());
    }

private:
    QSqlQuery m_q;
};

} // namespace

// Multiplies riders, horses, owners, judges and shows by the factor, truncating, with a floor of
// 1; classes per show and starts per class are left as they are. For example, 0.01 on the defaults
// gives 1,000 riders, 20 owners, 5 judges and 10 shows, and 0 gives 1 of each.
GeneratorSizes GeneratorSizes::scaled(double f) const
{
    GeneratorSizes s = *this;
    auto sc = [f](int v) { return qMax(1, int(v * f)); };
    s.riders = sc(riders);
    s.horses = sc(horses);
    s.owners = sc(owners);
    s.judges = sc(judges);
    s.shows = sc(shows);
    return s;
}

bool generateShowDatabase(const QString &documents, const GeneratorSizes &sizes, std::uint32_t seed, QString *error)
{
    const DataPaths paths = DataPaths::forDocuments(documents);
    // Removing the main file and its -wal and -shm companions means no file of an earlier database
    // remains when the store is opened.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(paths.showDatabaseFile() + suffix);
    DefaultAnswerPrompts prompts;
    SystemClock clock;
    DataStore store(prompts, clock);
    QString failure;
    if (!store.open(paths, &failure)) {
        if (error)
            *error = failure;
        return false;
    }
    // Braced lists evaluate their elements left to right, so the picks inside each row are drawn
    // in a fixed order; together with the fixed loop order, one seed always yields the same
    // values.
    std::mt19937 rng(seed);
    const QSqlDatabase db = store.db();
    // Any SqlError from the inserts, the commit, ANALYZE or the checkpoint lands in the catch
    // below and becomes the returned reason.
    try {
        sql::Transaction tx(db);
        const QString created = QStringLiteral("2015-01-01");

        Inserter owner(db, QStringLiteral("INSERT INTO Owners (OwnerFCC, Surname, FirstName, PostTown, DateCreated) "
                                          "VALUES (?, ?, ?, ?, ?)"));
        // Owner keys run 1 to owners, the range that the horses' OwnerIndex draws below rely on.
        for (int i = 1; i <= sizes.owners; ++i)
            owner.run({i, pick(rng, kSurnames), pick(rng, kFirstNames), pick(rng, kTowns), created});

        Inserter judge(db, QStringLiteral("INSERT INTO JudgesExtra (JudgeIndex, Surname, Firstname, List, DateCreated) "
                                          "VALUES (?, ?, ?, ?, ?)"));
        for (int i = 1; i <= sizes.judges; ++i)
            judge.run({i, pick(rng, kSurnames), pick(rng, kFirstNames), QStringLiteral("List %1").arg(1 + i % 6), created});

        Inserter rider(db, QStringLiteral("INSERT INTO Riders (RiderIndex, Surname, FirstName, BDNumber, PostTown) "
                                          "VALUES (?, ?, ?, ?, ?)"));
        Inserter riderExtra(db, QStringLiteral("INSERT INTO RidersExtra (RiderIndex, DateCreated, Email) VALUES (?, ?, ?)"));
        for (int i = 1; i <= sizes.riders; ++i) {
            const QString surname = pick(rng, kSurnames);
            // BDNumber is 100000 plus the index, so each rider's number is distinct without any
            // lookup.
            rider.run({i, surname, pick(rng, kFirstNames), QStringLiteral("BD%1").arg(100000 + i), pick(rng, kTowns)});
            riderExtra.run({i, created, QStringLiteral("rider%1@example.org").arg(i)});
        }

        Inserter horse(db, QStringLiteral("INSERT INTO Horses (HorseIndex, HorseName, HorseBDNumber, HorsePassportNumber) "
                                          "VALUES (?, ?, ?, ?)"));
        Inserter horseExtra(db, QStringLiteral("INSERT INTO HorsesExtra (HorseIndex, DateCreated, OwnerIndex) VALUES (?, ?, ?)"));
        for (int i = 1; i <= sizes.horses; ++i) {
            // Two random words plus the index, e.g. "Storm Lady 7"; the index keeps names distinct
            // even when the words repeat.
            horse.run({i, pick(rng, kHorseWords) + QLatin1Char(' ') + pick(rng, kHorseWords) + QLatin1Char(' ')
                              + QString::number(i),
                       QStringLiteral("H%1").arg(200000 + i), QStringLiteral("GB%1").arg(300000 + i)});
            horseExtra.run({i, created, 1 + int(rng() % quint32(sizes.owners))});
        }

        Inserter show(db, QStringLiteral("INSERT INTO Shows (ShowIndex, StartDate, StartTime, Days, Classes, Interval, "
                                         "TestLength, JudgingTime, Name, Location, LastBridleNumber, BridleNumberEndOfSet, "
                                         "QuillbrookeFormat, TeaBreak, LunchBreak) "
                                         "VALUES (?, ?, '08:30:00', 2, ?, 15, 5, 2, ?, ?, ?, 999, 'N', 15, 45)"));
        Inserter cls(db, QStringLiteral("INSERT INTO Classes (Date, Identifier, Show, StartTime, ArenaName, TestLength, "
                                        "JudgingTime, Description, NumberofJudges, JudgeSurname, JudgePosition, Entries, "
                                        "Colour, QuillbrookeGroupID, TestNumber, JudgeFCC) "
                                        "VALUES (?, ?, ?, '09:00:00', ?, 6, 2, ?, 1, ?, 'C', ?, 'ClBtnFace', '00', ?, ?)"));
        Inserter entry(db, QStringLiteral("INSERT INTO Entries (Show, BridleNumber, Horse, Rider, ToPay, Timing) "
                                          "VALUES (?, ?, ?, ?, 18.5, 'I')"));
        Inserter start(db, QStringLiteral("INSERT INTO ShowClassEntries (Show, BridleNumber, ClassFCC, StartTime, HorseName, "
                                          "RiderSurname, RiderFirstName, Section, RunningSeq, ArenaName, Date, HorseIndex, "
                                          "RiderIndex, Timing, Duration) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'I', 8)"));
        Inserter result(db, QStringLiteral("INSERT INTO ClassRecords (ClassDate, ClassIdentifier, ClassTestNumber, HorseName, "
                                           "RiderSurname, RiderFirstName, TotalPoints, Ranking, CollectivePoints, "
                                           "PenaltyPoints, Percentage, SortPoints, StartTime, BridleNumber, "
                                           "OpenRestrictedHors, Show, ClassFCC, RiderIndex, HorseIndex, Judge1Position, "
                                           "Judge1Score) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'C', ?)"));

        // Show s starts s weeks after this base day, so show 3's first day is 21 days later.
        const QDate first(2005, 1, 1);
        qint64 classFcc = 0;
        for (int s = 1; s <= sizes.shows; ++s) {
            const QDate day1 = first.addDays(qint64(s) * 7);
            // Entries of the show: each rides two classes.
            const int entriesInShow = sizes.classesPerShow * sizes.startsPerClass / 2;
            QList<QPair<int, int>> combos; // horse, rider
            // Entries take bridle numbers 1 to entriesInShow in order. Horse and rider are drawn
            // independently, so a horse or rider can recur across entries; `combos` keeps each
            // pair for the starts.
            for (int e = 1; e <= entriesInShow; ++e) {
                const int h = 1 + int(rng() % quint32(sizes.horses));
                const int r = 1 + int(rng() % quint32(sizes.riders));
                combos << qMakePair(h, r);
                entry.run({s, e, h, r});
            }
            // The show row is written after its entries, with LastBridleNumber set to the number
            // of entries just made.
            show.run({s, formats::isoDate(day1), sizes.classesPerShow, QStringLiteral("Show %1").arg(s),
                      pick(rng, kTowns), entriesInShow});
            for (int c = 1; c <= sizes.classesPerShow; ++c) {
                // The first half of the classes falls on day one, the rest on the next day; with 5
                // classes, 5 / 2 = 2 puts classes 1–2 first and 3–5 second.
                const QDate day = c <= sizes.classesPerShow / 2 ? day1 : day1.addDays(1);
                const QString id = QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
                const int testNumber = 1 + int(rng() % 40);
                // Odd-numbered classes go to arena "Main" and even ones to "Two".
                cls.run({formats::isoDate(day), id, s, c % 2 ? QStringLiteral("Main") : QStringLiteral("Two"),
                         QStringLiteral("Preliminary %1").arg(testNumber), pick(rng, kSurnames), sizes.startsPerClass,
                         testNumber, 1 + int(rng() % quint32(sizes.judges))});
                // A running count across all shows, used below as the ClassFCC of this class's
                // starts and results; it is counted here, not read back from the inserted row.
                ++classFcc;
                for (int k = 0; k < sizes.startsPerClass; ++k) {
                    // Starts of a class come from distinct entries of the show.
                    const int e = 1 + ((c - 1) * sizes.startsPerClass / 2 + k) % entriesInShow;
                    const auto [h, r] = combos.at(e - 1);
                    // Starts are seven minutes apart from 09:00, so k = 3 gives 09:21:00.
                    const QString time = formats::isoTime(QTime(9, 0).addSecs(k * 7 * 60));
                    const QString horseName = QStringLiteral("Horse %1").arg(h);
                    const QString surname = QStringLiteral("Rider %1").arg(r);
                    const QString section = pick(rng, kSections);
                    start.run({s, e, classFcc, time, horseName, surname, QStringLiteral("First"), section, e * 100,
                               QStringLiteral("Main"), formats::isoDate(day), h, r});
                    // The percentage falls between 55.00 and 74.99 in hundredths. Ranking is k +
                    // 1, i.e. start order rather than score. SortPoints for 63.27 is 6327 × 10000
                    // + 40 = 63270040.
                    const double pct = 55.0 + double(rng() % 2000) / 100.0;
                    result.run({formats::isoDate(day), id, testNumber, horseName, surname, QStringLiteral("First"),
                                pct * 3, k + 1, 40, pct, std::round(pct * 100) * 10000 + 40, time, e, section, s, classFcc,
                                r, h, pct * 3});
                }
            }
        }
        tx.commit();
        // Run after the commit: ANALYZE gathers planner statistics over the new rows, and the
        // TRUNCATE checkpoint moves the write-ahead log into the main file and empties it.
        sql::run(db, QStringLiteral("ANALYZE"));
        sql::run(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const sql::SqlError &e) {
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

// Skips the program name; "--runs N" sets the run count, and any other argument sets the folder,
// the last one winning. The default folder sits under the system temporary directory.
LargeDatabaseRun largeDatabaseFromArguments(const QStringList &arguments, int defaultRuns)
{
    LargeDatabaseRun run{QDir::tempPath() + QStringLiteral("/ringwell-bench-large"), defaultRuns};
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--runs") && i + 1 < arguments.size())
            run.runs = arguments.at(++i).toInt();
        else
            run.documents = arguments.at(i);
    }
    // Generation with default sizes happens only when no database file exists, so an existing
    // database is reused whatever sizes or seed made it.
    if (!QFileInfo::exists(DataPaths::forDocuments(run.documents).showDatabaseFile())) {
        std::printf("generating the large database in %s ...\n", qPrintable(run.documents));
        QString error;
        if (!generateShowDatabase(run.documents, {}, 20261215, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
    }
    return run;
}

// The copy is sorted and the element at size / 2 is taken, so an even count gives the upper
// middle: {1, 2, 3, 4} gives 3.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace rw::bench
