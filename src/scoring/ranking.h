#pragma once

#include "rowrules.h"

#include <QDate>
#include <QList>
#include <QString>

namespace rw {

class DataStore;

// Places the scored starts of one class: an overall place (Ranking) and a
// place within the start's section (SectionRank). Equal sort points share
// the better place and the next different result takes its position in the
// order: 300, 280, 280, 250 are placed 1, 2, 2, 4.
namespace ranking {

inline const QString kRanked = QStringLiteral("Results ranked");
inline const QString kNotRanked = QStringLiteral("Results not ranked");
inline const QString kNoRows = QStringLiteral("No records in ClientDataSetRanking after ranking");
inline const QString kBrokenOrder = QStringLiteral("Incorrect sort sequence for ranking");
inline const QString kUnfinishedWalk = QStringLiteral("End of ClientDataSetRanking before TableClassRecords");

// One start as ranking sees it.
struct Start {
    qint64 key = 0; // ClassEntriesFCC
    QString section;
    double sortPoints = 0;
    int ranking = 0;
    int sectionRank = 0;
};

// Hors concours starts and starts that were eliminated, withdrew or retired
// keep no place.
bool takesPart(const QString &section, const QString &info);

// The places of the starts that take part. Works on any order of `starts`
// and leaves them ordered by section, then best first. False (nothing
// placed) only when the order it walks is broken, which a sorted list never
// is; the flag says whether two starts share a place.
struct Placing {
    bool placed = true;
    bool ties = false;
};
Placing place(QList<Start> &starts);

struct Result {
    Outcome outcome = Outcome::Refused;
    bool ties = false;  // two ranked starts share a place
    int ranked = 0;     // starts given a place
};

// Ranks the class known by its date and identifier and writes every place
// in one transaction; the starts left out keep the places they had. Says
// "Results ranked", or why not followed by "Results not ranked"; a refused
// ranking writes nothing.
Result rankClass(DataStore &store, const QDate &classDate, const QString &classIdentifier);

} // namespace ranking
} // namespace rw
