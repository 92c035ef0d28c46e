#pragma once

#include "allocation.h"
#include "rowrules.h"

#include <optional>

namespace rw {

class DataStore;

// The allocation against the show database: the show read into memory,
// the proposal kept in the work tables ToAllocate and Allocated while its
// window is open, and the start times of an accepted proposal written back.
namespace allocationstore {

inline const QString kToAllocate = QStringLiteral("ToAllocate");
inline const QString kAllocated = QStringLiteral("Allocated");

// The show, its classes and its class entries as the allocation takes
// them (a blank constraint flag reads as true, a blank Allocated as
// false); nothing when the show is gone.
std::optional<allocation::Input> read(const DataStore &store, qint64 showIndex);

// Reads the show, allocates it and fills the work tables once. Nothing when
// the show is gone or a work table could not be made (the user was told).
std::optional<allocation::Proposal> open(DataStore &store, qint64 showIndex, const allocation::Progress &progress = {});

// ToAllocate and Allocated made afresh and filled with the proposal, in one
// transaction.
bool fillWorkTables(DataStore &store, const allocation::Proposal &proposal);

// "Save and Close": every placed class entry takes its slot's start time
// and running sequence and is marked allocated, in one transaction. A class
// entry that is no longer there refuses the whole save.
Outcome save(DataStore &store, const allocation::Proposal &proposal);

// The work tables dropped (the window closing, saved or not).
void close(DataStore &store);

} // namespace allocationstore
} // namespace rw
