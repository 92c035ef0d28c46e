#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace rw {

// One row of Entries, every field: a horse and rider at a show under one
// bridle number.
struct EntryRow {
    qint64 show = 0;
    qint64 bridleNumber = 0;
    qint64 horse = 0; // HorseIndex
    qint64 rider = 0; // RiderIndex
    double toPay = 0;
    QString lorry;
    QString timing;
    int togetherness = 0;

    static EntryRow fromQuery(const QSqlQuery &q);

    static std::optional<EntryRow> read(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber);
    // A show's entries by bridle number.
    static QList<EntryRow> ofShow(const QSqlDatabase &db, qint64 showIndex);
};

} // namespace rw
