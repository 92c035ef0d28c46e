#include "instancelock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rw {

namespace {

bool sameFile(int fd, const QByteArray &path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

} // namespace

InstanceLock::InstanceLock(const QString &lockFile) : m_fileName(lockFile) {}

InstanceLock::~InstanceLock()
{
    unlock();
}

bool InstanceLock::tryLock()
{
    m_failure.clear();
    m_heldByOther = false;
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_fileName);
    // A copy that is closing removes the file while it still holds the lock;
    // one that opened the old file just then finds it gone and tries again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            if (error == EACCES || error == EPERM || error == EROFS)
                m_failure = QStringLiteral("Cannot create the lock file %1: permission denied").arg(m_fileName);
            else if (error == EISDIR || QFileInfo(m_fileName).exists())
                m_failure = QStringLiteral("Cannot create the lock file %1: something else has that name")
                                .arg(m_fileName);
            else
                m_failure = QStringLiteral("Cannot create the lock file %1").arg(m_fileName);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                m_heldByOther = true;
                return false;
            }
            m_failure = QStringLiteral("Cannot create the lock file %1").arg(m_fileName);
            return false;
        }
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        // Who holds it, for a person looking at the folder; nothing reads it.
        const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n'
            + QCoreApplication::applicationName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) == 0 && ::write(fd, holder.constData(), size_t(holder.size())) < 0) {
            // The lock is held all the same; the note is only a courtesy.
        }
        m_fd = fd;
        return true;
    }
    m_failure = QStringLiteral("Cannot create the lock file %1").arg(m_fileName);
    return false;
}

void InstanceLock::unlock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so no other copy can take a file that is
    // about to disappear.
    ::unlink(QFile::encodeName(m_fileName).constData());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace rw
