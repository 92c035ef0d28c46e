// `ringwell --import riders|horses`: the real program run without windows on
// a documents folder, its messages on standard error, its exit code 0 when
// it imported, 1 when it refused or a question was left unanswered (nothing
// written), 2 for arguments it does not understand.
#include "importfixture.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace rw::test::imports;

// Each data row runs the built program once on a new documents folder. It then checks the exit
// code, standard error, the stored riders and any log written.
class TestImportJob : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void runs_data();
    void runs();

private:
    // The built program's path, read from RINGWELL_BINARY_DIR.
    QString m_program;
};

void TestImportJob::initTestCase()
{
    // Checked once, so a missing program fails here and not in every data row.
    m_program = qEnvironmentVariable("RINGWELL_BINARY_DIR") + QStringLiteral("/bin/ringwell");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
}

void TestImportJob::runs_data()
{
    QTest::addColumn<QStringList>("arguments"); // after --documents DIR; "XLS" stands for the workbook
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("stderrHas");
    // The rider count expected in the database afterwards. It is 0 too when no database file was
    // made.
    QTest::addColumn<int>("riders");
    // With no --file, the import reads ImportRiders.csv from the Input folder.
    QTest::newRow("riders from the Input folder's CSV")
        << QStringList{"--import", "riders"} << 0 << QStringList{"Import Completed", "import: ok"} << 3;
    // FIXTURE becomes elsewhere.csv, a UTF-8 file with a byte-order mark and LF line ends.
    QTest::newRow("a CSV named on the command line")
        << QStringList{"--import", "riders", "--file", "FIXTURE"} << 0 << QStringList{"import: ok"} << 3;
    QTest::newRow("not riders or horses") << QStringList{"--import", "cats"} << 2
                                          << QStringList{"--import takes riders or horses", "import: failed"} << 0;
    // No ImportHorses.csv is written, so the import refuses with 1.
    QTest::newRow("horses without their file")
        << QStringList{"--import", "horses"} << 1 << QStringList{"ImportHorses.csv - File does not exist", "import: failed"} << 0;
    // Without --middle-name, the question about a three-word name goes unanswered. The run exits 1
    // with no riders stored.
    QTest::newRow("workbook, three-word name unanswered: nothing written")
        << QStringList{"--import", "riders", "--file", "XLS", "--column", "Rider Full Name=B", "--column",
                       "BD Rider Number=c"}
        << 1 << QStringList{QStringLiteral("unanswered: Rider name: Jo \u00a3 Price has three names."), "import: failed"} << 0;
    // --middle-name first answers that question, and --log saves the comments log to LOG.
    QTest::newRow("workbook, middle names go with the first name, log saved")
        << QStringList{"--import", "riders", "--file", "XLS", "--column", "Rider Full Name=B", "--column",
                       "BD Rider Number=C", "--middle-name", "first", "--log", "LOG"}
        << 0 << QStringList{"All records processed", "import: ok"} << 3;
    QTest::newRow("workbook, the log drawn as a PDF")
        << QStringList{"--import", "riders", "--file", "XLS", "--column", "Rider Full Name=B", "--column",
                       "BD Rider Number=C", "--middle-name", "first", "--log", "PDFLOG"}
        << 0 << QStringList{"import: ok"} << 3;
    // An unknown field name in --column is an argument error, 2.
    QTest::newRow("workbook, a field that does not exist")
        << QStringList{"--import", "riders", "--file", "XLS", "--column", "Rider Age=B"} << 2
        << QStringList{"import: failed"} << 0;
}

void TestImportJob::runs()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, stderrHas);
    QFETCH(int, riders);
    // A new documents folder per data row, so no row sees another's database.
    QTemporaryDir documents;
    const QString input = documents.filePath("Ringwell/Input");
    QVERIFY(QDir().mkpath(input));
    // The Input CSV is in Windows-1252 and the other CSV in UTF-8 with a BOM. Both encodings must
    // import the same three riders.
    QVERIFY(writeFile(input + "/ImportRiders.csv", windows1252(kRidersFixture)));
    QVERIFY(writeFile(documents.filePath("elsewhere.csv"), utf8BomLf(kRidersFixture)));
    const QString log = documents.filePath("log.txt");
    const QString pdfLog = documents.filePath("log.pdf");
    // Placeholders are replaced in place by reference, so the arguments passed on hold real paths.
    for (QString &a : arguments) {
        if (a == "XLS")
            a = QStringLiteral(RINGWELL_IMPORT_FIXTURES) + "/sheets/members.xls";
        else if (a == "FIXTURE")
            a = documents.filePath("elsewhere.csv");
        else if (a == "LOG")
            a = log;
        else if (a == "PDFLOG")
            a = pdfLog;
    }
    QProcess p;
    p.start(m_program, QStringList{"--documents", documents.path()} + arguments);
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // A crash fails here, before the exit code is checked.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // On a wrong exit code, the program's standard error is printed.
    QVERIFY2(p.exitCode() == exitCode, qPrintable(err));
    for (const QString &text : stderrHas)
        QVERIFY2(err.contains(text), qPrintable(err));

    // The database the run writes under the documents folder.
    const QString file = documents.filePath("Ringwell/DressTests/ringwell.sqlite");
    int count = 0;
    if (QFile::exists(file)) {
        // A named connection "job", separate from any default one. db and q go out of scope before
        // removeDatabase, so Qt finds no connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "job");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT COUNT(*) FROM Riders") && q.next());
        count = q.value(0).toInt();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("job");
    QCOMPARE(count, riders);
    // A saved text log carries the XLS comments heading and at least one "New rider record
    // created" line.
    if (arguments.contains(log)) {
        QFile saved(log);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY2(text.contains("Riders Import from XLS - Comments") && text.contains("New rider record created"),
                 qPrintable(text));
    }
    if (arguments.contains(pdfLog)) {
        // Drawn with fonts on the job's offscreen application.
        QFile saved(pdfLog);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF-". More than 1000 bytes means the page held drawn content.
        QVERIFY(saved.read(5) == "%PDF-");
        QVERIFY(saved.size() > 1000);
    }
}

QTEST_GUILESS_MAIN(TestImportJob)
#include "test_importjob.moc"
