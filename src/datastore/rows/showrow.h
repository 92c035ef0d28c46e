#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <optional>

namespace rw {

// One row of Shows, every field. Durations are the stored minutes.
struct ShowRow {
    qint64 showIndex = 0; // key, numbered by the database
    QDate startDate;
    QTime startTime;
    int days = 0;
    int classes = 0;
    int interval = 0;
    int testLength = 0;
    int judgingTime = 0;
    QString name;
    QString location;
    QString sponsor; // the field is spelt Sponser
    int lastBridleNumber = 0;
    int horseConflict = 0;
    int riderConflict = 0;
    int bridleNumberConflict = 0;
    int teaBreak = 0;
    int lunchBreak = 0;
    int bridleNumberEndOfSet = 0;
    QString quillbrookeFormat;
    int quillbrookeEntries = 0;
    int quillbrookeGroups = 0;
    QString sectionDefault;
    QTime finishTime;

    static ShowRow fromQuery(const QSqlQuery &q);

    static std::optional<ShowRow> read(const QSqlDatabase &db, qint64 showIndex);
    // Newest first: start date, then start time, both descending.
    static QList<ShowRow> newestFirst(const QSqlDatabase &db);
};

} // namespace rw
