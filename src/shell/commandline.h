#pragma once

#include <QString>
#include <QStringList>

namespace rw {

struct CommandLine {
    QString documents;   // --documents DIR
    bool startupCheck = false;
    QString error;       // set when the arguments cannot be understood

    static CommandLine parse(const QStringList &arguments);
};

} // namespace rw
