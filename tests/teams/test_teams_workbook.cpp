/*
 * Builds team workbooks from stored results and checks the written xlsx by reading it back. Each
 * test adds classes and starts to a fresh show, then writeAndRead ranks the show and builds the
 * workbook from readClassResults and the ranked teams. It writes the workbook to a temporary
 * folder and reads the cells, merges, fills and hidden columns back as JSON. Addresses in the
 * checks follow the sheet layout: show and class text in rows 2 to 4, column headings in row 8,
 * results from row 9, and the notes and starters lines after the table.
 */
#include "rowbuilders.h"
#include "sheettexts.h"
#include "teamfixture.h"
#include "teamranking.h"
#include "teamworkbook.h"
#include "testdatafolder.h"
#include "xlsxfile.h"
#include "xlsxreadback.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::test;
using teamrows::Start;

namespace {

// Keeps the temporary folder alive for as long as the read-back data that came from it.
struct Written {
    ReadBack back;
    QTemporaryDir dir;
};

QString text(const QJsonObject &sheet, const QString &address)
{
    return valueOf(sheet, address).toString();
}

// Column letters that the read-back marks hidden, in the order they are stored.
QStringList hiddenOf(const QJsonObject &sheet)
{
    QStringList hidden;
    for (const QJsonValue &v : sheet.value(QStringLiteral("hidden")).toArray())
        hidden << v.toString();
    return hidden;
}

} // namespace

class TestTeamWorkbook : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void teamOfFiveShowsFourAndShadesTheFourth();
    void judgeLines_data();
    void judgeLines();
    void tableGrowsWithOneEmptyRowAboveTheNotes();
    void oneIdentifierOnTwoDaysGivesTwoSheets();
    void starters_data();
    void starters();
    void showTextAndFileName_data();
    void showTextAndFileName();
    void unplacedResultsComeLastWithoutAPlace();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    DataStore &store() { return *m_folder->store; }
    qint64 addClass(const QDate &date, const QString &identifier, const QVariantMap &extra = {});
    void addStart(qint64 classFcc, int bridle, const Start &s, QVariantMap extra = {});
    void writeAndRead(Written &w, teams::TeamStarters starters = {});
};

void TestTeamWorkbook::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), teamrows::kShowDay, 2, {{QStringLiteral("Name"), QStringLiteral("Kent Quest")}});
}

void TestTeamWorkbook::cleanup()
{
    m_folder.reset();
}

// Every class is named 'Class ' plus its identifier; extra carries fields such as the judges.
qint64 TestTeamWorkbook::addClass(const QDate &date, const QString &identifier, const QVariantMap &extra)
{
    return rows::addClass(store(), m_show, date, identifier, QStringLiteral("Class ") + identifier, 1, extra);
}

// Copies the class key, date and identifier onto the result and defaults the test standard to
// Novice unless extra gives one. It also derives two values: SectionRank is the bridle number, and
// Judge1Score is three times the percentage, e.g. 66.5 gives 199.5.
void TestTeamWorkbook::addStart(qint64 classFcc, int bridle, const Start &s, QVariantMap extra)
{
    const QVariant date = sql::scalar(store().db(), QStringLiteral("SELECT Date FROM Classes WHERE ClassFCC = ?"),
                                      {classFcc});
    const QVariant identifier = sql::scalar(
        store().db(), QStringLiteral("SELECT Identifier FROM Classes WHERE ClassFCC = ?"), {classFcc});
    extra.insert(QStringLiteral("ClassFCC"), classFcc);
    extra.insert(QStringLiteral("ClassDate"), formats::isoDate(date.toDate()));
    if (!extra.contains(QStringLiteral("ClassTestStandard")))
        extra.insert(QStringLiteral("ClassTestStandard"), QStringLiteral("Novice"));
    // Test identifier 24 and year 2024 give the 'Novice 24' sheet names and the 'Novice 24 (2024)'
    // heading checked below.
    extra.insert(QStringLiteral("ClassTestIdentifier"), QStringLiteral("24"));
    extra.insert(QStringLiteral("ClassTestYear"), 2024);
    extra.insert(QStringLiteral("SectionRank"), bridle);
    extra.insert(QStringLiteral("Judge1Score"), s.percentage * 3);
    teamrows::addResult(store(), m_show, identifier.toString(), bridle, s, extra);
}

void TestTeamWorkbook::writeAndRead(Written &w, teams::TeamStarters starters)
{
    const teams::Ranking ranking = teams::rankAndStore(store(), m_show);
    QCOMPARE(ranking.outcome, Outcome::Done);
    teams::TeamWorkbookOptions o;
    o.showText = QStringLiteral("Kent Quest");
    // The starters hook, when given, answers the question for each sheet's starters line.
    o.starters = starters;
    // Messages raised while building, such as the more-than-four warning, go to the store's
    // prompts, where tests can read them.
    const workbooks::Workbook book = teams::buildTeamWorkbook(teams::readClassResults(store().db(), m_show),
                                                              ranking.teams, o, store().prompts());
    const QString path = w.dir.filePath(QStringLiteral("teams.xlsx"));
    QString error;
    QVERIFY2(workbooks::writeXlsx(book, path, &error), qPrintable(error));
    w.back = readXlsx(path);
    QVERIFY2(w.back.ok, qPrintable(w.back.error));
}

void TestTeamWorkbook::teamOfFiveShowsFourAndShadesTheFourth()
{
    const qint64 c = addClass(teamrows::kShowDay, QStringLiteral("1"));
    const QString one = QStringLiteral("1");
    // The best three, 70, 68 and 66, give Alpha 204; 64 is the fourth member shown and 62 the
    // fifth.
    const double scores[] = {70, 68, 66, 64, 62};
    for (int k = 0; k < 5; ++k)
        addStart(c, k + 1, {one, QStringLiteral("Alpha"), scores[k]});
    addStart(c, 6, {one, QStringLiteral("Solo"), 50});
    Written w;
    writeAndRead(w);

    // Each section gets one class sheet and one team sheet, and section 1 is labelled U16.
    QCOMPARE(w.back.sheetNames(), (QStringList{"U16 - Novice 24", "Team Results - U16"}));
    const QJsonObject s = w.back.sheetNamed(QStringLiteral("Team Results - U16"));
    QCOMPARE(valueOf(s, "A9").toInt(), 1);
    QCOMPARE(text(s, "B9"), QStringLiteral("Alpha"));
    QCOMPARE(valueOf(s, "H9").toDouble(), 204.0);
    QCOMPARE(text(s, "C9"), QStringLiteral("Ann Rider 1"));
    // Rows 9 to 12 hold Alpha's four shown members, best first, so G12 is the fourth score, 64,
    // and Solo takes row 13 with place 2.
    QCOMPARE(valueOf(s, "G12").toDouble(), 64.0);
    QCOMPARE(text(s, "B13"), QStringLiteral("Solo"));
    QCOMPARE(valueOf(s, "A13").toInt(), 2);
    const QStringList merges = mergesOf(s);
    // The place, team and total cells span the four member rows, while a one-member team gets no
    // merge.
    for (const char *m : {"A9:A12", "B9:B12", "H9:H12"})
        QVERIFY2(merges.contains(QLatin1String(m)), m);
    QVERIFY(!merges.contains(QStringLiteral("A13:A13")));
    // The fourth member's score cells are filled grey because only the best three count; the third
    // stays plain.
    for (const char *cell : {"C12", "D12", "E12", "F12", "G12"})
        QCOMPARE(cellOf(s, QLatin1String(cell)).value("fill").toString(), QStringLiteral("#C0C0C0"));
    QCOMPARE(cellOf(s, "C11").value("fill").toString(), QString());
    QCOMPARE(text(s, "B4"), QStringLiteral("Team Results - U16"));
    QCOMPARE(text(s, "B3"), QStringLiteral("15 June 2025"));

    // The fifth is said, left off the sheet, and still carries the team's values.
    QVERIFY(m_folder->prompts.texts().contains(teams::moreThanFourMessage("Alpha", "Ann Rider 5")));
    QCOMPARE(teams::moreThanFourMessage("Alpha", "Ann Rider 5"),
             QStringLiteral("Team Alpha has more then four members.\n\rRider Ann Rider 5 will not be shown"));
    // The fifth member is left off the sheet, but its stored total is still 204.
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT TQTotal FROM ClassRecords WHERE BridleNumber = 5"))
                 .toDouble(),
             204.0);
}

void TestTeamWorkbook::judgeLines_data()
{
    QTest::addColumn<QVariantMap>("judges");
    QTest::addColumn<QStringList>("cells"); // address=value
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("one judge at E") << QVariantMap{{"JudgePosition", "E"}, {"NumberofJudges", 1}}
                                    << QStringList{"E2=Judge at C:", "F8=E", "F2=Ann Judge", "E3=", "G8="}
                                    << QStringList{"I", "J"};
    // The first of several judges is labelled President and the others Judge. A blank first name
    // with an empty surname leaves the name cell F4 empty, and K8 to M8 head the total, Col and
    // percentage columns.
    QTest::newRow("judges C, E, B")
        << QVariantMap{{"NumberofJudges", 3},     {"JudgePosition", "C"},       {"JudgePosition2", "E"},
                       {"JudgePosition3", "B"},   {"JudgeFirstName2", "Bo"},    {"JudgeSurname2", "Day"},
                       {"JudgeFirstName3", " "}, {"JudgeSurname3", ""}}
        << QStringList{"E2=President at C: ", "E3=Judge at E:", "F3=Bo Day", "E4=Judge at B:", "F4=", "F8=C",
                       "G8=E", "H8=B", "K8=Total", "L8=Col", "M8=%"}
        << QStringList{"I", "J"};
    QTest::newRow("five judges")
        << QVariantMap{{"NumberofJudges", 5},   {"JudgePosition", "C"},  {"JudgePosition2", "E"},
                       {"JudgePosition3", "B"}, {"JudgePosition4", "H"}, {"JudgePosition5", "M"}}
        << QStringList{"E6=Judge at M:", "J8=M"} << QStringList{};
}

void TestTeamWorkbook::judgeLines()
{
    QFETCH(QVariantMap, judges);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, hidden);
    // The judge fields go on class 3, whose single section 9 start makes the only class sheet,
    // named with 'Open'.
    const qint64 c = addClass(teamrows::kShowDay, QStringLiteral("3"), judges);
    addStart(c, 1, {QStringLiteral("9"), QStringLiteral("Alpha"), 66.5});
    Written w;
    writeAndRead(w);
    const QJsonObject s = w.back.sheet(0);
    QCOMPARE(s.value("name").toString(), QStringLiteral("Open -Novice 24"));
    for (const QString &pair : cells) {
        const QString address = pair.section(QLatin1Char('='), 0, 0);
        QCOMPARE(text(s, address), pair.section(QLatin1Char('='), 1));
    }
    QCOMPARE(hiddenOf(s), hidden);
    QCOMPARE(text(s, "B4"), QStringLiteral("Novice 24 (2024)"));
    QCOMPARE(text(s, "A2"), QStringLiteral("Venue:"));
    QCOMPARE(text(s, "B2"), QStringLiteral("Kent Quest"));
    QCOMPARE(text(s, "F7"), QStringLiteral("Judge Scores"));
    QCOMPARE(text(s, "B9"), QStringLiteral("Ann Rider 1"));
    // M9 holds the start's percentage, 66.5.
    QCOMPARE(valueOf(s, "M9").toDouble(), 66.5);
}

void TestTeamWorkbook::tableGrowsWithOneEmptyRowAboveTheNotes()
{
    const qint64 c = addClass(teamrows::kShowDay, QStringLiteral("1"));
    // Thirty starts in section 2, only the first two in team T, scoring 50.1 to 53.0.
    for (int k = 1; k <= 30; ++k)
        addStart(c, k, {QStringLiteral("2"), k <= 2 ? QStringLiteral("T") : QString(), 50.0 + k / 10.0});
    Written w;
    writeAndRead(w);
    const QJsonObject s = w.back.sheet(0);
    QCOMPARE(text(s, "B9"), QStringLiteral("Ann Rider 1"));
    // Results fill rows 9 to 38 and one empty framed row 39 follows; the notes and starters lines
    // move down to 40 and 41, with the notes merge spanning C to M.
    QCOMPARE(text(s, "B38"), QStringLiteral("Ann Rider 30"));
    QCOMPARE(text(s, "B39"), QString());
    QVERIFY(cellOf(s, "M39").value("borders").toString().contains(QStringLiteral("medium")));
    QCOMPARE(text(s, "A40"), QStringLiteral("Notes and/or Queries"));
    QCOMPARE(text(s, "A41"), QStringLiteral("Number of Starters:"));
    QVERIFY(mergesOf(s).contains(QStringLiteral("C40:M40")));
    // A short table keeps its frame to row 32.
    const QJsonObject t = w.back.sheetNamed(QStringLiteral("Team Results - U25"));
    QCOMPARE(text(t, "A33"), QStringLiteral("Notes and/or Queries"));
    QCOMPARE(text(t, "A34"), QStringLiteral("Number of Starters:"));
    QVERIFY(mergesOf(t).contains(QStringLiteral("C33:H33")));
}

void TestTeamWorkbook::oneIdentifierOnTwoDaysGivesTwoSheets()
{
    const QString longStandard = QStringLiteral("Preliminary Freestyle To");
    // One identifier on two consecutive days makes two class sheets plus the team sheet.
    const qint64 first = addClass(teamrows::kShowDay, QStringLiteral("1"));
    const qint64 second = addClass(teamrows::kShowDay.addDays(1), QStringLiteral("1"));
    addStart(first, 1, {QStringLiteral("1"), QStringLiteral("Alpha"), 60}, {{"ClassTestStandard", longStandard}});
    addStart(second, 2, {QStringLiteral("1"), QStringLiteral("Alpha"), 61}, {{"ClassTestStandard", longStandard}});
    Written w;
    writeAndRead(w);
    const QStringList names = w.back.sheetNames();
    QCOMPARE(names.size(), 3);
    // Excel limits sheet names to 31 characters and compares them ignoring case, so with this long
    // standard both names must be cut yet stay distinct.
    QVERIFY(names.at(0).size() <= 31 && names.at(1).size() <= 31);
    QVERIFY(names.at(0).compare(names.at(1), Qt::CaseInsensitive) != 0);
    // The second class sheet is headed with the next day's date.
    QCOMPARE(text(w.back.sheet(1), "B3"), QStringLiteral("16 June 2025"));
}

void TestTeamWorkbook::starters_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("12") << "12" << "Number of Starters: 12";
    // The answer 'N/A' leaves the label without a number.
    QTest::newRow("cancelled") << "N/A" << "Number of Starters:";
}

void TestTeamWorkbook::starters()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    const qint64 c = addClass(teamrows::kShowDay, QStringLiteral("4"));
    addStart(c, 1, {QStringLiteral("1"), QStringLiteral("Alpha"), 60});
    QStringList asked;
    Written w;
    // The hook receives the class key, class text and section. Class c is mapped to 1 so the
    // expectation does not depend on the generated key, and the team sheet is asked with key 0 and
    // the text 'Team Quest'.
    writeAndRead(w, [&](qint64 classFcc, const QString &classText, const QString &section) {
        asked << QString::number(classFcc == c ? 1 : classFcc) + QLatin1Char('/') + classText + QLatin1Char('/')
                + section;
        return answer;
    });
    QCOMPARE(asked, (QStringList{"1/4/1", "0/Team Quest/1"}));
    // Both tables are short, so the starters line sits at A34 on each sheet.
    QCOMPARE(text(w.back.sheet(0), "A34"), expected);
    QCOMPARE(text(w.back.sheet(1), "A34"), expected);
}

void TestTeamWorkbook::showTextAndFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("stem");
    // With no name or location, the show text falls back to a fixed phrase.
    QTest::newRow("neither") << "" << ""
                             << "20250615 Show Name and Location Not Known Team Quest";
    QTest::newRow("location") << "" << "Hove" << "20250615 Hove Team Quest";
    // The date and a space take 9 characters and the name 44, making 53; adding ' Team Quest'
    // would reach 64, so the stem is cut to 57 and ends in 'Tea'.
    QTest::newRow("long name cut to 57")
        << "The Very Long Named Summer Championship Show" << "" << "20250615 The Very Long Named Summer Championship Show Tea";
}

void TestTeamWorkbook::showTextAndFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, stem);
    const QString text = workbooks::showText(name, location);
    QCOMPARE(teams::proposedFileStem(teamrows::kShowDay, text), stem);
    QVERIFY(stem.size() <= 57);
}

void TestTeamWorkbook::unplacedResultsComeLastWithoutAPlace()
{
    const qint64 c = addClass(teamrows::kShowDay, QStringLiteral("1"));
    // Ranking is null while SectionRank is 1, so this place must not be shown.
    addStart(c, 1, {QStringLiteral("1"), QStringLiteral("Alpha"), 60},
             {{"Ranking", QVariant()}, {"SectionRank", 1}}); // saved after the ranking: a stale place
    addStart(c, 2, {QStringLiteral("1"), QStringLiteral("Alpha"), 58});
    Written w;
    writeAndRead(w);
    const QJsonObject s = w.back.sheet(0);
    // The placed start, rank 2, comes first; the unplaced one follows in row 10 with an empty
    // place cell.
    QCOMPARE(text(s, "B9"), QStringLiteral("Ann Rider 2"));
    QCOMPARE(valueOf(s, "A9").toInt(), 2);
    QCOMPARE(text(s, "B10"), QStringLiteral("Ann Rider 1"));
    QVERIFY(valueOf(s, "A10").isNull());
}

QTEST_GUILESS_MAIN(TestTeamWorkbook)
#include "test_teams_workbook.moc"
