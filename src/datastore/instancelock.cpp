#include "instancelock.h"

#include <QFileInfo>
#include <QLockFile>

namespace rw {

InstanceLock::InstanceLock(const QString &lockFile) : m_lock(std::make_unique<QLockFile>(lockFile))
{
    // Held for the life of the program: never stale by age, only when the
    // process that wrote it is gone.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock()
{
    m_failure.clear();
    m_heldByOther = false;
    if (m_lock->isLocked())
        return true;
    if (m_lock->tryLock(0))
        return true;
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        // Only a lock file can be held by another copy; anything else under
        // its name is a problem of the folder, not a running program.
        if (QFileInfo(m_lock->fileName()).isFile()) {
            m_heldByOther = true;
            break;
        }
        m_failure = QStringLiteral("Cannot create the lock file %1: something else has that name").arg(m_lock->fileName());
        break;
    case QLockFile::PermissionError:
        m_failure = QStringLiteral("Cannot create the lock file %1: permission denied").arg(m_lock->fileName());
        break;
    default:
        m_failure = QStringLiteral("Cannot create the lock file %1").arg(m_lock->fileName());
        break;
    }
    return false;
}

bool InstanceLock::isLocked() const
{
    return m_lock->isLocked();
}

void InstanceLock::unlock()
{
    m_lock->unlock();
}

} // namespace rw
