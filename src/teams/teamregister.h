#pragma once

#include "registerrows.h"
#include "rowrules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace rw {
class DataStore;
}

// The team names register: its list, search, and the checks and writes of
// Accept and Delete. A team is its exact name; only the list's order and the
// search ignore case.
namespace rw::teams {

inline const QString kRegisterCaption = QStringLiteral("Team Names Maintenance");
inline const QString kBlankName = QStringLiteral("Team Name cannot be blank");
inline const QString kNameTaken = QStringLiteral("This Team Name already exists");
QString deleteQuestion(const QString &teamName);

// The boxes of the register, as they are stored in Teams, in the window's order.
inline const QStringList kTeamFields{
    QStringLiteral("Salutation"), QStringLiteral("Surname"),      QStringLiteral("FirstName"),
    QStringLiteral("TeamName"),   QStringLiteral("AddressLine1"), QStringLiteral("AddressLine2"),
    QStringLiteral("AddressLine3"), QStringLiteral("PostTown"),   QStringLiteral("County"),
    QStringLiteral("PostCode"),   QStringLiteral("Country"),      QStringLiteral("Phone"),
    QStringLiteral("Mobile"),     QStringLiteral("Fax"),          QStringLiteral("Email")};
// The boxes in which a small letter typed into an empty box becomes a capital.
inline const QStringList kCapitalFields{
    QStringLiteral("Surname"),      QStringLiteral("FirstName"), QStringLiteral("TeamName"),
    QStringLiteral("AddressLine1"), QStringLiteral("AddressLine2"), QStringLiteral("AddressLine3"),
    QStringLiteral("PostTown"),     QStringLiteral("County"),    QStringLiteral("PostCode"),
    QStringLiteral("Country")};
inline const QStringList kSalutations{QString(),         QStringLiteral("Ms"), QStringLiteral("Mrs"),
                                      QStringLiteral("Miss"), QStringLiteral("Mr"), QStringLiteral("Dr"),
                                      QStringLiteral("Sir")};

// The register by name, ignoring case (then by the exact name and key).
QList<TeamRow> registerOrder(const QSqlDatabase &db);
// The first team at or after the typed letters in that order, ignoring
// case; the last team when all come before; -1 in an empty register.
int nearestTeam(const QList<TeamRow> &teams, const QString &typed);

// One field's value of a team row, as the register's boxes show it.
QString fieldText(const TeamRow &team, const QString &field);

// Accept: the name trimmed; refused when blank or when another team has
// exactly that name. Inserts when `teamFcc` is nothing, else changes that
// team. The key of the saved team, or nothing (said) when refused.
std::optional<qint64> saveTeam(DataStore &store, std::optional<qint64> teamFcc, QVariantMap fields,
                               Outcome *outcome = nullptr);

// Delete: asks "Are you sure that you want to delete Team <name>" (Yes, No,
// Cancel); only Yes deletes. Class entries and results keep the name they
// carry.
Outcome deleteTeam(DataStore &store, qint64 teamFcc);

} // namespace rw::teams
