/*
 * Finds the documents folder, builds the program's folder and file paths under it, and creates the
 * folders that are missing. resolveDocuments chooses the folder, forDocuments builds every path by
 * joining strings onto its cleaned value, and ensureFolders creates the folders those file paths
 * sit in.
 */
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace rw {

static QString cleanFolder(QString path)
{
    // Everything from the first control character onward is dropped; an empty path stays empty and
    // gets no slash.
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
    // A relative value is resolved against the current folder before it is cleaned.
    return cleanFolder(QDir(folder).absolutePath());
}

DataPaths DataPaths::forDocuments(const QString &documentsFolder)
{
    DataPaths p;
    p.documents = cleanFolder(documentsFolder);
    // documents already ends with '/', so no separator is added here; an empty documents value
    // leaves all these paths relative to the current folder.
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
    // Folders that exist keep their permissions; the ones made here hold the
    // registers and are the owner's alone.
    const QString documentsFolder = documents.isEmpty() ? QDir::currentPath() : documents;
    // mkpath also makes any missing parent folders, while the folders below are made one level at
    // a time with mkdir, so the list must name each parent before its children.
    if (!QDir(documentsFolder).exists() && !QDir().mkpath(documentsFolder)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(documentsFolder);
        return false;
    }
    for (const QString &folder : {ringwell, dataFolder, input, output}) {
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkdir(folder)) {
            if (error)
                *error = QStringLiteral("Cannot create the folder %1").arg(folder);
            return false;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return true;
}

} // namespace rw
