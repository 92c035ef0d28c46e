#include "commandline.h"

namespace rw {

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine c;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--startup-check")) {
            c.startupCheck = true;
        } else if (a == QLatin1String("--set-development-password")) {
            c.setDevelopmentPassword = true;
        } else if (a == QLatin1String("--clear-development-password")) {
            c.clearDevelopmentPassword = true;
        } else if (a == QLatin1String("--import-folder")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                c.error = QStringLiteral("--import-folder needs a folder");
                return c;
            }
            c.importFolder = arguments.at(++i);
        } else if (a == QLatin1String("--documents")) {
            if (i + 1 >= arguments.size()) {
                c.error = QStringLiteral("--documents needs a folder");
                return c;
            }
            c.documents = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--documents="))) {
            c.documents = a.mid(int(qstrlen("--documents=")));
        } else if (a.startsWith(QLatin1String("-platform")) || a.startsWith(QLatin1String("-style"))) {
            ++i; // Qt's own options with a value
        } else {
            c.error = QStringLiteral("Unknown option: ") + a;
            return c;
        }
    }
    if (c.setDevelopmentPassword && c.clearDevelopmentPassword)
        c.error = QStringLiteral("--set-development-password and --clear-development-password exclude each other");
    if (!c.importFolder.isEmpty() && (c.startupCheck || c.setDevelopmentPassword || c.clearDevelopmentPassword))
        c.error = QStringLiteral("--import-folder runs on its own");
    return c;
}

QString CommandLine::usage()
{
    return QStringLiteral("Usage: ringwell [--documents DIR] [--startup-check]\n"
                          "       ringwell [--documents DIR] --set-development-password   (password on standard input)\n"
                          "       ringwell [--documents DIR] --clear-development-password\n"
                          "       ringwell [--documents DIR] --import-folder OLD");
}

} // namespace rw
