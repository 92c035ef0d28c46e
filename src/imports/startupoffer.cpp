#include "startupoffer.h"

#include "databasefile.h"
#include "datastore.h"
#include "folderimport.h"
#include "prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace rw::imports {

bool offerImportAtStart(Prompts &prompts, const QString &dataFolder, const QStringList &files)
{
    if (!legacyFolderPresent(dataFolder)) {
        prompts.information(databasefile::olderFormatNotice(dataFolder, files));
        return false;
    }
    const QString text =
        QCoreApplication::translate("rw::imports", "The data folder %1 holds the tables of an existing data folder:")
            .arg(QDir::toNativeSeparators(dataFolder))
        + QStringLiteral("\r\n") + files.join(QStringLiteral(", ")) + QStringLiteral("\r\n")
        + QCoreApplication::translate("rw::imports",
                                      "Import them into the new show database now? No lays down an empty show "
                                      "database beside them and does not ask again.");
    return prompts.confirm(text, Button::Yes | Button::No) == Button::Yes;
}

bool importAtStartWithoutWindows(DataStore &store)
{
    class StderrProgress : public ImportProgress {
    public:
        void tableStarted(const QString &table, qint64 rows) override
        {
            std::fprintf(stderr, "import-folder: reading %s (%lld rows)\n", qPrintable(table), rows);
        }
    } progress;
    const FolderImportResult result = importDataFolder(store, store.paths().dataFolder, &progress);
    for (const QString &line : result.summaryLines())
        std::fprintf(stderr, "import-folder: %s\n", qPrintable(line));
    return result.imported;
}

} // namespace rw::imports
