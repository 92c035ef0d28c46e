#pragma once

#include "ftpaccount.h"

#include <QString>
#include <optional>

namespace rw {
struct DataPaths;
class Prompts;
} // namespace rw

// The upload account kept beside the show database in a file only its
// owner may read or write ("DressTests/publishing.conf"). The password is
// in it because it must be sent; it is never printed, logged or put in a URL.
namespace rw::publishing::accountsettings {

QString settingsFile(const DataPaths &paths);

// Nothing when there is no file. A file others may read is refused (with
// the reason) rather than used.
std::optional<FtpAccount> read(const DataPaths &paths, QString *error = nullptr);
// The account when it can be used for an upload; else nothing, after
// saying why (no account set, or the file refused).
std::optional<FtpAccount> readUsable(const DataPaths &paths, Prompts &prompts);
bool write(const DataPaths &paths, const FtpAccount &account, QString *error = nullptr);
bool clear(const DataPaths &paths, QString *error = nullptr);

} // namespace rw::publishing::accountsettings
