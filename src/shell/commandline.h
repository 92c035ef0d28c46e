#pragma once

#include <QString>
#include <QStringList>

namespace rw {

struct CommandLine {
    QString documents;   // --documents DIR
    bool startupCheck = false;
    // Installation settings of development mode; the password is read from
    // standard input, never from the command line.
    bool setDevelopmentPassword = false;   // --set-development-password
    bool clearDevelopmentPassword = false; // --clear-development-password
    QString importFolder; // --import-folder OLD: import an old data folder without a screen
    QString error;       // set when the arguments cannot be understood

    static CommandLine parse(const QStringList &arguments);
    static QString usage();
};

} // namespace rw
