#pragma once

#include "registerrows.h"
#include "riderhorseoptions.h"

class QWidget;

namespace rw {

class DataStore;

// What other windows call to let the user insert, correct, delete or find
// one rider or horse without leaving what they are doing. Each opens its
// window modally and hands back a key: the rider or horse the form
// inserted, or the one picked in a finder; 0 when there is none.
qint64 openRiderForm(QWidget *parent, DataStore &store, const RiderFormOptions &options);
qint64 openHorseForm(QWidget *parent, DataStore &store, const HorseFormOptions &options);

// The register rows sharing any one of the given values: the rider's
// surname, first name, BD, RC and TB numbers; the horse's name, BD and
// passport numbers.
qint64 findRider(QWidget *parent, DataStore &store, const RiderRow &given);
qint64 findHorse(QWidget *parent, DataStore &store, const HorseRow &given);

} // namespace rw
