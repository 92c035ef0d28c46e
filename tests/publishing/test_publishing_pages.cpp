// The published pages: the shows, entries and results pages as one HTML
// table each (merges, shading, hidden columns, escaping), their rows and
// texts, and the organiser identifier that names them.

#include "entriespage.h"
#include "htmltable.h"
#include "pagefiles.h"
#include "publishedfiles.h"
#include "publishingfixture.h"
#include "resultspage.h"
#include "showspage.h"
#include "testdatafolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace rw;
using namespace rw::publishing;
using namespace rw::test;
using namespace rw::test::publishing;

namespace {

// Renders the book's first sheet as an HTML page titled "page" and decodes the UTF-8 bytes back to
// text for searching.
QString htmlOf(const workbooks::Workbook &book)
{
    return QString::fromUtf8(htmlPage(book.sheets().first(), QStringLiteral("page")));
}

// The map is taken by value, so the caller's map is left unchanged, and surname and horse
// overwrite any same keys in it. The start time puts the bridle, zero-padded to two digits, in the
// minutes: bridle 2 gives "09:02:00".
void addStart(DataStore &store, qint64 show, qint64 classFcc, int bridle, const QString &surname,
              const QString &horse, QVariantMap extra = {})
{
    extra.insert(QStringLiteral("RiderSurname"), surname);
    extra.insert(QStringLiteral("HorseName"), horse);
    extra.insert(QStringLiteral("StartTime"), QStringLiteral("09:%1:00").arg(bridle, 2, 10, QLatin1Char('0')));
    rows::addClassEntry(store, show, classFcc, bridle, extra);
}

// Rider n becomes "Rider n" on "Horse n" with a score of 60 + n/4; rider 2 therefore scores 60.5,
// which prints as "60.50".
void addScore(DataStore &store, qint64 show, qint64 classFcc, int rider, const QString &section, int rank,
              int sectionRank)
{
    addResult(store, show, classFcc,
              {rider, QStringLiteral("Ann"), QStringLiteral("Rider %1").arg(rider), QStringLiteral("Horse %1").arg(rider),
               section, rank, sectionRank, 60.0 + rider / 4.0});
}

} // namespace

// Tests the page builders against hand-made sheets and against stores built per test, checking
// both the sheet cells and the HTML that comes from them.
class PagesTest : public QObject {
    Q_OBJECT

private slots:
    void showTitles_data();
    void showTitles();
    void cellsAreEscaped();
    void mergesHiddenColumnsAndShading();
    void organiserIdentifier_data();
    void organiserIdentifier();
    void showsPageListsLaterShowsOnly();
    void entriesLeaveOutBreaksAndNameTests();
    void entriesRefuseAMissingClass();
    void resultsByClassAndBySection();
    void badRiderAddressStopsPublishing();
    void pageWrittenUnderItsPublishedName();
};

void PagesTest::showTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sponsor");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("title");
    // The title is the name, then "sponsored by <sponsor> " when there is a sponsor, then "at
    // <location>" when there is a location.
    QTest::newRow("both") << "Spring Show" << "Acme" << "Hill Farm" << "Spring Show sponsored by Acme at Hill Farm";
    // Without a location a trailing space stays after the name, even when there is no sponsor
    // either.
    QTest::newRow("neither") << "Spring Show" << "" << "" << "Spring Show ";
    QTest::newRow("sponsor") << "Spring Show" << "Acme" << "" << "Spring Show sponsored by Acme ";
    QTest::newRow("location") << "Spring Show" << "" << "Hill Farm" << "Spring Show at Hill Farm";
    // Without a name the first remaining word is capitalised.
    QTest::newRow("no name") << "" << "Acme" << "Hill Farm" << "Sponsored by Acme at Hill Farm";
    QTest::newRow("location only") << "" << "" << "Hill Farm" << "At Hill Farm";
}

void PagesTest::showTitles()
{
    QFETCH(QString, name);
    QFETCH(QString, sponsor);
    QFETCH(QString, location);
    ShowRow show;
    show.name = name;
    show.sponsor = sponsor;
    show.location = location;
    QFETCH(QString, title);
    QCOMPARE(showTitle(show), title);
}

void PagesTest::cellsAreEscaped()
{
    workbooks::Sheet sheet(QStringLiteral("S"));
    sheet.setText(1, 1, QStringLiteral("<Ann> & Co"));
    sheet.setText(1, 2, QStringLiteral("\"quoted\" 'single'"));
    const QString html = QString::fromUtf8(htmlPage(sheet, QStringLiteral("<t>")));
    // Less-than, greater-than, ampersand, double and single quotes are all escaped in cells, and
    // the title is escaped as well.
    QVERIFY(html.contains(QStringLiteral(">&lt;Ann&gt; &amp; Co</td>")));
    QVERIFY(html.contains(QStringLiteral(">&quot;quoted&quot; &#39;single&#39;</td>")));
    QVERIFY(html.contains(QStringLiteral("<title>&lt;t&gt;</title>")));
    // No raw angle bracket from the cell text may reach the page.
    QVERIFY(!html.contains(QStringLiteral("<Ann>")));
}

void PagesTest::mergesHiddenColumnsAndShading()
{
    workbooks::Sheet sheet(QStringLiteral("S"));
    sheet.setText(1, 1, QStringLiteral("wide"));
    // A1:D1 covers four columns, but C is hidden, so the HTML cell spans three.
    sheet.merge(workbooks::CellRange::of(QStringLiteral("A1:D1")));
    sheet.setText(2, 1, QStringLiteral("tall"));
    sheet.merge(workbooks::CellRange::of(QStringLiteral("A2:A3")));
    sheet.setText(2, 2, QStringLiteral("shown"));
    sheet.setText(2, 3, QStringLiteral("secret"));
    // D2's fill and bold must appear in the cell's inline style.
    sheet.cell(2, 4).style.fill = QStringLiteral("#FF0000");
    sheet.cell(2, 4).style.bold = true;
    sheet.cell(3, 2).value = 12.5;
    // With the "##0.00" format, 12.5 is printed as 12.50.
    sheet.cell(3, 2).style.numberFormat = QStringLiteral("##0.00");
    // Column A is given width 10, which the expected col tag renders as 75px.
    sheet.setWidth(1, 10);
    sheet.hideColumn(3);
    const QString html = QString::fromUtf8(htmlPage(sheet, QStringLiteral("t")));
    QVERIFY2(html.contains(QStringLiteral("<td colspan=\"3\"")), qPrintable(html)); // D1 merge, C hidden
    QVERIFY(html.contains(QStringLiteral("<td rowspan=\"2\"")));
    QVERIFY(!html.contains(QStringLiteral("secret")));
    QVERIFY(html.contains(QStringLiteral("background:#FF0000")));
    QVERIFY(html.contains(QStringLiteral("font-weight:bold")));
    QVERIFY(html.contains(QStringLiteral(">12.50</td>")));
    QVERIFY(html.contains(QStringLiteral("<col style=\"width:75px\">")));
    // One col tag for each visible column: A, B and D.
    QCOMPARE(html.count(QStringLiteral("<col ")), 3);
    // Row 3: column A is covered by the merge above, C is hidden: B and D.
    const QString row3 = html.section(QStringLiteral("<tr>"), 3, 3);
    QCOMPARE(row3.count(QStringLiteral("<td")), 2);
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
}

void PagesTest::organiserIdentifier_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("usable");
    // An accepted identifier raises no prompt; each rejected one raises exactly one.
    QTest::newRow("digits") << "7" << true;
    QTest::newRow("letters and digits") << "Hill42" << true;
    // "0" is rejected like the empty string, as are a dollar sign, a path, a blank and a non-ASCII
    // letter.
    QTest::newRow("placeholder") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dollar") << "7$" << false;
    QTest::newRow("path") << "../7" << false;
    QTest::newRow("blank") << "Hill 42" << false;
    QTest::newRow("accented") << QStringLiteral("H\u00e9") << false;
}

void PagesTest::organiserIdentifier()
{
    QFETCH(QString, id);
    QFETCH(bool, usable);
    ScriptedPrompts prompts;
    QCOMPARE(checkOrganiserId(id, prompts), usable);
    QCOMPARE(prompts.records().size(), usable ? 0 : 1);
}

void PagesTest::showsPageListsLaterShowsOnly()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    // A show 30 days before the chosen one, to check that earlier shows are left off the page.
    const qint64 earlier = rows::addShow(store, kShowDay.addDays(-30), 1, {{QStringLiteral("Name"), QStringLiteral("Old Show")}});
    const qint64 chosen = addSpringShow(store);
    const qint64 later = rows::addShow(store, kShowDay.addDays(30), 1, {{QStringLiteral("Name"), QStringLiteral("Summer Show")}});
    rows::addClass(store, earlier, kShowDay.addDays(-30), QStringLiteral("01"), QStringLiteral("Old class"), 24);
    // "Sponser" is the column's name in the store.
    rows::addClass(store, chosen, kShowDay, QStringLiteral("02"), QStringLiteral("Novice 24"), 24,
                   {{QStringLiteral("Sponser"), QStringLiteral("Bell")}});
    rows::addClass(store, chosen, kShowDay, QStringLiteral("01"), QStringLiteral("Prelim 7"), 7);
    rows::addClass(store, later, kShowDay.addDays(30), QStringLiteral("01"), QStringLiteral("<Ann> & Co"), 7);

    QVERIFY(hasClassesToPublish(store, chosen));
    const QList<ScheduledShow> shows = readScheduledShows(store, chosen);
    // The earlier show is dropped, leaving the chosen show and the one after it.
    QCOMPARE(shows.size(), 2);
    QCOMPARE(shows[0].show.name, QStringLiteral("Spring Show"));
    QCOMPARE(shows[0].classes[0].identifier, QStringLiteral("02")); // class key order
    const workbooks::Workbook book = showsWorkbook(Organisation::fromPreferences(store.preferences()), shows, {});
    const workbooks::Sheet &sheet = book.sheets().first();
    // The layout puts the back-button note in row 1, the heading in row 3 and the contact in rows
    // 4–5, then for each show a shaded title row followed by one row per class.
    QCOMPARE(sheet.find(1, 1)->value.toString(), QStringLiteral("Use the browser back button/arrow to return to the previous webpage"));
    QCOMPARE(sheet.find(3, 1)->value.toString(), QStringLiteral("Hill RC have scheduled the following show(s)"));
    QCOMPARE(sheet.find(4, 1)->value.toString(), QStringLiteral("Further information: "));
    QCOMPARE(sheet.find(4, 3)->value.toString(), QStringLiteral("Ann Lee - 0123"));
    QCOMPARE(sheet.find(5, 3)->value.toString(), QStringLiteral("ann@hill.example"));
    QCOMPARE(sheet.find(7, 1)->value.toString(), QStringLiteral("05/06/24"));
    QCOMPARE(sheet.find(7, 2)->value.toString(), QStringLiteral("Spring Show sponsored by Acme at Hill Farm"));
    QVERIFY(!sheet.find(7, 2)->style.fill.isEmpty());
    QCOMPARE(sheet.find(8, 2)->value.toString(), QStringLiteral("Class 02"));
    QCOMPARE(sheet.find(8, 4)->value.toString(), QStringLiteral("Sponsored by: Bell"));
    QCOMPARE(sheet.find(9, 3)->value.toString(), QStringLiteral("Prelim 7"));
    // A class without a sponsor leaves its sponsor cell with no value at all.
    QVERIFY(!sheet.find(9, 4)->value.isValid());
    // The later show has no sponsor or location, so its title keeps the trailing space.
    QCOMPARE(sheet.find(10, 2)->value.toString(), QStringLiteral("Summer Show "));
    const QString html = htmlOf(book);
    // The later show's class name reaches the page escaped, and the earlier show is absent.
    QVERIFY(html.contains(QStringLiteral("&lt;Ann&gt; &amp; Co")));
    QVERIFY(!html.contains(QStringLiteral("Old Show")));

    // The spreadsheet copy has no back-button note: the content starts at row 1.
    ShowsPageLayout copy;
    copy.forWebPage = false;
    // The same shows built for a spreadsheet copy rather than the web page.
    const workbooks::Workbook people = showsWorkbook(Organisation::fromPreferences(store.preferences()), shows, copy);
    QCOMPARE(people.sheets().first().find(1, 1)->value.toString(), QStringLiteral("Hill RC have scheduled the following show(s)"));

    // A show without classes has nothing to publish.
    const qint64 bare = rows::addShow(store, kShowDay.addDays(60));
    QVERIFY(!hasClassesToPublish(store, bare));
    // The prompt names that date and the call reports nothing to publish.
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Publish Shows\n\rNo records to Publish for 04/08/24"));
}

void PagesTest::entriesLeaveOutBreaksAndNameTests()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const qint64 show = addSpringShow(store);
    const qint64 novice = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24,
                                         {{QStringLiteral("ArenaName"), QStringLiteral("Main")}});
    // The class is added with no name; its line's test comes from the entry's Info instead.
    const qint64 pyo = rows::addClass(store, show, kShowDay, QStringLiteral("02"), QString(), 367);
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    addRider(store, 2, QStringLiteral("Bob"), QStringLiteral("Ash"), QString());
    addHorse(store, 1, QStringLiteral("Bonny"));
    addStart(store, show, novice, 1, QStringLiteral("Lee"), QStringLiteral("Bonny (entry)"));
    addStart(store, show, pyo, 1, QStringLiteral("Lee"), QStringLiteral("Bonny (entry)"),
             {{QStringLiteral("Info"), QStringLiteral("Novice 24")}});
    addStart(store, show, pyo, 2, QStringLiteral("Ash"), QStringLiteral("Dobbin"),
             {{QStringLiteral("HorseIndex"), 2}});
    // Starts with surname "Break", or horse "Tea", "Withdrawn" or "Lunch", must not appear among
    // the lines.
    addStart(store, show, novice, 3, QStringLiteral("Break"), QStringLiteral("Tea"));
    addStart(store, show, novice, 4, QStringLiteral("Cole"), QStringLiteral("Withdrawn"));
    addStart(store, show, novice, 5, QStringLiteral("Dean"), QStringLiteral("Lunch"));

    const std::optional<QList<EntryLine>> lines = readEntryLines(store, show);
    QVERIFY(lines);
    // Six starts give three lines: Ann's two and Bob's one.
    QCOMPARE(lines->size(), 3);
    QCOMPARE(lines->at(0).name, QStringLiteral("Bob Ash")); // by the entry's rider surname
    QCOMPARE(lines->at(0).horse, QStringLiteral("Dobbin")); // not in the register: the entry's name
    QCOMPARE(lines->at(0).test, QString());                 // choose-your-own, no Info: the description
    // Ann's horse 1 is in the register, so the registered "Bonny" replaces the entry's "Bonny
    // (entry)".
    QCOMPARE(lines->at(1).horse, QStringLiteral("Bonny"));
    QCOMPARE(lines->at(1).test, QStringLiteral("Novice 24"));
    QCOMPARE(lines->at(1).arenaName, QStringLiteral("Main"));
    // The Info text follows a fixed prefix; the double space between them is part of the expected
    // text.
    QCOMPARE(lines->at(2).test, QStringLiteral("PYO test  Novice 24"));
    QCOMPARE(lines->at(2).toEmail, QStringLiteral("ann@x.example"));
    // The to address is the rider's, while the from address is the organisation's.
    QCOMPARE(lines->at(2).fromEmail, QStringLiteral("ann@hill.example"));

    const workbooks::Workbook book = entriesWorkbook(QStringLiteral("Hill Farm"), *lines, {});
    const workbooks::Sheet &sheet = book.sheets().first();
    QCOMPARE(sheet.find(2, 1)->value.toString(), QStringLiteral("Show Venue: "));
    QCOMPARE(sheet.find(2, 2)->value.toString(), QStringLiteral("Hill Farm"));
    QCOMPARE(sheet.find(4, 8)->value.toString(), QStringLiteral("Test"));
    // On the web page an empty test is shown as "No Test Specified", and row 5 is Bob's line with
    // his start time cut to 09:02.
    QCOMPARE(sheet.find(5, 8)->value.toString(), QStringLiteral("No Test Specified"));
    QCOMPARE(sheet.find(5, 6)->value.toString(), QStringLiteral("09:02"));
    // Columns 9 to 13 are hidden on the web page, which is why the rider's e-mail is absent from
    // the HTML.
    QCOMPARE(sheet.hiddenColumns(), (std::set<int>{9, 10, 11, 12, 13}));
    const QString html = htmlOf(book);
    QVERIFY(!html.contains(QStringLiteral("ann@x.example")));
    QVERIFY(!html.contains(QStringLiteral("Withdrawn")));
    QVERIFY(!html.contains(QStringLiteral("Break")));
    QVERIFY(html.contains(QStringLiteral("PYO test  Novice 24")));

    EntriesPageOptions copy;
    copy.forWebPage = false;
    copy.showContactColumns = true;
    const workbooks::Workbook people = entriesWorkbook(QStringLiteral("Hill Farm"), *lines, copy);
    // With contact columns shown nothing is hidden, and the spreadsheet copy leaves an empty test
    // empty.
    QVERIFY(people.sheets().first().hiddenColumns().empty());
    QCOMPARE(people.sheets().first().find(5, 8)->value.toString(), QString());

    // A show of breaks only has nothing to publish.
    const qint64 empty = rows::addShow(store, kShowDay.addDays(7));
    const qint64 c = rows::addClass(store, empty, kShowDay.addDays(7), QStringLiteral("01"), QStringLiteral("N"), 24);
    addStart(store, empty, c, 9, QStringLiteral("Break"), QStringLiteral("Tea"));
    // A show whose only start is a break gives an empty list, not a missing one, plus a prompt
    // dated 12/06/24.
    QVERIFY(readEntryLines(store, empty)->isEmpty());
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Publish Entries\n\rNo records to Publish for 12/06/24"));
}

void PagesTest::entriesRefuseAMissingClass()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    // The start names a class key that no class row has.
    addStart(store, show, 4711, 1, QStringLiteral("Lee"), QStringLiteral("Bonny"));
    // A missing class makes the whole read fail with a prompt naming the key, rather than skipping
    // that start.
    QVERIFY(!readEntryLines(store, show));
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Module EntriesPublish - failed to locate Class record 4711"));
}

void PagesTest::resultsByClassAndBySection()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    // Arguments after the section are the class rank and then the section rank; rider 4 has 0 for
    // both, which means unplaced.
    addScore(store, show, fcc, 1, QStringLiteral("R"), 2, 1);
    addScore(store, show, fcc, 2, QStringLiteral("O"), 1, 1);
    addScore(store, show, fcc, 3, QStringLiteral("O"), 3, 2);
    addScore(store, show, fcc, 4, QStringLiteral("H"), 0, 0);
    // Only rider 1 is in the register, yet no invalid address is reported and no prompt is shown.
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Rider 1"), QStringLiteral("ann@x.example"));

    QString status;
    const std::optional<ShowResults> results = readShowResults(store, show, &status);
    QVERIFY(results);
    QVERIFY(!results->hasInvalidEmail);
    // The status asks for an order because the read itself sets none.
    QCOMPARE(status, QStringLiteral("Please select a ranking sequence for entries"));
    QVERIFY(folder.prompts.records().isEmpty());

    const workbooks::Sheet byClass = resultsWorkbook(*results, ResultsOrder::ByClass).sheets().first();
    QCOMPARE(byClass.find(2, 2)->value.toString(), QStringLiteral("Hill Farm - 5 June 2024"));
    QCOMPARE(byClass.find(4, 2)->value.toString(), QStringLiteral("Class Rank"));
    // By class: a shaded class header in row 5, then riders by class rank from row 6, with rank 0
    // placed after rank 3.
    QCOMPARE(byClass.find(5, 1)->value.toString(), QStringLiteral("Class 01 - Novice 24 - 05/06/24"));
    QVERIFY(!byClass.find(5, 1)->style.fill.isEmpty());
    QCOMPARE(byClass.find(6, 5)->value.toString(), QStringLiteral("Ann Rider 2"));
    QCOMPARE(byClass.find(7, 5)->value.toString(), QStringLiteral("Ann Rider 1"));
    QCOMPARE(byClass.find(9, 5)->value.toString(), QStringLiteral("Ann Rider 4")); // unplaced last
    // Rider 2's score of 60 + 2/4 prints with two decimals.
    QCOMPARE(cellText(*byClass.find(6, 7)), QStringLiteral("60.50"));

    const workbooks::Sheet bySection = resultsWorkbook(*results, ResultsOrder::BySection).sheets().first();
    QCOMPARE(bySection.find(4, 2)->value.toString(), QStringLiteral("Section"));
    // By section the sections run H, O, R. Each header row is followed by its riders by section
    // rank: H has rider 4 in row 7, and O has riders 2 and 3 in rows 9–10.
    QCOMPARE(bySection.find(6, 1)->value.toString(), QStringLiteral("Section H"));
    QCOMPARE(bySection.find(8, 1)->value.toString(), QStringLiteral("Section O"));
    QCOMPARE(bySection.find(9, 5)->value.toString(), QStringLiteral("Ann Rider 2"));
    QCOMPARE(bySection.find(10, 5)->value.toString(), QStringLiteral("Ann Rider 3"));
    QCOMPARE(bySection.find(11, 1)->value.toString(), QStringLiteral("Section R"));
    QCOMPARE(orderStatus(ResultsOrder::BySection), QStringLiteral("Entries ranked within each Section in each Classes"));
}

void PagesTest::badRiderAddressStopsPublishing()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    addScore(store, show, fcc, 1, QStringLiteral("O"), 1, 1);
    addScore(store, show, fcc, 2, QStringLiteral("O"), 2, 2);
    // The doubled at-sign makes Ann's address invalid, while Bob's is valid.
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Rider 1"), QStringLiteral("ann@@x.example"));
    addRider(store, 2, QStringLiteral("Bob"), QStringLiteral("Rider 2"), QStringLiteral("bob@x.example"));
    QString status;
    const std::optional<ShowResults> results = readShowResults(store, show, &status);
    QVERIFY(results);
    QVERIFY(results->hasInvalidEmail);
    QCOMPARE(status, QStringLiteral("Records in red have invalid email addresses - please correct"));
    // Every invalid address is collected into a single error box, and the status line asks for
    // corrections.
    QCOMPARE(folder.prompts.records().size(), 1); // one box, not one per fault
    QCOMPARE(folder.prompts.records().first().kind, MessageKind::Error);
    QVERIFY(folder.prompts.lastText().startsWith(QStringLiteral("Email addresses with invalid formats have been \n\rfound")));
    // Each line carries its own validity, so the sheet can mark just that line.
    QCOMPARE(results->lines.at(0).emailValid, false);
    QCOMPARE(results->lines.at(1).emailValid, true);

    // No results at all: the warning and nothing.
    const qint64 empty = rows::addShow(store, kShowDay.addDays(1));
    // Without the status pointer, an empty show still gets its own warning and no results.
    QVERIFY(!readShowResults(store, empty));
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("Publish Results\n\rNo records to Publish for this show"));
}

void PagesTest::pageWrittenUnderItsPublishedName()
{
    TestDataFolder folder;
    folder.open();
    workbooks::Workbook book;
    book.addSheet(QStringLiteral("S")).setText(1, 1, QStringLiteral("Caf\u00e9"));
    QString error;
    // The page is written as the organiser identifier, a dollar sign and the page name, with the
    // HTML extension.
    const QString path = writeWebPage(folder.paths, QStringLiteral("7"), kResultsPage, book, &error);
    QCOMPARE(path, QDir(folder.paths.output).filePath(QStringLiteral("7$Results.HTML")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // "é" must be written as its UTF-8 bytes.
    QVERIFY(file.readAll().contains(QByteArray("Caf\xc3\xa9")));
    // Writing the page leaves no other file in the output folder.
    QVERIFY(QDir(folder.paths.output).entryList(QDir::Files) == QStringList{QStringLiteral("7$Results.HTML")});
    // An entries copy name starts with the show date as yyyyMMdd, while the shows page copy has a
    // fixed name.
    QCOMPARE(proposedCopyName(kEntriesPage, kShowDay), QStringLiteral("20240605 Entries"));
    QCOMPARE(proposedCopyName(kShowsPage, kShowDay), QStringLiteral("ShowsToPublish"));
}

// Runs the page tests without a GUI; the moc include builds this file's Q_OBJECT class.
QTEST_GUILESS_MAIN(PagesTest)
#include "test_publishing_pages.moc"
