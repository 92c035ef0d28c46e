/*
 * Seeds a test database with one show, its classes and their rides, then reads stored start times,
 * bridle numbers and running sequences back in running order. Each add helper starts from default
 * column values and lets the caller's map override or add columns before the row goes in. The read
 * helpers query ShowClassEntries directly. dump renders four tables as sorted text, so two
 * snapshots compare equal whatever order the rows come back in.
 */
#pragma once

#include "formats.h"
#include "rowbuilders.h"
#include "runningorder.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QSqlRecord>
#include <QTest>

// A show starting 09:00 with 15 minutes between classes, and classes of
// 7-minute rides, for the start-time tests.
namespace rw::test::starttimes {

// Default date of the show and of every class; a class on another day passes an ISO "Date" in its
// extra map.
inline const QDate kSaturday(2026, 6, 6);

inline qint64 addShow(DataStore &store, QVariantMap extra = {})
{
    // QVariantMap::insert replaces an existing key, so any default here can be overridden by the
    // caller's extra map.
    QVariantMap row{{"StartTime", "09:00:00"}, {"Interval", 15},      {"TeaBreak", 15},
                    {"LunchBreak", 45},        {"HorseConflict", 30}, {"RiderConflict", 20},
                    {"BridleNumberConflict", 30}, {"LastBridleNumber", 100}, {"QuillbrookeFormat", "N"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    return rows::addShow(store, kSaturday, 2, row);
}

inline qint64 addClass(DataStore &store, qint64 show, const QString &identifier, QVariantMap extra = {})
{
    QVariantMap row{{"ArenaName", "Main"}, {"Testlength", 7}, {"JudgingTime", 0}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    // "Date" is taken out of the map rather than read, so it goes to rows::addClass as the date
    // argument and never as a column value.
    const QDate date = row.contains("Date") ? formats::fromIsoDate(row.take("Date").toString()) : kSaturday;
    return rows::addClass(store, show, date, identifier, "Class " + identifier, 11, row);
}

// A competitor with a placeholder time and its bridle number x 100 as sequence.
inline void addRide(DataStore &store, qint64 show, qint64 classFcc, int bridle, QVariantMap extra = {})
{
    // The 23:00 placeholder and the bridle-based sequence let tests see whether allocation rewrote
    // a row: bridle 2 keeps 23:00 and sequence 200 until it is placed.
    QVariantMap row{{"StartTime", "23:00:00"}, {"RunningSeq", bridle * 100}, {"Timing", "I"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    rows::addClassEntry(store, show, classFcc, bridle, row);
}

inline QStringList timesOf(DataStore &store, qint64 classFcc)
{
    QStringList out;
    // Ordering by RunningSeq makes the list follow running order, and each ISO time is reformatted
    // to the "hh:mm" text the tests compare.
    QSqlQuery q = sql::exec(store.db(), "SELECT StartTime FROM ShowClassEntries WHERE ClassFCC = ? ORDER BY RunningSeq",
                            {classFcc});
    while (q.next())
        out << formats::time(formats::fromIsoTime(q.value(0).toString()));
    return out;
}

inline QList<int> bridlesOf(DataStore &store, qint64 classFcc)
{
    QList<int> out;
    QSqlQuery q = sql::exec(store.db(), "SELECT BridleNumber FROM ShowClassEntries WHERE ClassFCC = ? ORDER BY RunningSeq",
                            {classFcc});
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// Covers the whole show, not a single class, so sequences from every class appear in one ascending
// list.
inline QList<qint64> sequencesOf(DataStore &store, qint64 show)
{
    QList<qint64> out;
    QSqlQuery q = sql::exec(store.db(), "SELECT RunningSeq FROM ShowClassEntries WHERE Show = ? ORDER BY RunningSeq",
                            {show});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// Looks up the entry's own FCC by its class and bridle number.
inline qint64 fccOf(DataStore &store, qint64 classFcc, int bridle)
{
    return sql::scalar(store.db(), "SELECT FCC FROM ShowClassEntries WHERE ClassFCC = ? AND BridleNumber = ?",
                       {classFcc, bridle})
        .toLongLong();
}

// Every row of the class entries, entries and classes as text, to compare a
// database before and after a refused change.
inline QStringList dump(DataStore &store)
{
    QStringList out;
    for (const QString table : {"ShowClassEntries", "Entries", "Classes", "ClassRecords"}) {
        QSqlQuery q = sql::exec(store.db(), "SELECT * FROM " + table);
        while (q.next()) {
            QStringList cells;
            // Every column of the row is read, so a change in any column of these tables shows up
            // in the comparison.
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << table + ": " + cells.join('|');
        }
    }
    // Sorting removes any dependence on the order the database returns rows in.
    out.sort();
    return out;
}

} // namespace rw::test::starttimes
