/*
 * Tests how one scored ride is written into ClassRecords and checked before it is written.
 * resultposting::post takes a ScoreHandover plus a TypedEntry, usually built by prefilled.
 * resultinsertion::Form wraps the same handover with box checks, key handling, duplicate refusal
 * and re-editing by the posted key. ranking::rankClass then fills in places. init gives each test
 * a fresh folder with one show and class "03" on kDay, which every handover from ride targets.
 * Messages are not answered; ScriptedPrompts records them so tests can compare their texts.
 */
#include "formats.h"
#include "ranking.h"
#include "resultinsertion.h"
#include "resultposting.h"
#include "resultrow.h"
#include "rowbuilders.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// Both the class and every handover use this date; results filters on it.
const QDate kDay(2025, 6, 15);
using Field = resultinsertion::Field;

} // namespace

class TestPosting : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rideWithItsCompetitorJudgesAndFigures();
    void teamComesFromTheClassEntryInATeamSection_data();
    void teamComesFromTheClassEntryInATeamSection();
    void eliminatedStartKeepsItsSection();
    void eliminatedRideIsLeftOutOfTheRanking();
    void manualInputTakesShowAndClassFromTheClass();
    void missingClassPostsNothing();
    void secondResultOfTheSameRideIsRefused();
    void reEditingRewritesTheSameRowByItsKey();
    void acceptChecksTheRequiredBoxesInOrder_data();
    void acceptChecksTheRequiredBoxesInOrder();
    void sectionBoxTakesOneSectionLetter_data();
    void sectionBoxTakesOneSectionLetter();
    void nameBoxesStartWithACapital();
    void closingNeedsAnAcceptOrCancel();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    qint64 m_class = 0;
    // Only valid after init has opened the folder.
    DataStore &store() { return *m_folder->store; }
    ScriptedPrompts &prompts() { return m_folder->prompts; }

    ScoreHandover ride(int bridleNumber, const QString &section) const;
    // Every record of class "03" on kDay, the only class the tests post into.
    QList<ResultRow> results() { return ResultRow::ofClass(store().db(), kDay, QStringLiteral("03")); }
};

void TestPosting::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), kDay);
    m_class = rows::addClass(store(), m_show, kDay, QStringLiteral("03"), QStringLiteral("Novice 24"), 101);
}

void TestPosting::cleanup()
{
    m_folder.reset();
}

// A ride of three judges at C, E and M: 210, 220 and 230 of 300 each.
ScoreHandover TestPosting::ride(int bridleNumber, const QString &section) const
{
    // The judge figures add up to the totals: 210+220+230 = 660, and the collectives 32+32.5+32 =
    // 96.5.
    ScoreHandover h;
    h.classDate = kDay;
    h.classDateText = formats::date(kDay);
    h.classIdentifier = QStringLiteral("03");
    h.show = m_show;
    h.classFcc = m_class;
    h.testNumber = 101;
    h.standard = QStringLiteral("Novice");
    h.testIdentifier = QStringLiteral("N24");
    h.releaseYear = 2024;
    h.total = 660;
    h.collective = 96.5;
    h.penalty = 2;
    // 660 of 900 is 73.333…%, which comes back from the database as 73.33.
    h.percentage = 660.0 / 900 * 100;
    // 7333 (73.33% in hundredths) × 10000 plus the 96.5 collective gives 73330096.5, the figure
    // checked after posting.
    h.sortPoints = 7333 * 10000.0 + 96.5;
    // Each entry is position, score, collective, penalty. Judge E carries the 2 penalty points
    // that match h.penalty.
    h.judges[0] = {QStringLiteral("C"), 210, 32, 0};
    h.judges[1] = {QStringLiteral("E"), 220, 32.5, 2};
    h.judges[2] = {QStringLiteral("M"), 230, 32, 0};
    // A bridle number of 0 leaves competitor empty, standing for a ride with no looked-up entrant;
    // names must then be typed in.
    if (bridleNumber) {
        bridlelookup::Competitor c;
        c.bridleNumber = bridleNumber;
        c.startTime = QStringLiteral("10:42");
        c.horseName = QStringLiteral("Bramble");
        c.riderSurname = QStringLiteral("Hart");
        c.riderFirstName = QStringLiteral("Jo");
        c.section = section;
        c.riderBDNumber = QStringLiteral("R77");
        c.horseBDNumber = QStringLiteral("H88");
        c.rcNumber = QStringLiteral("RC1");
        c.tbNumber = QStringLiteral("TB2");
        c.info = QStringLiteral("own horse");
        c.riderIndex = 41;
        c.horseIndex = 42;
        h.competitor = c;
    }
    return h;
}

// Every handover and competitor field lands in its column. posted.key becomes classEntriesFcc. The
// two unused judge slots, the team and the ranking stay empty or zero, because posting does not
// rank.
void TestPosting::rideWithItsCompetitorJudgesAndFigures()
{
    const ScoreHandover h = ride(12, QStringLiteral("O"));
    const auto posted = resultposting::post(store(), h, resultposting::prefilled(h));
    QCOMPARE(posted.outcome, Outcome::Done);

    const QList<ResultRow> rows = results();
    QCOMPARE(rows.size(), 1);
    const ResultRow &r = rows.first();
    QCOMPARE(r.classEntriesFcc, posted.key);
    QCOMPARE(r.classDate, kDay);
    QCOMPARE(r.classTestNumber, 101);
    QCOMPARE(r.classTestStandard, QStringLiteral("Novice"));
    QCOMPARE(r.classTestIdentifier, QStringLiteral("N24"));
    QCOMPARE(r.classTestYear, 2024);
    QCOMPARE(r.totalPoints, 660.0);
    QCOMPARE(r.percentage, 73.33);
    QCOMPARE(r.sortPoints, 73330096.5);
    QCOMPARE(r.collectivePoints, 96.5);
    QCOMPARE(r.penaltyPoints, 2.0);
    QCOMPARE(r.bridleNumber, 12);
    QCOMPARE(r.horseName, QStringLiteral("Bramble"));
    QCOMPARE(r.riderSurname, QStringLiteral("Hart"));
    QCOMPARE(r.riderFirstName, QStringLiteral("Jo"));
    QCOMPARE(r.openRestrictedHors, QStringLiteral("O"));
    QCOMPARE(r.riderNumber, QStringLiteral("R77"));
    QCOMPARE(r.horseNumber, QStringLiteral("H88"));
    QCOMPARE(r.rcNumber, QStringLiteral("RC1"));
    QCOMPARE(r.tbNumber, QStringLiteral("TB2"));
    QCOMPARE(r.startTime, QTime(10, 42));
    QCOMPARE(r.info, QStringLiteral("own horse"));
    QCOMPARE(r.show, m_show);
    QCOMPARE(r.classFcc, m_class);
    QCOMPARE(r.riderIndex, 41);
    QCOMPARE(r.horseIndex, 42);
    QCOMPARE(r.judges[0].position, QStringLiteral("C"));
    QCOMPARE(r.judges[0].score, 210.0);
    QCOMPARE(r.judges[1].position, QStringLiteral("E"));
    QCOMPARE(r.judges[1].score, 220.0);
    QCOMPARE(r.judges[1].collectivePoints, 32.5);
    QCOMPARE(r.judges[1].penaltyPoints, 2.0);
    QCOMPARE(r.judges[2].position, QStringLiteral("M"));
    QCOMPARE(r.judges[2].score, 230.0);
    QCOMPARE(r.judges[3].position, QString());
    QCOMPARE(r.judges[4].score, 0.0);
    QCOMPARE(r.tqName, QString());
    QCOMPARE(r.tqFcc, 0);
    QCOMPARE(r.ranking, 0);
}

// Sections 1 and 9 copy the team from a class entry with bridle 12. Section A does not, even with
// such an entry. Section 2 with no entry under the number also gets no team.
void TestPosting::teamComesFromTheClassEntryInATeamSection_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("team");

    QTest::newRow("team section 1") << QStringLiteral("1") << 1 << QStringLiteral("Blue Riders");
    QTest::newRow("team section 9") << QStringLiteral("9") << 1 << QStringLiteral("Blue Riders");
    QTest::newRow("section A has no team") << QStringLiteral("A") << 1 << QString();
    QTest::newRow("no class entry under the number") << QStringLiteral("2") << 0 << QString();
}

void TestPosting::teamComesFromTheClassEntryInATeamSection()
{
    QFETCH(QString, section);
    QFETCH(int, entries);
    QFETCH(QString, team);
    // Each entry gets its own RunningSeq, 1200 + i.
    for (int i = 0; i < entries; ++i)
        rows::addClassEntry(store(), m_show, m_class, 12,
                            {{QStringLiteral("TQName"), QStringLiteral("Blue Riders")},
                             {QStringLiteral("TQFCC"), 5},
                             {QStringLiteral("RunningSeq"), 1200 + i}});
    const ScoreHandover h = ride(12, section);
    QCOMPARE(resultposting::post(store(), h, resultposting::prefilled(h)).outcome, Outcome::Done);
    const ResultRow r = results().first();
    QCOMPARE(r.tqName, team);
    QCOMPARE(r.tqFcc, team.isEmpty() ? 0 : 5);
}

// An eliminated start is still posted, with its section R, the status word in info, and zero
// figures.
void TestPosting::eliminatedStartKeepsItsSection()
{
    ScoreHandover h = ride(12, QStringLiteral("R"));
    h.statusWord = QStringLiteral("Eliminated");
    // The chained assignment sets all five figures to 0.
    h.total = h.collective = h.penalty = h.percentage = h.sortPoints = 0;
    h.judges = {};
    QCOMPARE(resultposting::post(store(), h, resultposting::prefilled(h)).outcome, Outcome::Done);
    const ResultRow r = results().first();
    QCOMPARE(r.info, QStringLiteral("Eliminated"));
    QCOMPARE(r.openRestrictedHors, QStringLiteral("R"));
    QCOMPARE(r.totalPoints, 0.0);
    QCOMPARE(r.percentage, 0.0);
    QCOMPARE(r.sortPoints, 0.0);
}

// Of two posted rides, only the scored one is ranked. The eliminated one, told apart by its horse
// Thistle, keeps 0 for both the overall and the section rank.
void TestPosting::eliminatedRideIsLeftOutOfTheRanking()
{
    ScoreHandover scored = ride(12, QStringLiteral("O"));
    QCOMPARE(resultposting::post(store(), scored, resultposting::prefilled(scored)).outcome, Outcome::Done);
    ScoreHandover eliminated = ride(13, QStringLiteral("O"));
    // The optional is set because ride was given bridle 13.
    eliminated.competitor->horseName = QStringLiteral("Thistle");
    eliminated.statusWord = QStringLiteral("Eliminated");
    eliminated.total = eliminated.collective = eliminated.penalty = eliminated.percentage = eliminated.sortPoints = 0;
    QCOMPARE(resultposting::post(store(), eliminated, resultposting::prefilled(eliminated)).outcome, Outcome::Done);

    QCOMPARE(ranking::rankClass(store(), kDay, QStringLiteral("03")).ranked, 1);
    for (const ResultRow &r : results()) {
        QCOMPARE(r.ranking, r.horseName == QLatin1String("Thistle") ? 0 : 1);
        QCOMPARE(r.sectionRank, r.horseName == QLatin1String("Thistle") ? 0 : 1);
    }
}

// With no competitor, prefilled copies the status word into info and leaves the names blank for
// typing. The posted row takes show and class from the class record, and the rider and horse
// indexes stay 0.
void TestPosting::manualInputTakesShowAndClassFromTheClass()
{
    ScoreHandover h = ride(0, {});
    h.statusWord = QStringLiteral("Retired");
    resultposting::TypedEntry typed = resultposting::prefilled(h);
    QCOMPARE(typed.info, QStringLiteral("Retired"));
    QCOMPARE(typed.riderSurname, QString());
    typed.riderSurname = QStringLiteral("Lane");
    typed.riderFirstName = QStringLiteral("Sam");
    typed.horseName = QStringLiteral("Pip");
    typed.section = QStringLiteral("U");
    QCOMPARE(resultposting::post(store(), h, typed).outcome, Outcome::Done);
    const ResultRow r = results().first();
    QCOMPARE(r.riderIndex, 0);
    QCOMPARE(r.horseIndex, 0);
    QCOMPARE(r.show, m_show);
    QCOMPARE(r.classFcc, m_class);
    QCOMPARE(r.bridleNumber, 0);
    QCOMPARE(r.info, QStringLiteral("Retired"));
}

// Class 999 does not exist. Opening the form fails with one message, and accepting later repeats
// that same message. post is refused too, and nothing reaches ClassRecords.
void TestPosting::missingClassPostsNothing()
{
    ScoreHandover h = ride(12, QStringLiteral("O"));
    h.classFcc = 999;
    resultinsertion::Form form(store(), h);
    QVERIFY(!form.open());
    QCOMPARE(prompts().texts(), QStringList{QStringLiteral("ClassFCC 999 not found")});
    // Cleared so the check after accept sees only that call's message.
    prompts().clear();
    QCOMPARE(form.accept(), Outcome::Refused);
    QCOMPARE(prompts().texts(), QStringList{QStringLiteral("ClassFCC 999 not found")});
    QCOMPARE(resultposting::post(store(), h, resultposting::prefilled(h)).outcome, Outcome::Refused);
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT COUNT(*) FROM ClassRecords")).toInt(), 0);
}

// After a direct post, a form for the same ride is refused with a message about the date and class
// identifier combination. It stays in Editing, and no second row is written.
void TestPosting::secondResultOfTheSameRideIsRefused()
{
    const ScoreHandover h = ride(12, QStringLiteral("O"));
    QCOMPARE(resultposting::post(store(), h, resultposting::prefilled(h)).outcome, Outcome::Done);
    prompts().clear();
    resultinsertion::Form form(store(), h);
    QVERIFY(form.open());
    QCOMPARE(form.accept(), Outcome::Refused);
    QCOMPARE(form.state(), resultinsertion::Form::State::Editing);
    QVERIFY(prompts().texts().first().startsWith(QStringLiteral("The combination of Date, Class Identifier")));
    QCOMPARE(results().size(), 1);
}

// After reEdit, a second accept updates the row it wrote before, under the same key. The judges'
// figures stay as they were.
void TestPosting::reEditingRewritesTheSameRowByItsKey()
{
    resultinsertion::Form form(store(), ride(12, QStringLiteral("O")));
    QVERIFY(form.open());
    QCOMPARE(form.accept(), Outcome::Done);
    const qint64 key = form.postedKey();
    QVERIFY(key != 0);
    form.reEdit();
    form.setText(Field::HorseName, QStringLiteral("Bramble Too"));
    QCOMPARE(form.accept(), Outcome::Done);
    QCOMPARE(form.postedKey(), key);

    const QList<ResultRow> rows = results();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().classEntriesFcc, key);
    QCOMPARE(rows.first().horseName, QStringLiteral("Bramble Too"));
    QCOMPARE(rows.first().judges[1].score, 220.0);
}

// Each row blanks Horse Name plus one other box. The message shows which blank box is checked
// first: Section, then Rider Surname, then Rider First Name, then Horse Name. Focus moves to that
// box.
void TestPosting::acceptChecksTheRequiredBoxesInOrder_data()
{
    QTest::addColumn<QList<int>>("emptied");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");

    QTest::newRow("section first")
        << QList<int>{int(Field::HorseName), int(Field::Section)} << QStringLiteral("Section must have a value")
        << int(Field::Section);
    QTest::newRow("then the rider's surname")
        << QList<int>{int(Field::HorseName), int(Field::RiderSurname)}
        << QStringLiteral("Rider Surname must have a value") << int(Field::RiderSurname);
    QTest::newRow("then the first name")
        << QList<int>{int(Field::HorseName), int(Field::RiderFirstName)}
        << QStringLiteral("Rider First Name must have a value") << int(Field::RiderFirstName);
    QTest::newRow("then the horse") << QList<int>{int(Field::HorseName)} << QStringLiteral("Horse Name must have a value")
                                    << int(Field::HorseName);
}

void TestPosting::acceptChecksTheRequiredBoxesInOrder()
{
    QFETCH(QList<int>, emptied);
    QFETCH(QString, message);
    QFETCH(int, focus);
    resultinsertion::Form form(store(), ride(12, QStringLiteral("O")));
    QVERIFY(form.open());
    for (int f : emptied)
        form.setText(Field(f), QStringLiteral("  "));
    QCOMPARE(form.accept(), Outcome::Refused);
    QCOMPARE(prompts().texts(), QStringList{message});
    QCOMPARE(int(*form.focus()), focus);
    QCOMPARE(results().size(), 0);
}

// A lower-case o is stored as O, and a team digit is kept. An x is rejected with a message listing
// the valid sections and leaves the box empty.
void TestPosting::sectionBoxTakesOneSectionLetter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");

    QTest::newRow("small letter") << QStringLiteral("o") << QStringLiteral("O") << QString();
    QTest::newRow("team section") << QStringLiteral("9") << QStringLiteral("9") << QString();
    QTest::newRow("not a section")
        << QStringLiteral("x") << QString()
        << QStringLiteral("Invalid Section X enter 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U");
}

void TestPosting::sectionBoxTakesOneSectionLetter()
{
    QFETCH(QString, key);
    QFETCH(QString, box);
    QFETCH(QString, message);
    resultinsertion::Form form(store(), ride(12, QStringLiteral("O")));
    QVERIFY(form.open());
    // Drop for every key here: the form puts the letter in, or refuses it, itself.
    QCOMPARE(form.keyTyped(Field::Section, key).action, forms::KeyAction::Drop);
    QCOMPARE(form.text(Field::Section), box);
    QCOMPARE(prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Backspace is left to the box's normal handling.
    QCOMPARE(form.keyTyped(Field::Section, QStringLiteral("\b")).action, forms::KeyAction::Accept);
    QCOMPARE(resultinsertion::sectionCaption(), QStringLiteral("One of: 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U"));
}

// With no competitor, focus starts on Rider Surname. Only the first letter of an empty Horse Name
// is turned into a capital, and Rider Number keeps the case typed. When the competitor is found,
// no box takes first focus.
void TestPosting::nameBoxesStartWithACapital()
{
    resultinsertion::Form form(store(), ride(0, {}));
    QVERIFY(form.open());
    QCOMPARE(form.firstFocus(), std::optional<Field>(Field::RiderSurname));
    QCOMPARE(form.keyTyped(Field::HorseName, QStringLiteral("b")).replacement, QStringLiteral("B"));
    form.setText(Field::HorseName, QStringLiteral("B"));
    QCOMPARE(form.keyTyped(Field::HorseName, QStringLiteral("r")).replacement, QString());
    QCOMPARE(form.keyTyped(Field::RiderNumber, QStringLiteral("r")).replacement, QString());

    resultinsertion::Form found(store(), ride(12, QStringLiteral("O")));
    QVERIFY(found.open());
    QCOMPARE(found.firstFocus(), std::nullopt);
}

// Closing while the form is open is refused with kNotAccepted. After cancel the form may close,
// and nothing is written.
void TestPosting::closingNeedsAnAcceptOrCancel()
{
    resultinsertion::Form form(store(), ride(12, QStringLiteral("O")));
    QVERIFY(form.open());
    QVERIFY(!form.mayClose());
    QCOMPARE(prompts().texts(), QStringList{resultinsertion::kNotAccepted});
    form.cancel();
    QVERIFY(form.mayClose());
    QCOMPARE(results().size(), 0);
}

// No widgets are created, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestPosting)
#include "test_scoring_posting.moc"
