#pragma once

#include "rowrules.h"
#include "showentry.h"

#include <functional>
#include <optional>

namespace rw {

class DataStore;

// "Entry Selection": an entry is put into the slot a withdrawn entry left
// in a class's running order.
namespace entryselection {

inline const QString kCaption = QStringLiteral("Entry Selection");
inline const QString kNote = QStringLiteral("Double Clict on the required Entry");

// The withdrawn slot to fill.
struct Slot {
    qint64 showIndex = 0;
    qint64 classFcc = 0;
    qint64 fcc = 0;
    int bridleNumber = 0;
};

// The show's entries with a horse and a rider that have no class entry in
// the class, or only a withdrawn slot there.
QList<ShowEntry> candidates(const QSqlDatabase &db, qint64 showIndex, qint64 classFcc);

QString confirmText(const ShowEntry &entry);

// Asks for the section, starting from the class's default.
using SectionAsker = std::function<std::optional<QString>(const QString &defaultSection)>;

// Confirms, checks that the slot is still the withdrawn slot chosen, asks
// for the section and fills the slot (one transaction). An entry that has a
// withdrawn slot of its own elsewhere in the class gives that one up, so it
// is in the class once.
Outcome fill(DataStore &store, const Slot &slot, const ShowEntry &entry, const SectionAsker &askSection);

} // namespace entryselection
} // namespace rw
