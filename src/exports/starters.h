#pragma once

#include <QtGlobal>

namespace rw {

class DataStore;

// Starters of a show's classes (read by the RDA export): every class of the
// show gets the number of its results that are not hors concours ("H"); a
// class without results gets 0. One transaction; returns the classes counted.
int countStarters(DataStore &store, qint64 showIndex);

} // namespace rw
