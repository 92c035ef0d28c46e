// Where the judge of a sheet sits: the rules of the "Multiple Judges
// Notification" and the sums of the judges' sheets.

#include "judgecollection.h"
#include "scriptedprompts.h"

#include <QTest>

using namespace rw;
using namespace rw::test;

namespace {

// Builds a collection for n judges from up to five (position, name) seats, filling the fixed
// five-seat array in order and leaving the later seats default.
JudgeCollection judges(int n, const QList<QPair<QString, QString>> &seats)
{
    std::array<JudgeSeat, 5> s;
    for (int k = 0; k < seats.size(); ++k)
        s[size_t(k)] = {seats.at(k).first, seats.at(k).second};
    JudgeCollection c;
    c.setClass(n, s);
    return c;
}

} // namespace

class TestJudgeCollection : public QObject {
    Q_OBJECT

private slots:
    // Judge indexes in the "judge" column count from 0, so E among C, E, M is judge 1.
    void locations_data()
    {
        QTest::addColumn<QStringList>("positions"); // of judges 1..n; "-" = neither position nor name
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("judge"); // -1: refused
        QTest::addColumn<QString>("message");

        QTest::newRow("a known marker") << QStringList{"C", "E", "M"} << "E" << 1 << "";
        QTest::newRow("typed in small letters") << QStringList{"C", "E", "M"} << "m" << 2 << "";
        // The second seat has neither letter nor name, so it is free and takes H.
        QTest::newRow("a spare judge takes the letter") << QStringList{"C", "-"} << "H" << 1 << "";
        // Both seats already hold letters, so H has nowhere to go and the refusal text is
        // expected.
        QTest::newRow("no spare judge")
            << QStringList{"C", "E"} << "H" << -1
            << "Letter does not equal one of the judge locations. There are no spare locations available, please renter";
        QTest::newRow("nothing typed")
            << QStringList{"C", "E"} << "" << -1
            << "A location must be specified. It can be any Letter used to represent the position of this specific "
               "judge";
    }

    void locations()
    {
        QFETCH(QStringList, positions);
        QFETCH(QString, typed);
        QFETCH(int, judge);
        QFETCH(QString, message);
        QList<QPair<QString, QString>> seats;
        // "-" becomes an empty position with a one-space name, the blank that the collection shows
        // as no name (see the button captions below).
        for (const QString &p : positions)
            seats << (p == QLatin1String("-") ? qMakePair(QString(), QStringLiteral(" "))
                                              : qMakePair(p, QStringLiteral("Ann Judge")));
        JudgeCollection c = judges(int(positions.size()), seats);
        ScriptedPrompts prompts;
        const std::optional<int> found = c.judgeAt(typed, prompts);
        QCOMPARE(found.value_or(-1), judge);
        QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // On success the seat must now hold the typed letter in capitals: "m" on C, E, M resolves
        // to judge 2 with position M.
        if (judge >= 0)
            QCOMPARE(c.slot(judge).position, typed.toUpper());
    }

    // Seat 2 has a name but no letter: its button is refused, C is already held by seat 1, and H
    // is then given to seat 2 and stored there.
    void aJudgeWithoutPositionIsGivenTheLetter()
    {
        JudgeCollection c = judges(2, {{"C", "Ann Able"}, {"", "Bea Best"}});
        ScriptedPrompts prompts;
        QVERIFY(!c.chooseJudge(1, prompts));
        QCOMPARE(prompts.lastText(), QStringLiteral("This Judge has not been allocated to a specific position"));
        QVERIFY(!c.judgeAt(QStringLiteral("C"), prompts));
        QCOMPARE(prompts.lastText(), QStringLiteral("Location C has already been used"));
        QCOMPARE(c.judgeAt(QStringLiteral("H"), prompts), std::optional<int>(1));
        QCOMPARE(c.slot(1).position, QStringLiteral("H"));
        QCOMPARE(c.chooseJudge(0, prompts), std::optional<QString>(QStringLiteral("C")));
    }

    void buttonsAndKnownLocations()
    {
        // A blank name falls back to "Judge Two" or "Judge Three", a seat without a letter drops
        // the marker part, and a lone judge with neither is "Judge / President".
        JudgeCollection c = judges(3, {{"C", "Ann Able"}, {"E", " "}, {"", " "}});
        QCOMPARE(c.buttonCaption(0), QStringLiteral("Ann Able located at marker: C"));
        QCOMPARE(c.buttonCaption(1), QStringLiteral("Judge Two located at marker: E"));
        QCOMPARE(c.buttonCaption(2), QStringLiteral("Judge Three"));
        QCOMPARE(judges(1, {{"", " "}}).buttonCaption(0), QStringLiteral("Judge / President"));
        // Only seats with letters contribute; here E and C, expected as "EC", with nothing from
        // the third seat.
        QCOMPARE(c.knownLocations(), QStringLiteral("EC"));
    }

    void locationKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("typed");
        QTest::newRow("small letter") << "e" << int(forms::KeyAction::Accept) << "E";
        QTest::newRow("Enter closes") << "\r" << int(forms::KeyAction::MoveNext) << "";
        QTest::newRow("Backspace") << "\b" << int(forms::KeyAction::Accept) << "";
        QTest::newRow("digit") << "3" << int(forms::KeyAction::Drop) << "";
    }

    void locationKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, action);
        QFETCH(QString, typed);
        ScriptedPrompts prompts;
        // Keys go to a default collection; the expected replacement is the capital for a small
        // letter and empty otherwise.
        const forms::KeyResult r = JudgeCollection().locationKey(key, prompts);
        QCOMPARE(int(r.action), action);
        QCOMPARE(r.replacement, typed);
        // Only a dropped key shows a message, "Invalid input " followed by the key itself.
        QCOMPARE(prompts.texts(), action == int(forms::KeyAction::Drop) ? QStringList{"Invalid input " + key}
                                                                       : QStringList());
    }

    // A sheet stored with total 0 does not count as entered, so only one of two judges is in and
    // the class is not complete until judge 1 stores 180.
    void aZeroSheetIsNotEntered()
    {
        JudgeCollection c = judges(2, {{"C", "A B"}, {"E", "C D"}});
        c.store(0, 200, 20, 0);
        c.store(1, 0, 0, 0);
        QCOMPARE(c.enteredCount(), 1);
        QVERIFY(!c.complete());
        c.store(1, 180, 18, 2);
        QVERIFY(c.complete());
        // The sums run over both judges: totals 200 + 180, collectives 20 + 18, penalties 0 + 2.
        QCOMPARE(c.sumTotal(), 380.0);
        QCOMPARE(c.sumCollective(), 38.0);
        QCOMPARE(c.sumPenalty(), 2.0);
    }
};

QTEST_GUILESS_MAIN(TestJudgeCollection)
#include "test_judgecollection.moc"
