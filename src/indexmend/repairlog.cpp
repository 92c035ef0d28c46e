#include "repairlog.h"

#include <QFileInfo>

namespace rw::indexmend {

RepairLog::RepairLog(const QString &file) : m_file(file) {}

bool RepairLog::open(const QString &header)
{
    const bool existed = QFileInfo::exists(m_file.fileName());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    if (!existed)
        m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (m_file.size() > 0)
        m_file.write("\n");
    line(header);
    return true;
}

void RepairLog::line(const QString &text)
{
    if (!m_file.isOpen())
        return;
    // Written at once, so that the log tells how far a run got even when it
    // is cut short.
    m_file.write(text.toUtf8() + '\n');
    m_file.flush();
}

void RepairLog::step(const QString &name, qint64 milliseconds)
{
    line(QStringLiteral("  %1: %2 ms").arg(name).arg(milliseconds));
}

} // namespace rw::indexmend
