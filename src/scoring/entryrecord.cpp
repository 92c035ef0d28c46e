/*
 * Backs the "Entry Record" form. fromRow() turns a stored result into editable text boxes, and the
 * section box uses the shared result-insertion rules. save() checks the boxes before handing a
 * column map to the class-record update. remove() asks first, then removes the result.
 */
#include "entryrecord.h"

#include "classrecordrules.h"
#include "datastore.h"
#include "formats.h"
#include "prompts.h"
#include "resultinsertion.h"
#include "resultposting.h"
#include "validation.h"

namespace rw::entryrecord {

QString sectionCaption()
{
    return resultinsertion::sectionCaption();
}

QString sectionHint()
{
    // For example, a section set of A, B and C gives "Use one of: A,B,C".
    return QStringLiteral("Use one of: ") + validation::sectionSet().join(QLatin1Char(','));
}

Entry fromRow(const ResultRow &row)
{
    // An invalid start time shows as an empty box, and a bridle number of 0 as an empty box that
    // save() turns back into 0.
    return {row.horseName,
            row.riderSurname,
            row.riderFirstName,
            row.startTime.isValid() ? formats::time(row.startTime) : QString(),
            row.bridleNumber ? QString::number(row.bridleNumber) : QString(),
            row.riderNumber,
            row.horseNumber,
            row.openRestrictedHors,
            row.info};
}

std::optional<QString> sectionKey(const QString &key, Prompts &prompts)
{
    return resultinsertion::sectionKey(key, prompts);
}

Outcome save(DataStore &store, qint64 classEntriesFcc, const Entry &entry)
{
    Prompts &prompts = store.prompts();
    // The required boxes are checked in this order, and only the first empty one is reported. With
    // section and surname both blank, only "Section must have a value" appears.
    const struct {
        const QString &text;
        const char *message;
    } required[] = {
        {entry.section, "Section must have a value"},
        {entry.riderSurname, "Rider Surname must have a value"},
        {entry.horseName, "Horse Name must have a value"},
    };
    for (const auto &r : required) {
        if (r.text.trimmed().isEmpty()) {
            prompts.error(QString::fromLatin1(r.message));
            return Outcome::Refused;
        }
    }
    std::optional<QTime> start;
    // A start time that isBlankMasked counts as none and is stored as null. Any other text must
    // parse as a time, or the save is refused.
    if (!formats::isBlankMasked(entry.startTime)) {
        start = formats::parseTime(entry.startTime);
        if (!start) {
            prompts.error(QStringLiteral("Time entered is not valid"));
            return Outcome::Refused;
        }
    }
    // Section is stored trimmed and in upper case, and info is cut to its first 12 characters.
    // Bridle text that is empty or not a number becomes 0.
    return classrecordrules::updateResult(
        store, classEntriesFcc,
        {{QStringLiteral("HorseName"), entry.horseName},
         {QStringLiteral("RiderSurname"), entry.riderSurname},
         {QStringLiteral("RiderFirstName"), entry.riderFirstName},
         {QStringLiteral("StartTime"), start ? QVariant(formats::isoTime(*start)) : QVariant()},
         {QStringLiteral("BridleNumber"), entry.bridleNumber.trimmed().toLongLong()},
         {QStringLiteral("RiderNumber"), entry.riderNumber},
         {QStringLiteral("HorseNumber"), entry.horseNumber},
         {QStringLiteral("OpenRestrictedHors"), entry.section.trimmed().toUpper()},
         {QStringLiteral("Info"), entry.info.left(12)}});
}

Outcome remove(DataStore &store, qint64 classEntriesFcc)
{
    // Any answer but Yes abandons the removal and leaves the result as it is.
    if (store.prompts().confirm(kDeleteQuestion, Button::Yes | Button::No) != Button::Yes)
        return Outcome::Abandoned;
    return resultposting::removeResult(store, classEntriesFcc);
}

} // namespace rw::entryrecord
