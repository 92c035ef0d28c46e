#pragma once

#include <QString>

namespace rw {

// The folders below the documents folder, computed once at start-up.
struct DataPaths {
    QString documents;  // the user's documents folder, ends with '/'
    QString ringwell;   // <documents>Ringwell
    QString dataFolder; // Ringwell/DressTests
    QString input;      // Ringwell/Input
    QString output;     // Ringwell/Output

    QString showDatabaseFile() const; // DressTests/ringwell.sqlite
    QString testLibraryFile() const;  // DressTests/RingwellTests.sqlite
    QString lockFile() const;         // DressTests/ringwell.lock
    // Present while a program has the show database open; left behind when
    // it was interrupted, which asks for a full check at the next start.
    QString sessionMarkerFile() const; // DressTests/ringwell.session

    static DataPaths forDocuments(const QString &documentsFolder);

    // The documents folder: the command-line value when given, else
    // RINGWELL_DOCUMENTS, else the desktop's documents folder. The path is cut
    // at its first control character and given a trailing '/'.
    static QString resolveDocuments(const QString &commandLineValue);

    // Creates the folders that are missing. Returns false with a reason when a
    // folder cannot be made.
    bool ensureFolders(QString *error) const;
};

} // namespace rw
