#pragma once

#include <QByteArray>
#include <QString>

namespace rw {

struct DataPaths;
class Prompts;

// Development mode is a setting of the installation: a file in the data
// folder, readable by its owner only, that holds a salted hash of the
// development password (never the password itself). Without that file the
// installation is not in development mode and the mode cannot be entered;
// the program holds no password of its own.
namespace devmode {

QString settingsFile(const DataPaths &paths);

// True when the installation carries a usable password setting.
bool isEnabled(const DataPaths &paths);

// Stores a new salted hash of `password` (owner-only file, written whole or
// not at all). An empty password is refused.
bool setPassword(const DataPaths &paths, const QString &password, QString *error = nullptr);
// Removes the setting: the installation leaves development mode.
bool clearPassword(const DataPaths &paths, QString *error = nullptr);

// Whether `password` matches the stored hash; false when there is no setting.
bool checkPassword(const DataPaths &paths, const QString &password);

// PBKDF2 with HMAC-SHA-256.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length);

inline constexpr int kIterations = 150000;

} // namespace devmode

// The rule of the password dialog: a right password succeeds; a wrong one is
// answered with "Invalid Password" and the dialog stays open.
class PasswordCheck {
public:
    PasswordCheck(const DataPaths &paths, Prompts &prompts);
    bool submit(const QString &password);

private:
    const DataPaths &m_paths;
    Prompts &m_prompts;
};

} // namespace rw
