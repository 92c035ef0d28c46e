#pragma once

namespace rw {

struct CommandLine;

// Sets or clears the development password of an installation from the
// command line. The password is read from standard input (without echo on a
// terminal), so it never shows in the process list or the shell history.
int runDevelopmentPasswordCommand(const CommandLine &commandLine);

} // namespace rw
