/*
 * Gives the import tests one riders CSV in two encodings and reads the Riders and Horses tables
 * back as grids of text, so an expected register can be written as a literal. Seeding goes through
 * registerrules rather than plain SQL, so seeded rows are inserted by the same rules the import is
 * compared against. Reading back orders by each table's index column.
 */
#pragma once

#include "datastore.h"
#include "registerrules.h"
#include "sql.h"
#include "windows1252.h"

#include <QFile>
#include <QList>
#include <QStringList>

// What the import tests share: the riders file of the acceptance cases in
// both character sets, and the register read back as texts.
namespace rw::test::imports {

using Grid = QList<QStringList>;

// Three rows that exercise CSV quoting: a quoted comma, a doubled quote inside quotes, and two
// characters outside ASCII whose bytes differ between Windows-1252 and UTF-8; every line ends in
// CRLF.
inline const QString kRidersFixture = QStringLiteral("Surname,FirstName,BDNumber,TBNumber,RCNumber\r\n"
                                                     "\"Smith, Jr\",Ann,007123,,\r\n"
                                                     "\"O\"\"Brien\",Si\u00e2n,,TB9,\r\n"
                                                     "Price,\"Jo \u00a3\",,,RC1\r\n");

inline QByteArray windows1252(const QString &text)
{
    return textformats::toWindows1252(text);
}

inline QByteArray utf8BomLf(const QString &text)
{
    // Prepends the UTF-8 byte order mark and drops every carriage return, so CRLF line ends become
    // LF; the text is copied first because remove changes the string it is called on.
    return "\xEF\xBB\xBF" + QString(text).remove(QLatin1Char('\r')).toUtf8();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written; an existing file is truncated
    // first.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Riders as surname, first name, BD, TB, RC; horses as name, BD, passport;
// in the order of their keys, an empty field as an empty text.
inline Grid riders(DataStore &store)
{
    Grid g;
    // COALESCE turns NULL columns into '', so a field stored as NULL and one stored as empty text
    // compare equal in a Grid.
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT COALESCE(Surname, ''), COALESCE(FirstName, ''), "
                                                       "COALESCE(BDNumber, ''), COALESCE(TBNumber, ''), "
                                                       "COALESCE(RCNumber, '') FROM Riders ORDER BY RiderIndex"));
    while (q.next())
        g << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString()};
    return g;
}

inline Grid horses(DataStore &store)
{
    Grid g;
    QSqlQuery q = sql::exec(store.db(), QStringLiteral("SELECT COALESCE(HorseName, ''), COALESCE(HorseBDNumber, ''), "
                                                       "COALESCE(HorsePassportNumber, '') FROM Horses ORDER BY HorseIndex"));
    while (q.next())
        g << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return g;
}

inline void addRider(DataStore &store, const QStringList &r)
{
    // QStringList::value gives an empty string for a missing position, so a list shorter than five
    // fields leaves the rest empty instead of failing.
    registerrules::insertRider(store, {{QStringLiteral("Surname"), r.value(0)},
                                       {QStringLiteral("FirstName"), r.value(1)},
                                       {QStringLiteral("BDNumber"), r.value(2)},
                                       {QStringLiteral("TBNumber"), r.value(3)},
                                       {QStringLiteral("RCNumber"), r.value(4)}});
}

inline void addHorse(DataStore &store, const QStringList &h)
{
    registerrules::insertHorse(store, {{QStringLiteral("HorseName"), h.value(0)},
                                       {QStringLiteral("HorseBDNumber"), h.value(1)},
                                       {QStringLiteral("HorsePassportNumber"), h.value(2)}});
}

} // namespace rw::test::imports
