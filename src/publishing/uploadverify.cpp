/*
 * Sends one local file to a folder under the site's base folder, or in Check mode only inspects
 * it, then checks the result on the server. run opens an FtpSession, moves into the folder, and
 * stores an upload under a temporary name. It then confirms the current folder, lists the file,
 * and reads the single listing line for name, size and date before renaming the upload into place.
 * Each stage reports through setStatus to the observer and leaves its text in m_status.
 * publishWithRetry repeats run until it succeeds or the user declines, and serverCopyMatches
 * compares the server's bytes with the local file.
 */
#include "uploadverify.h"

#include "clock.h"
#include "ftpsession.h"
#include "listingline.h"
#include "prompts.h"
#include "validation.h"

#include <QFile>
#include <QFileInfo>

namespace rw::publishing {

namespace {

const QString kBaseFolder = QStringLiteral("/httpdocs/");

} // namespace

QString modeText(TransferMode mode)
{
    return mode == TransferMode::Upload ? QStringLiteral("Upload") : QStringLiteral("Check");
}

UploadAndVerify::UploadAndVerify(const FtpAccount &account, Prompts &prompts, const Clock &clock)
    : m_account(account), m_prompts(prompts), m_clock(clock)
{
}

QString UploadAndVerify::speedText(qint64 bytes, qint64 elapsedMs)
{
    // Elapsed time below 1 ms counts as 1 ms so nothing divides by zero; 2048 bytes in 1000 ms
    // gives "Uploade speed 2.00 KB/s".
    const double seconds = std::max<qint64>(elapsedMs, 1) / 1000.0;
    return QStringLiteral("Uploade speed ") + QString::number(bytes / 1024.0 / seconds, 'f', 2)
        + QStringLiteral(" KB/s");
}

QString UploadAndVerify::temporaryName(const QString &name)
{
    return name + QStringLiteral(".uploading");
}

void UploadAndVerify::setStatus(const QString &text)
{
    // The text is kept even without an observer, because publishWithRetry reads it after the call.
    m_status = text;
    if (m_observer)
        m_observer->status(text);
}

bool UploadAndVerify::run(const QString &localPath, const QString &title, TransferMode mode, const QString &folder)
{
    // The log holds only this call's listing; a failure before the listing leaves it empty.
    m_log.clear();
    const QString modeName = modeText(mode);
    const QString name = QFileInfo(localPath).fileName();
    const qint64 size = validation::fileSizeOf(localPath);
    // A negative size counts as a missing file, and the call fails before any connection is made.
    if (size < 0) {
        setStatus(modeName + QStringLiteral(" file does not exist on local computer"));
        m_prompts.error(title + kLfCr + modeName + QStringLiteral(" file does not exist on local computer"));
        return false;
    }
    const QDate startDay = m_clock.today();
    const QString expectedFolder = kBaseFolder + folder;

    // The connection is dropped in every case when the session goes.
    FtpSession session(m_account, m_limits);
    // Counts the stages passed so the total can be checked at the end; connecting counts as two.
    int steps = 0;
    setStatus(QStringLiteral("Connecting to the server"));
    if (!session.connect()) {
        setStatus(QStringLiteral("Failed to Connect"));
        return false;
    }
    steps += 2;
    setStatus(QStringLiteral("Connection Estabished"));

    if (!session.changeFolder(expectedFolder)) {
        setStatus(QStringLiteral("Failed to change to folder: ") + folder);
        return false;
    }
    ++steps;
    setStatus(QStringLiteral("Changed to folder: ") + folder);

    // An upload is checked under its temporary name and goes live last.
    QString listedName = name;
    const QString temporary = temporaryName(name);
    // Failures from the store up to the rename go through here; in Upload mode they remove the
    // temporary file so no unchecked copy stays behind, while in Check mode nothing is removed.
    auto fail = [&](const QString &status) {
        setStatus(status);
        if (mode == TransferMode::Upload)
            session.removeQuietly(expectedFolder, temporary);
        return false;
    };
    if (mode == TransferMode::Upload) {
        if (!session.store(localPath, expectedFolder, temporary, size, m_observer))
            return fail(QStringLiteral("Failed to Upload: ") + name);
        if (m_observer)
            m_observer->status(QStringLiteral("Transfer complete."));
        ++steps;
        setStatus(QStringLiteral("File Uploaded: ") + name);
        // Until the rename, the server holds the file under its temporary name, so the listing and
        // the name check look for that.
        listedName = temporary;
    }

    const std::optional<QString> actual = session.currentFolder(expectedFolder);
    if (!actual)
        return fail(QStringLiteral("Failed to retrieve current website directory"));
    // The expected folder includes the base folder; any other folder is shown in an error box as
    // well as the status.
    if (*actual != expectedFolder) {
        m_prompts.error(title + kLfCr + QStringLiteral("Current Directory Mismatch") + kCrLf
                        + QStringLiteral("Expecting: ") + expectedFolder + kCrLf + QStringLiteral("Actual: ") + *actual);
        return fail(QStringLiteral("Current Directory Mismatch"));
    }
    ++steps;
    setStatus(QStringLiteral("Current Directory: ") + folder);

    const QString notFound = QStringLiteral("Failed to find file ") + name + QStringLiteral(" on the website");
    const std::optional<QStringList> lines = session.list(expectedFolder, listedName);
    if (!lines)
        return fail(notFound);
    m_log = *lines;
    // Exactly one listing line must come back: none means the file is missing, and more than one
    // is reported as duplicates.
    if (lines->isEmpty()) {
        m_prompts.error(title + kLfCr + notFound);
        return fail(notFound);
    }
    if (lines->size() > 1) {
        m_prompts.error(title + kLfCr + QStringLiteral("More than one file ") + name + QStringLiteral(" on the website"));
        return fail(QStringLiteral("More than one file ") + name + QStringLiteral(" on the website"));
    }
    ++steps;
    setStatus(QStringLiteral("File ") + name + QStringLiteral(" found on the website"));

    // The line read by its fields: the name whole, the size exactly.
    const QString line = lines->first();
    const std::optional<ListingLine> fields = parseListingLine(line);
    // A line that does not parse, describes a folder, or names a different file counts as the file
    // not being found.
    if (!fields || fields->isFolder || fields->name != listedName) {
        m_prompts.error(title + kLfCr + QStringLiteral("File ") + name + QStringLiteral(" not found in the following index")
                        + kLfCr + line);
        return fail(notFound);
    }
    if (fields->size != size) {
        m_prompts.error(title + kLfCr + QStringLiteral("Filesize ") + QString::number(size)
                        + QStringLiteral(" not found in the following index") + kLfCr + line);
        return fail(QStringLiteral("Failed to validate file size"));
    }
    setStatus(QStringLiteral("File on website is the correct size"));
    const QString today = listingDate(m_clock.today());
    // Either the day the call started or the current day is accepted, so a transfer that runs past
    // midnight still passes.
    if (fields->date != today && fields->date != listingDate(startDay)) {
        m_prompts.error(title + kLfCr + QStringLiteral("Date ") + today + QStringLiteral(" not found in index location")
                        + kLfCr + line);
        return fail(QStringLiteral("Failed to validate the correct date on the website"));
    }
    setStatus(QStringLiteral("File on website has the correct date"));

    if (mode == TransferMode::Upload && !session.rename(expectedFolder, temporary, name))
        return fail(QStringLiteral("Failed to Upload: ") + name);

    // Worked count: Check passes connect (2), folder (1), current folder (1) and listing (1),
    // giving 5 + 2 = 7; Upload adds the store, giving 6 + 2 = 8.
    const int expected = mode == TransferMode::Upload ? 8 : 7;
    if (steps + 2 != expected) {
        setStatus(QStringLiteral("Failed to complete upload. Only ") + QString::number(steps + 2)
                  + QStringLiteral(" out of ") + QString::number(expected) + QStringLiteral(" steps completed"));
        return false;
    }
    setStatus(modeName + QStringLiteral(" process completed for ") + name);
    return true;
}

bool serverCopyMatches(const FtpAccount &account, const QString &localPath, const QString &folder,
                       const TransferLimits &limits)
{
    QFile local(localPath);
    if (!local.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = local.readAll();
    FtpSession session(account, limits);
    // The server copy must equal the local bytes exactly; an unreadable local file or a failed
    // fetch gives false.
    const std::optional<QByteArray> server =
        session.fetch(kBaseFolder + folder, QFileInfo(localPath).fileName(), bytes.size() + 1);
    return server && *server == bytes;
}

bool publishWithRetry(UploadAndVerify &upload, const QString &localPath, const QString &title, TransferMode mode,
                      const QString &folder, Prompts &prompts)
{
    for (;;) {
        const bool ok = upload.run(localPath, title, mode, folder);
        // The status is read before it is cleared, so the box shows the last stage of this try.
        const QString status = upload.status();
        upload.clearStatus();
        if (ok) {
            prompts.information(status);
            return true;
        }
        // An error box that asks: the failure is what the user must see.
        Message retry;
        retry.kind = MessageKind::Error;
        retry.text = status + kLfCr + kCrLf + QStringLiteral("Do you wish to try again?");
        retry.buttons = Button::Yes | Button::No;
        const Answer again = prompts.ask(retry);
        // Any answer but Yes ends the loop with false.
        if (again != Button::Yes)
            return false;
    }
}

} // namespace rw::publishing
