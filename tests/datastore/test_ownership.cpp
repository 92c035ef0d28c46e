// Only the owners listed in docs/architecture.md write a table of the show
// database: every INSERT, UPDATE and DELETE in src/, and every
// sql::insertRow / updateRow / update / PreparedInsert, is checked against that table.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Expected capture for a table named at run time: the statement pattern takes the literal %1
// placeholder.
const QString kAnyTable = QStringLiteral("%1");

QString sourceDir()
{
    // The tests need this to point at the source tree; initTestCase fails when it is empty.
    return qEnvironmentVariable("RINGWELL_SOURCE_DIR");
}

QString readText(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty string, which yields no owners and no writes.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// table -> files (relative to the source folder) allowed to write it, read
// from the ownership table of the architecture note.
QHash<QString, QSet<QString>> readOwners(const QString &note)
{
    QHash<QString, QSet<QString>> owners;
    // Keeps the text after the "Who writes which table" heading up to the next level-two heading;
    // if the heading is absent, the section is empty and no owners are read.
    const QString section = note.section(QStringLiteral("### Who writes which table"), 1).section(QStringLiteral("\n## "), 0, 0);
    // A row is a line of exactly two pipe-bounded cells, table then owners; multiline mode lets ^
    // and $ match at each line.
    static const QRegularExpression row(QStringLiteral("^\\|([^|]*)\\|([^|]*)\\|\\s*$"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (auto m = row.globalMatch(section); m.hasNext();) {
        const auto r = m.next();
        const QString tableCell = r.captured(1).trimmed();
        // Only the first backticked word in the table cell is taken as the table name.
        auto t = quoted.match(tableCell);
        if (!t.hasMatch())
            continue; // the heading and its rule
        const QString table = t.captured(1);
        // Every backticked path in the second cell becomes an owner; a table named on several rows
        // gathers owners from all of them.
        for (auto f = quoted.globalMatch(r.captured(2)); f.hasNext();)
            owners[table].insert(f.next().captured(1));
    }
    return owners;
}

// The tables a piece of source text writes.
QSet<QString> writtenTables(const QString &text)
{
    // Catches INSERT INTO, INSERT OR <word> INTO, UPDATE and DELETE FROM, capturing the next word
    // or %1. Matching is case-sensitive, so only upper-case keywords are recognised.
    static const QRegularExpression statement(
        QStringLiteral("\\b(?:INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO|UPDATE|DELETE\\s+FROM)\\s+(%1|\\w+)"));
    // The first argument may hold no comma or parenthesis apart from an optional trailing "()", as
    // in store.db(), and the second must be a QStringLiteral of one word. Whitespace between them
    // may include newlines.
    static const QRegularExpression helper(
        QStringLiteral("\\b(?:insertRow|updateRow|update|PreparedInsert)\\(\\s*[^,()]+(?:\\(\\))?,\\s*QStringLiteral\\(\"(\\w+)\"\\)"));
    QSet<QString> tables;
    for (auto m = statement.globalMatch(text); m.hasNext();)
        tables.insert(m.next().captured(1));
    for (auto m = helper.globalMatch(text); m.hasNext();)
        tables.insert(m.next().captured(1));
    return tables;
}

// "file writes table" for every write outside its owners.
QStringList strayWrites(const QHash<QString, QSet<QString>> &owners, const QString &file, const QString &text)
{
    QStringList stray;
    for (const QString &table : writtenTables(text)) {
        if (!owners.contains(table))
            continue; // not a table of the show database (SQL words, work tables, the test library)
        // The file path must equal the note's entry exactly, relative to the source folder.
        if (!owners.value(table).contains(file))
            stray << file + QStringLiteral(" writes ") + table;
    }
    return stray;
}

} // namespace

class TestOwnership : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyMainTableHasOwners();
    void recognisesWrites_data();
    void recognisesWrites();
    void aStrayWriteIsCaught();
    void onlyOwnersWriteTheirTables();

private:
    // Filled once by initTestCase and only read by the later slots.
    QHash<QString, QSet<QString>> m_owners;
};

void TestOwnership::initTestCase()
{
    QVERIFY2(!sourceDir().isEmpty(), "RINGWELL_SOURCE_DIR is not set");
    const QString note = readText(QDir(sourceDir()).filePath(QStringLiteral("docs/architecture.md")));
    // A missing or unreadable note stops the run here, before any slot uses m_owners.
    QVERIFY2(!note.isEmpty(), "docs/architecture.md is missing");
    m_owners = readOwners(note);
}

void TestOwnership::everyMainTableHasOwners()
{
    // Each table listed must have at least one owner, and each owner path must exist, so a renamed
    // file or a dropped row in the note fails here.
    for (const char *table : {"Shows", "Classes", "ShowClassEntries", "Entries", "ClassRecords", "Riders", "RidersExtra",
                              "Horses", "HorsesExtra", "JudgesExtra", "Owners", "Teams", "Preferences"}) {
        QVERIFY2(!m_owners.value(QString::fromLatin1(table)).isEmpty(), table);
        for (const QString &file : m_owners.value(QString::fromLatin1(table)))
            QVERIFY2(QFile::exists(QDir(sourceDir()).filePath(file)), qPrintable(file + QStringLiteral(" does not exist")));
    }
}

void TestOwnership::recognisesWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("table");
    QTest::newRow("insert") << QStringLiteral("QStringLiteral(\"INSERT INTO Classes (Show) VALUES (?)\")")
                            << QStringLiteral("Classes");
    QTest::newRow("insert or replace") << QStringLiteral("\"INSERT OR REPLACE INTO Entries (Show) VALUES (?)\"")
                                       << QStringLiteral("Entries");
    QTest::newRow("update") << QStringLiteral("\"UPDATE Shows SET Name = ? WHERE ShowIndex = ?\"")
                            << QStringLiteral("Shows");
    QTest::newRow("delete") << QStringLiteral("\"DELETE FROM ShowClassEntries WHERE FCC = ?\"")
                            << QStringLiteral("ShowClassEntries");
    // Expects the %1 placeholder to be captured just as written.
    QTest::newRow("table named at run time") << QStringLiteral("\"DELETE FROM %1 WHERE %2 = ?\"") << kAnyTable;
    QTest::newRow("insertRow") << QStringLiteral("sql::insertRow(db, QStringLiteral(\"ClassRecords\"), row);")
                               << QStringLiteral("ClassRecords");
    // The call spans lines; \s in the helper pattern crosses the newline.
    QTest::newRow("updateRow over lines")
        << QStringLiteral("sql::updateRow(\n            store.db(), QStringLiteral(\"Classes\"), key, fcc, changes);")
        << QStringLiteral("Classes");
    QTest::newRow("prepared insert")
        << QStringLiteral("sql::PreparedInsert(store.db(), QStringLiteral(\"RidersExtra\"), fields)")
        << QStringLiteral("RidersExtra");
    QTest::newRow("sql::update") << QStringLiteral("sql::update(db, QStringLiteral(\"Preferences\"), values, where);")
                            << QStringLiteral("Preferences");
}

void TestOwnership::recognisesWrites()
{
    QFETCH(QString, text);
    QFETCH(QString, table);
    QCOMPARE(writtenTables(text), QSet<QString>{table});
}

void TestOwnership::aStrayWriteIsCaught()
{
    // A window that keeps the class counter itself is refused; the owner may.
    const QString text = QStringLiteral("sql::exec(db, QStringLiteral(\"UPDATE Classes SET Entries = Entries + 1\"));");
    // The test expects the window file to be absent from the owners of Classes, so its raw UPDATE
    // gives exactly one stray line, while classwrite.cpp gives none.
    QCOMPARE(strayWrites(m_owners, QStringLiteral("src/entries/ui/entrieswindow.cpp"), text),
             QStringList{QStringLiteral("src/entries/ui/entrieswindow.cpp writes Classes")});
    QVERIFY(strayWrites(m_owners, QStringLiteral("src/datastore/rows/classwrite.cpp"), text).isEmpty());
    // The row types read; a write slipped into one is refused like any other.
    const QString rowType = QStringLiteral("src/datastore/rows/classrow.cpp");
    // prepare is not a helper name, but the UPDATE inside the string is still caught by the
    // statement pattern.
    QCOMPARE(strayWrites(m_owners, rowType, QStringLiteral("sql::prepare(db, \"UPDATE Classes SET Starters = 0\")")),
             QStringList{rowType + QStringLiteral(" writes Classes")});
    // Reads are anyone's.
    QVERIFY(strayWrites(m_owners, QStringLiteral("src/entries/ui/entrieswindow.cpp"),
                        QStringLiteral("\"SELECT Entries FROM Classes WHERE ClassFCC = ?\""))
                .isEmpty());
}

void TestOwnership::onlyOwnersWriteTheirTables()
{
    const QDir root(sourceDir());
    QStringList stray;
    int files = 0;
    // Walks every .cpp and .h under src recursively; each path is made relative to the source
    // folder so it compares with the note's entries.
    QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        stray << strayWrites(m_owners, root.relativeFilePath(path), readText(path));
    }
    // A wrong RINGWELL_SOURCE_DIR would find no files and would otherwise pass with nothing
    // checked.
    QVERIFY(files > 0);
    // Sorting keeps the failure message in the same order whatever order the iterator gives.
    stray.sort();
    QVERIFY2(stray.isEmpty(), qPrintable(QStringLiteral("Writes outside their owners (docs/architecture.md):\n")
                                         + stray.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestOwnership)
#include "test_ownership.moc"
