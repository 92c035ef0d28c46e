#pragma once

#include "datastore.h"
#include "formats.h"
#include "rowbuilders.h"
#include "sql.h"

#include <QDate>
#include <QTime>

// The small event show of the workbook tests: a show of 05/06/24 starting
// at 09:00 with dressage class "01" (its Entries counter 4), three riders
// at 09:00, 09:07 and 09:14 riding seven-minute tests and a withdrawn slot.
namespace rw::test::workbooks {

inline const QDate kShowDay(2024, 6, 5);

inline qint64 addEventShow(DataStore &store)
{
    return rows::addShow(store, kShowDay, 1,
                         {{QStringLiteral("StartTime"), QStringLiteral("09:00:00")},
                          {QStringLiteral("Name"), QStringLiteral("Kent Event")}});
}

inline void addStart(DataStore &store, qint64 show, qint64 classFcc, int bridle, const QTime &start,
                     QVariantMap extra = {})
{
    extra.insert(QStringLiteral("StartTime"), formats::timeWithSeconds(start));
    extra.insert(QStringLiteral("Duration"), 7);
    extra.insert(QStringLiteral("Section"), QStringLiteral("O"));
    if (!extra.contains(QStringLiteral("RiderFirstName")))
        extra.insert(QStringLiteral("RiderFirstName"), QStringLiteral("First"));
    rows::addClassEntry(store, show, classFcc, bridle, extra);
}

inline qint64 addDressageClass(DataStore &store, qint64 show, const QString &identifier = QStringLiteral("01"),
                               qint64 entries = 4)
{
    return rows::addClass(store, show, kShowDay, identifier, QStringLiteral("Novice ") + identifier, 24,
                          {{QStringLiteral("Entries"), entries},
                           {QStringLiteral("StartTime"), QStringLiteral("09:00:00")},
                           {QStringLiteral("SectionDefault"), QStringLiteral("O")}});
}

// Class "01" with its three riders (bridle numbers 12, 13, 14; 12 is Ann Lee
// on Bonny of the Kent RC) and a withdrawn slot (15) at 09:21.
inline qint64 addEventClass(DataStore &store, qint64 show)
{
    const qint64 fcc = addDressageClass(store, show);
    addStart(store, show, fcc, 12, QTime(9, 0),
             {{QStringLiteral("RiderFirstName"), QStringLiteral("Ann")},
              {QStringLiteral("RiderSurname"), QStringLiteral("Lee")},
              {QStringLiteral("HorseName"), QStringLiteral("Bonny")},
              {QStringLiteral("Togetherness"), 14}});
    addStart(store, show, fcc, 13, QTime(9, 7));
    addStart(store, show, fcc, 14, QTime(9, 14));
    addStart(store, show, fcc, 15, QTime(9, 21), {{QStringLiteral("HorseName"), QStringLiteral("Withdrawn")}});
    sql::insertRow(store.db(), QStringLiteral("RidersExtra"),
                   {{QStringLiteral("RiderIndex"), 12}, {QStringLiteral("RidingClub"), QStringLiteral("Kent RC")}});
    return fcc;
}

} // namespace rw::test::workbooks
