/*
 * Inline helpers that each insert one row into the Shows, Classes, ShowClassEntries or
 * ClassRecords table of an opened DataStore through sql::insertRow. They fill the columns a row
 * needs with fixed values and leave the rest to the schema. All but addResult take an extra map
 * whose keys are added to the row, or replace a default, before the insert. addShow and addClass
 * return what sql::insertRow returns, and tests pass it on as the Show or ClassFCC of later rows.
 * So a show is added before its classes, and a class before its entries.
 */
#pragma once

#include "datastore.h"
#include "formats.h"
#include "sql.h"

#include <QDate>
#include <QVariantMap>

// The row builders of every test: only the fields a test cares
// about, the rest left to the schema's defaults.
namespace rw::test::rows {

// Days defaults to one. StartDate is stored in ISO form, while the default Name is built from
// formats::date of the same day; a Name in extra replaces it.
inline qint64 addShow(DataStore &store, const QDate &start, int days = 1, QVariantMap extra = {})
{
    QVariantMap row{{QStringLiteral("StartDate"), formats::isoDate(start)},
                    {QStringLiteral("StartTime"), QStringLiteral("08:30:00")},
                    {QStringLiteral("Days"), days},
                    {QStringLiteral("Name"), QStringLiteral("Show of ") + formats::date(start)},
                    {QStringLiteral("BridleNumberEndOfSet"), 999}};
    // QVariantMap::insert replaces an existing key, so extra can override a default such as Name
    // as well as add columns the default row lacks.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    return sql::insertRow(store.db(), QStringLiteral("Shows"), row);
}

// A class judged by one judge at C unless `extra` says otherwise.
inline qint64 addClass(DataStore &store, qint64 show, const QDate &date, const QString &identifier,
                       const QString &description, int testNumber, QVariantMap extra = {})
{
    // The defaults describe a one-judge class at C. A NumberofJudges or judge column in extra
    // replaces them.
    QVariantMap row{{QStringLiteral("Show"), show},
                    {QStringLiteral("Date"), formats::isoDate(date)},
                    {QStringLiteral("Identifier"), identifier},
                    {QStringLiteral("Description"), description},
                    {QStringLiteral("TestNumber"), testNumber},
                    {QStringLiteral("NumberofJudges"), 1},
                    {QStringLiteral("JudgePosition"), QStringLiteral("C")},
                    {QStringLiteral("JudgeFirstName"), QStringLiteral("Ann")},
                    {QStringLiteral("JudgeSurname"), QStringLiteral("Judge")},
                    {QStringLiteral("Colour"), QStringLiteral("ClBtnFace")}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    return sql::insertRow(store.db(), QStringLiteral("Classes"), row);
}

// Horse, rider and both indexes follow from the bridle number. For example, bridle 3 gives Horse
// 3, Rider 3 and indexes 3, so entries with different bridle numbers differ in all four.
inline void addClassEntry(DataStore &store, qint64 show, qint64 classFcc, int bridleNumber, QVariantMap extra = {})
{
    QVariantMap row{{QStringLiteral("Show"), show},
                    {QStringLiteral("BridleNumber"), bridleNumber},
                    {QStringLiteral("ClassFCC"), classFcc},
                    {QStringLiteral("HorseName"), QStringLiteral("Horse %1").arg(bridleNumber)},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Rider %1").arg(bridleNumber)},
                    {QStringLiteral("RiderIndex"), bridleNumber},
                    {QStringLiteral("HorseIndex"), bridleNumber}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        row.insert(it.key(), it.value());
    // The entry's key is not returned. A test that needs it reads it back by BridleNumber.
    sql::insertRow(store.db(), QStringLiteral("ShowClassEntries"), row);
}

// There is no extra map here. Every result gets test number 1, 200 total points, 66.5 % and sort
// points 66500030, and results differ only by date, class identifier, horse and section
// (OpenRestrictedHors).
inline void addResult(DataStore &store, qint64 show, const QDate &classDate, const QString &identifier,
                      const QString &horse, const QString &section)
{
    sql::insertRow(store.db(), QStringLiteral("ClassRecords"),
                   {{QStringLiteral("Show"), show},
                    {QStringLiteral("ClassDate"), formats::isoDate(classDate)},
                    {QStringLiteral("ClassIdentifier"), identifier},
                    {QStringLiteral("ClassTestNumber"), 1},
                    {QStringLiteral("HorseName"), horse},
                    {QStringLiteral("RiderSurname"), QStringLiteral("Rider")},
                    {QStringLiteral("RiderFirstName"), QStringLiteral("A")},
                    {QStringLiteral("TotalPoints"), 200},
                    {QStringLiteral("CollectivePoints"), 30},
                    {QStringLiteral("PenaltyPoints"), 0},
                    {QStringLiteral("Percentage"), 66.5},
                    {QStringLiteral("SortPoints"), 66500030},
                    {QStringLiteral("OpenRestrictedHors"), section}});
}

} // namespace rw::test::rows
