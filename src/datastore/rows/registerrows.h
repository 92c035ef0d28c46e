#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <optional>

namespace rw {

// The postal address the registers share (AddressLine1 … Country).
struct PostalAddress {
    QString line1;
    QString line2;
    QString line3;
    QString postTown;
    QString county;
    QString postCode;
    QString country;

    static PostalAddress fromQuery(const QSqlQuery &q);
};

// Phone, Mobile, Fax and Email of the owners, judges and teams registers.
struct ContactNumbers {
    QString phone;
    QString mobile;
    QString fax;
    QString email;

    static ContactNumbers fromQuery(const QSqlQuery &q);
};

// One row of Riders, every field.
struct RiderRow {
    qint64 riderIndex = 0; // key, numbered by the database
    QString surname;
    QString firstName;
    QString bdNumber;
    QString tbNumber;
    QString rcNumber;
    QDate lastShow;
    PostalAddress address;

    static RiderRow fromQuery(const QSqlQuery &q);
    static std::optional<RiderRow> read(const QSqlDatabase &db, qint64 riderIndex);
    // The register by surname, first name.
    static QList<RiderRow> byName(const QSqlDatabase &db);
};

// One row of RidersExtra, every field: the rider's contact numbers, club
// and group, one row per rider.
struct RiderExtraRow {
    qint64 riderIndex = 0;    // the rider (key)
    qint64 extraRiderFcc = 0; // row number, numbered by the database
    QDate dateCreated;
    QString phone;
    QString mobile;
    QString fax;
    QString email;
    QString ridingClub;
    qint64 riderNumber1 = 0; // the British Dressage group, 0 to 8
    qint64 riderNumber2 = 0;
    QString riderAlpha1;     // the RDA grade
    QString riderAlpha2;

    static RiderExtraRow fromQuery(const QSqlQuery &q);
    static std::optional<RiderExtraRow> read(const QSqlDatabase &db, qint64 riderIndex);
};

// One row of Horses, every field.
struct HorseRow {
    qint64 horseIndex = 0; // key, numbered by the database
    QString horseName;
    QString horseBDNumber;
    QString horsePassportNumber;

    static HorseRow fromQuery(const QSqlQuery &q);
    static std::optional<HorseRow> read(const QSqlDatabase &db, qint64 horseIndex);
    // The register by horse name.
    static QList<HorseRow> byName(const QSqlDatabase &db);
};

// One row of JudgesExtra, the judges register, every field. (Judges holds
// only the names typed into classes.)
struct JudgeRegisterRow {
    static constexpr int kFlags = 10;

    qint64 judgeIndex = 0; // key, numbered by the database
    QString surname;
    QString firstName; // the field is spelt Firstname
    PostalAddress address;
    ContactNumbers contact;
    QString salutation;
    QDate dateCreated;
    QDate dateLastUsed;
    QString list;
    // IPEC, RDA, M, RC, PC, HT, P, O, I, C in that order.
    std::array<bool, kFlags> flags{};
    QString comments;
    bool logical1 = false;
    bool logical2 = false;
    bool logical3 = false;
    qint64 judgeNumber1 = 0;
    qint64 judgeNumber2 = 0;
    QString judgeAlpha1;
    QString judgeAlpha2;

    static const std::array<const char *, kFlags> &flagColumns();

    static JudgeRegisterRow fromQuery(const QSqlQuery &q);
    static std::optional<JudgeRegisterRow> read(const QSqlDatabase &db, qint64 judgeIndex);
    // The register by surname, first name (then key).
    static QList<JudgeRegisterRow> byName(const QSqlDatabase &db);
};

// One row of Owners, every field.
struct OwnerRow {
    qint64 ownerFcc = 0; // key, numbered by the database
    QString surname;
    QString firstName;
    PostalAddress address;
    ContactNumbers contact;
    QDate dateCreated;
    QDate dateLastUsed;
    qint64 ownerNumber1 = 0;
    qint64 ownerNumber2 = 0; // the field is spelt Ownernumber2
    QString ownerAlpha1;
    QString ownerAlpha2;

    static OwnerRow fromQuery(const QSqlQuery &q);
    static std::optional<OwnerRow> read(const QSqlDatabase &db, qint64 ownerFcc);
    // The register by surname, first name, post town (the NameTown order).
    static QList<OwnerRow> byName(const QSqlDatabase &db);
};

// One row of Teams, every field.
struct TeamRow {
    qint64 teamFcc = 0; // key, numbered by the database
    QString teamName;
    QString surname; // the team's contact
    QString firstName;
    PostalAddress address;
    ContactNumbers contact;
    qint64 riderFcc = 0;
    QDate dateCreated;
    QDate dateLastUsed;
    qint64 teamNumber1 = 0;
    qint64 teamNumber2 = 0;
    QString teamAlpha1;
    QString teamAlpha2;
    QString salutation;

    static TeamRow fromQuery(const QSqlQuery &q);
    static std::optional<TeamRow> read(const QSqlDatabase &db, qint64 teamFcc);
    // The register by team name.
    static QList<TeamRow> byName(const QSqlDatabase &db);
};

} // namespace rw
