#include "paths.h"

#include <QDir>
#include <QStandardPaths>

namespace rw {

static QString cleanFolder(QString path)
{
    for (int i = 0; i < path.size(); ++i) {
        if (path.at(i).category() == QChar::Other_Control) {
            path.truncate(i);
            break;
        }
    }
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString DataPaths::resolveDocuments(const QString &commandLineValue)
{
    QString folder = commandLineValue;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("RINGWELL_DOCUMENTS");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return cleanFolder(QDir(folder).absolutePath());
}

DataPaths DataPaths::forDocuments(const QString &documentsFolder)
{
    DataPaths p;
    p.documents = cleanFolder(documentsFolder);
    p.ringwell = p.documents + QStringLiteral("Ringwell");
    p.dataFolder = p.ringwell + QStringLiteral("/DressTests");
    p.input = p.ringwell + QStringLiteral("/Input");
    p.output = p.ringwell + QStringLiteral("/Output");
    return p;
}

QString DataPaths::showDatabaseFile() const
{
    return dataFolder + QStringLiteral("/ringwell.sqlite");
}

QString DataPaths::testLibraryFile() const
{
    return dataFolder + QStringLiteral("/RingwellTests.sqlite");
}

QString DataPaths::lockFile() const
{
    return dataFolder + QStringLiteral("/ringwell.lock");
}

QString DataPaths::sessionMarkerFile() const
{
    return dataFolder + QStringLiteral("/ringwell.session");
}

bool DataPaths::ensureFolders(QString *error) const
{
    for (const QString &folder : {dataFolder, input, output}) {
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("Cannot create the folder %1").arg(folder);
            return false;
        }
    }
    // The data folder holds the registers: owner only.
    QFile::setPermissions(dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

} // namespace rw
