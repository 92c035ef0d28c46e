/*
 * Builds a small data folder through the data store, fills it in one transaction with 600 riders,
 * 200 horses and 5 judges, and closes it again, so the tests start from a single file with no log
 * beside it. The other methods then inspect or damage that closed file. Each query opens a
 * short-lived ScopedConnection of its own, so no connection is held between calls. Damage to bytes
 * goes straight to the file through QFile, at offsets worked out from the page size. rows and hash
 * give snapshots to compare a file before and after a repair.
 */
#include "damagedfolder.h"

#include "connection.h"
#include "ddl.h"
#include "schema.h"
#include "sql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

namespace rw::test {

DamagedFolder::DamagedFolder()
{
    fill(m_folder.open().db());
    // Closing the last connection writes the log back into the file.
    m_folder.store.reset();
    QVERIFY(!QFile::exists(database() + QStringLiteral("-wal")));
}

void DamagedFolder::fill(const QSqlDatabase &db)
{
    sql::Transaction tx(db);
    // Surnames are zero-padded to four digits, so rider 7 is "Surname0007". Every rider surname,
    // and so every entry of an index on it, therefore begins with "Surname0", which is the text
    // alterIndexEntry searches for.
    for (int i = 1; i <= 600; ++i)
        sql::exec(db, QStringLiteral("INSERT INTO Riders (Surname, FirstName, BDNumber, PostTown) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("Surname%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Ann"),
                   QStringLiteral("BD%1").arg(i), QStringLiteral("Market Harborough")});
    for (int i = 1; i <= 200; ++i)
        sql::exec(db, QStringLiteral("INSERT INTO Horses (HorseName) VALUES (?)"),
                  {QStringLiteral("Horse %1").arg(i)});
    for (int i = 1; i <= 5; ++i)
        sql::exec(db, QStringLiteral("INSERT INTO Judges (Surname, FirstName) VALUES (?, ?)"),
                  {QStringLiteral("Judge%1").arg(i), QStringLiteral("Jo")});
    // Without this commit the transaction holds none of the rows, and the folder starts out empty.
    tx.commit();
}

QMap<QString, QStringList> DamagedFolder::rows(const QString &file)
{
    QMap<QString, QStringList> out;
    sql::ScopedConnection c(file, QString(), true);
    // An unopenable file gives an empty map, so it compares unequal to any filled snapshot.
    if (!c.ok())
        return out;
    for (const schema::TableDef &t : schema::permanentTables()) {
        QSqlQuery q(c.db());
        // NOT INDEXED makes each read a scan of the table itself, so a damaged index cannot change
        // what is listed. A table that cannot be read is skipped, and it gets no entry at all.
        if (!q.exec(QStringLiteral("SELECT * FROM %1 NOT INDEXED ORDER BY rowid").arg(ddl::quoted(t.name))))
            continue;
        // The entry is created only once the query has run, so a readable but empty table shows as
        // an empty list rather than as a missing key.
        QStringList &list = out[t.name];
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            // Cells are joined with '|' into one string, so two rows are equal only if every
            // column's text is equal.
            list << values.join(QLatin1Char('|'));
        }
    }
    return out;
}

QByteArray DamagedFolder::hash(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened hashes to an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

void DamagedFolder::run(const QString &statement) const
{
    sql::ScopedConnection c(database(), QString(), true);
    sql::run(c.db(), statement);
}

QVariant DamagedFolder::value(const QString &statement) const
{
    sql::ScopedConnection c(database(), QString(), true);
    return sql::scalar(c.db(), statement);
}

QList<DamagedFolder::Page> DamagedFolder::leafPages(const QString &name) const
{
    QList<Page> out;
    sql::ScopedConnection c(database(), QString(), true);
    // dbstat lists every b-tree page with its type and cell count. Ordering by path walks the
    // pages in tree order.
    QSqlQuery q = sql::exec(c.db(), QStringLiteral("SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                                                   "ORDER BY path"),
                            {name});
    while (q.next())
        out << Page{q.value(0).toInt(), q.value(1).toInt()};
    return out;
}

int DamagedFolder::pageSize() const
{
    return value(QStringLiteral("PRAGMA page_size")).toInt();
}

void DamagedFolder::zeroPage(int number) const
{
    const int size = pageSize();
    QFile f(database());
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Page numbers start at 1, so page n begins at (n - 1) * size. For example, page 3 with
    // 4096-byte pages starts at byte 8192.
    QVERIFY(f.seek(qint64(number - 1) * size));
    f.write(QByteArray(size, '\0'));
}

void DamagedFolder::cutTo(qint64 size) const
{
    QVERIFY(QFile::resize(database(), size));
}

qint64 DamagedFolder::fileSize() const
{
    return QFileInfo(database()).size();
}

bool DamagedFolder::alterIndexEntry(int page) const
{
    const int size = pageSize();
    QFile f(database());
    if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(page - 1) * size))
        return false;
    QByteArray bytes = f.read(size);
    // Only the first match on the page is changed. Turning "Surname0…" into "Turname0…" leaves the
    // entry out of step with its row while the page keeps its size.
    const qsizetype at = bytes.indexOf("Surname0");
    if (at < 0)
        return false;
    bytes[at] = 'T';
    // The whole page is written back at the offset it was read from.
    f.seek(qint64(page - 1) * size);
    f.write(bytes);
    return true;
}

QStringList DamagedFolder::filesStartingWith(const QString &prefix) const
{
    // Only files are listed, sorted by name. An empty prefix matches every file in the folder.
    return QDir(dataFolder()).entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
}

} // namespace rw::test
