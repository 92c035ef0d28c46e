/*
 * Checks the team register rules through teams::registerOrder, nearestTeam, saveTeam and
 * deleteTeam, against a fresh store seeded with the teams Brook, Alpha and bravo. Scripted replies
 * and the prompt texts recorded in the test folder take the user's place, so each check can see
 * both what was said and what reached the Teams table.
 */
#include "registerrules.h"
#include "sql.h"
#include "teamregister.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

class TestTeamRegister : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }

    void search_data();
    void search();
    void accept_data();
    void accept();
    void deleteAsksFirst_data();
    void deleteAsksFirst();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    DataStore &store() { return *m_folder->store; }
    // Returns the TeamFCC key for an exact name; the delete test reads 0 as no such team.
    qint64 keyOf(const QString &name)
    {
        return sql::scalar(store().db(), QStringLiteral("SELECT TeamFCC FROM Teams WHERE TeamName = ?"), {name})
            .toLongLong();
    }
};

void TestTeamRegister::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    // The names go in out of alphabetical order, so the search results show that the listing does
    // not follow insertion order.
    for (const char *name : {"Brook", "Alpha", "bravo"})
        registerrules::insertTeam(store(), {{QStringLiteral("TeamName"), QString::fromLatin1(name)}});
}

void TestTeamRegister::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    // The expectations imply a case-blind alphabetical order of Alpha, bravo, Brook: 'br' lands on
    // bravo, 'BRO' on Brook, empty text on the first team and text past the end on the last.
    QTest::newRow("br") << "br" << "bravo";
    QTest::newRow("BRO") << "BRO" << "Brook";
    QTest::newRow("nothing typed") << "" << "Alpha";
    QTest::newRow("after the last") << "z" << "Brook";
}

void TestTeamRegister::search()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    const QList<TeamRow> teams = teams::registerOrder(store().db());
    QCOMPARE(teams.at(teams::nearestTeam(teams, typed)).teamName, found);
}

void TestTeamRegister::accept_data()
{
    QTest::addColumn<QString>("editing"); // empty: a new team
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");    // empty: accepted
    QTest::addColumn<QString>("stored");
    // Keeping its own name is allowed, and a name held by another team is refused whether editing
    // or inserting; the duplicate check is case-sensitive, so ALPHA counts as new.
    QTest::newRow("own name") << "Alpha" << "Alpha" << "" << "Alpha";
    QTest::newRow("other's name") << "Alpha" << "Brook" << "This Team Name already exists" << "";
    QTest::newRow("new with other's name") << "" << "bravo" << "This Team Name already exists" << "";
    QTest::newRow("capitals differ") << "" << "ALPHA" << "" << "ALPHA";
    // Surrounding spaces are trimmed before storing, and a name of only spaces counts as blank.
    QTest::newRow("trimmed") << "Brook" << "  Delta " << "" << "Delta";
    QTest::newRow("blank") << "" << "   " << "Team Name cannot be blank" << "";
}

void TestTeamRegister::accept()
{
    QFETCH(QString, editing);
    QFETCH(QString, name);
    QFETCH(QString, said);
    QFETCH(QString, stored);
    const int before = sql::scalar(store().db(), QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt();
    std::optional<qint64> key;
    // An empty editing name means an insert, which is passed as no key.
    if (!editing.isEmpty())
        key = keyOf(editing);
    Outcome outcome = Outcome::Failed;
    const std::optional<qint64> saved = teams::saveTeam(
        store(), key, {{QStringLiteral("TeamName"), name}, {QStringLiteral("Surname"), QStringLiteral("Lee")}}, &outcome);
    QCOMPARE(m_folder->prompts.lastText(), said);
    // A key comes back exactly when no message was shown.
    QCOMPARE(saved.has_value(), said.isEmpty());
    if (!said.isEmpty()) {
        QCOMPARE(outcome, Outcome::Refused);
        QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt(), before);
        // A refused edit keeps the team under its old name and key.
        if (!editing.isEmpty())
            QVERIFY(keyOf(editing) == *key);
        return;
    }
    QCOMPARE(TeamRow::read(store().db(), *saved)->teamName, stored);
    QCOMPARE(TeamRow::read(store().db(), *saved)->surname, QStringLiteral("Lee"));
    // Only an insert adds a row; an edit keeps the count.
    QCOMPARE(sql::scalar(store().db(), QStringLiteral("SELECT COUNT(*) FROM Teams")).toInt(),
             before + (editing.isEmpty() ? 1 : 0));
}

void TestTeamRegister::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    // Only Yes deletes; No and Cancel both leave Brook in place.
    QTest::newRow("Yes") << int(Button::Yes) << true;
    QTest::newRow("No") << int(Button::No) << false;
    QTest::newRow("Cancel") << int(Button::Cancel) << false;
}

void TestTeamRegister::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    // The reply is tied to the exact question text, and the test then checks that this text was
    // asked with Yes, No and Cancel.
    m_folder->prompts.reply(Button(answer), QStringLiteral("Are you sure that you want to delete Team Brook"));
    teams::deleteTeam(store(), keyOf(QStringLiteral("Brook")));
    QCOMPARE(m_folder->prompts.records().last().text, QStringLiteral("Are you sure that you want to delete Team Brook"));
    QCOMPARE(m_folder->prompts.records().last().buttons, Button::Yes | Button::No | Button::Cancel);
    QCOMPARE(keyOf(QStringLiteral("Brook")) == 0, deleted);
}

QTEST_GUILESS_MAIN(TestTeamRegister)
#include "test_teams_register.moc"
