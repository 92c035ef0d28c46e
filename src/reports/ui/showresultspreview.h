#pragma once

#include "showresults.h"

class QWidget;

namespace rw {
class DataStore;
}

namespace rw::reports {

// "Show &Results": the chosen show's results in the report preview, after
// the questions on order and section pages.
void previewShowResults(DataStore &store, qint64 showIndex, QWidget *parent);

// "&Preview Results" of a score sheet: its class's results in the preview,
// after the questions on sections, rankings and order.
void previewClassResults(DataStore &store, qint64 classFcc, const RankClass &rankClass, QWidget *parent);

} // namespace rw::reports
