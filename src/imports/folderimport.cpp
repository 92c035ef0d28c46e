#include "folderimport.h"

#include "bulkinsert.h"
#include "datastore.h"
#include "ddl.h"
#include "formats.h"
#include "newdatabase.h"
#include "paradoxtable.h"
#include "prompts.h"
#include "readahead.h"
#include "schema.h"
#include "sql.h"
#include "startupmaintenance.h"
#include "valuechecks.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>
#include <memory>
#include <vector>

namespace rw::imports {

namespace {

using schema::FieldDef;
using schema::FieldType;
using schema::TableDef;

// The e-mail work table is rebuilt for every e-mail run: an old copy is
// taken when present, but a folder without it is complete.
bool optionalTable(const QString &table)
{
    return table == QLatin1String("TableOfEmails");
}

// The file of a table in the folder, whatever the case of its name.
QString tableFile(const QDir &dir, const QString &table)
{
    const QString wanted = table + QStringLiteral(".db");
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &f : files) {
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    }
    return {};
}

// The table layouts the old folder has: a table without the fields that the
// schema upgrade adds is laid down in its older shape, so that the start's
// own upgrade brings it up to date.
bool hasOlderShape(const TableDef &t, const ParadoxTable &old)
{
    if (t.name == QLatin1String("ClassRecords"))
        return old.fieldIndex(QStringLiteral("Judge1Position")) < 0;
    if (t.name == QLatin1String("ShowClassEntries"))
        return old.fieldIndex(QStringLiteral("TQName")) < 0;
    return false;
}

struct OpenTable {
    const TableDef *def = nullptr;
    std::unique_ptr<ParadoxTable> reader;
    bool olderShape = false;
};

// How the rows of one old table become rows of ours: our fields in their
// order, each with the old field it comes from. Runs on the reading thread.
struct TablePlan {
    const TableDef *def = nullptr;
    ParadoxTable *old = nullptr;
    QList<const FieldDef *> targets;
    QList<int> source;      // old field of each target, -1 when absent
    QList<int> sourceOfAll; // by position in def->fields, for naming rows
    QList<int> unknown;     // old fields this program has no place for
    QList<qint64> unknownValues;
    qint64 prepared = 0;

    explicit TablePlan(const OpenTable &open) : def(open.def), old(open.reader.get())
    {
        for (const FieldDef &f : def->fields) {
            sourceOfAll << old->fieldIndex(f.name);
            if (open.olderShape && f.upgrade)
                continue;
            targets << &f;
            source << old->fieldIndex(f.name);
        }
        for (int i = 0; i < old->fields().size(); ++i) {
            if (!def->field(old->fields().at(i).name))
                unknown << i;
        }
    }

    void restart()
    {
        prepared = 0;
        unknownValues.fill(0, unknown.size());
    }

    // Each value converted and checked.
    void prepare(const char *record, PreparedBatch &batch)
    {
        ++prepared;
        PreparedBatch::Row &out = batch.rows.emplace_back();
        out.record = batch.records.size();
        batch.records.append(record, size_t(old->recordSize()));
        // Nearly every row is plain: its values go straight into the batch.
        const size_t valuesBefore = batch.values.size();
        const size_t textBefore = batch.text.size();
        bool quick = true;
        for (int i = 0; i < targets.size() && quick; ++i)
            quick = appendQuickly(*old, record, source.at(i), *targets.at(i), batch.values, batch.text);
        for (int u = 0; u < unknown.size() && quick; ++u) {
            FieldValue v;
            std::string ignored;
            quick = old->decodeField(record, unknown.at(u), v, ignored) && v.kind == FieldValue::Null;
        }
        if (quick)
            return;
        // The others are read as values and checked one by one, each problem
        // named.
        batch.values.resize(valuesBefore);
        batch.text.resize(textBefore);
        const QVariantList values = old->values(record);
        auto problem = [&](const QString &field, const QString &reason) {
            out.problems << ImportProblem{def->name, rowKey(*def, sourceOfAll, values, prepared), field, reason};
        };
        for (int i = 0; i < targets.size(); ++i) {
            const FieldDef &f = *targets.at(i);
            const int si = source.at(i);
            QVariant v;
            QString why;
            if (si >= 0)
                v = convertValue(values.at(si), old->fields().at(si), f, &why);
            if (!why.isEmpty())
                problem(f.name, why);
            else if (f.required && isEmptyValue(v))
                problem(f.name, QStringLiteral("a required field is empty"));
            BoundValue::append(v, batch.values, batch.text);
        }
        for (int u = 0; u < unknown.size(); ++u) {
            if (!values.at(unknown.at(u)).isNull())
                ++unknownValues[u];
        }
    }
};

// Starts reading a table's rows on a thread of their own.
std::unique_ptr<ReadAhead> startReading(TablePlan &plan)
{
    plan.restart();
    return std::make_unique<ReadAhead>(*plan.old,
                                       [&plan](const char *record, PreparedBatch &batch) { plan.prepare(record, batch); });
}

QString problemReportName(const QDateTime &now)
{
    return QStringLiteral("Import problems %1.txt").arg(now.toString(QStringLiteral("yyyy-MM-dd HHmmss")));
}

bool writeReport(const QString &file, const QString &folder, const QDateTime &now,
                 const QList<ImportProblem> &problems, QString *error)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = out.errorString();
        return false;
    }
    QTextStream s(&out);
    s.setEncoding(QStringConverter::Utf8);
    s << "Values not imported from " << QDir::toNativeSeparators(folder) << " on "
      << formats::date(now.date()) << ' ' << formats::time(now.time()) << '\n';
    s << "The rows named below were left out; every other row was imported.\n\n";
    for (const ImportProblem &p : problems)
        s << p.text() << '\n';
    s.flush();
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

// Settings for the length of one import, put back as they were afterwards.
// A larger page cache keeps the key indexes of a large folder in memory while
// the rows go in; a fixed size, so the memory used does not grow with the
// folder. The write-ahead log is set aside: in one transaction over a nearly
// empty file it would write every page twice (log, then database), while a
// rollback journal keeps only the few pages the file already held, and still
// takes the whole import back on a failure or a crash.
class BulkLoadSettings {
public:
    explicit BulkLoadSettings(const QSqlDatabase &db) : m_db(db)
    {
        m_cacheBefore = sql::scalar(db, QStringLiteral("PRAGMA cache_size")).toLongLong();
        sql::run(db, QStringLiteral("PRAGMA cache_size = -65536"));
        try {
            if (isWal(db))
                m_leftLog = !isWal(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
        } catch (const sql::SqlError &) {
            // Another connection holds the file: the import runs in the log.
        }
    }
    ~BulkLoadSettings()
    {
        try {
            sql::run(m_db, QStringLiteral("PRAGMA cache_size = %1").arg(m_cacheBefore));
            if (m_leftLog)
                sql::scalar(m_db, QStringLiteral("PRAGMA journal_mode = WAL"));
        } catch (const sql::SqlError &) {
        }
    }
    BulkLoadSettings(const BulkLoadSettings &) = delete;
    BulkLoadSettings &operator=(const BulkLoadSettings &) = delete;

private:
    // The journal mode a PRAGMA statement reports.
    static bool isWal(const QSqlDatabase &db, const QString &pragma = QStringLiteral("PRAGMA journal_mode"))
    {
        return sql::scalar(db, pragma).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    }

    QSqlDatabase m_db;
    qint64 m_cacheBefore = 0;
    bool m_leftLog = false;
};

} // namespace

QString ImportProblem::text() const
{
    return table + QStringLiteral(", ") + key + QStringLiteral(", ") + field + QStringLiteral(": ") + reason;
}

QStringList FolderImportResult::summaryLines(int problemLines) const
{
    QStringList lines;
    if (!imported)
        lines << message;
    for (const TableCount &t : tables) {
        QString line = QStringLiteral("%1: %2 %3").arg(t.table).arg(t.stored).arg(t.stored == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
        if (t.stored != t.read)
            line += QStringLiteral(" of %1").arg(t.read);
        lines << line;
    }
    if (!problems.isEmpty()) {
        lines << QStringLiteral("%1 values could not be stored:").arg(problems.size());
        for (int i = 0; i < problems.size() && i < problemLines; ++i)
            lines << QStringLiteral("  ") + problems.at(i).text();
        if (problems.size() > problemLines)
            lines << QStringLiteral("  ... and %1 more").arg(problems.size() - problemLines);
    }
    if (!reportFile.isEmpty())
        lines << QStringLiteral("The full list is in ") + QDir::toNativeSeparators(reportFile);
    return lines;
}

QString legacyTablesFolder(const QString &folder)
{
    const QDir dir(folder);
    const QDir inner(dir.filePath(QStringLiteral("DressTests")));
    if (inner.exists() && !tableFile(inner, QStringLiteral("Shows")).isEmpty())
        return inner.absolutePath();
    return dir.absolutePath();
}

bool legacyFolderPresent(const QString &folder)
{
    const QDir dir(legacyTablesFolder(folder));
    for (const TableDef &t : schema::permanentTables()) {
        if (!optionalTable(t.name) && !tableFile(dir, t.name).isEmpty())
            return true;
    }
    return false;
}

bool showDatabaseIsEmpty(const QSqlDatabase &db)
{
    for (const TableDef &t : schema::permanentTables()) {
        if (optionalTable(t.name) || !sql::tableExists(db, t.name))
            continue;
        const qint64 rows = sql::scalar(db, QStringLiteral("SELECT count(*) FROM ") + ddl::quoted(t.name)).toLongLong();
        if (rows > (t.name == QLatin1String("Preferences") ? 1 : 0))
            return false;
    }
    return true;
}

FolderImportResult importDataFolder(DataStore &store, const QString &folder, ImportProgress *progress)
{
    FolderImportResult result;
    Prompts &prompts = store.prompts();
    const QSqlDatabase db = store.db();
    auto refuse = [&](const QString &why) {
        result.imported = false;
        result.message = why;
        result.tables.clear();
        prompts.error(why);
        return result;
    };

    if (!showDatabaseIsEmpty(db))
        return refuse(QStringLiteral("The show database already holds data. An existing data folder can only be "
                                     "imported into an empty show database; nothing was imported."));
    const QString tablesFolder = legacyTablesFolder(folder);
    const QDir dir(tablesFolder);
    if (!dir.exists())
        return refuse(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));
    if (!legacyFolderPresent(tablesFolder))
        return refuse(QStringLiteral("The folder %1 holds no tables of a data folder.")
                          .arg(QDir::toNativeSeparators(tablesFolder)));

    // Every table is opened before anything is written, so that a missing or
    // unreadable table stops the import at once.
    std::vector<OpenTable> tables;
    qint64 totalRows = 0;
    for (const TableDef &t : schema::permanentTables()) {
        const QString file = tableFile(dir, t.name);
        if (file.isEmpty()) {
            if (optionalTable(t.name))
                continue;
            return refuse(QStringLiteral("The table %1.DB is missing from %2; nothing was imported.")
                              .arg(t.name, QDir::toNativeSeparators(tablesFolder)));
        }
        OpenTable open;
        open.def = &t;
        open.reader = std::make_unique<ParadoxTable>();
        QString why;
        if (!open.reader->open(file, &why))
            return refuse(QStringLiteral("The table %1 cannot be read: %2. Nothing was imported.")
                              .arg(QFileInfo(file).fileName(), why));
        open.olderShape = hasOlderShape(t, *open.reader);
        totalRows += open.reader->recordCount();
        tables.push_back(std::move(open));
    }

    std::vector<TablePlan> plans;
    plans.reserve(tables.size()); // never moved: the reading threads hold them
    for (const OpenTable &open : tables)
        plans.emplace_back(open);
    qint64 done = 0;
    QHash<QString, qint64> headerAutoInc;
    BulkLoadSettings bulkLoad(db);
    try {
        sql::Transaction tx(db);
        // The lookup views are laid down again at the end, over the tables as
        // they are then.
        for (const schema::ViewDef &v : schema::views())
            sql::run(db, QStringLiteral("DROP VIEW IF EXISTS ") + ddl::quoted(v.name));

        std::unique_ptr<ReadAhead> nextTable; // the next table's rows, read ahead
        for (size_t tableNo = 0; tableNo < tables.size(); ++tableNo) {
            OpenTable &open = tables.at(tableNo);
            const TableDef &t = *open.def;
            ParadoxTable &old = *open.reader;
            if (progress)
                progress->tableStarted(t.name, old.recordCount());
            sql::run(db, QStringLiteral("DELETE FROM ") + ddl::quoted(t.name));
            if (open.olderShape) {
                sql::run(db, QStringLiteral("DROP TABLE ") + ddl::quoted(t.name));
                sql::run(db, ddl::createTableSql(t, false));
            }
            // Every index but the rowid key is built once after the rows are
            // in, which is much quicker than keeping it up to date row by row.
            QStringList uniqueIndexes;
            QStringList laterIndexes;
            auto keep = [&](const QString &sqlText) {
                if (sqlText.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive))
                    uniqueIndexes << sqlText;
                else
                    laterIndexes << sqlText;
            };
            if (open.olderShape) {
                for (const QString &s : ddl::createIndexSql(t, false))
                    keep(s);
            } else {
                QSqlQuery q = sql::exec(db,
                                        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                                       "AND tbl_name = ? AND sql IS NOT NULL"),
                                        {t.name});
                QStringList drop;
                while (q.next()) {
                    drop << q.value(0).toString();
                    keep(q.value(1).toString());
                }
                for (const QString &name : std::as_const(drop))
                    sql::run(db, QStringLiteral("DROP INDEX ") + ddl::quoted(name));
            }

            TablePlan &plan = plans.at(tableNo);
            QStringList cols;
            QStringList marks;
            for (const FieldDef *f : std::as_const(plan.targets)) {
                cols << ddl::quoted(f->name);
                marks << QStringLiteral("?");
            }
            BulkInsert insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(ddl::quoted(t.name), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
            if (!insert.isValid())
                return refuse(QStringLiteral("The import failed and nothing was imported:") + kCrLf
                              + insert.prepareError());
            const int valuesPerRow = int(plan.targets.size());
            TableCount count{t.name, 0, 0};
            QString readError;
            // The rows go in, each refused one listed. Returns false when the
            // old table cannot be read to its end.
            const qsizetype problemsBefore = result.problems.size();
            const qint64 doneBefore = done;
            auto loadRows = [&](std::unique_ptr<ReadAhead> ahead) {
                result.problems.resize(problemsBefore);
                done = doneBefore;
                count = TableCount{t.name, 0, 0};
                while (const PreparedBatch *batch = ahead->next()) {
                    const BoundValue *rowValues = batch->values.data();
                    for (const PreparedBatch::Row &row : batch->rows) {
                        ++count.read;
                        if (row.problems.isEmpty()) {
                            QString why;
                            bool keyClash = false;
                            if (insert.insert(rowValues, valuesPerRow, batch->text, &why, &keyClash))
                                ++count.stored;
                            else
                                result.problems << ImportProblem{
                                    t.name,
                                    rowKey(t, plan.sourceOfAll, old.values(batch->records.data() + row.record),
                                           count.read),
                                    QStringLiteral("(row)"),
                                    keyClash ? QStringLiteral("its key is already used by another row (%1)").arg(why)
                                             : why};
                        } else {
                            result.problems << row.problems;
                        }
                        rowValues += valuesPerRow;
                        ++done;
                        if (progress && done % 2000 == 0)
                            progress->rowsDone(done, totalRows);
                    }
                }
                return ahead->succeeded(&readError);
            };
            const QVariant sequenceBefore = sql::scalar(
                db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {t.name});
            std::unique_ptr<ReadAhead> ahead = std::move(nextTable);
            if (!loadRows(ahead ? std::move(ahead) : startReading(plan)))
                return refuse(QStringLiteral("The table %1 cannot be read: %2. Nothing was imported.")
                                  .arg(QFileInfo(old.file()).fileName(), readError));
            // The next table is read while this one's indexes are built.
            if (tableNo + 1 < plans.size())
                nextTable = startReading(plans.at(tableNo + 1));
            for (qsizetype i = 0; i < uniqueIndexes.size(); ++i) {
                try {
                    sql::run(db, uniqueIndexes.at(i));
                } catch (const sql::SqlError &e) {
                    if (!e.isUniqueViolation())
                        throw;
                    // Rows of the old table share a key. They go in again one
                    // by one under the key's index, so that every row after
                    // the first with that key is listed by its own key, as
                    // the old program would have refused it.
                    sql::run(db, QStringLiteral("DELETE FROM ") + ddl::quoted(t.name));
                    sql::exec(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {t.name});
                    if (!sequenceBefore.isNull())
                        sql::exec(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                                  {t.name, sequenceBefore});
                    for (qsizetype j = i; j < uniqueIndexes.size(); ++j)
                        sql::run(db, uniqueIndexes.at(j));
                    if (progress)
                        progress->tableStarted(t.name, old.recordCount());
                    if (!loadRows(startReading(plan)))
                        return refuse(QStringLiteral("The table %1 cannot be read: %2. Nothing was imported.")
                                          .arg(QFileInfo(old.file()).fileName(), readError));
                    break;
                }
            }
            for (int u = 0; u < plan.unknown.size(); ++u) {
                if (plan.unknownValues.at(u) > 0)
                    result.problems << ImportProblem{t.name, QStringLiteral("%1 rows").arg(plan.unknownValues.at(u)),
                                                     old.fields().at(plan.unknown.at(u)).name,
                                                     QStringLiteral("this program has no such field")};
            }
            for (const QString &s : std::as_const(laterIndexes))
                sql::run(db, s);
            if (old.autoIncrement() > 0 && !t.autoIncField().isEmpty())
                headerAutoInc.insert(t.name, old.autoIncrement());
            result.tables << count;
            if (progress)
                progress->rowsDone(done, totalRows);
        }

        if (!result.problems.isEmpty()) {
            const QDateTime now = store.clock().now();
            const QString report = QDir(store.paths().output).filePath(problemReportName(now));
            QStringList first;
            for (int i = 0; i < result.problems.size() && i < 10; ++i)
                first << result.problems.at(i).text();
            if (result.problems.size() > 10)
                first << QStringLiteral("... and %1 more").arg(result.problems.size() - 10);
            Message ask{MessageKind::Confirmation, QStringLiteral("Import Existing Data Folder"),
                        QStringLiteral("%1 values of the old tables cannot be stored:").arg(result.problems.size())
                            + kCrLf + first.join(kCrLf) + kCrLf + kCrLf
                            + QStringLiteral("Store every other row and write the list of these values to %1?")
                                  .arg(QDir::toNativeSeparators(report))
                            + kCrLf + QStringLiteral("No stops the import and stores nothing."),
                        Button::Yes | Button::No, 0, Button::No};
            if (prompts.ask(ask) != Button::Yes) {
                result.imported = false;
                result.message = QStringLiteral("The import was stopped; nothing was imported.");
                return result;
            }
            QString why;
            if (!writeReport(report, tablesFolder, now, result.problems, &why))
                return refuse(QStringLiteral("The list of values not imported cannot be written to %1: %2. "
                                             "Nothing was imported.")
                                  .arg(QDir::toNativeSeparators(report), why));
            result.reportFile = report;
        }

        // What a start does to a database of this data version and shape.
        startup::applyFirstUsePreferences(db);
        startup::convertDataVersions(store);
        startup::upgradeSchema(db);
        ensureLookupViews(db);

        // AutoInc keys go on past the highest key, and past the last value
        // the old table gave out, so a deleted row's key is never reused.
        for (const TableDef &t : schema::permanentTables()) {
            const QString key = t.autoIncField();
            if (key.isEmpty() || !sql::tableExists(db, t.name))
                continue;
            const qint64 highest = std::max(
                sql::scalar(db, QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(ddl::quoted(key), ddl::quoted(t.name)))
                    .toLongLong(),
                headerAutoInc.value(t.name, 0));
            sql::exec(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {t.name});
            if (highest > 0)
                sql::exec(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {t.name, highest});
        }
        tx.commit();
    } catch (const sql::SqlError &e) {
        if (!result.reportFile.isEmpty())
            QFile::remove(result.reportFile);
        result.reportFile.clear();
        return refuse(QStringLiteral("The import failed and nothing was imported:") + kCrLf + e.text());
    }
    store.readPreferences();
    result.imported = true;
    return result;
}

} // namespace rw::imports
