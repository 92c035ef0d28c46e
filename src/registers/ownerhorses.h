#pragma once

#include "textgridmodel.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace rw {
class DataStore;
}

// Horses given to and taken from an owner in the owner window. A horse's
// owner is HorsesExtra.OwnerIndex (NULL or 0: no owner); a horse without its
// HorsesExtra row can be neither given nor taken.
namespace rw::ownerhorses {

// "Horse Name", "BD Number", "Passport Number".
QStringList headings();

// The owner's horses by name (key: HorseIndex).
QList<TextGridModel::Row> ofOwner(const QSqlDatabase &db, qint64 ownerFcc);
// Every horse of the register by name, for the chooser.
QList<TextGridModel::Row> allHorses(const QSqlDatabase &db);

// The owner as the questions name them: the first name and surname boxes.
struct OwnerName {
    qint64 ownerFcc = 0;
    QString firstName;
    QString surname;
};

// A double click on a horse in the chooser: asks (another owner first,
// then the change), gives the horse to the owner on OK, and asks whether to
// go on. True when the user wants to give more horses.
bool give(DataStore &store, const OwnerName &owner, qint64 horseIndex);

// A double click on one of the owner's horses: asks, and on OK takes the
// horse from its owner. True when it was taken.
bool take(DataStore &store, const OwnerName &owner, qint64 horseIndex);

} // namespace rw::ownerhorses
