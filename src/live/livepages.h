#pragma once

#include "livehtml.h"
#include "liveshow.h"

#include <optional>

// The live pages of a show, built from its rows without the database. Every
// value is escaped; nothing but names, times, places and percentages is shown
// (no addresses, e-mail, phone or membership numbers).
namespace rw::live {

// The show's classes by day with their state.
Page classListPage(const LiveShow &show);
// One class: its results in place order (as the results report orders them
// by ranking) and its running order with start times; nothing when the class
// is not one of the show's.
std::optional<Page> classPage(const LiveShow &show, qint64 classFcc);
// Every ride of one rider at the show, with the result where there is one;
// nothing when no ride has that rider.
std::optional<Page> riderPage(const LiveShow &show, const QString &riderKey);

Page notFoundPage(const LiveShow &show);

} // namespace rw::live
