/*
 * Reads everything one show's live pages need into a LiveShow, then derives each class's state and
 * a per-rider key from it. classState only counts over the lists already read, so readLiveShow
 * must come first and any change to the rows needs a fresh read.
 */
#include "liveshow.h"

#include "datastore.h"
#include "showrow.h"

#include <QCryptographicHash>
#include <QSet>

namespace rw::live {

LiveShow readLiveShow(const DataStore &store, qint64 showIndex)
{
    LiveShow show;
    show.showIndex = showIndex;
    const std::optional<ShowRow> row = ShowRow::read(store.db(), showIndex);
    // A missing show is not an error: it comes back with found false and empty lists.
    if (!row)
        return show;
    show.found = true;
    show.name = row->name;
    show.location = row->location;
    show.classes = ClassRow::ofShow(store.db(), showIndex);
    show.entries = reports::readClassEntryLines(store, showIndex, reports::LineOrder::ClassesAsMade);
    show.results = reports::readShowResultLines(store, showIndex);
    return show;
}

bool isCompetitor(const reports::ClassEntryLine &line)
{
    // An empty slot is told apart only by its horse name text.
    return !line.isBreak() && !line.isWithdrawnSlot() && line.horseName != QLatin1String("Empty Slot");
}

ClassState classState(const LiveShow &show, qint64 classFcc)
{
    int competitors = 0;
    for (const reports::ClassEntryLine &line : show.entries) {
        if (line.classFcc == classFcc && isCompetitor(line))
            ++competitors;
    }
    int results = 0;
    for (const reports::ResultLine &line : show.results) {
        if (line.classFcc == classFcc)
            ++results;
    }
    // Example: with 6 competitors, 0 results gives to come, 4 gives running, and 6 or more gives
    // finished. A class with results but no competitors counts as finished.
    if (results == 0)
        return ClassState::ToCome;
    return results >= competitors ? ClassState::Finished : ClassState::Running;
}

QString stateText(ClassState state)
{
    switch (state) {
    case ClassState::ToCome: return QStringLiteral("to come");
    case ClassState::Running: return QStringLiteral("running");
    case ClassState::Finished: return QStringLiteral("finished");
    }
    return {};
}

QString riderKey(const QString &firstName, const QString &surname)
{
    // The newline separator keeps "Ann" + "Lee Smith" apart from "Ann Lee" + "Smith". The first 8
    // bytes of the SHA-256 hash become 16 hex digits.
    const QString name = firstName.trimmed().toCaseFolded() + QLatin1Char('\n') + surname.trimmed().toCaseFolded();
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).left(8).toHex());
}

} // namespace rw::live
