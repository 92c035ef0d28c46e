#pragma once

#include "allocation.h"
#include "textgridmodel.h"

namespace rw::allocationpages {

inline const QString kUnallocated = QStringLiteral("Unallocated Entries");

// The page of entries that found no slot, highest bridle number first.
QStringList unallocatedHeadings();
QList<TextGridModel::Row> unallocatedRows(const allocation::Proposal &proposal);

// The page of one arena: its slots by date and start time, empty ones with
// a blank bridle number.
QStringList arenaHeadings();
QList<TextGridModel::Row> arenaRows(const allocation::Proposal &proposal, const QString &arena);

} // namespace rw::allocationpages
