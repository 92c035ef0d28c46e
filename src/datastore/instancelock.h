#pragma once

#include <QString>

namespace rw {

// Keeps a second copy of the program off the same data folder. The lock is
// an operating-system lock (flock) on a file in the data folder, so it goes
// away with the process that holds it: a copy that crashed or was killed at
// any moment, even while writing the file, never blocks the next start.
class InstanceLock {
public:
    explicit InstanceLock(const QString &lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when this object now holds the lock (or already held it).
    bool tryLock();
    bool isLocked() const { return m_fd >= 0; }
    void unlock();

    // Why the lock could not be taken, for an error other than "another copy
    // holds it" (a folder without write permission, for example).
    QString failureReason() const { return m_failure; }
    bool heldByAnotherCopy() const { return m_heldByOther; }

    static QString alreadyRunningText() { return QStringLiteral("This program is already running"); }

private:
    QString m_fileName;
    int m_fd = -1;
    QString m_failure;
    bool m_heldByOther = false;
};

} // namespace rw
