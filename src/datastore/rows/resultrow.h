#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

namespace rw {

// One judge's part of a result (Judge1Position, Judge1Score, …).
struct ResultJudge {
    QString position;
    double score = 0;
    double collectivePoints = 0;
    double penaltyPoints = 0;
};

// One row of ClassRecords, every field: a competitor's result in a class.
// A result names its class by date and identifier (and keeps ClassFCC).
struct ResultRow {
    static constexpr int kMaxJudges = 5;

    QDate classDate;
    QString classIdentifier;
    qint64 classTestNumber = 0;
    QString horseName;
    QString riderSurname;
    QString riderFirstName;
    double totalPoints = 0;
    int ranking = 0;
    double collectivePoints = 0;
    double penaltyPoints = 0;
    double percentage = 0;
    double sortPoints = 0;
    QTime startTime;
    qint64 bridleNumber = 0;
    QString riderNumber;
    QString horseNumber;
    QString openRestrictedHors;
    QString info;
    QString classTestStandard;
    QString classTestIdentifier;
    int classTestYear = 0;
    int sectionRank = 0;
    QString tbNumber;
    QString rcNumber;
    QString passportNumber;
    qint64 show = 0;
    QTime duration;
    qint64 classFcc = 0;
    double prizeMoney = 0;
    qint64 riderIndex = 0;
    qint64 horseIndex = 0;
    std::array<ResultJudge, kMaxJudges> judges; // judges[0] is Judge1…
    qint64 classEntriesFcc = 0;                 // key, numbered by the database
    QString tqName;
    qint64 tqFcc = 0;
    double tqTotal = 0;
    double tqSort = 0;
    qint64 tqRank = 0;

    static ResultRow fromQuery(const QSqlQuery &q);

    static std::optional<ResultRow> read(const QSqlDatabase &db, qint64 classEntriesFcc);
    // A class's results in start order (start time, then bridle number).
    static QList<ResultRow> ofClass(const QSqlDatabase &db, const QDate &classDate, const QString &classIdentifier);
    // A show's results by class date, identifier and start order.
    static QList<ResultRow> ofShow(const QSqlDatabase &db, qint64 showIndex);
};

} // namespace rw
