#include "commandline.h"

namespace rw {

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine c;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--startup-check")) {
            c.startupCheck = true;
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
    return c;
}

} // namespace rw
