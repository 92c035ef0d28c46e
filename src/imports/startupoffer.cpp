/*
 * Decides at start-up whether an older data folder's tables are imported. Without the legacy
 * folder, only a notice naming the files is shown and false is returned. Otherwise the user is
 * asked, with the folder and table names, and only Yes returns true. The windowless path imports
 * at once into the open store.
 */
#include "startupoffer.h"

#include "databasefile.h"
#include "datastore.h"
#include "folderimport.h"
#include "importfoldercommand.h"
#include "prompts.h"

#include <QCoreApplication>
#include <QDir>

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
    // Any answer other than Yes returns false.
    return prompts.confirm(text, Button::Yes | Button::No) == Button::Yes;
}

bool importAtStartWithoutWindows(DataStore &store)
{
    return importReportingToStderr(store, store.paths().dataFolder);
}

} // namespace rw::imports
