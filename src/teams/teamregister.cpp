/*
 * Backs the team names register: its case-folded list order and type-ahead search, the text of
 * each box, and the checks and writes behind Accept and Delete. saveTeam and deleteTeam work
 * through DataStore's transaction helpers and prompts, report refusals through the prompts and
 * return an Outcome. registerOrder supplies the list that nearestTeam searches.
 */
#include "teamregister.h"

#include "datastore.h"
#include "registerrules.h"
#include "sql.h"

#include <algorithm>

namespace rw::teams {

QString deleteQuestion(const QString &teamName)
{
    return QStringLiteral("Are you sure that you want to delete Team ") + teamName;
}

QList<TeamRow> registerOrder(const QSqlDatabase &db)
{
    QList<TeamRow> teams = TeamRow::byName(db);
    // The case-insensitive order comes first, and an exact comparison separates names that differ
    // only in case; because the sort is stable, identical names keep the order byName gave.
    std::stable_sort(teams.begin(), teams.end(), [](const TeamRow &a, const TeamRow &b) {
        const int folded = a.teamName.compare(b.teamName, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.teamName < b.teamName;
    });
    return teams;
}

int nearestTeam(const QList<TeamRow> &teams, const QString &typed)
{
    // A linear scan over a list in registerOrder; for example, typing "b" among Alpha, beta and
    // Gamma gives 1, and typing "z" gives 2.
    for (int i = 0; i < teams.size(); ++i)
        if (teams.at(i).teamName.compare(typed, Qt::CaseInsensitive) >= 0)
            return i;
    // An empty list gives 0 - 1, which is the -1 for no team.
    return int(teams.size()) - 1;
}

QString fieldText(const TeamRow &t, const QString &field)
{
    const QHash<QString, QString> values{
        {QStringLiteral("Salutation"), t.salutation},      {QStringLiteral("Surname"), t.surname},
        {QStringLiteral("FirstName"), t.firstName},        {QStringLiteral("TeamName"), t.teamName},
        {QStringLiteral("AddressLine1"), t.address.line1}, {QStringLiteral("AddressLine2"), t.address.line2},
        {QStringLiteral("AddressLine3"), t.address.line3}, {QStringLiteral("PostTown"), t.address.postTown},
        {QStringLiteral("County"), t.address.county},      {QStringLiteral("PostCode"), t.address.postCode},
        {QStringLiteral("Country"), t.address.country},    {QStringLiteral("Phone"), t.contact.phone},
        {QStringLiteral("Mobile"), t.contact.mobile},      {QStringLiteral("Fax"), t.contact.fax},
        {QStringLiteral("Email"), t.contact.email}};
    // A field name that is not in the table gives an empty string.
    return values.value(field);
}

std::optional<qint64> saveTeam(DataStore &store, std::optional<qint64> teamFcc, QVariantMap fields, Outcome *outcome)
{
    const QString name = fields.value(QStringLiteral("TeamName")).toString().trimmed();
    // The trimmed name is written back, so the name that is checked is the name that is stored.
    fields.insert(QStringLiteral("TeamName"), name);
    // Only the register's own fields are written.
    for (auto it = fields.begin(); it != fields.end();)
        it = kTeamFields.contains(it.key()) ? std::next(it) : fields.erase(it);
    std::optional<qint64> saved;
    const Outcome done = rowrules::inTransaction(store, [&] {
        if (name.isEmpty()) {
            store.prompts().error(kBlankName);
            return Outcome::Refused;
        }
        // The same name exactly, capitals included, on another team.
        const int taken = sql::scalar(store.db(),
                                      QStringLiteral("SELECT COUNT(*) FROM Teams WHERE TeamName = ? AND TeamFCC <> ?"),
                                      {name, teamFcc.value_or(-1)})
                              .toInt();
        // When there is no team yet, -1 is bound as the key; any count above zero refuses before
        // anything is written.
        if (taken > 0) {
            store.prompts().error(kNameTaken);
            return Outcome::Refused;
        }
        if (teamFcc) {
            sql::updateRow(store.db(), QStringLiteral("Teams"), QStringLiteral("TeamFCC"), *teamFcc, fields);
            saved = *teamFcc;
            return Outcome::Done;
        }
        Outcome inserted = Outcome::Failed;
        // The insert's own outcome becomes the transaction's, and saved holds the new key; both
        // then go through keyWhenDone.
        saved = registerrules::insertTeam(store, fields, &inserted);
        return inserted;
    });
    return rowrules::keyWhenDone(done, saved, outcome);
}

Outcome deleteTeam(DataStore &store, qint64 teamFcc)
{
    return rowrules::guarded(store, [&] {
        const std::optional<TeamRow> team = TeamRow::read(store.db(), teamFcc);
        // A team that is already gone returns Done without asking.
        if (!team)
            return Outcome::Done;
        const Answer a = store.prompts().confirm(deleteQuestion(team->teamName), Button::Yes | Button::No | Button::Cancel);
        // Any other answer returns whatever outcomeOf makes of it, and nothing is deleted.
        if (a != Button::Yes)
            return rowrules::outcomeOf(a);
        return rowrules::inTransaction(store, [&] {
            // Only the Teams row is removed; entries and results keep their TQName and TQFCC.
            sql::exec(store.db(), QStringLiteral("DELETE FROM Teams WHERE TeamFCC = ?"), {teamFcc});
            return Outcome::Done;
        });
    });
}

} // namespace rw::teams
