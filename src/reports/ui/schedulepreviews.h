#pragma once

#include <QtGlobal>

class QWidget;

namespace rw {
class DataStore;
}

// The show's paperwork of the print menu in the report preview: "Class
// &Schedule", "&Entries List", "Running &Order" and "Entry &Labels".
namespace rw::reports {

void previewClassSchedule(DataStore &store, qint64 showIndex, QWidget *parent);
void previewEntriesList(DataStore &store, qint64 showIndex, QWidget *parent);
void previewRunningOrder(DataStore &store, qint64 showIndex, QWidget *parent);
void previewEntryLabels(DataStore &store, qint64 showIndex, QWidget *parent);

} // namespace rw::reports
