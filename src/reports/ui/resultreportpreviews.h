#pragma once

#include <QtGlobal>

class QWidget;

namespace rw {
class DataStore;
}

namespace rw::reports {

// Class "&Preview": the results of every class in the report preview; an
// empty class table is said instead.
void previewEveryClassResults(DataStore &store, QWidget *parent);

// "Results &Worksheet": the chosen show's worksheet in the report preview;
// a show without entries in its classes is said instead.
void previewResultsWorksheet(DataStore &store, qint64 showIndex, QWidget *parent);

} // namespace rw::reports
