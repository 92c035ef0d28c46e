#pragma once

#include "clock.h"
#include "databasecheck.h"
#include "paths.h"
#include "prompts.h"
#include "repairlog.h"
#include "target.h"

#include <QList>
#include <QString>
#include <functional>

namespace rw::indexmend {

// The exit codes of a run.
enum ExitCode { kSound = 0, kNotSound = 1, kBadArguments = 2 };

struct StepTime {
    QString step;
    qint64 milliseconds = 0;
    qint64 cpuMilliseconds = 0; // processor time of the process meanwhile, free of other programs' load
};

struct RunResult {
    int exitCode = kNotSound;
    QList<StepTime> steps;
    QString logFile; // empty when no log could be written
};

// Checks, backs up, reindexes or recovers the show database and then the
// test library of a data folder, holding the folder's lock for the whole
// run. Every message goes through the prompts; the outcome is the exit code.
class RepairService {
public:
    RepairService(const DataPaths &paths, Prompts &prompts, const Clock &clock);

    struct Options {
        bool checkOnly = false; // writes nothing but the log
    };
    // Called with the step being started, for a progress display.
    void setProgress(std::function<void(const QString &step)> progress) { m_progress = std::move(progress); }

    RunResult run(const Options &options);

    // Texts of the outcome.
    static QString completedText();
    static QString runningText();
    static QString cannotWriteText(const QString &folder);
    static QString failedText(const QString &reason);
    static QString recoveredText(qint64 lost, const QString &damagedName);

    static QString logFileName() { return QStringLiteral("indexmend.log"); }

private:
    struct Outcome;
    Outcome processTarget(const Target &target, const Options &options, bool readOnlyFolder);
    Outcome mendIndexes(const Target &target, const CheckResult &check);
    Outcome recover(const Target &target, const QString &sourceName);
    bool finalCheck(const Target &target, QString *problems);
    void timed(const QString &step, const std::function<void()> &work);
    QString openOptions(bool readOnlyFolder) const;

    DataPaths m_paths;
    Prompts &m_prompts;
    const Clock &m_clock;
    std::function<void(const QString &)> m_progress;
    RepairLog *m_log = nullptr;
    QString m_stamp;
    RunResult m_result;
};

} // namespace rw::indexmend
