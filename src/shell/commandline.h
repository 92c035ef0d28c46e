#pragma once

#include <QString>
#include <QStringList>

namespace rw {

struct CommandLine {
    QString documents;   // --documents DIR
    QString database;    // --database URL: the show database on a server
    bool startupCheck = false;
    // Installation settings of development mode; the password is read from
    // standard input, never from the command line.
    bool setDevelopmentPassword = false;   // --set-development-password
    bool clearDevelopmentPassword = false; // --clear-development-password
    QString importFolder; // --import-folder OLD: import an old data folder without a screen
    QString copyTo;      // --copy-to URL: the data folder's show database onto an empty server database
    QString copyFrom;    // --copy-from URL: a server's show database into a data folder without one
    // A job without windows (--report, --export, --workbook, --convert-event,
    // --import): its name without dashes, and every argument that is not
    // --documents, --database or one of Qt's, in order, the job's flag first.
    QString task;
    QStringList taskArguments;
    QString error;       // set when the arguments cannot be understood

    // Whether the program runs without windows (the start-up check, the
    // import of an old data folder, the copies to and from a server and the
    // password settings), decided before the application object exists.
    static bool runsWithoutWindows(int argc, char **argv);
    // Whether a job (--report, --export, ...) is named: such a run draws
    // pages offscreen.
    static bool namesAJob(int argc, char **argv);

    // The arguments left after the application object has taken Qt's own
    // options. A run without windows has a core application, which leaves
    // them: they are accepted and ignored here.
    static CommandLine parse(const QStringList &arguments);
    // The same from the bytes given: an argument that is not valid text in
    // the system's encoding is refused rather than read as another path.
    static CommandLine parse(int argc, char **argv);
    static QString usage();
};

} // namespace rw
