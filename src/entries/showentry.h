#pragma once

#include "entryrow.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace rw {

// A show entry with the names and numbers of its horse and rider, as the
// entry lists show them and class entries copy them.
struct ShowEntry {
    EntryRow entry;
    QString horseName;
    QString horseBDNumber;
    QString passportNumber;
    QString riderSurname;
    QString riderFirstName;
    QString riderBDNumber;
    QString tbNumber;
    QString rcNumber;
    QDate showDate;

    int bridleNumber() const { return int(entry.bridleNumber); }
    // "first name surname"
    QString riderName() const { return riderFirstName + QLatin1Char(' ') + riderSurname; }

    static ShowEntry fromQuery(const QSqlQuery &q);
    static std::optional<ShowEntry> read(const QSqlDatabase &db, qint64 showIndex, qint64 bridleNumber);
    // The show's competitors (a horse set) by bridle number.
    static QList<ShowEntry> ofShow(const QSqlDatabase &db, qint64 showIndex);
};

} // namespace rw
