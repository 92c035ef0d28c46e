// The workbooks opened by LibreOffice, as a show office opens them: every
// sheet converted to CSV by `soffice --headless`, and the texts a person
// reads found where they belong. Skipped where soffice is not installed.

#include "eventconversion.h"
#include "eventsheet.h"
#include "resultssheet.h"
#include "scriptedprompts.h"
#include "testdatafolder.h"
#include "workbookfixtures.h"
#include "xlsxfile.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::workbooks;
using namespace rw::workbooks;

namespace {

// Converts every sheet of `xlsx` to CSV (comma, double quotes, UTF-8, as
// shown) and returns the files' texts by sheet name.
QMap<QString, QString> sheetsAsCsv(const QString &xlsx, QString *error)
{
    // Found on PATH. initTestCase has already skipped the tests when it is absent.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // A throwaway profile folder is passed through -env:UserInstallation, so the conversion uses
    // its own profile instead of the user's.
    QTemporaryDir profile;
    QTemporaryDir out;
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                      QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                      QStringLiteral("--outdir"), out.path(), xlsx});
    // Waits at most 120 seconds. A timeout or a nonzero exit returns an empty map with standard
    // error as the message.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QMap<QString, QString> sheets;
    // Each CSV is named after the workbook's base name, a '-' and the sheet name. Stripping that
    // prefix turns "results-Class - 01 Sect - O.csv" into the key "Class - 01 Sect - O".
    const QString stem = QFileInfo(xlsx).completeBaseName() + QLatin1Char('-');
    for (const QFileInfo &f : QDir(out.path()).entryInfoList({QStringLiteral("*.csv")}, QDir::Files)) {
        QFile file(f.filePath());
        // A CSV that cannot be opened is left out of the map and raises no error of its own.
        if (file.open(QIODevice::ReadOnly))
            sheets.insert(f.completeBaseName().mid(stem.size()), QString::fromUtf8(file.readAll()));
    }
    // A clean exit that wrote no CSV is still a failure, reported with soffice's standard output.
    if (sheets.isEmpty())
        *error = QStringLiteral("no CSV written: ") + QString::fromUtf8(p.readAllStandardOutput());
    return sheets;
}

// Builds a result row in memory, with no store, for class 01 on 5 June 2024 with one judge at C.
// The start time is 09:00 plus seven minutes per bridle number, so bridle 1 starts 09:07 and
// bridle 2 starts 09:14.
ResultsRow scoredRow(const QString &section, int bridle, const QString &horse, double percentage, int place)
{
    ResultsRow r;
    r.classFcc = 7;
    r.classDate = QDate(2024, 6, 5);
    r.identifier = QStringLiteral("01");
    r.description = QStringLiteral("Novice 24");
    r.judgeNames[0] = QStringLiteral("Jo Judge");
    r.judgePositions[0] = QStringLiteral("C");
    r.entries = 2;
    r.testNumber = 24;
    r.section = section;
    r.startTime = QTime(9, 0).addSecs(bridle * 420);
    r.bridleNumber = bridle;
    // The rider name has a non-ASCII letter and an apostrophe, so the CSV check covers UTF-8 and
    // quoting.
    r.riderFirstName = QStringLiteral("Zoë");
    r.riderSurname = QStringLiteral("O'Brien");
    r.horseName = horse;
    r.sectionRank = place;
    r.totalPoints = 200;
    r.collectivePoints = 30;
    r.percentage = percentage;
    r.judgeScores[0] = 200;
    return r;
}

} // namespace

class WorkbookSofficeTest : public QObject {
    Q_OBJECT

private slots:
    // A skip in initTestCase skips every test in the class.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("soffice is not installed");
    }
    void resultsSheetOpens();
    void eventSheetOpens();

private:
    // One folder serves both tests and lives as long as the test object. They write to different
    // file names.
    QTemporaryDir m_dir;
};

void WorkbookSofficeTest::resultsSheetOpens()
{
    ScriptedPrompts prompts;
    ResultsSheetOptions o;
    o.showText = QStringLiteral("Spring Show");
    // Only section O gets a starters count. Section R answers empty, so its label must end at the
    // colon.
    o.starters = [](qint64, const QString &section) { return section == QLatin1String("O") ? QStringLiteral("12") : QString(); };
    // Two rows in different sections make two sheets. 68.745 must show as "68.75" once the
    // spreadsheet has rounded it.
    const Workbook book = buildResultsWorkbook({scoredRow(QStringLiteral("O"), 1, QStringLiteral("Señor Jazz"), 68.745, 1),
                                                scoredRow(QStringLiteral("R"), 2, QStringLiteral("Bramble £ Rose"), 61.5, 1)},
                                               o, prompts);
    const QString path = m_dir.filePath(QStringLiteral("results.xlsx"));
    QVERIFY(writeXlsx(book, path));
    QString error;
    const QMap<QString, QString> sheets = sheetsAsCsv(path, &error);
    QVERIFY2(!sheets.isEmpty(), qPrintable(error));
    QCOMPARE(sheets.keys(), (QStringList{QStringLiteral("Class - 01 Sect - O"), QStringLiteral("Class - 01 Sect - R")}));
    const QString open = sheets.value(QStringLiteral("Class - 01 Sect - O"));
    for (const char *text : {"Señor Jazz", "Zoë O'Brien", "68.75", "Open", "Number of Starters: 12", "5 June 2024"})
        QVERIFY2(open.contains(QString::fromUtf8(text)), text);
    const QString restricted = sheets.value(QStringLiteral("Class - 01 Sect - R"));
    QVERIFY(restricted.contains(QStringLiteral("Bramble £ Rose")));
    QVERIFY2(restricted.contains(QStringLiteral("Number of Starters:")), qPrintable(restricted));
    // No space follows the colon, which shows that no number was written after the label.
    QVERIFY2(!restricted.contains(QStringLiteral("Number of Starters: ")), qPrintable(restricted)); // none given
}

void WorkbookSofficeTest::eventSheetOpens()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addEventShow(store);
    addEventClass(store, show);
    // The fixture show is converted to a one day event first, and only then can buildEventWorkbook
    // build its start-times sheet.
    QCOMPARE(eventconversion::generate(store, show, eventconversion::defaultSettings(store, show)), Outcome::Done);
    const std::optional<Workbook> book = buildEventWorkbook(store, show, {});
    QVERIFY(book);
    const QString path = m_dir.filePath(QStringLiteral("event.xlsx"));
    QVERIFY(writeXlsx(*book, path));
    QString error;
    const QMap<QString, QString> sheets = sheetsAsCsv(path, &error);
    QVERIFY2(!sheets.isEmpty(), qPrintable(error));
    QCOMPARE(sheets.keys(), QStringList{QStringLiteral("Class - 01")});
    const QString sheet = sheets.first();
    // "Dressage:" is followed by its exact run of spaces, and both start times 09:43 and 10:13
    // must appear.
    for (const char *text : {"One Day Event - Start Times", "Dressage:        ", "Ann Lee", "Bonny", "Kent RC", "09:43",
                             "10:13"})
        QVERIFY2(sheet.contains(QString::fromUtf8(text)), text);
}

QTEST_GUILESS_MAIN(WorkbookSofficeTest)
#include "test_workbooks_soffice.moc"
