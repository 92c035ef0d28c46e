#pragma once

#include <QString>
#include <QStringList>

namespace rw::indexmend {

// indexmend [--documents DIR] [--check-only]
struct CommandLine {
    QString documents;
    bool checkOnly = false;
    QString error; // set for bad arguments

    static CommandLine parse(const QStringList &arguments); // without the program name
    static QString usage();
};

} // namespace rw::indexmend
