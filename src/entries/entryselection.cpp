/*
 * Lists the show entries that can take a withdrawn slot in a class, and puts a chosen entry into
 * that slot. candidates maps each bridle number already in the class to one horse name and filters
 * the show's entries against that map. fill asks for confirmation, reads the slot again, asks for
 * a section, then, in one transaction, deletes the entry's other rows in the class and rewrites
 * the slot through entrywrite::fillSlot.
 */
#include "entryselection.h"

#include "classrow.h"
#include "datastore.h"
#include "entryrules.h"
#include "entrywrite.h"
#include "rowkinds.h"
#include "sql.h"

#include <QHash>

namespace rw::entryselection {

QList<ShowEntry> candidates(const QSqlDatabase &db, qint64 showIndex, qint64 classFcc)
{
    QHash<qint64, QString> inClass; // bridle number -> horse name of its class entry
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT BridleNumber, HorseName FROM ShowClassEntries WHERE ClassFCC = ?"),
                            {classFcc});
    // If a bridle number has several rows, the map ends up holding a competitor's horse name if
    // any row is a competitor, whatever the row order. Only when every row is withdrawn does it
    // hold a withdrawn name.
    while (q.next()) {
        const qint64 bridle = q.value(0).toLongLong();
        const QString horse = q.value(1).toString();
        // A competitor row wins over a withdrawn slot of the same number.
        if (!inClass.contains(bridle) || rowkinds::isWithdrawn(inClass.value(bridle)))
            inClass.insert(bridle, horse);
    }
    QList<ShowEntry> list;
    for (const ShowEntry &e : ShowEntry::ofShow(db, showIndex)) {
        // Entries missing a horse or rider key (zero or less) are never offered.
        if (e.entry.horse <= 0 || e.entry.rider <= 0)
            continue;
        // Qualifies when the bridle number has no row in the class, or only withdrawn rows.
        if (!inClass.contains(e.entry.bridleNumber) || rowkinds::isWithdrawn(inClass.value(e.entry.bridleNumber)))
            list << e;
    }
    return list;
}

QString confirmText(const ShowEntry &entry)
{
    // The first line break is a literal "\r\n"; the rest use kCrLf.
    return QStringLiteral("Inserting: \r\nBridle Number: ") + QString::number(entry.bridleNumber()) + kCrLf
        + QStringLiteral("Rider: ") + entry.riderName() + kCrLf + QStringLiteral("Horse: ") + entry.horseName;
}

// Returns Abandoned when the user cancels the confirmation or the section question. Returns
// Refused after an error prompt when the slot no longer matches. Otherwise it returns the
// transaction's outcome.
Outcome fill(DataStore &store, const Slot &slot, const ShowEntry &entry, const SectionAsker &askSection)
{
    Prompts &prompts = store.prompts();
    if (prompts.confirm(confirmText(entry), Button::Ok | Button::Cancel) != Button::Ok)
        return Outcome::Abandoned;
    return rowrules::guarded(store, [&] {
        const QSqlDatabase db = store.db();
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("SELECT FCC, HorseName FROM ShowClassEntries WHERE Show = ? AND ClassFCC = ? "
                                               "AND BridleNumber = ?"),
                                {slot.showIndex, slot.classFcc, slot.bridleNumber});
        // The slot is looked up again by show, class and bridle number, so a slot removed after
        // the list was built is refused.
        if (!q.next()) {
            prompts.error(QStringLiteral("Record not found to change - Entry Select"));
            return Outcome::Refused;
        }
        // Only the first matching row is checked. It must be the same FCC and still withdrawn.
        if (q.value(0).toLongLong() != slot.fcc || !rowkinds::isWithdrawn(q.value(1).toString())) {
            prompts.error(QStringLiteral("Correct record not found to change - Entry Select"));
            return Outcome::Refused;
        }
        const std::optional<ClassRow> cls = ClassRow::read(db, slot.classFcc);
        // If the class cannot be read, the asker starts from an empty section.
        const std::optional<QString> section = askSection(cls ? cls->sectionDefault : QString());
        if (!section)
            return Outcome::Abandoned;
        return rowrules::inTransaction(store, [&] {
            // The entry's own other rows in this class, excluding the slot. For an entry taken
            // from candidates these can only be withdrawn slots.
            QSqlQuery own = sql::exec(db,
                                      QStringLiteral("SELECT FCC FROM ShowClassEntries WHERE ClassFCC = ? AND Show = ? "
                                                     "AND BridleNumber = ? AND FCC <> ?"),
                                      {slot.classFcc, slot.showIndex, entry.entry.bridleNumber, slot.fcc});
            QList<qint64> others;
            while (own.next())
                others << own.value(0).toLongLong();
            // Turns off classEntryDeleteConfirmation while the deletions run, so deleteClassEntry
            // does not prompt once per row.
            ScopedSwitch quiet(store.state().classEntryDeleteConfirmation, false);
            for (qint64 fcc : others) {
                // The first outcome other than Done ends the transaction before the slot is
                // filled.
                const Outcome gone = entryrules::deleteClassEntry(store, fcc);
                if (gone != Outcome::Done)
                    return gone;
            }
            entrywrite::fillSlot(store, slot.fcc, entry, *section);
            return Outcome::Done;
        });
    });
}

} // namespace rw::entryselection
