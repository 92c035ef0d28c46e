// The comma-separated exports over a small show: the lines byte for byte,
// the rows each export keeps, the starters, the messages and the files.

#include "csvtable.h"
#include "exportfixture.h"
#include "exportfilenames.h"
#include "starters.h"
#include "textexports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::exports;
using namespace rw::test;
using namespace rw::test::exportfixture;

// Registering TextExport as a metatype lets it be used as a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(rw::exports::TextExport)

namespace {

// The cells of one line of a written file (quotes doubled inside).
QStringList cellsOf(const QByteArray &line)
{
    // Parses one comma-separated line with a single flag: quoted is true between an opening quote
    // and its closing quote.
    QStringList cells;
    QString cell;
    bool quoted = false;
    // fromLatin1 maps each byte to one character, so the byte 0xA3 or 0xE9 survives and toLatin1
    // later gives back the same bytes.
    const QString text = QString::fromLatin1(line);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and the second is skipped; for
            // example "Lee, ""Nan""" gives the cell Lee, "Nan".
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        }
    }
    // The last cell is added after the loop, so a line with n commas gives n+1 cells and an empty
    // line gives one empty cell.
    cells << cell;
    return cells;
}

QList<QByteArray> linesOf(const QByteArray &file)
{
    // Splitting a file that ends in a line break leaves an empty last piece, which is removed; the
    // carriage returns are then chopped. For example "a\r\nb\r\n" gives ["a\r","b\r",""] and then
    // ["a","b"].
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return lines;
}

} // namespace

// init builds a fresh data folder with one show and one class before each test, and cleanup drops
// it afterwards, so no test sees another's rows or messages.
class TestTextExports : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }

    void bdInformationLineByteForByte();
    void sectionsKeptByEachExport_data();
    void sectionsKeptByEachExport();
    void rdaCountsStarters();
    void startersCountResultsExceptHorsConcours();
    void rdaQualifiesFrom55_data();
    void rdaQualifiesFrom55();
    void rdaWarnsOnceAtTheEnd();
    void quoteAndCommaStayInTheirCell_data();
    void quoteAndCommaStayInTheirCell();
    void valueForms_data();
    void valueForms();
    void unplacedRowsHaveNoRank_data();
    void unplacedRowsHaveNoRank();
    void scheduleRows_data();
    void scheduleRows();
    void entriesListByRiderWithContactDetails();
    void bdInfoWithoutResultsFromTheClassEntries();
    void ridersExport();
    void nothingToExportWritesNoFile_data();
    void nothingToExportWritesNoFile();
    void proposedFileNames_data();
    void proposedFileNames();
    void failedWriteKeepsTheOldFile();
    void sameDataSameBytes();

private:
    // Valid only between init and cleanup, while m_folder holds a folder.
    DataStore &store() { return *m_folder->store; }
    // Runs the export into a file of its own; the file's bytes, or nothing
    // when none was written.
    std::optional<QByteArray> run(TextExport kind, qint64 show = -1);

    std::unique_ptr<TestDataFolder> m_folder;
    // Lives for the whole test object; every run writes the same export.csv inside it, and run
    // removes that file first.
    QTemporaryDir m_out;
    qint64 m_show = 0;
    qint64 m_class = 0;
    // The defaults the export last offered to the file chooser; tests read it to check the
    // proposed name, suffix and folder, or reset it to learn that the chooser was never asked.
    ExportFileDefaults m_proposed;
};

void TestTextExports::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = addShow(store());
    m_class = addClass(store(), m_show);
    // Clearing the messages here keeps any from the setup out of the counts that several tests
    // check.
    m_folder->prompts.clear();
}

std::optional<QByteArray> TestTextExports::run(TextExport kind, qint64 show)
{
    const QString path = m_out.filePath(QStringLiteral("export.csv"));
    // Removing the file from an earlier run lets the check below tell a new write from a leftover
    // one.
    QFile::remove(path);
    const ExportOutcome outcome =
        runTextExport(store(), kind, show < 0 ? m_show : show, [&](const ExportFileDefaults &d) {
            m_proposed = d;
            return std::optional<QString>(path);
        });
    // Any outcome but Written must leave no file behind; qFail marks the test failed, and nullopt
    // is still returned.
    if (outcome != ExportOutcome::Written) {
        if (QFile::exists(path))
            QTest::qFail("a file was written", __FILE__, __LINE__);
        return std::nullopt;
    }
    QFile f(path);
    // A file that cannot be read also gives nullopt, so the caller's QVERIFY(file) fails.
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

void TestTextExports::bdInformationLineByteForByte()
{
    addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    addResult(store(), m_show, m_class);
    const std::optional<QByteArray> file = run(TextExport::BdInformation);
    QVERIFY(file);
    // The whole file is compared: every cell quoted, each line ending in CRLF, judges 2 to 5
    // written as a single space and Group empty. The pound byte 0xA3 is its own literal because a
    // hex escape would also take the digits "12" that follow it.
    const QByteArray expected =
        QByteArray("\"Date\",\"Class\",\"Code\",\"Horse BD Number\",\"Horse Name\",\"Rider BD Number\",\"Rider Surname\","
                   "\"Rider First name\",\"Percentage\",\"Class Ranking\",\"Section\",\"Section Ranking\",\"Prize Money\","
                   "\"Group\",\"Venue\",\"Test\",\"Judge 1\",\"Judge 2\",\"Judge 3\",\"Judge 4\",\"Judge 5\"\r\n")
        + "\"05/06/24\",\"1\",\"N1\",\"H12\",\"Bay Lad\",\"R34\",\"Lee\",\"Ann\",\"68.75\",\"1\",\"O\",\"1\",\""
        + "\xA3" + "12.50\",\"\",\"Hill Farm\",\"Novice 24 2016\",\"Jo Ray\",\" \",\" \",\" \",\" \"\r\n";
    QCOMPARE(*file, expected);
}

void TestTextExports::sectionsKeptByEachExport_data()
{
    QTest::addColumn<TextExport>("kind");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("kept");
    // Section H is written by the BD information export but dropped by the RDA export; section E
    // is written by both.
    QTest::newRow("bd-information H") << TextExport::BdInformation << "H" << true;
    QTest::newRow("bd-information E") << TextExport::BdInformation << "E" << true;
    QTest::newRow("rda H") << TextExport::RdaFormat << "H" << false;
    QTest::newRow("rda E") << TextExport::RdaFormat << "E" << true;
}

void TestTextExports::sectionsKeptByEachExport()
{
    QFETCH(TextExport, kind);
    QFETCH(QString, section);
    QFETCH(bool, kept);
    // The first result uses the fixture defaults and the second is Grey Owl in the chosen section,
    // so the file has the heading plus two rows when the section is kept, and one row when it is
    // dropped.
    addResult(store(), m_show, m_class);
    addResult(store(), m_show, m_class,
              {{QStringLiteral("HorseName"), QStringLiteral("Grey Owl")}, {QStringLiteral("OpenRestrictedHors"), section}});
    const std::optional<QByteArray> file = run(kind);
    QVERIFY(file);
    QCOMPARE(file->contains("Grey Owl"), kept);
    QCOMPARE(linesOf(*file).size(), kept ? 3 : 2);
}

void TestTextExports::rdaCountsStarters()
{
    // Classes 2 and 3 start with Starters 7; class 2 has only an H result and class 3 has none.
    // Class 4 has three results plus one in H.
    const qint64 onlyH = addClass(store(), m_show, QStringLiteral("2"), {{QStringLiteral("Starters"), 7}});
    const qint64 none = addClass(store(), m_show, QStringLiteral("3"), {{QStringLiteral("Starters"), 7}});
    const qint64 three = addClass(store(), m_show, QStringLiteral("4"));
    addResult(store(), m_show, onlyH, {{QStringLiteral("OpenRestrictedHors"), QStringLiteral("H")}}, QStringLiteral("2"));
    for (const char *horse : {"A", "B", "C"})
        addResult(store(), m_show, three, {{QStringLiteral("HorseName"), QString::fromLatin1(horse)}}, QStringLiteral("4"));
    addResult(store(), m_show, three,
              {{QStringLiteral("HorseName"), QStringLiteral("D")}, {QStringLiteral("OpenRestrictedHors"), QStringLiteral("H")}},
              QStringLiteral("4"));
    const std::optional<QByteArray> file = run(TextExport::RdaFormat);
    QVERIFY(file);
    auto starters = [&](qint64 fcc) {
        return sql::scalar(store().db(), QStringLiteral("SELECT Starters FROM Classes WHERE ClassFCC = ?"), {fcc}).toInt();
    };
    // The RDA export rewrites the stored counts: the 7s become 0 and class 4 gets 3, because the H
    // start is not counted.
    QCOMPARE(starters(onlyH), 0);
    QCOMPARE(starters(none), 0);
    QCOMPARE(starters(three), 3);
    const QList<QByteArray> lines = linesOf(*file);
    QCOMPARE(lines.size(), 4); // the heading and the three starts of class 4
    // Cell 2 of each RDA row is the class's starter count, the same 3 that was stored.
    for (int i = 1; i < lines.size(); ++i)
        QCOMPARE(cellsOf(lines.at(i)).at(2), QStringLiteral("3"));
}

void TestTextExports::startersCountResultsExceptHorsConcours()
{
    const QDate day1(2025, 6, 14);
    const QDate day2(2025, 6, 15);
    // Results name their class by day and code, so classes a and b share code 01 but are counted
    // apart by date.
    const qint64 show = rows::addShow(store(), day1, 2);
    const qint64 other = rows::addShow(store(), QDate(2025, 7, 1));
    const qint64 a = rows::addClass(store(), show, day1, QStringLiteral("01"), QStringLiteral("Prelim"), 1);
    const qint64 b = rows::addClass(store(), show, day2, QStringLiteral("01"), QStringLiteral("Prelim"), 1);
    const qint64 empty = rows::addClass(store(), show, day2, QStringLiteral("02"), QStringLiteral("Novice"), 1,
                                        {{"Starters", 9}});
    const qint64 untouched = rows::addClass(store(), other, QDate(2025, 7, 1), QStringLiteral("01"),
                                            QStringLiteral("Other"), 1, {{"Starters", 5}});
    rows::addResult(store(), show, day1, QStringLiteral("01"), QStringLiteral("H1"), QStringLiteral("A"));
    rows::addResult(store(), show, day1, QStringLiteral("01"), QStringLiteral("H2"), QStringLiteral("H"));
    rows::addResult(store(), show, day1, QStringLiteral("01"), QStringLiteral("H3"), QStringLiteral("B"));
    rows::addResult(store(), show, day2, QStringLiteral("01"), QStringLiteral("H4"), QStringLiteral("A"));

    QCOMPARE(countStarters(store(), show), 3);
    auto starters = [&](qint64 fcc) {
        return sql::scalar(store().db(), QStringLiteral("SELECT Starters FROM Classes WHERE ClassFCC = ?"), {fcc})
            .toInt();
    };
    // Class a has three results, one of them in section H, which gives 2; class b has one, which
    // gives 1; the empty class goes from 9 to 0; the class of the other show keeps its 5 because
    // only the given show is counted.
    QCOMPARE(starters(a), 2);
    QCOMPARE(starters(b), 1);
    QCOMPARE(starters(empty), 0);
    QCOMPARE(starters(untouched), 5);
}

void TestTextExports::rdaQualifiesFrom55_data()
{
    QTest::addColumn<double>("percentage");
    QTest::addColumn<QString>("qualified");
    // The boundary: 54.99 leaves the cell empty, and exactly 55 already qualifies.
    QTest::newRow("54.99") << 54.99 << "";
    QTest::newRow("55") << 55.0 << "Qualified";
    QTest::newRow("70") << 70.0 << "Qualified";
}

void TestTextExports::rdaQualifiesFrom55()
{
    QFETCH(double, percentage);
    QFETCH(QString, qualified);
    addResult(store(), m_show, m_class, {{QStringLiteral("Percentage"), percentage}});
    const std::optional<QByteArray> file = run(TextExport::RdaFormat);
    QVERIFY(file);
    const QStringList cells = cellsOf(linesOf(*file).at(1));
    // RDA rows have 17 cells; cell 16 holds the qualification text and cell 11 the percentage,
    // written with up to 15 significant digits, so 55.0 becomes "55" and 54.99 stays "54.99".
    QCOMPARE(cells.size(), 17);
    QCOMPARE(cells.at(16), qualified);
    QCOMPARE(cells.at(11), QString::number(percentage, 'g', 15));
}

// Group names and grades come from the rider of the show entry; each
// missing one is told once, in one warning after the rows.
void TestTextExports::rdaWarnsOnceAtTheEnd()
{
    // Ann has a riding club but no grade, while Bob has both; each is tied to the show through an
    // entry with bridle 1 or 2.
    const qint64 ann = addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee"),
                                {{QStringLiteral("RidingClub"), QStringLiteral("Vale RC")}});
    const qint64 bob = addRider(store(), QStringLiteral("Bob"), QStringLiteral("Roe"),
                                {{QStringLiteral("RidingClub"), QStringLiteral("Moor RC")},
                                 {QStringLiteral("RiderAlpha1"), QStringLiteral("Grade 2")}});
    sql::insertRow(store().db(), QStringLiteral("Entries"),
                   {{QStringLiteral("Show"), m_show}, {QStringLiteral("BridleNumber"), 1}, {QStringLiteral("Rider"), ann}});
    sql::insertRow(store().db(), QStringLiteral("Entries"),
                   {{QStringLiteral("Show"), m_show}, {QStringLiteral("BridleNumber"), 2}, {QStringLiteral("Rider"), bob}});
    const qint64 second = addClass(store(), m_show, QStringLiteral("2"));
    addResult(store(), m_show, m_class, {{QStringLiteral("BridleNumber"), 1}});
    // Ann's bridle 1 has starts in two classes, so a warning given per start would appear twice.
    addResult(store(), m_show, second, {{QStringLiteral("BridleNumber"), 1}}, QStringLiteral("2"));
    addResult(store(), m_show, m_class,
              {{QStringLiteral("BridleNumber"), 2}, {QStringLiteral("HorseName"), QStringLiteral("Grey Owl")},
               {QStringLiteral("RiderSurname"), QStringLiteral("Roe")}, {QStringLiteral("RiderFirstName"), QStringLiteral("Bob")}});
    const std::optional<QByteArray> file = run(TextExport::RdaFormat);
    QVERIFY(file);
    // Exactly one message is given, a Warning naming Ann, even though she has two rows.
    QCOMPARE(m_folder->prompts.records().size(), 1);
    QCOMPARE(m_folder->prompts.records().first().kind, MessageKind::Warning);
    QCOMPARE(m_folder->prompts.lastText(), gradeMissing(QStringLiteral("Ann"), QStringLiteral("Lee")));
    const QList<QByteArray> lines = linesOf(*file);
    QCOMPARE(lines.size(), 4);
    // Cells 7 and 8 hold the group and the grade; Ann's grade cell is empty and Bob's shows Grade
    // 2.
    QCOMPARE(cellsOf(lines.at(1)).mid(7, 2), (QStringList{QStringLiteral("Vale RC"), QString()}));
    QCOMPARE(cellsOf(lines.at(2)).mid(7, 2), (QStringList{QStringLiteral("Moor RC"), QStringLiteral("Grade 2")}));
}

void TestTextExports::quoteAndCommaStayInTheirCell_data()
{
    QTest::addColumn<TextExport>("kind");
    // The riders export takes the surname from the rider record, and the two results exports take
    // it from the result, so the test sets both.
    QTest::newRow("bd-information") << TextExport::BdInformation;
    QTest::newRow("rda") << TextExport::RdaFormat;
    QTest::newRow("riders") << TextExport::Riders;
}

void TestTextExports::quoteAndCommaStayInTheirCell()
{
    QFETCH(TextExport, kind);
    addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee, \"Nan\""));
    addResult(store(), m_show, m_class, {{QStringLiteral("RiderSurname"), QStringLiteral("Lee, \"Nan\"")}});
    const std::optional<QByteArray> file = run(kind);
    QVERIFY(file);
    // The written cell doubles each inner quote and is wrapped in quotes, which keeps the comma
    // inside it.
    QVERIFY2(file->contains("\"Lee, \"\"Nan\"\"\""), file->constData());
    const QList<QByteArray> lines = linesOf(*file);
    QCOMPARE(lines.size(), 2);
    // The data row has as many cells as the heading, so the comma did not split the surname into
    // two cells.
    QCOMPARE(cellsOf(lines.at(1)).size(), cellsOf(lines.at(0)).size());
    QVERIFY(cellsOf(lines.at(1)).contains(QStringLiteral("Lee, \"Nan\"")));
}

void TestTextExports::valueForms_data()
{
    QTest::addColumn<QVariantMap>("result");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QByteArray>("expected");
    // Cell numbers follow the BD information heading: 3 is Horse BD Number, 4 Horse Name, 8
    // Percentage and 12 Prize Money. A whole percentage has no decimals, while 200/3 keeps 15
    // significant digits.
    QTest::newRow("percentage 70") << QVariantMap{{"Percentage", 70}} << 8 << QByteArray("70");
    QTest::newRow("percentage 2/3") << QVariantMap{{"Percentage", 200.0 / 3}} << 8 << QByteArray("66.6666666666667");
    // Zero prize money leaves the cell empty; other amounts get the byte 0xA3 and two decimals, so
    // 1234.5 gives 1234.50.
    QTest::newRow("no prize money") << QVariantMap{{"PrizeMoney", 0}} << 12 << QByteArray("");
    QTest::newRow("prize money 1234.5") << QVariantMap{{"PrizeMoney", 1234.5}} << 12 << QByteArray("\xA3" "1234.50");
    // Each CRLF or lone LF inside a value becomes one space, so the row stays on one line.
    QTest::newRow("line break in a value") << QVariantMap{{"HorseNumber", "H1\r\nH2\nH3"}} << 3 << QByteArray("H1 H2 H3");
    // A character the one-byte encoding cannot hold becomes '?', while é is kept as its single
    // byte 0xE9.
    QTest::newRow("outside the character set") << QVariantMap{{"HorseName", QString::fromUtf8("Zo\u0107 \u00e9")}} << 4
                                               << QByteArray("Zo? \xE9");
}

void TestTextExports::valueForms()
{
    QFETCH(QVariantMap, result);
    QFETCH(int, cell);
    QFETCH(QByteArray, expected);
    addResult(store(), m_show, m_class, result);
    const std::optional<QByteArray> file = run(TextExport::BdInformation);
    QVERIFY(file);
    const QList<QByteArray> lines = linesOf(*file);
    QCOMPARE(lines.size(), 2);
    // toLatin1 turns the parsed cell back into the file's bytes, so the expected bytes are
    // compared exactly.
    QCOMPARE(cellsOf(lines.at(1)).at(cell).toLatin1(), expected);
}

void TestTextExports::unplacedRowsHaveNoRank_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("ranked");
    // Only a section O start with empty Info is placed; section H, or Info of Eliminated,
    // Withdrawn or Retired, leaves both rank cells empty.
    QTest::newRow("placed") << "O" << "" << true;
    QTest::newRow("hors concours") << "H" << "" << false;
    QTest::newRow("eliminated") << "O" << "Eliminated" << false;
    QTest::newRow("withdrawn") << "O" << "Withdrawn" << false;
    QTest::newRow("retired") << "O" << "Retired" << false;
}

// A start that ranking leaves out keeps whatever ranks it held before; the
// export never writes those.
void TestTextExports::unplacedRowsHaveNoRank()
{
    QFETCH(QString, section);
    QFETCH(QString, info);
    QFETCH(bool, ranked);
    addResult(store(), m_show, m_class,
              {{QStringLiteral("OpenRestrictedHors"), section}, {QStringLiteral("Info"), info},
               {QStringLiteral("Ranking"), 3}, {QStringLiteral("SectionRank"), 2}});
    const std::optional<QByteArray> file = run(TextExport::BdInformation);
    QVERIFY(file);
    const QStringList cells = cellsOf(linesOf(*file).at(1));
    // Cell 9 is Class Ranking and cell 11 Section Ranking; the stored Ranking 3 and SectionRank 2
    // appear only for the placed start.
    QCOMPARE(cells.at(9), ranked ? QStringLiteral("3") : QString());
    QCOMPARE(cells.at(11), ranked ? QStringLiteral("2") : QString());
}

void TestTextExports::scheduleRows_data()
{
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QString>("horse");
    QTest::addColumn<QString>("arena");
    QTest::addColumn<int>("warnings");
    // A break row has rider and horse index 0, and the horse cell shows its surname field,
    // "Break". A withdrawn row has null indexes and shows its horse name. An empty arena is
    // written empty and gives one kDateOrArenaUnknown warning.
    QTest::newRow("tea") << QVariantMap{{"HorseName", "Tea"}, {"RiderSurname", "Break"}, {"RiderIndex", 0}, {"HorseIndex", 0}}
                         << "Break" << "Main" << 0;
    QTest::newRow("withdrawn") << QVariantMap{{"HorseName", "Withdrawn"}, {"RiderSurname", "Bridle Number"},
                                              {"RiderIndex", QVariant()}, {"HorseIndex", QVariant()}}
                               << "Withdrawn" << "Main" << 0;
    QTest::newRow("no arena") << QVariantMap{{"ArenaName", ""}} << "Bay Lad" << "" << 1;
}

void TestTextExports::scheduleRows()
{
    QFETCH(QVariantMap, entry);
    QFETCH(QString, horse);
    QFETCH(QString, arena);
    QFETCH(int, warnings);
    const qint64 rider = addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    const qint64 bayLad = addHorse(store(), QStringLiteral("Bay Lad"));
    // The base row is an ordinary start for Ann on Bay Lad; the keys of the data row override it.
    QVariantMap row{{QStringLiteral("RiderIndex"), rider}, {QStringLiteral("HorseIndex"), bayLad},
                    {QStringLiteral("Date"), formats::isoDate(kDay)}, {QStringLiteral("ArenaName"), QStringLiteral("Main")},
                    {QStringLiteral("StartTime"), QStringLiteral("09:30:00")}, {QStringLiteral("RunningSeq"), 100}};
    for (auto it = entry.cbegin(); it != entry.cend(); ++it)
        row.insert(it.key(), it.value());
    rows::addClassEntry(store(), m_show, m_class, 1, row);
    // A second row with an empty date: the warning is still given once.
    rows::addClassEntry(store(), m_show, m_class, 2,
                        {{QStringLiteral("RiderIndex"), rider}, {QStringLiteral("HorseIndex"), bayLad},
                         {QStringLiteral("Date"), formats::isoDate(kDay)},
                         {QStringLiteral("ArenaName"), arena}, {QStringLiteral("RunningSeq"), 200}});
    const std::optional<QByteArray> file = run(TextExport::ClassSchedule);
    QVERIFY(file);
    // Only kDateOrArenaUnknown messages are counted, so the no-arena case proves that two rows
    // without an arena give a single warning.
    int told = 0;
    for (const auto &r : m_folder->prompts.records())
        told += r.text == kDateOrArenaUnknown ? 1 : 0;
    QCOMPARE(told, warnings);
    const QStringList cells = cellsOf(linesOf(*file).at(1));
    // Schedule rows have 16 cells: the date as dd/MM/yy, the start time cut to hours and minutes,
    // the horse in cell 6 and the judge in cell 11.
    QCOMPARE(cells.size(), 16);
    QCOMPARE(cells.at(0), QStringLiteral("05/06/24"));
    QCOMPARE(cells.at(3), arena);
    QCOMPARE(cells.at(4), QStringLiteral("09:30"));
    QCOMPARE(cells.at(6), horse);
    QCOMPARE(cells.at(11), QStringLiteral("Jo Ray"));
}

void TestTextExports::entriesListByRiderWithContactDetails()
{
    // Zed Abbot has bridle 3 and Ann Lee bridle 7, and the lunch row has no rider or horse.
    const qint64 zed = addRider(store(), QStringLiteral("Zed"), QStringLiteral("Abbot"),
                                {{QStringLiteral("Phone"), QStringLiteral("01234")}, {QStringLiteral("Email"), QStringLiteral("z@a.uk")}});
    const qint64 ann = addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    const qint64 horse = addHorse(store(), QStringLiteral("Bay Lad"));
    rows::addClassEntry(store(), m_show, m_class, 7,
                        {{QStringLiteral("RiderIndex"), ann}, {QStringLiteral("HorseIndex"), horse},
                         {QStringLiteral("Date"), formats::isoDate(kDay)}, {QStringLiteral("ArenaName"), QStringLiteral("Main")},
                         {QStringLiteral("StartTime"), QStringLiteral("13:05:00")}});
    rows::addClassEntry(store(), m_show, m_class, 3,
                        {{QStringLiteral("RiderIndex"), zed}, {QStringLiteral("HorseIndex"), horse},
                         {QStringLiteral("Date"), formats::isoDate(kDay)}, {QStringLiteral("ArenaName"), QStringLiteral("Main")},
                         {QStringLiteral("StartTime"), QStringLiteral("09:00:00")}});
    rows::addClassEntry(store(), m_show, m_class, 9,
                        {{QStringLiteral("RiderIndex"), 0}, {QStringLiteral("HorseIndex"), 0},
                         {QStringLiteral("HorseName"), QStringLiteral("Lunch")}, {QStringLiteral("RiderSurname"), QStringLiteral("Break")},
                         {QStringLiteral("Date"), formats::isoDate(kDay)}, {QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    const std::optional<QByteArray> file = run(TextExport::EntriesList);
    QVERIFY(file);
    const QList<QByteArray> lines = linesOf(*file);
    // The heading plus two rows: the lunch row is left out, and Abbot comes before Lee, ordered by
    // rider.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QByteArray("\"Surname\",\"First Name\",\"Horse\",\"Bridle Number\",\"Date\",\"Class\",\"Description\","
                                     "\"Arena\",\"Start Time\",\"Phone\",\"Mobile\",\"Fax\",\"Email\""));
    // Unlike the schedule, the entries list keeps the full start time with seconds, and it fills
    // the phone and email from the rider.
    QCOMPARE(lines.at(1), QByteArray("\"Abbot\",\"Zed\",\"Bay Lad\",\"3\",\"05/06/24\",\"1\",\"Novice 24\",\"Main\",\"09:00:00\","
                                     "\"01234\",\"\",\"\",\"z@a.uk\""));
    QCOMPARE(cellsOf(lines.at(2)).at(8), QStringLiteral("13:05:00"));
    // A normal entries list gives no message at all.
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestTextExports::bdInfoWithoutResultsFromTheClassEntries()
{
    // Ann's RiderNumber1 of 4 appears in the Group cell of the row below.
    const qint64 ann = addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee"), {{QStringLiteral("RiderNumber1"), 4}},
                                {{QStringLiteral("BDNumber"), QStringLiteral("R34")}});
    const qint64 horse = addHorse(store(), QStringLiteral("Bay Lad"), QStringLiteral("H12"));
    rows::addClassEntry(store(), m_show, m_class, 1,
                        {{QStringLiteral("RiderIndex"), ann}, {QStringLiteral("HorseIndex"), horse},
                         {QStringLiteral("Section"), QStringLiteral("O")}, {QStringLiteral("Date"), formats::isoDate(kDay)},
                         {QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    rows::addClassEntry(store(), m_show, m_class, 2,
                        {{QStringLiteral("RiderIndex"), 0}, {QStringLiteral("HorseIndex"), 0},
                         {QStringLiteral("HorseName"), QStringLiteral("Tea")}});
    const std::optional<QByteArray> file = run(TextExport::BdInfoWithoutResults);
    QVERIFY(file);
    const QList<QByteArray> lines = linesOf(*file);
    QCOMPARE(lines.size(), 2);
    // The row follows the BD information layout, with Percentage, both rankings and Prize Money
    // empty, and the test name without the suffix that the results export adds. The Tea break row
    // is left out, so only one data row follows the heading.
    QCOMPARE(lines.at(1), QByteArray("\"05/06/24\",\"1\",\"N1\",\"H12\",\"Bay Lad\",\"R34\",\"Lee\",\"Ann\",\"\",\"\",\"O\",\"\",\"\","
                                     "\"4\",\"Hill Farm\",\"Novice 24\",\"Jo Ray\",\" \",\" \",\" \",\" \""));
}

void TestTextExports::ridersExport()
{
    // Ann's LastShow is stored as an ISO date and written as 05/06/24.
    addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee"),
             {{QStringLiteral("Mobile"), QStringLiteral("07700")}, {QStringLiteral("RiderNumber1"), 12},
              {QStringLiteral("RidingClub"), QStringLiteral("Vale RC")}},
             {{QStringLiteral("PostTown"), QStringLiteral("Ayr")}, {QStringLiteral("LastShow"), QStringLiteral("2024-06-05")},
              {QStringLiteral("BDNumber"), QStringLiteral("R34")}});
    addRider(store(), QStringLiteral("Bob"), QStringLiteral("Abbot"));
    const std::optional<QByteArray> file = run(TextExport::Riders);
    QVERIFY(file);
    const QList<QByteArray> lines = linesOf(*file);
    // Riders are ordered by surname, so Abbot's row comes before Lee's; every row has 19 cells.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(cellsOf(lines.at(0)).size(), 19);
    QCOMPARE(cellsOf(lines.at(1)).first(), QStringLiteral("Abbot"));
    QCOMPARE(lines.at(2), QByteArray("\"Lee\",\"Ann\",\"\",\"\",\"\",\"Ayr\",\"\",\"\",\"\",\"05/06/24\",\"07700\",\"\",\"\",\"\","
                                     "\"R34\",\"12\",\"\",\"Vale RC\",\"\""));
    // The riders export proposes a name that starts with Riders, unlike the exports below, whose
    // names start with the show date.
    QCOMPARE(m_proposed.fileName, QStringLiteral("Riders20250615"));
}

void TestTextExports::nothingToExportWritesNoFile_data()
{
    QTest::addColumn<TextExport>("kind");
    QTest::addColumn<int>("kindOfMessage");
    QTest::addColumn<QString>("message");
    // Exports built on results give an Information message about class records, and the others
    // give a Warning.
    QTest::newRow("entries") << TextExport::EntriesList << int(MessageKind::Warning) << "No records to Preview for 05/06/24";
    QTest::newRow("schedule") << TextExport::ClassSchedule << int(MessageKind::Warning) << "No records to Preview for 05/06/24";
    QTest::newRow("without results") << TextExport::BdInfoWithoutResults << int(MessageKind::Warning)
                                     << "No records to Preview for 05/06/24";
    QTest::newRow("bd-information") << TextExport::BdInformation << int(MessageKind::Information)
                                    << "No Class records to Preview for 05/06/24";
    QTest::newRow("rda") << TextExport::RdaFormat << int(MessageKind::Information)
                         << "No Class records to Preview for 05/06/24";
    QTest::newRow("riders") << TextExport::Riders << int(MessageKind::Warning) << "No Rider data to export";
}

// The show has a class but no result, entry or rider: nothing is written,
// and the file dialog is not opened.
void TestTextExports::nothingToExportWritesNoFile()
{
    QFETCH(TextExport, kind);
    QFETCH(int, kindOfMessage);
    QFETCH(QString, message);
    // Only a hors concours result: the RDA export has no row to write.
    if (kind == TextExport::RdaFormat)
        addResult(store(), m_show, m_class, {{QStringLiteral("OpenRestrictedHors"), QStringLiteral("H")}});
    // Clearing m_proposed means an empty name afterwards shows that the file chooser was never
    // asked.
    m_proposed = {};
    QVERIFY(!run(kind));
    QVERIFY(m_proposed.fileName.isEmpty());
    // Exactly one message is given, with the kind and text from the data row.
    QCOMPARE(m_folder->prompts.records().size(), 1);
    QCOMPARE(int(m_folder->prompts.records().first().kind), kindOfMessage);
    QCOMPARE(m_folder->prompts.lastText(), message);
}

void TestTextExports::proposedFileNames_data()
{
    QTest::addColumn<TextExport>("kind");
    QTest::addColumn<QString>("fileName");
    // BD information and RDA propose the same name.
    QTest::newRow("entries") << TextExport::EntriesList << "20240605Entries";
    QTest::newRow("schedule") << TextExport::ClassSchedule << "20240605Schedule";
    QTest::newRow("bd-information") << TextExport::BdInformation << "20240605Results";
    QTest::newRow("without results") << TextExport::BdInfoWithoutResults << "20240605ClassEntries";
    QTest::newRow("rda") << TextExport::RdaFormat << "20240605Results";
}

void TestTextExports::proposedFileNames()
{
    QFETCH(TextExport, kind);
    QFETCH(QString, fileName);
    // The show gets both a class entry and a result, so every export kind has a row and reaches
    // the file chooser.
    const qint64 rider = addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    rows::addClassEntry(store(), m_show, m_class, 1,
                        {{QStringLiteral("RiderIndex"), rider}, {QStringLiteral("HorseIndex"), addHorse(store(), QStringLiteral("X"))},
                         {QStringLiteral("Date"), formats::isoDate(kDay)}, {QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    addResult(store(), m_show, m_class);
    QVERIFY(run(kind));
    QCOMPARE(m_proposed.fileName, fileName);
    // The suffix is upper-case CSV, and the folder offered is the store's output folder.
    QCOMPARE(m_proposed.defaultSuffix, QStringLiteral("CSV"));
    QCOMPARE(m_proposed.folder, store().paths().output);
}

void TestTextExports::failedWriteKeepsTheOldFile()
{
    addResult(store(), m_show, m_class);
    // A folder that is a file: nothing can be made under it.
    const QString blocker = m_out.filePath(QStringLiteral("blocker"));
    {
        // The inner scope closes the file, so "old" is on disk before the export tries to write.
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const QString path = blocker + QStringLiteral("/export.csv");
    const ExportOutcome outcome = runTextExport(store(), TextExport::BdInformation, m_show,
                                                [&](const ExportFileDefaults &) { return std::optional<QString>(path); });
    // The export reports Failed and ends with an Error message that names the path in native
    // separators; the blocking file still holds "old".
    QCOMPARE(outcome, ExportOutcome::Failed);
    QCOMPARE(m_folder->prompts.records().last().kind, MessageKind::Error);
    QVERIFY(m_folder->prompts.lastText().contains(QDir::toNativeSeparators(path)));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));

    // The writer itself: a file that cannot be committed keeps the old one.
    QString failure;
    // writeFileWhole returns false and puts a message naming the path into failure.
    QVERIFY(!writeFileWhole(path, "new", &failure));
    QVERIFY(failure.contains(QDir::toNativeSeparators(path)));
}

// Rows that tie on every ordering field still come out in one order.
void TestTextExports::sameDataSameBytes()
{
    // The four entries share rider, horse, date, arena and running sequence and are added as
    // bridles 5, 3, 9, 1, so only the bridle number can order them.
    const qint64 ann = addRider(store(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    const qint64 horse = addHorse(store(), QStringLiteral("Bay Lad"));
    for (int bridle : {5, 3, 9, 1}) {
        rows::addClassEntry(store(), m_show, m_class, bridle,
                            {{QStringLiteral("RiderIndex"), ann}, {QStringLiteral("HorseIndex"), horse},
                             {QStringLiteral("Date"), formats::isoDate(kDay)}, {QStringLiteral("ArenaName"), QStringLiteral("Main")},
                             {QStringLiteral("RunningSeq"), 100}});
    }
    const std::optional<QByteArray> first = run(TextExport::ClassSchedule);
    QVERIFY(first);
    const QList<QByteArray> lines = linesOf(*first);
    QCOMPARE(lines.size(), 5);
    QStringList bridles;
    for (int i = 1; i < lines.size(); ++i)
        bridles << cellsOf(lines.at(i)).at(5);
    // Cell 5 of each schedule row is the bridle number, and the rows come out as 1, 3, 5, 9
    // whatever order they were added in.
    QCOMPARE(bridles, (QStringList{"1", "3", "5", "9"}));
    // Each run rewrites export.csv, and two runs of the entries list must give the same bytes.
    QCOMPARE(*run(TextExport::EntriesList), *run(TextExport::EntriesList));
}

QTEST_GUILESS_MAIN(TestTextExports)
#include "test_exports_text.moc"
