#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <optional>

namespace rw {

// One row of ShowClassEntries, every field: a competitor (or a break, a
// withdrawn or an empty slot) in one class of a show.
struct ClassEntryRow {
    qint64 show = 0;
    qint64 bridleNumber = 0;
    qint64 classFcc = 0;
    QTime startTime;
    QString horseName;
    QString riderSurname;
    QString riderFirstName;
    QString section;
    QString riderBDNumber;
    QString horseBDNumber;
    QString tbNumber;
    QString rcNumber;
    QString passportNumber;
    QString info;
    int duration = 0;
    double toPay = 0;
    qint64 runningSeq = 0;
    QString timing;
    QString lorry;
    int togetherness = 0;
    QString arenaName;
    QDate date;
    qint64 horseIndex = 0;
    qint64 riderIndex = 0;
    qint64 quillbrookeGroupFcc = 0;
    QString quillbrookeGroupId;
    qint64 classBridleNumber = 0;
    qint64 baseClass = 0;
    qint64 baseBridleNumber = 0;
    qint64 fcc = 0; // key, numbered by the database
    bool allocated = false;
    qint64 bridleDescription = 0;
    bool multipleRider = false;
    bool multipleHorse = false;
    bool notTogether = false;
    QString tqName;
    qint64 tqFcc = 0;

    static ClassEntryRow fromQuery(const QSqlQuery &q);

    static std::optional<ClassEntryRow> read(const QSqlDatabase &db, qint64 fcc);
    // A class's entries in running order (then bridle number).
    static QList<ClassEntryRow> ofClass(const QSqlDatabase &db, qint64 classFcc);
    // The class entries of one bridle number at a show, in running order.
    static QList<ClassEntryRow> ofBridleNumber(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber);
};

} // namespace rw
