/*
 * Keeps an installation's development password as a salted PBKDF2-HMAC-SHA-256 hash in a key=value
 * file in the data folder, and checks passwords against it. setPassword writes the file whole and
 * clearPassword removes it. isEnabled and checkPassword both read the file through readSetting,
 * which accepts it only when every field is in range. PasswordCheck wraps checkPassword for the
 * password dialog and reports a wrong entry through the prompts.
 */
#include "developmentmode.h"

#include "paths.h"
#include "prompts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <optional>

namespace rw {

namespace devmode {

namespace {

const QByteArray kScheme = QByteArrayLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMinIterations = 10000;
// Iteration counts outside these bounds make the setting unreadable.
constexpr int kMaxIterations = 5000000; // a check never freezes the window for long

struct Setting {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// The file holds one "key=value" per line; unknown lines are ignored.
std::optional<Setting> readSetting(const DataPaths &paths)
{
    QFile f(settingsFile(paths));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Setting s;
    QByteArray scheme;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine(4096).trimmed();
        const int eq = line.indexOf('=');
        // Skips comment lines and lines without a key before '=': eq is -1 when there is no '='
        // and 0 when the key is empty. A key given twice keeps its last value.
        if (line.startsWith('#') || eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (key == "scheme")
            scheme = value;
        else if (key == "iterations")
            s.iterations = value.toInt();
        else if (key == "salt")
            s.salt = QByteArray::fromBase64(value);
        else if (key == "hash")
            s.hash = QByteArray::fromBase64(value);
    }
    // A foreign scheme, a non-numeric iterations value (toInt gives 0), a short salt or a hash of
    // other than 32 bytes all count as no setting, so the installation is then not in development
    // mode.
    if (scheme != kScheme || s.iterations < kMinIterations || s.iterations > kMaxIterations || s.salt.size() < kSaltBytes
        || s.hash.size() != kHashBytes)
        return std::nullopt;
    return s;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // ORs the XOR of every byte pair, so the loop always visits all bytes: "ab" against "ac" gives
    // 'b'^'c' = 1 and so false.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString settingsFile(const DataPaths &paths)
{
    return paths.dataFolder + QStringLiteral("/development.conf");
}

bool isEnabled(const DataPaths &paths)
{
    return readSetting(paths).has_value();
}

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // One block per 32-byte HMAC-SHA-256 output, numbered from 1: a length of 32 takes one block,
    // while 40 takes two and keeps the first 40 bytes.
    for (quint32 block = 1; out.size() < length; ++block) {
        // The block number follows the salt as four big-endian bytes, block 1 being 00 00 00 01.
        QByteArray counter(4, '\0');
        counter[0] = char((block >> 24) & 0xff);
        counter[1] = char((block >> 16) & 0xff);
        counter[2] = char((block >> 8) & 0xff);
        counter[3] = char(block & 0xff);
        // reset clears the data but keeps the password key, so each result is an HMAC keyed by the
        // password.
        mac.reset();
        mac.addData(salt);
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Each further round hashes the previous result and XORs it into t; with iterations of 1
        // or less, t is just the first result.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

bool setPassword(const DataPaths &paths, const QString &password, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (password.isEmpty())
        return fail(QStringLiteral("The development password must not be empty"));
    if (!paths.ensureFolders(error))
        return false;

    // A fresh random salt each time, so setting the same password twice stores different hashes.
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, kIterations, kHashBytes);

    // QSaveFile writes a temporary file and replaces the setting only on commit, so a failed write
    // leaves any earlier setting as it was.
    QSaveFile f(settingsFile(paths));
    if (!f.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Cannot write %1").arg(f.fileName()));
    // Owner only, before anything is written to it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write("# Ringwell development mode: a salted hash of the password, never the password.\n");
    f.write("scheme=" + kScheme + '\n');
    f.write("iterations=" + QByteArray::number(kIterations) + '\n');
    f.write("salt=" + salt.toBase64() + '\n');
    f.write("hash=" + hash.toBase64() + '\n');
    if (!f.commit())
        return fail(QStringLiteral("Cannot write %1").arg(settingsFile(paths)));
    // Owner-only permissions are applied again to the final path once commit has put the file in
    // place.
    QFile::setPermissions(settingsFile(paths), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool clearPassword(const DataPaths &paths, QString *error)
{
    const QString file = settingsFile(paths);
    // An absent file is already the cleared state and counts as success.
    if (QFile::exists(file) && !QFile::remove(file)) {
        if (error)
            *error = QStringLiteral("Cannot remove %1").arg(file);
        return false;
    }
    return true;
}

bool checkPassword(const DataPaths &paths, const QString &password)
{
    const std::optional<Setting> s = readSetting(paths);
    if (!s || password.isEmpty())
        return false;
    // Uses the salt and iteration count from the file, not kIterations, so a setting written with
    // another count still verifies.
    return sameBytes(pbkdf2Sha256(password.toUtf8(), s->salt, s->iterations, kHashBytes), s->hash);
}

} // namespace devmode

PasswordCheck::PasswordCheck(const DataPaths &paths, Prompts &prompts) : m_paths(paths), m_prompts(prompts) {}

bool PasswordCheck::submit(const QString &password)
{
    if (devmode::checkPassword(m_paths, password))
        return true;
    // Returns false after the message, and the dialog stays open.
    m_prompts.error(QStringLiteral("Invalid Password"));
    return false;
}

} // namespace rw
