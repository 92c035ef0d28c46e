/*
 * Tests listing a show's class entries for team allocation and giving a team to chosen entries.
 * init lays down a show with two classes, a team named Alpha, and entries in sections 1, 9 and O.
 * Some entries have horse names or an existing team that the lists must leave out or show. Each
 * test calls teams::listMembers or teams::assignTeam, then compares grid columns, the last prompt
 * text and the rows stored.
 */
#include "registerrules.h"
#include "rowbuilders.h"
#include "sql.h"
#include "teamfixture.h"
#include "teammembers.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

class TestTeamMembers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }

    void listsLeaveOutOtherSectionsAndSlots();
    void assign_data();
    void assign();
    void aTeamGivenAfterTheResultLeavesTheResult();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    qint64 m_class = 0;
    qint64 m_team = 0;
    DataStore &store() { return *m_folder->store; }
    // Looks up an entry's FCC key by bridle number. The assign tests use bridles 1 to 5, and
    // bridle 3 has entries in both classes.
    qint64 fcc(int bridle)
    {
        return sql::scalar(store().db(), QStringLiteral("SELECT FCC FROM ShowClassEntries WHERE BridleNumber = ?"),
                           {bridle})
            .toLongLong();
    }
    // Returns one column of a listing as texts. Column 1 of the unallocated list is the bridle
    // number, and column 3 of the team list is too.
    QStringList column(const teams::MemberListing &l, int c)
    {
        QStringList texts;
        for (const TextGridModel::Row &r : l.rows)
            texts << r.texts.at(c);
        return texts;
    }
};

void TestTeamMembers::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = rows::addShow(store(), teamrows::kShowDay);
    m_class = rows::addClass(store(), m_show, teamrows::kShowDay, QStringLiteral("2"), QStringLiteral("Novice"), 1);
    const qint64 other =
        rows::addClass(store(), m_show, teamrows::kShowDay, QStringLiteral("1"), QStringLiteral("Prelim"), 1);
    m_team = *registerrules::insertTeam(store(), {{QStringLiteral("TeamName"), QStringLiteral("Alpha")}});
    // The Section goes in through extra, next to any other override an entry needs.
    const auto entry = [&](qint64 cls, int bridle, const QString &section, QVariantMap extra = {}) {
        extra.insert(QStringLiteral("Section"), section);
        rows::addClassEntry(store(), m_show, cls, bridle, extra);
    };
    // Odd bridles go to section 9 and even ones to section 1, so 1, 3 and 5 are in section 9 and
    // 2, 4 and 6 in section 1.
    for (int b = 1; b <= 6; ++b)
        entry(m_class, b, b % 2 ? QStringLiteral("9") : QStringLiteral("1"));
    entry(other, 3, QStringLiteral("9")); // the same start in a second class: listed twice
    // Section O and the horses named Withdrawn and Tea are expected in neither list. Bridle 10
    // already belongs to team Zulu, so only the team list shows it.
    entry(m_class, 7, QStringLiteral("O"));
    entry(m_class, 8, QStringLiteral("1"), {{QStringLiteral("HorseName"), QStringLiteral("Withdrawn")}});
    entry(m_class, 9, QStringLiteral("1"), {{QStringLiteral("HorseName"), QStringLiteral("Tea")}});
    entry(m_class, 10, QStringLiteral("1"),
          {{QStringLiteral("TQName"), QStringLiteral("Zulu")}, {QStringLiteral("TQFCC"), 99}});
}

void TestTeamMembers::listsLeaveOutOtherSectionsAndSlots()
{
    const teams::MemberListing free = teams::listMembers(store().db(), m_show, teams::MemberList::Unallocated);
    QCOMPARE(free.titles, (QStringList{"Section", "Bridle", "Rider", "Horse", "Class", "Class Description"}));
    // Rows come section 1 first, then section 9, each by bridle: 2, 4, 6, then 1, 3, 3, 5. Bridle
    // 3 appears once for class 1 and once for class 2, as the Class column shows.
    QCOMPARE(column(free, 1), (QStringList{"2", "4", "6", "1", "3", "3", "5"}));
    QCOMPARE(column(free, 4), (QStringList{"2", "2", "2", "2", "1", "2", "2"}));
    const teams::MemberListing all = teams::listMembers(store().db(), m_show, teams::MemberList::Teams);
    QCOMPARE(all.titles, (QStringList{"Section", "Team", "Rider", "Bridle", "Horse", "Class", "Class Description"}));
    // The team list adds bridle 10 after 6 in section 1, with Zulu in its Team column.
    QCOMPARE(column(all, 3), (QStringList{"2", "4", "6", "10", "1", "3", "3", "5"}));
    QCOMPARE(all.rows.at(3).texts.at(1), QStringLiteral("Zulu"));
}

void TestTeamMembers::assign_data()
{
    QTest::addColumn<QList<int>>("bridles");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<QString>("said");
    // Four entries are accepted and stored. Five are refused with a message, and nothing is
    // stored. An empty choice is Done with no prompt and nothing stored.
    QTest::newRow("four") << QList<int>{1, 2, 3, 4} << 4 << QString();
    QTest::newRow("five") << QList<int>{1, 2, 3, 4, 5} << 0 << "More than four records selected";
    QTest::newRow("none") << QList<int>{} << 0 << QString();
}

void TestTeamMembers::assign()
{
    QFETCH(QList<int>, bridles);
    QFETCH(int, assigned);
    QFETCH(QString, said);
    QList<qint64> keys;
    for (int b : bridles)
        keys << fcc(b);
    const Outcome outcome = teams::assignTeam(store(), keys, m_team);
    // A refusal is expected exactly where a message is scripted.
    QCOMPARE(outcome, said.isEmpty() ? Outcome::Done : Outcome::Refused);
    // lastText is empty when no prompt was shown at all.
    QCOMPARE(m_folder->prompts.lastText(), said);
    QCOMPARE(sql::scalar(store().db(),
                         QStringLiteral("SELECT COUNT(*) FROM ShowClassEntries WHERE TQName = 'Alpha' AND TQFCC = ?"),
                         {m_team})
                 .toInt(),
             assigned);
}

void TestTeamMembers::aTeamGivenAfterTheResultLeavesTheResult()
{
    // A result for bridle 1 with no team exists before the assignment. Giving the entry a team
    // afterwards leaves the result's TQName empty.
    teamrows::addResult(store(), m_show, QStringLiteral("2"), 1, {QStringLiteral("9"), QString(), 66});
    QCOMPARE(teams::assignTeam(store(), {fcc(1)}, m_team), Outcome::Done);
    QVERIFY(sql::scalar(store().db(), QStringLiteral("SELECT TQName FROM ClassRecords WHERE BridleNumber = 1"))
                .toString()
                .isEmpty());
}

QTEST_GUILESS_MAIN(TestTeamMembers)
#include "test_teams_members.moc"
