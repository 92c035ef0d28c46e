/*
 * Lists a show's team-section class entries for the members window and gives a team to a few of
 * them at once. listMembers reads entries joined to their classes, drops rows that are not
 * competitors, then sorts them and shapes them into titles, rows and text-sized columns.
 * assignTeam writes one team's name and key into up to four entries in one transaction. The two
 * functions share no state.
 */
#include "teammembers.h"

#include "datastore.h"
#include "registerrows.h"
#include "rowkinds.h"
#include "rowvalues.h"
#include "showresults.h"
#include "sql.h"
#include "teamranking.h"

#include <algorithm>
#include <tuple>

namespace rw::teams {

namespace {

// One entry as read and held until sorting; key is the entry's FCC, and rider is already the
// joined full name.
struct Line {
    qint64 key = 0;
    QString section;
    QString team;
    qint64 bridle = 0;
    QString rider;
    QString horse;
    QString identifier;
    QString description;
};

} // namespace

MemberListing listMembers(const QSqlDatabase &db, qint64 showIndex, MemberList list)
{
    // The show index fills the first placeholder and the three team sections fill the IN list, so
    // the query needs exactly three sections.
    QVariantList values{showIndex};
    for (const QString &s : kTeamSections)
        values << s;
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT e.FCC, e.Section, e.TQName, e.TQFCC, e.BridleNumber, e.RiderFirstName, "
                                           "e.RiderSurname, e.HorseName, e.RiderIndex, e.HorseIndex, c.Identifier, "
                                           "c.Description FROM ShowClassEntries e JOIN Classes c ON c.ClassFCC = "
                                           "e.ClassFCC WHERE c.Show = ? AND e.Section IN (?, ?, ?)"),
                            values);
    QList<Line> lines;
    while (q.next()) {
        const QString horse = rowvalues::text(q, "HorseName");
        if (!rowkinds::isCompetitor(horse, rowvalues::key(q, "RiderIndex"), rowvalues::key(q, "HorseIndex")))
            continue;
        // Unallocated goes by the team key, not the name, so an entry with a TQFCC but a blank
        // TQName is still left out.
        if (list == MemberList::Unallocated && rowvalues::key(q, "TQFCC") != 0)
            continue;
        lines.append({rowvalues::key(q, "FCC"), rowvalues::text(q, "Section"), rowvalues::text(q, "TQName"),
                      rowvalues::key(q, "BridleNumber"),
                      reports::fullName(rowvalues::text(q, "RiderFirstName"), rowvalues::text(q, "RiderSurname")),
                      horse, rowvalues::text(q, "Identifier"), rowvalues::text(q, "Description")});
    }
    const bool teams = list == MemberList::Teams;
    std::sort(lines.begin(), lines.end(), [teams](const Line &a, const Line &b) {
        // For the Unallocated list the team is blanked on both sides and drops out of the order,
        // which becomes section, bridle number, class identifier, then key.
        const QString ta = teams ? a.team : QString(), tb = teams ? b.team : QString();
        return std::tie(a.section, ta, a.bridle, a.identifier, a.key)
            < std::tie(b.section, tb, b.bridle, b.identifier, b.key);
    });

    MemberListing listing;
    if (teams) {
        listing.titles = {QStringLiteral("Section"), QStringLiteral("Team"),  QStringLiteral("Rider"),
                          QStringLiteral("Bridle"),  QStringLiteral("Horse"), QStringLiteral("Class"),
                          QStringLiteral("Class Description")};
        // These are indices into titles: Team, Rider, Horse and Class Description here; Rider,
        // Horse and Class Description below.
        listing.textColumns = {1, 2, 4, 6};
    } else {
        listing.titles = {QStringLiteral("Section"), QStringLiteral("Bridle"), QStringLiteral("Rider"),
                          QStringLiteral("Horse"),   QStringLiteral("Class"),  QStringLiteral("Class Description")};
        listing.textColumns = {2, 3, 5};
    }
    for (const Line &l : std::as_const(lines)) {
        // The bridle number becomes text only after the numeric sort, so 9 still comes before 10.
        const QString bridle = QString::number(l.bridle);
        listing.rows.append({l.key, teams ? QStringList{l.section, l.team, l.rider, bridle, l.horse, l.identifier,
                                                        l.description}
                                          : QStringList{l.section, bridle, l.rider, l.horse, l.identifier,
                                                        l.description}});
    }
    return listing;
}

Outcome assignTeam(DataStore &store, const QList<qint64> &classEntries, qint64 teamFcc)
{
    // The count is checked before the empty case and before any transaction, so five keys give the
    // error and write nothing.
    if (classEntries.size() > kMostAssigned) {
        store.prompts().error(kMoreThanFour);
        return Outcome::Refused;
    }
    if (classEntries.isEmpty())
        return Outcome::Done;
    return rowrules::inTransaction(store, [&] {
        // The team is read inside the transaction, so the name and key written both come from one
        // row.
        const std::optional<TeamRow> team = TeamRow::read(store.db(), teamFcc);
        if (!team)
            return Outcome::Refused; // deleted meanwhile: nothing to give
        QSqlQuery update = sql::prepare(store.db(),
                                        QStringLiteral("UPDATE ShowClassEntries SET TQName = ?, TQFCC = ? WHERE FCC = ?"));
        // One prepared statement serves each key; a key that matches no entry updates nothing.
        for (const qint64 key : classEntries)
            sql::execPrepared(update, {team->teamName, team->teamFcc, key});
        return Outcome::Done;
    });
}

} // namespace rw::teams
