/*
 * Helpers shared by the show tests: a scripted test chooser, row counting, show creation through
 * the same accept path the new-show window uses, and lookup of a class's key. ScriptedTestChooser
 * logs each call's caption, mode and initial length, then hands back queued picks in order and
 * falls back to a Cancel selection once the queue is empty. makeShow takes the preference
 * defaults, sets days and classes, applies any extra fields and returns the new show's index.
 */
#pragma once

#include "datastore.h"
#include "formats.h"
#include "newshow.h"
#include "sql.h"
#include "testselection.h"

#include <QQueue>
#include <QTest>

namespace rw::test {

// A test selector that hands back scripted choices and remembers how it
// was opened; with nothing scripted it is cancelled.
class ScriptedTestChooser : public TestChooser {
public:
    // Arguments are recorded before a pick is chosen, so tests can check them even for a cancelled
    // call.
    TestSelection chooseTest(const QString &caption, TestSelectorMode mode, int initialLength) override
    {
        captions << caption;
        modes << mode;
        lengths << initialLength;
        if (picks.isEmpty()) {
            TestSelection cancelled;
            cancelled.outcome = TestSelection::Outcome::Cancel;
            cancelled.standard = QStringLiteral("Cancelled");
            return cancelled;
        }
        return picks.dequeue();
    }

    // Builds an accepted selection; code defaults to "C1" when not given.
    static TestSelection test(const QString &standard, const QString &identifier, int number, int minutes,
                              const QString &code = QStringLiteral("C1"))
    {
        TestSelection t;
        t.outcome = TestSelection::Outcome::Accept;
        t.standard = standard;
        t.testIdentifier = identifier;
        t.testNumber = number;
        t.minutes = minutes;
        t.code = code;
        return t;
    }

    // Consumed first-in, first-out, one per chooseTest call.
    QQueue<TestSelection> picks;
    QStringList captions;
    QList<TestSelectorMode> modes;
    QList<int> lengths;
};

// A NULL or non-numeric result converts to 0.
inline int countRows(const QSqlDatabase &db, const QString &statement, const QVariantList &binds = {})
{
    return sql::scalar(db, statement, binds).toInt();
}

// A show made the way the new-show window makes it.
inline int makeShow(DataStore &store, const QDate &start, int days, int classes,
                    const QMap<NewShowField, QString> &extra = {})
{
    // Extra fields are inserted last, so they can override defaults and even the days and classes
    // set just above.
    NewShowInput in = newshow::startingValues(store.preferences(), start);
    in.texts.insert(NewShowField::Days, QString::number(days));
    in.texts.insert(NewShowField::Classes, QString::number(classes));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        in.texts.insert(it.key(), it.value());
    const newshow::AcceptResult r = newshow::accept(store, in);
    // QTest::qFail records the failure with this header's file and line.
    if (r.outcome != Outcome::Done)
        QTest::qFail("the fixture's show was not created", __FILE__, __LINE__);
    return r.showIndex;
}

inline qint64 classOf(const QSqlDatabase &db, int show, const QString &identifier)
{
    // Returns 0 when no class matches, since a missing row gives a null value.
    return sql::scalar(db, QStringLiteral("SELECT ClassFCC FROM Classes WHERE Show = ? AND Identifier = ?"),
                       {show, identifier})
        .toLongLong();
}

} // namespace rw::test
