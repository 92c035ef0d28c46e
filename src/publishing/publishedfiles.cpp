/*
 * Checks the organiser identifier that starts every published file name, builds those names, and
 * writes files whole through QSaveFile.
 */
#include "publishedfiles.h"

#include "prompts.h"

#include <QSaveFile>

namespace rw::publishing {

bool isUsableOrganiserId(const QString &id)
{
    if (id.isEmpty() || id == QLatin1String("0"))
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits pass, so the identifier cannot add a "$", a separator or a
        // path part to the file name.
        const bool ascii = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ascii)
            return false;
    }
    return true;
}

bool checkOrganiserId(const QString &id, Prompts &prompts)
{
    if (isUsableOrganiserId(id))
        return true;
    // The unset case gets its own message, separate from the bad-character case.
    if (id.isEmpty() || id == QLatin1String("0"))
        prompts.error(QStringLiteral("No organiser identifier has been set: nothing can be published until it is."));
    else
        prompts.error(QStringLiteral("The organiser identifier \"%1\" may hold only letters and digits: "
                                     "nothing can be published until it is corrected.")
                          .arg(id));
    return false;
}

QString publishedFileName(const QString &id, const QString &kind, const QString &extension)
{
    // "AB1", "Results" and ".HTML" give "AB1$Results.HTML".
    return id + QLatin1Char('$') + kind + extension;
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that only commit() puts in place, so on any failure the
    // file already at path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace rw::publishing
