#pragma once

#include "rowrules.h"
#include "textgridmodel.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace rw {
class DataStore;
}

// The members of the teams: the class entries of a show in the team
// sections, and the assignment of a team to a few of them at a time.
namespace rw::teams {

inline const QString kMembersCaption = QStringLiteral("Team Members");
inline const QString kMoreThanFour = QStringLiteral("More than four records selected");
inline constexpr int kMostAssigned = 4;

enum class MemberList { Unallocated, Teams };

// One list of the members window: its titles, its rows (keyed by the class
// entry's FCC) and the columns that are sized to their texts.
struct MemberListing {
    QStringList titles;
    QList<TextGridModel::Row> rows;
    QList<int> textColumns;
};

// The show's class entries in sections "1", "2" and "9" (breaks, withdrawn
// and empty slots left out): without a team, by section, bridle number and
// class; or all of them, by section, team name, bridle number and class.
MemberListing listMembers(const QSqlDatabase &db, qint64 showIndex, MemberList list);

// Gives the team to the class entries (their FCCs), all in one
// transaction: none is "Done" with nothing written, five or more are
// refused with "More than four records selected".
Outcome assignTeam(DataStore &store, const QList<qint64> &classEntries, qint64 teamFcc);

} // namespace rw::teams
