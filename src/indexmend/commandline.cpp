/*
 * Reads the indexmend arguments into a CommandLine, stopping at the first bad one and leaving its
 * message in `error`.
 */
#include "commandline.h"

namespace rw::indexmend {

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine cl;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--check-only")) {
            cl.checkOnly = true;
        } else if (a == QLatin1String("--documents")) {
            // A missing folder or an empty next argument is an error; otherwise the folder is
            // consumed as the next argument.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                cl.error = QStringLiteral("--documents needs a folder");
                return cl;
            }
            cl.documents = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--documents="))) {
            // mid(12) drops the 12 characters of "--documents="; if the option is given twice, the
            // last one wins.
            cl.documents = a.mid(12);
            if (cl.documents.isEmpty()) {
                cl.error = QStringLiteral("--documents needs a folder");
                return cl;
            }
        } else {
            cl.error = QStringLiteral("Unknown argument: ") + a;
            return cl;
        }
    }
    return cl;
}

QString CommandLine::usage()
{
    return QStringLiteral("usage: indexmend [--documents DIR] [--check-only]");
}

} // namespace rw::indexmend
