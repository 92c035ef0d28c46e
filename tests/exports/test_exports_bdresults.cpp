// The governing body's result sheet: its runs of pages per class and
// section, the page header on a run's first page, the notes and starters on
// its last, the starters asked once, the ranking warning, and the RTF file.

#include "bdresultsexport.h"
#include "exportfilenames.h"
#include "exportfixture.h"
#include "paginator.h"
#include "sectionstarters.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::exports;
using namespace rw::reports;
using namespace rw::test;
using namespace rw::test::exportfixture;

namespace {

// Every text of a page, header to footer, one string.
QStringList pageTexts(const Report &report)
{
    QStringList pages;
    // Paginating first means each string holds only what fell on one printed page, so a test can
    // tell a run's first page from its last.
    for (const Page &page : paginate(report).pages) {
        QStringList texts;
        for (const PlacedBand &band : page.bands) {
            for (const BandItem &item : band.band.items) {
                // Only text items are kept, so images or lines leave no gap between neighbouring
                // texts in the joined string.
                if (item.kind == BandItem::Kind::Text)
                    texts << item.text;
            }
        }
        // The '|' separator lets a test match neighbouring texts in their printed order as one
        // substring, e.g. "Venue:|Hill Farm".
        pages << texts.join(QLatin1Char('|'));
    }
    return pages;
}

} // namespace

// init gives each test a fresh data folder holding one show and one class; the counting source
// records every starters question in m_asked, so tests can check both what was asked and what the
// sheet printed.
class TestBdResults : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Dropping the folder after each test closes its store, so the next init starts from empty
    // tables.
    void cleanup() { m_folder.reset(); }

    void eachClassAndSectionIsARun();
    void judgeOrPresident_data();
    void judgeOrPresident();
    void longSectionHasHeaderFirstAndStartersLast();
    void cancelledStartersPrintNotAvailable();
    void startersAskedOncePerClassAndSection();
    void startersQuestionRefusesEmptyAndLetters();
    void startersKeys_data();
    void startersKeys();
    void rankingWarningOncePerClass();
    void onlyHorsConcoursGivesNothing();
    void wordFileReadsBack();

private:
    DataStore &store() { return *m_folder->store; }
    void addRanked(qint64 classFcc, const QString &identifier, const QString &section, int rank,
                   const QString &horse, QVariantMap extra = {});
    std::unique_ptr<TestDataFolder> m_folder;
    qint64 m_show = 0;
    qint64 m_class = 0;
    // Every (class key, section) pair passed to the counting source, in call order.
    QList<QPair<qint64, QString>> m_asked;
    StartersSource counting()
    {
        // Answers each call with 10 plus the number of calls so far, so the first run asked gets
        // 11 and the second gets 12; the footers then show which section was asked in which order.
        return [this](qint64 fcc, const QString &section) {
            m_asked << qMakePair(fcc, section);
            return QString::number(10 + m_asked.size());
        };
    }
};

void TestBdResults::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
    m_show = addShow(store());
    m_class = addClass(store(), m_show);
    // Prompt records are cleared so that the message checks only see what this test's export
    // produced.
    m_asked.clear();
    m_folder->prompts.clear();
}

void TestBdResults::addRanked(qint64 classFcc, const QString &identifier, const QString &section, int rank,
                              const QString &horse, QVariantMap extra)
{
    // Section, rank and horse are written into `extra` so they override the addResult defaults; a
    // rank of 0 is what the tests use for an unranked row.
    extra.insert(QStringLiteral("OpenRestrictedHors"), section);
    extra.insert(QStringLiteral("SectionRank"), rank);
    extra.insert(QStringLiteral("HorseName"), horse);
    addResult(store(), m_show, classFcc, extra, identifier);
}

void TestBdResults::eachClassAndSectionIsARun()
{
    // Rows go in out of order, R before O and rank 2 before rank 1, so the checks below show that
    // the export orders sections and places itself; the H row must not print.
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("R"), 1, QStringLiteral("Rook"));
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("O"), 2, QStringLiteral("Owl B"));
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("O"), 1, QStringLiteral("Owl A"));
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("H"), 0, QStringLiteral("Quiet Jack"));
    const std::optional<Report> report = bdResultsToPrint(store(), m_show, counting());
    QVERIFY(report);
    // Open is asked before Restricted, each once, and the H section is never asked.
    QCOMPARE(m_asked, (QList<QPair<qint64, QString>>{{m_class, "O"}, {m_class, "R"}}));
    const QStringList pages = pageTexts(*report);
    // One page per run here: Open on the first page, Restricted on the second.
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.at(0).contains(QStringLiteral("BRITISH DRESSAGE AFFILIATED RESULT SHEET|Venue:|Hill Farm|Date:|5 June 2024")));
    QVERIFY(pages.at(0).contains(QStringLiteral("Test:|Novice 24 2016|Class:|1|Open|Place|Rider|Membership No.|Horse|"
                                                "Registration No.|1|2|3|Total|Collectives|%")));
    QVERIFY(pages.at(0).indexOf(QStringLiteral("Owl A")) < pages.at(0).indexOf(QStringLiteral("Owl B")));
    QVERIFY2(pages.at(0).contains(QStringLiteral("1|Ann Lee|R34|Owl A|H12|")), qPrintable(pages.at(0)));
    QVERIFY(pages.at(0).contains(QStringLiteral("|245.50|70.00|68.75|")));
    QVERIFY(pages.at(0).contains(QStringLiteral("NOTES/QUERIES")));
    // 11 is the first counting answer, so Open was asked first; Restricted's 12 on page 2 is the
    // second answer.
    QVERIFY(pages.at(0).contains(QStringLiteral("No. of Starters:|11|Hill Farm 5 June 2024 Class 1 Open|Page: 1")));
    QVERIFY(pages.at(1).contains(QStringLiteral("|Restricted|")));
    QVERIFY(pages.at(1).contains(QStringLiteral("No. of Starters:|12|Hill Farm 5 June 2024 Class 1 Restricted|Page: 2")));
    QVERIFY(!pages.join(QString()).contains(QStringLiteral("Quiet Jack")));
}

void TestBdResults::judgeOrPresident_data()
{
    QTest::addColumn<QVariant>("judges");
    QTest::addColumn<QString>("label");
    // NumberofJudges 3 gives the President label, while 1, 0 and a null column all give the Judge
    // label.
    QTest::newRow("one") << QVariant(1) << "Judge: |Jo Ray";
    QTest::newRow("three") << QVariant(3) << "President: |Jo Ray";
    QTest::newRow("none given") << QVariant(0) << "Judge: |Jo Ray";
    QTest::newRow("blank") << QVariant() << "Judge: |Jo Ray";
}

void TestBdResults::judgeOrPresident()
{
    QFETCH(QVariant, judges);
    QFETCH(QString, label);
    // A null QVariant binds SQL NULL, which covers the blank row.
    sql::exec(store().db(), QStringLiteral("UPDATE Classes SET NumberofJudges = ? WHERE ClassFCC = ?"), {judges, m_class});
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("O"), 1, QStringLiteral("Owl"));
    const std::optional<Report> report = bdResultsToPrint(store(), m_show, counting());
    QVERIFY(report);
    QVERIFY2(pageTexts(*report).first().contains(label), qPrintable(pageTexts(*report).first()));
}

void TestBdResults::longSectionHasHeaderFirstAndStartersLast()
{
    // Forty ranked starters are more than one page holds, so the single Open run spans two pages.
    for (int i = 1; i <= 40; ++i)
        addRanked(m_class, QStringLiteral("1"), QStringLiteral("O"), i, QStringLiteral("Horse %1").arg(i, 2, 10, QLatin1Char('0')));
    const std::optional<Report> report = bdResultsToPrint(store(), m_show, counting());
    QVERIFY(report);
    // Two pages, but one question: starters are asked once per run, not once per page.
    QCOMPARE(m_asked.size(), 1);
    const QStringList pages = pageTexts(*report);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.at(0).contains(kBdResultSheetTitle));
    QVERIFY(!pages.at(1).contains(kBdResultSheetTitle));
    // The column heads repeat on the continuation page, though the sheet title does not.
    QVERIFY(pages.at(1).contains(QStringLiteral("Place|Rider|Membership No.")));
    QVERIFY(!pages.at(0).contains(QStringLiteral("No. of Starters:")));
    QVERIFY(!pages.at(0).contains(QStringLiteral("NOTES/QUERIES")));
    QVERIFY(pages.at(1).contains(QStringLiteral("No. of Starters:|11")));
    // The footer with venue, class, section and page number prints on the first page as well,
    // without the starters count.
    QVERIFY(pages.at(0).contains(QStringLiteral("Hill Farm 5 June 2024 Class 1 Open|Page: 1")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Horse 40")));
}

void TestBdResults::cancelledStartersPrintNotAvailable()
{
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("O"), 1, QStringLiteral("Owl"));
    // A reply of no text stands for cancelling the starters question; the report is still built
    // and the footer shows N/A.
    m_folder->prompts.replyText(std::nullopt);
    const std::optional<Report> report = bdResultsToPrint(store(), m_show, askingBdStarters(store(), m_folder->prompts));
    QVERIFY(report);
    // The scripted cancel was used, so the export did ask through the prompts.
    QVERIFY(m_folder->prompts.scriptUsedUp());
    QCOMPARE(m_folder->prompts.records().first().caption, kSectionStartersCaption);
    // The question shows the class identifier and the section written out in full rather than its
    // letter.
    QVERIFY(m_folder->prompts.records().first().text.contains(QStringLiteral("Class: 1   Section: Open")));
    QVERIFY(pageTexts(*report).first().contains(QStringLiteral("No. of Starters:|N/A|")));
}

void TestBdResults::startersAskedOncePerClassAndSection()
{
    int questions = 0;
    // The lambda answers every class key with identifier "1".
    StartersSource source = askingStarters(
        m_folder->prompts, [](qint64) { return QStringLiteral("1"); }, {});
    // Two replies are scripted: if the second O call asked again it would take "4", and the R call
    // would find no reply left.
    m_folder->prompts.replyText(QStringLiteral("7"));
    m_folder->prompts.replyText(QStringLiteral("4"));
    QCOMPARE(source(m_class, QStringLiteral("O")), QStringLiteral("7"));
    QCOMPARE(source(m_class, QStringLiteral("O")), QStringLiteral("7"));
    QCOMPARE(source(m_class, QStringLiteral("R")), QStringLiteral("4"));
    for (const auto &r : m_folder->prompts.records())
        questions += r.caption == kSectionStartersCaption ? 1 : 0;
    // Counting by caption leaves out any other prompt records.
    QCOMPARE(questions, 2);
    QVERIFY(m_folder->prompts.scriptUsedUp());
}

void TestBdResults::startersQuestionRefusesEmptyAndLetters()
{
    // The empty reply and "1x" are each refused with an error and the question is asked again;
    // "12" is the first answer accepted.
    m_folder->prompts.replyText(QString());
    m_folder->prompts.replyText(QStringLiteral("1x"));
    m_folder->prompts.replyText(QStringLiteral("12"));
    QCOMPARE(askSectionStarters(m_folder->prompts, QStringLiteral("1"), QStringLiteral("Open")), QStringLiteral("12"));
    QStringList errors;
    for (const auto &r : m_folder->prompts.records()) {
        if (r.kind == MessageKind::Error)
            errors << r.text;
    }
    // The error quotes only the offending character, x from "1x", not the whole reply.
    QCOMPARE(errors, (QStringList{kStartersRequired, QStringLiteral("Invalid input x")}));
}

void TestBdResults::startersKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // A kind of -1 marks keys that pass with no message: digits, backspace, tab and escape.
    QTest::newRow("digit") << "7" << true << -1 << "";
    QTest::newRow("backspace") << "\b" << true << -1 << "";
    QTest::newRow("tab") << "\t" << true << -1 << "";
    QTest::newRow("escape") << "\x1b" << true << -1 << "";
    // Enter is refused with an information hint rather than an error, while a letter or minus sign
    // is an error naming the key.
    QTest::newRow("enter") << "\r" << false << int(MessageKind::Information) << "Use Tab key instead of Enter";
    QTest::newRow("letter") << "a" << false << int(MessageKind::Error) << "Invalid input a";
    QTest::newRow("minus") << "-" << false << int(MessageKind::Error) << "Invalid input -";
}

void TestBdResults::startersKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    QFETCH(int, kind);
    QFETCH(QString, message);
    // Judges one typed key in the starters field.
    const forms::KeyResult k = startersKeyTyped(m_folder->prompts, key);
    QCOMPARE(k.action == forms::KeyAction::Accept, accepted);
    // Keys that pass must leave no prompt record at all.
    if (kind < 0) {
        QVERIFY(m_folder->prompts.records().isEmpty());
        return;
    }
    QCOMPARE(m_folder->prompts.records().size(), 1);
    QCOMPARE(int(m_folder->prompts.records().first().kind), kind);
    QCOMPARE(m_folder->prompts.lastText(), message);
}

// One warning for a class with unranked rows; none for rows that ranking
// leaves out, which hold no place anyway. Unranked rows print after the
// ranked ones with an empty place.
void TestBdResults::rankingWarningOncePerClass()
{
    const qint64 second = addClass(store(), m_show, QStringLiteral("2"));
    // Two unranked rows in different sections of class 1 still give one warning for the class, not
    // one per section.
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("O"), 0, QStringLiteral("Late A"));
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("R"), 0, QStringLiteral("Late B"));
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("O"), 1, QStringLiteral("First"));
    // Class 2's only row is unranked but marked Eliminated, so it adds no warning.
    addRanked(second, QStringLiteral("2"), QStringLiteral("O"), 0, QStringLiteral("Gone"),
              {{QStringLiteral("Info"), QStringLiteral("Eliminated")}});
    const std::optional<Report> report = bdResultsToPrint(store(), m_show, counting());
    QVERIFY(report);
    QStringList warnings;
    for (const auto &r : m_folder->prompts.records())
        warnings << r.text;
    // This one text is the only prompt record of the whole export.
    QCOMPARE(warnings, QStringList{rankingNotCompleted(QStringLiteral("1"))});
    const QString first = pageTexts(*report).first();
    QVERIFY(first.indexOf(QStringLiteral("First")) < first.indexOf(QStringLiteral("Late A")));
    QVERIFY(first.contains(QStringLiteral("1|Ann Lee|R34|First")));
    QVERIFY(first.contains(QStringLiteral("|Ann Lee|R34|Late A")));
    QVERIFY(!first.contains(QStringLiteral("0|Ann Lee|R34|Late A")));
}

void TestBdResults::onlyHorsConcoursGivesNothing()
{
    // Section H rows are the only rows, so none fall in sections O, R or T and there is nothing to
    // print.
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("H"), 0, QStringLiteral("Quiet Jack"));
    QVERIFY(!bdResultsToPrint(store(), m_show, counting()));
    QCOMPARE(m_folder->prompts.lastText(), noBdResultsToPrint());
    bool dialog = false;
    // The Word export must stop before the file dialog opens and before any starters are asked.
    const ExportOutcome outcome = runBdWordExport(
        store(), m_show,
        [&](const ExportFileDefaults &) {
            dialog = true;
            return std::optional<QString>();
        },
        counting());
    QCOMPARE(outcome, ExportOutcome::Nothing);
    QVERIFY(!dialog);
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(m_folder->prompts.lastText(), noBdResultsToExport());
    // Lines in this message are separated by \n\r, and its start is fixed text.
    QVERIFY(noBdResultsToExport().startsWith(QStringLiteral("Export to BD Word Format\n\rNo Entries allocated to Classes in "
                                                            "sections O, R or T - no preview possible\n\rNB.")));
}

void TestBdResults::wordFileReadsBack()
{
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("O"), 1, QStringLiteral("Owl"));
    addRanked(m_class, QStringLiteral("1"), QStringLiteral("R"), 1, QStringLiteral("Rook"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.rtf"));
    // Holds the defaults the export offers to the file dialog, so the proposed name can be
    // checked.
    ExportFileDefaults proposed;
    const ExportOutcome outcome = runBdWordExport(
        store(), m_show,
        [&](const ExportFileDefaults &d) {
            proposed = d;
            return std::optional<QString>(path);
        },
        givenStarters({{{m_class, QStringLiteral("O")}, QStringLiteral("9")}}));
    QCOMPARE(outcome, ExportOutcome::Written);
    // The proposed name is kDay's year, month and day digits followed by BDFormat.
    QCOMPARE(proposed.fileName, QStringLiteral("20240605BDFormat"));
    QCOMPARE(proposed.defaultSuffix, QStringLiteral("RTF"));
    QCOMPARE(m_folder->prompts.lastText(), kBdWordCompleted);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Every RTF document starts with {\rtf1, so the format is checked even when no reader is
    // present.
    QVERIFY(f.readAll().startsWith("{\\rtf1"));
    // The text checks need the unrtf tool; without it the test is skipped here, after the byte
    // check has already passed.
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        QSKIP("unrtf is not installed (scripts/bootstrap installs it)");
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
    QVERIFY(unrtf.waitForFinished(30000));
    const QString text = QString::fromUtf8(unrtf.readAllStandardOutput()).simplified();
    // Two runs, Open and Restricted, each print the title on their first page, so it appears
    // twice.
    QVERIFY2(text.count(kBdResultSheetTitle) == 2, qPrintable(text));
    // The label and the number may be separated by either a space or a tab in the converted text.
    QVERIFY(text.contains(QStringLiteral("No. of Starters: 9")) || text.contains(QStringLiteral("No. of Starters:\t9")));
    QVERIFY(text.contains(QStringLiteral("N/A")));
    QVERIFY(text.contains(QStringLiteral("Hill Farm 5 June 2024 Class 1 Restricted")));
    QVERIFY(text.contains(QStringLiteral("Rook")));
}

QTEST_MAIN(TestBdResults)
#include "test_exports_bdresults.moc"
