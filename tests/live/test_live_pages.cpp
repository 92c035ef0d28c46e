/*
 * Tests the page builders of the live view against a fixture show written into a fresh test data
 * store. Each test opens a TestDataFolder, adds the fixture with addLiveShow, reads it back with
 * readLiveShow, and renders pages with classListPage, classPage or riderPage. It then checks the
 * HTML text. Order is checked by comparing indexOf positions, and escaping by the htmlEscaped
 * output and by counting script tags in the whole document. Tests that add rows read the show
 * again afterwards, so the new rows are in the LiveShow the pages are built from.
 */
#include "htmltext.h"
#include "livefixture.h"
#include "livehtml.h"
#include "livepages.h"
#include "liveroutes.h"
#include "liveshow.h"
#include "testdatafolder.h"

#include <QRegularExpression>
#include <QtTest>

using namespace rw;
using namespace rw::live;
using namespace rw::test::live;

// The live pages built from a show's rows: what they show, in which order,
// and that no value reaches the page unescaped.
class TestLivePages : public QObject {
    Q_OBJECT

private:
    // Positions of texts in a page, to check their order.
    static QList<int> positions(const QString &page, const QStringList &texts)
    {
        // indexOf gives -1 for a text that is missing, so callers also require the first position
        // to be above zero.
        QList<int> at;
        for (const QString &t : texts)
            at << page.indexOf(t);
        return at;
    }

private slots:
    void escapesEveryMarkupCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // kScriptHorse is a horse name in the fixture, as the class page check below shows; its
        // angle brackets turn into entities.
        QTest::newRow("script") << kScriptHorse << QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;");
        // Both quote kinds are escaped, so a value cannot close an attribute quoted with either
        // one.
        QTest::newRow("attribute breakout") << QStringLiteral("\" onmouseover='x'")
                                            << QStringLiteral("&quot; onmouseover=&#39;x&#39;");
        // An entity in the input is escaped again: its & becomes &amp;, so the page shows the text
        // exactly as it was typed.
        QTest::newRow("entity") << QStringLiteral("A&amp;B") << QStringLiteral("A&amp;amp;B");
        // Letters outside ASCII pass unchanged, and only markup characters are replaced.
        QTest::newRow("plain and accents") << QStringLiteral("Zoë Müller") << QStringLiteral("Zoë Müller");
    }
    void escapesEveryMarkupCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(textformats::htmlEscaped(text), escaped);
    }

    void classPageShowsResultsInPlaceOrderAndTheRunningOrder()
    {
        test::TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        const LiveShow show = readLiveShow(store, f.show);
        // classPage returns an empty optional for a class that is not in the show, as the rider
        // page test checks.
        const std::optional<Page> page = classPage(show, f.classA);
        QVERIFY(page);
        const QString main = page->main;
        const int results = main.indexOf(QStringLiteral("<h2>Results</h2>"));
        const int order = main.indexOf(QStringLiteral("<h2>Running order</h2>"));
        // Results must come before Running order, because the slices below are cut between the two
        // headings.
        QVERIFY(results > 0 && order > results);
        // Places 1, 2, 3 with their percentages, best first.
        const QString resultsPart = main.mid(results, order - results);
        const QList<int> at = positions(resultsPart, {QStringLiteral("70.25"), QStringLiteral("68.00"),
                                                      QStringLiteral("65.50")});
        QVERIFY2(at[0] > 0 && at[0] < at[1] && at[1] < at[2], qPrintable(resultsPart));
        // The winning row's place cell reads 1, and the numeric cell after it reads 2.
        QVERIFY(resultsPart.contains(QStringLiteral("<td class=\"n\">1</td><td class=\"n\">2</td>")));
        // The running order by start time with the break in its place.
        const QString orderPart = main.mid(order);
        const QList<int> times = positions(orderPart, {QStringLiteral("09:00"), QStringLiteral("09:07"),
                                                       QStringLiteral("09:14"), QStringLiteral("Tea break (15 minutes)"),
                                                       QStringLiteral("09:36")});
        // Sorted positions with the first above zero mean every text was found, because a -1 would
        // break the order. The break sits between 09:14 and 09:36.
        QVERIFY2(std::is_sorted(times.cbegin(), times.cend()) && times.first() > 0, qPrintable(orderPart));
        QVERIFY(main.contains(QStringLiteral("<span class=\"state running\">running</span>")));
    }

    void aHostileHorseNameShowsAsText()
    {
        test::TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        const LiveShow show = readLiveShow(store, f.show);
        const QString rider = riderKey(QStringLiteral("Bob"), QStringLiteral("Roe"));
        // classListPage returns a Page rather than an optional, so it is wrapped to share the loop
        // with the other two.
        for (const std::optional<Page> &page : {std::optional<Page>(classListPage(show)), classPage(show, f.classA),
                                                riderPage(show, rider)}) {
            QVERIFY(page);
            QVERIFY(!page->main.contains(QStringLiteral("<script")));
            // document builds the whole reply around the page with the index stream path, and it
            // adds one script of its own.
            const QByteArray doc = document(*page, streamPath(QStringLiteral("/")));
            // The page's own script is the only one.
            QCOMPARE(doc.count("<script>"), 1);
        }
        // The name is present in escaped form, so it is shown as text rather than dropped.
        QVERIFY(classPage(show, f.classA)->main.contains(textformats::htmlEscaped(kScriptHorse)));
        // The show name's ampersand too.
        QVERIFY(classListPage(show).main.contains(QStringLiteral("Spring Show &amp; Fair")));
    }

    void nothingPrivateIsShown()
    {
        test::TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        const LiveShow show = readLiveShow(store, f.show);
        // The results carry membership numbers; the pages leave them out.
        const QString rider = riderKey(QStringLiteral("Ann"), QStringLiteral("Lee"));
        for (const QString &main : {classListPage(show).main, classPage(show, f.classA)->main,
                                    riderPage(show, rider)->main})
            QVERIFY(!main.contains(QStringLiteral("BD1")));
    }

    void classStates()
    {
        test::TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        LiveShow show = readLiveShow(store, f.show);
        QCOMPARE(classState(show, f.classA), ClassState::Running); // 3 of 4 rides in; the break is no ride
        QCOMPARE(classState(show, f.classB), ClassState::ToCome);
        // A result for ride 4 with place 0 and the note Retired is the last ride class A lacked.
        addResult(store, f.show, f.classA, QStringLiteral("A"), 4, QStringLiteral("Ann"), QStringLiteral("Lee"),
                  QStringLiteral("Dancer"), 60, 0, QStringLiteral("Retired"));
        // The show is read again because the LiveShow above was built before this result.
        show = readLiveShow(store, f.show);
        QCOMPARE(classState(show, f.classA), ClassState::Finished);
        const QString list = classListPage(show).main;
        QVERIFY(list.contains(QStringLiteral("finished")) && list.contains(QStringLiteral("to come")));
        // The retired ride holds no place and says why.
        const QString page = classPage(show, f.classA)->main;
        // Place 0 shows as an empty place cell, followed by ride 4.
        QVERIFY(page.contains(QStringLiteral("<td class=\"n\"></td><td class=\"n\">4</td>")));
        QVERIFY(page.contains(QStringLiteral("Retired")));
    }

    void unrankedResultsFollowThePlacedOnes()
    {
        test::TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        // Posted but not ranked yet: 80 % without a place comes after the placed rides.
        addResult(store, f.show, f.classA, QStringLiteral("A"), 4, QStringLiteral("Ann"), QStringLiteral("Lee"),
                  QStringLiteral("Dancer"), 80, 0);
        const QString main = classPage(readLiveShow(store, f.show), f.classA)->main;
        QVERIFY(main.indexOf(QStringLiteral("65.50")) < main.indexOf(QStringLiteral("80.00")));
        // This notice appears while a posted result still has no place.
        QVERIFY(main.contains(QStringLiteral("Places are given when the class is ranked.")));
    }

    void riderPageListsEveryRideOfTheShow()
    {
        test::TestDataFolder folder;
        DataStore &store = folder.open();
        const LiveFixture f = addLiveShow(store);
        const LiveShow show = readLiveShow(store, f.show);
        // Reached from the rider's name on the class page.
        const QString key = riderKey(QStringLiteral("Ann"), QStringLiteral("Lee"));
        // The rider link is /rider/ followed by the key in quotes, which is the form route()
        // accepts.
        QVERIFY(classPage(show, f.classA)->main.contains(QStringLiteral("href=\"/rider/") + key + QLatin1Char('"')));
        const std::optional<Page> page = riderPage(show, key);
        QVERIFY(page);
        QCOMPARE(page->title, QStringLiteral("Ann Lee"));
        const QList<int> at = positions(page->main, {QStringLiteral("Bramble"), QStringLiteral("Dancer"),
                                                     QStringLiteral("Class B")});
        // The rider's rides are listed in this order: Bramble, then Dancer, then the class B ride.
        QVERIFY2(at[0] > 0 && at[0] < at[1] && at[1] < at[2], qPrintable(page->main));
        QVERIFY(page->main.contains(QStringLiteral("65.50")));
        // Rides of other riders stay out, so Copper must not appear.
        QVERIFY(!page->main.contains(QStringLiteral("Copper")));
        // Another key, or a class of another show, is no page.
        QVERIFY(!riderPage(show, QStringLiteral("0123456789abcdef")));
        // An FCC 1000 above class A's matches no class of this show.
        QVERIFY(!classPage(show, f.classA + 1000));
    }

    void aMissingShowSaysSo()
    {
        test::TestDataFolder folder;
        DataStore &store = folder.open();
        // The fresh store holds no show 4242. readLiveShow still returns a LiveShow, with found
        // set to false.
        const LiveShow show = readLiveShow(store, 4242);
        QVERIFY(!show.found);
        QVERIFY(classListPage(show).main.contains(QStringLiteral("not in the show database")));
    }
};

// The class declares Q_OBJECT inside a .cpp file, so the moc output is included below.
QTEST_GUILESS_MAIN(TestLivePages)
#include "test_live_pages.moc"
