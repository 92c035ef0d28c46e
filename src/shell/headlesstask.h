#pragma once

#include "showrow.h"

#include <QStringList>
#include <functional>
#include <optional>

class QCommandLineParser;

namespace rw {

class AnsweredPrompts;
class DataStore;
class Prompts;
struct CommandLine;
struct DataPaths;

// A job run from the command line without windows (--report, --export,
// --workbook, --convert-event, --import): the same services as the windows,
// with the questions answered by the job's own options.
struct HeadlessTask {
    // Exit codes every job uses.
    static constexpr int Done = 0;         // written / imported / converted
    static constexpr int Nothing = 1;      // nothing to do, or refused by a rule: no file, no change
    static constexpr int BadArguments = 2; // not understood, or the data folder cannot be used

    QString name; // the flag without dashes: "report"
    // Runs on the open store. `arguments` are the job's own, its flag and
    // value first ("--report", "show-results", "--show", "12", ...); parse
    // them with QCommandLineParser after a program name.
    std::function<int(DataStore &store, const DataPaths &paths, AnsweredPrompts &prompts,
                      const QStringList &arguments)>
        run;
};

// Opens the data folder's store as a start of the program does (the folder
// lock held, the server when --database says so), runs the job and prints
// "<name>: ok" or "<name>: failed" last. A data folder that cannot be used
// exits BadArguments with the reason.
int runHeadlessTask(const CommandLine &cl, const HeadlessTask &task);

// Parses a job's own arguments after a program name; false, with the reason
// said ("Unexpected argument: " and the words left over), when they are not
// understood.
bool parseJobArguments(QCommandLineParser &parser, const QStringList &arguments, Prompts &prompts);

// The show that a job's --show names; none, with "No show numbered " + the
// text said, when there is no such show.
std::optional<ShowRow> jobShow(const DataStore &store, const QString &text, Prompts &prompts);

} // namespace rw
