#pragma once

#include <QFile>
#include <QString>

namespace rw::indexmend {

// indexmend.log in the data folder: appended to by every run, one dated
// header per run, then its steps with their times, findings, files written
// and rows read and lost. Nothing is written before open().
class RepairLog {
public:
    explicit RepairLog(const QString &file);

    bool open(const QString &header);
    bool isOpen() const { return m_file.isOpen(); }
    void line(const QString &text);
    void step(const QString &name, qint64 milliseconds);
    QString fileName() const { return m_file.fileName(); }

private:
    QFile m_file;
};

} // namespace rw::indexmend
