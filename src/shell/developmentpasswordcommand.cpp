/*
 * Runs the command-line settings of development mode. With --clear-development-password it removes
 * the setting; otherwise it reads a password from standard input and stores its hash. It reports
 * on standard error and returns the exit code, 0 or 1.
 */
#include "developmentpasswordcommand.h"

#include "commandline.h"
#include "developmentmode.h"
#include "paths.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace rw {

namespace {

void say(const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

QString readLineQuietly(const char *prompt)
{
    // The prompt and the echo switch apply only when standard input is a terminal; afterwards the
    // saved terminal settings are written back. Piped input is read as it comes.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs(prompt, stderr);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= tcflag_t(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    for (int ch = std::getchar(); ch != EOF && ch != '\n'; ch = std::getchar())
        line.push_back(char(ch));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    // Drops the carriage return of CRLF input: "secret\r\n" gives "secret".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

} // namespace

int runDevelopmentPasswordCommand(const CommandLine &cl)
{
    const DataPaths paths = DataPaths::forDocuments(DataPaths::resolveDocuments(cl.documents));
    QString error;
    // Clearing wins when both flags are set.
    if (cl.clearDevelopmentPassword) {
        if (!devmode::clearPassword(paths, &error)) {
            say(error);
            return 1;
        }
        say(QStringLiteral("Development mode is off for %1").arg(paths.dataFolder));
        return 0;
    }
    const QString password = readLineQuietly("Development password: ");
    // Confirmation is asked only on a terminal, so piped input supplies one line. An empty line
    // reaches setPassword, which refuses it.
    if (isatty(STDIN_FILENO) && readLineQuietly("Again: ") != password) {
        say(QStringLiteral("The two passwords differ; nothing was changed."));
        return 1;
    }
    if (!devmode::setPassword(paths, password, &error)) {
        say(error);
        return 1;
    }
    say(QStringLiteral("Development mode is on for %1").arg(paths.dataFolder));
    return 0;
}

} // namespace rw
