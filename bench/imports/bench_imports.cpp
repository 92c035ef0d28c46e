// The CSV import of riders beside the SQLite shell's own CSV import:
// 100,000 generated riders (Windows-1252, quoted names with commas) as
// "Rider Import" reads, checks and writes them (Riders and RidersExtra, one
// transaction), and as `sqlite3 .import --csv --skip 1` loads the same file
// into the five fields of a Riders table with the same five indexes and the
// same pragmas. Medians of N runs; exits 1 when ours takes more than three
// times as long.
//   bench_imports [--runs N] [--riders N]
#include "clock.h"
#include "csvregisterimport.h"
#include "datastore.h"
#include "paths.h"
#include "prompts.h"
#include "sql.h"
#include "windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Records the text of every message and answers each with its default, so an import that refuses
// the file still runs without anyone answering, and the texts can be printed when it fails.
class CountingPrompts : public rw::Prompts {
public:
    QStringList texts;
    rw::Answer ask(const rw::Message &m) override
    {
        texts << m.text;
        return m.effectiveDefault();
    }
    std::optional<QString> askText(const QString &, const QString &, const QString &initial) override { return initial; }
};

// Builds the same file every run from a fixed seed.
QByteArray ridersFile(int riders)
{
    QRandomGenerator random(20261215);
    const QStringList surnames = {"Smith", "Jones", "O'Brien", "Price", "Lee, Jr", "Taylor", "Brown", "Davies"};
    const QStringList firstNames = {"Ann", "Jo", "Sian", "Emile", "Bo", "Cy", "Di", "Ed"};
    QString text = QStringLiteral("Surname,FirstName,BDNumber,TBNumber,RCNumber\r\n");
    for (int i = 0; i < riders; ++i) {
        // The row number appended makes each surname distinct; "Lee, Jr" carries a comma, which is
        // why the surname is written in quotes.
        const QString surname = surnames.at(random.bounded(int(surnames.size()))) + QString::number(i);
        const QString first = firstNames.at(random.bounded(int(firstNames.size())));
        // Each first name is followed by a space and a pound sign, a character outside ASCII that
        // Windows-1252 holds in one byte. BD numbers are padded to seven digits (i = 42 gives
        // BD0000042), TB numbers appear on every third row and RC numbers on every fifth,
        // otherwise the field is left empty; i = 0 gets both.
        text += QLatin1Char('"') + surname + QStringLiteral("\",") + first + QStringLiteral(" \u00a3,")
            + QStringLiteral("BD%1,").arg(i, 7, 10, QLatin1Char('0'))
            + (i % 3 == 0 ? QStringLiteral("TB%1").arg(i) : QString()) + QLatin1Char(',')
            + (i % 5 == 0 ? QStringLiteral("RC%1").arg(i) : QString()) + QStringLiteral("\r\n");
    }
    return rw::textformats::toWindows1252(text);
}

// Has no empty check; main() keeps runs at 1 or more, so each list holds at least one time.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Each run uses a new store in a new temporary folder and a fixed clock. The file is written to
// the store's input folder before the timer starts, so only open() and importRows() are timed.
double oursMs(const QByteArray &file, int riders)
{
    QTemporaryDir dir;
    CountingPrompts prompts;
    rw::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    rw::DataStore store(prompts, clock);
    QString failure;
    if (!store.open(rw::DataPaths::forDocuments(dir.path()), &failure)) {
        std::fprintf(stderr, "the store did not open: %s\n", qPrintable(failure));
        std::exit(2);
    }
    QFile out(store.paths().input + QStringLiteral("/ImportRiders.csv"));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        std::exit(2);
    out.close();
    QElapsedTimer timer;
    timer.start();
    rw::imports::CsvRegisterImport import(store, rw::imports::Register::Riders);
    const bool done = import.open() && import.importRows() == rw::Outcome::Done;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Counts RidersExtra as well as the import's own count, so rows the import reports but did not
    // store are caught; any mismatch exits with 2.
    const int stored = rw::sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM RidersExtra")).toInt();
    if (!done || import.insertedCount() != riders || stored != riders) {
        std::fprintf(stderr, "our import stored %d of %d riders: %s\n", stored, riders,
                     qPrintable(prompts.texts.join(QStringLiteral(" | ")).left(300)));
        std::exit(2);
    }
    return ms;
}

// The shell's figure covers only the .import; creating the tables and counting the rows afterwards
// stay outside the timer.
double sqliteShellMs(const QString &sqlite3, const QString &csv, int riders)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("shell.sqlite"));
    // Passed to every sqlite3 process, because synchronous and wal_autocheckpoint apply only to
    // the connection that sets them.
    const QStringList setup = {
        QStringLiteral("-cmd"), QStringLiteral("PRAGMA journal_mode=WAL"),
        QStringLiteral("-cmd"), QStringLiteral("PRAGMA synchronous=FULL"),
        QStringLiteral("-cmd"), QStringLiteral("PRAGMA wal_autocheckpoint=10000")};
    QProcess create;
    // The view of the five fields and its INSTEAD OF trigger let .import load five columns while
    // Riders assigns RiderIndex from its INTEGER PRIMARY KEY; the five indexes are there so the
    // shell's load pays for index upkeep as ours does.
    create.start(sqlite3, setup + QStringList{db, QStringLiteral(
        "CREATE TABLE Riders (RiderIndex INTEGER PRIMARY KEY, Surname TEXT, FirstName TEXT, BDNumber TEXT, "
        "TBNumber TEXT, RCNumber TEXT);"
        "CREATE INDEX RiderKey ON Riders (Surname); CREATE INDEX RiderBDKey ON Riders (BDNumber);"
        "CREATE INDEX RiderTBKey ON Riders (TBNumber); CREATE INDEX RiderRCKey ON Riders (RCNumber);"
        "CREATE INDEX RiderFirstNameKey ON Riders (FirstName);"
        "CREATE VIEW Five AS SELECT Surname, FirstName, BDNumber, TBNumber, RCNumber FROM Riders;"
        "CREATE TRIGGER FiveIn INSTEAD OF INSERT ON Five BEGIN INSERT INTO Riders (Surname, FirstName, BDNumber, "
        "TBNumber, RCNumber) VALUES (NEW.Surname, NEW.FirstName, NEW.BDNumber, NEW.TBNumber, NEW.RCNumber); END;")});
    if (!create.waitForFinished(60000) || create.exitCode() != 0)
        std::exit(2);
    QElapsedTimer timer;
    timer.start();
    QProcess load;
    // --skip 1 leaves out the header line; the timeout is ten minutes.
    load.start(sqlite3, setup + QStringList{db, QStringLiteral(".import --csv --skip 1 '%1' Five").arg(csv)});
    if (!load.waitForFinished(600000) || load.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 .import failed: %s\n", load.readAllStandardError().constData());
        std::exit(2);
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QProcess count;
    count.start(sqlite3, {db, QStringLiteral("SELECT COUNT(*) FROM Riders")});
    count.waitForFinished(60000);
    // A short load shows as a count below riders and ends the benchmark with 2.
    if (count.readAllStandardOutput().trimmed().toInt() != riders) {
        std::fprintf(stderr, "sqlite3 .import did not load every rider\n");
        std::exit(2);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 3;
    int riders = 100000;
    const QStringList args = app.arguments();
    // A flag counts only when a value follows it, and each value is kept at 1 or more.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
        if (args.at(i) == QLatin1String("--riders"))
            riders = std::max(1, args.at(i + 1).toInt());
    }
    // Exits 2 when sqlite3 cannot be found, apart from the 1 that means the ratio was over its
    // limit.
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "sqlite3 is not installed\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("riders.csv"));
    const QByteArray bytes = ridersFile(riders);
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 2;
    file.close();

    QList<double> ours;
    QList<double> shell;
    // The two imports take turns, so neither side gets all the early or all the late runs.
    for (int r = 0; r < runs; ++r) {
        ours << oursMs(bytes, riders);
        shell << sqliteShellMs(sqlite3, csv, riders);
    }
    const double oursMedian = median(ours);
    const double shellMedian = median(shell);
    // For example, 1,800 ms against 900 ms gives 2.00 and passes; anything above 3.00 returns 1.
    const double ratio = oursMedian / shellMedian;
    std::printf("riders: %d, runs: %d\n", riders, runs);
    std::printf("Rider Import (read, check, Riders + RidersExtra): median %.0f ms\n", oursMedian);
    std::printf("sqlite3 .import --csv (Riders' five fields):      median %.0f ms\n", shellMedian);
    std::printf("ratio: %.2f (limit 3.00)\n", ratio);
    return ratio <= 3.0 ? 0 : 1;
}
