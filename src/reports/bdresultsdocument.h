#pragma once

#include "reportmodel.h"
#include "showresults.h"

#include <QString>
#include <QVector>
#include <functional>

namespace rw {
class DataStore;
class Prompts;
} // namespace rw

// The governing body's result sheet in its older layout: one run of pages
// per class and section of a show, the placed riders with their numbers and
// marks, three empty columns for the judges' marks, and on the last page of
// each run the notes and the number of starters.
namespace rw::reports {

inline const QString kBdResultSheetTitle = QStringLiteral("BRITISH DRESSAGE AFFILIATED RESULT SHEET");
inline const QString kBdWordCompleted = QStringLiteral("Export to BD Word Format Completed");
inline const QString kBdResultsStem = QStringLiteral("BD Results");
QString noBdResultsToPrint();  // "Print BD Results\n\rNo Entries allocated to Classes - ..."
QString noBdResultsToExport(); // "Export to BD Word Format\n\rNo Entries allocated to Classes in sections O, R or T - ..."
QString rankingNotCompleted(const QString &classIdentifier);

// "Open", "Restricted", "Training", "Gold", "Silver", "Bronze".
QString bdSectionName(const QString &section);

// The starters of a class (its key) and section (its letter).
using BdStarters = std::function<QString(qint64 classFcc, const QString &section)>;

// The results of a show in the sections the sheet prints (hors concours and
// the other letters left out), by class date, identifier and section, the
// ranked rows of a section by their place and the unranked ones after them.
QVector<ResultLine> readBdResultLines(const DataStore &store, qint64 showIndex);

// The venue printed: the show's location, else the organiser's venue.
QString bdVenue(const DataStore &store, const QVector<ResultLine> &lines);

// Builds the sheet over lines read as above. The starters are asked here,
// once per class and section in the order of the runs, never when the pages
// are printed or saved; a class whose placed rows lack their section rank
// draws one warning through the prompts.
Report buildBdResultsDocument(const QVector<ResultLine> &lines, const QString &venue, Prompts &prompts,
                              const BdStarters &starters);

} // namespace rw::reports
