#pragma once

#include <QByteArray>
#include <QString>

namespace rw {
class Prompts;
}

// The names of the files the results web site reads, and the one way they
// are written: under a temporary name, renamed into place when whole.
namespace rw::publishing {

// The organiser identifier is the prefix of every published file name, so
// it must be set ("0" is the placeholder) and hold letters and digits only.
bool isUsableOrganiserId(const QString &id);
// Says why the identifier cannot be used; true when it can.
bool checkOrganiserId(const QString &id, Prompts &prompts);

// identifier + "$" + kind + extension: "7$Results.HTML", "7$Emails.XLS".
QString publishedFileName(const QString &id, const QString &kind, const QString &extension);

// Server folders under the site's base folder.
inline const QString kShowsFolder = QStringLiteral("Shows");
inline const QString kEntriesFolder = QStringLiteral("Entries");
inline const QString kResultsFolder = QStringLiteral("Results");
inline const QString kEmailsFolder = QStringLiteral("Emails");

// Writes the bytes whole or not at all (the older file stays). False with
// the reason when nothing was written.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace rw::publishing
