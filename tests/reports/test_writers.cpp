// The plain-text, CSV and RTF writers byte for byte on a small report, the
// character set, quoting and escaping rules, and saving through a temporary
// file.

#include "csv.h"
#include "csvwriter.h"
#include "paginator.h"
#include "reportfixtures.h"
#include "reportsave.h"
#include "rtfwriter.h"
#include "textwriter.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace rw::reports;
using namespace rw::textformats;
using namespace rw::reports::test;

namespace {

// Checks the plain-text, CSV and RTF writers byte for byte against writerFixture, the Windows-1252
// conversion, CSV quoting, RTF escaping, file saving and proposed file names. A German default
// locale is set before any test, so number formatting cannot depend on the machine. readAll
// returns an empty array when the file cannot be opened, so later checks fail rather than crash.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestWriters : public QObject {
    Q_OBJECT
private slots:
    // Every file must come out the same whatever the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void plainTextOfTheFixture();
    void csvOfTheFixture();
    void rtfOfTheFixture();
    void csvQuoting_data();
    void csvQuoting();
    void csvPutsFreeTextsUnderTheirColumns();
    void csvWithoutColumnsGivesOneCellPerText();
    void windows1252_data();
    void windows1252();
    void rtfEscaping_data();
    void rtfEscaping();
    void saveWritesEachFormat_data();
    void saveWritesEachFormat();
    void saveReplacesAnOldFileWhole();
    void saveIntoAMissingFolderFails();
    void proposedFileNames_data();
    void proposedFileNames();
};

void TestWriters::plainTextOfTheFixture()
{
    // The page footer is pushed right with 128 spaces. The form feed before "Results" begins page
    // 2, and the title and headings repeat there.
    const QByteArray footer1 = QByteArray(128, ' ') + "Page 1 of 2\r\n";
    const QByteArray footer2 = QByteArray(128, ' ') + "Page 2 of 2\r\n";
    // Marks are right-aligned, for example "  198" under "212.5", and the last column is not
    // padded. The pound, euro and an unmappable character become 0xA3, 0x80 and "?" in the file.
    const QByteArray expected = "Results\r\n"
                                "Class 1\r\n"
                                "Rider                    Marks Note\r\n"
                                "Jo \"JJ\" Smith            212.5 Paid \xA3" "12.50, thanks\r\n"
                                "Ann {Lee}                  198 back\\slash \x80 ?\r\n"
        + footer1
        + "\fResults\r\n"
          "Class 2\r\n"
          "Rider                    Marks Note\r\n"
          "Bo                           7\r\n"
        + footer2;
    QCOMPARE(plainTextFile(paginate(writerFixture())), expected);
}

void TestWriters::csvOfTheFixture()
{
    // The hidden column has no cell; empty cells are quoted too.
    const QByteArray expected = "\"Results\",\"\",\"\"\r\n"
                                "\"Class 1\",\"\",\"\"\r\n"
                                "\"Rider\",\"Marks\",\"Note\"\r\n"
                                "\"Jo \"\"JJ\"\" Smith\",\"212.5\",\"Paid \xA3" "12.50, thanks\"\r\n"
                                "\"Ann {Lee}\",\"198\",\"back\\slash \x80 ?\"\r\n"
                                "\"Page 1 of 2\",\"\",\"\"\r\n"
                                "\"Results\",\"\",\"\"\r\n"
                                "\"Class 2\",\"\",\"\"\r\n"
                                "\"Rider\",\"Marks\",\"Note\"\r\n"
                                "\"Bo\",\"7\",\"\"\r\n"
                                "\"Page 2 of 2\",\"\",\"\"\r\n";
    QCOMPARE(csvFile(paginate(writerFixture())), expected);
}

void TestWriters::rtfOfTheFixture()
{
    // This row definition is written again before every table row. Each cellx value is a cell's
    // cumulative right edge in twips.
    const QByteArray row = "\\trowd\\trgaph57\\trleft0\\trrh-250\\cellx2268\\cellx3402\\cellx5669\r\n";
    const QByteArray headings = row
        + "\\pard\\plain\\intbl {\\f0\\fs20\\b Rider}\\cell\r\n"
          "\\pard\\plain\\intbl\\qr {\\f0\\fs20\\b Marks}\\cell\r\n"
          "\\pard\\plain\\intbl {\\f0\\fs20\\b Note}\\cell\r\n"
          "\\row\r\n";
    // 16838 by 11906 twips is A4, here in landscape, and 567 twips is 1 cm of margin. The title
    // and class lines are bold paragraphs; the headings are a table row.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\info{\\title Results}}\r\n"
        "\\paperw16838\\paperh11906\\margl567\\margr567\\margt567\\margb567\\landscape\r\n"
        "\\pard\\plain\\sl-250\\slmult0 {\\f0\\fs20\\b Results}\\par\r\n"
        "\\pard\\plain\\sb57\\sl-250\\slmult0 {\\f0\\fs20\\b Class 1}\\par\r\n"
        + headings + row
        + "\\pard\\plain\\intbl {\\f0\\fs20\\b Jo \"JJ\" Smith}\\cell\r\n"
          "\\pard\\plain\\intbl\\qr {\\f0\\fs20 212.5}\\cell\r\n"
          "\\pard\\plain\\intbl {\\f0\\fs20 Paid \\'a312.50, thanks}\\cell\r\n"
          "\\row\r\n"
        + row
        + "\\pard\\plain\\intbl {\\f0\\fs20 Ann \\{Lee\\}}\\cell\r\n"
          "\\pard\\plain\\intbl\\qr {\\f0\\fs20 198}\\cell\r\n"
          "\\pard\\plain\\intbl {\\f0\\fs20\\i back\\\\slash \\'80 \\u321?}\\cell\r\n"
          "\\row\r\n"
          "\\pard\\plain\\sb8093\\sl-250\\slmult0\\tqr\\tx15704\\tab {\\f0\\fs20 Page 1 of 2}\\par\r\n"
          "\\pard\\plain\\fs2\\sl-20\\slmult0\\page\\par\r\n"
          "\\pard\\plain\\sl-250\\slmult0 {\\f0\\fs20\\b Results}\\par\r\n"
          "\\pard\\plain\\sb57\\sl-250\\slmult0 {\\f0\\fs20\\b Class 2}\\par\r\n"
        + headings + row
        + "\\pard\\plain\\intbl {\\f0\\fs20 Bo}\\cell\r\n"
          "\\pard\\plain\\intbl\\qr {\\f0\\fs20 7}\\cell\r\n"
          "\\pard\\plain\\intbl\\cell\r\n"
          "\\row\r\n"
          "\\pard\\plain\\sb8349\\sl-250\\slmult0\\tqr\\tx15704\\tab {\\f0\\fs20 Page 2 of 2}\\par\r\n"
          "}\r\n";
    QCOMPARE(rtfFile(paginate(writerFixture())), expected);
}

void TestWriters::csvQuoting_data()
{
    // Every cell is quoted, even an empty one. Inner quotes are doubled, and a line break stays
    // inside the quotes.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << QStringLiteral("Smith") << QStringLiteral("\"Smith\"");
    QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
    QTest::newRow("comma") << QStringLiteral("Smith, Jo") << QStringLiteral("\"Smith, Jo\"");
    QTest::newRow("quotes doubled") << QStringLiteral("\"Jo\" O'Neil") << QStringLiteral("\"\"\"Jo\"\" O'Neil\"");
    QTest::newRow("line break kept inside") << QStringLiteral("a\r\nb") << QStringLiteral("\"a\r\nb\"");
}

void TestWriters::csvQuoting()
{
    QFETCH(QString, cell);
    QFETCH(QString, quoted);
    QCOMPARE(csvQuote(cell), quoted);
}

void TestWriters::csvPutsFreeTextsUnderTheirColumns()
{
    Report r;
    r.page = smallPage();
    r.columns = {{QStringLiteral("A"), 20}, {QStringLiteral("B"), 20}, {QStringLiteral("C"), 20}};
    Band b;
    // With columns 0-20, 20-40 and 40-60 mm, texts at x = 25 and 30 both fall in B and are joined
    // by a space. The text at 70, past C, goes into the last column, and the text at y = 6 starts
    // a new CSV line.
    b.addText(0, 0, 15, QStringLiteral("left"), kFont);
    b.addText(25, 0, 10, QStringLiteral("in B"), kFont);
    b.addText(30, 0, 10, QStringLiteral("also B"), kFont);
    b.addText(70, 0, 10, QStringLiteral("past C"), kFont);
    b.addText(0, 6, 10, QStringLiteral("next line"), kFont);
    b.fitHeight();
    r.add(BlockKind::Title, b);
    QCOMPARE(csvText(paginate(r)), QStringLiteral("\"left\",\"in B also B\",\"past C\"\r\n"
                                                  "\"next line\",\"\",\"\"\r\n"));
}

void TestWriters::csvWithoutColumnsGivesOneCellPerText()
{
    Report r;
    r.page = smallPage();
    Band b;
    b.addText(40, 0, 20, QStringLiteral("second"), kFont);
    // Added out of order; the output follows x position, and the custom separator ';' replaces the
    // comma.
    b.addText(0, 0, 20, QStringLiteral("first"), kFont);
    b.fitHeight();
    r.add(BlockKind::Detail, b);
    QCOMPARE(csvText(paginate(r), QLatin1Char(';')), QStringLiteral("\"first\";\"second\"\r\n"));
}

void TestWriters::windows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Abc 1,2") << QByteArray("Abc 1,2");
    QTest::newRow("pound") << QStringLiteral("\u00A3" "5") << QByteArray("\xA3" "5");
    QTest::newRow("accents") << QStringLiteral("Ren\u00E9e") << QByteArray("Ren\xE9" "e");
    QTest::newRow("euro and quotes") << QStringLiteral("\u20AC\u201C\u201D") << QByteArray("\x80\x93\x94");
    QTest::newRow("outside the set") << QStringLiteral("\u0141\u00F3d\u017A") << QByteArray("?\xF3" "d?");
    // A character outside the basic plane is a surrogate pair, but it becomes a single "?".
    QTest::newRow("outside the plane is one ?") << QStringLiteral("a\U0001F40Eb") << QByteArray("a?b");
}

void TestWriters::windows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
    // A round trip back to text is checked only where nothing was lost to "?".
    if (!bytes.contains('?'))
        QCOMPARE(fromWindows1252(bytes), text);
}

void TestWriters::rtfEscaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("plain") << QStringLiteral("Hay & Feed") << QByteArray("Hay & Feed");
    QTest::newRow("specials") << QStringLiteral("a\\b{c}") << QByteArray("a\\\\b\\{c\\}");
    QTest::newRow("pound") << QStringLiteral("\u00A3" "3") << QByteArray("\\'a3" "3");
    QTest::newRow("outside the set") << QStringLiteral("\u0141") << QByteArray("\\u321?");
    QTest::newRow("high characters are negative") << QStringLiteral("\uFF21") << QByteArray("\\u-223?");
    // A tab becomes the \tab control word followed by a space, and the control character 0x01 is
    // dropped.
    QTest::newRow("tab and control") << QStringLiteral("a\tb\x01") << QByteArray("a\\tab b");
}

void TestWriters::rtfEscaping()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(rtfEscape(text), escaped);
}

void TestWriters::saveWritesEachFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("pdf") << int(SaveFormat::Pdf) << QByteArray("%PDF-");
    QTest::newRow("text") << int(SaveFormat::Text) << QByteArray("Results\r\nClass 1\r\n");
    QTest::newRow("csv") << int(SaveFormat::Csv) << QByteArray("\"Results\",\"\",\"\"\r\n");
    QTest::newRow("rtf") << int(SaveFormat::Rtf) << QByteArray("{\\rtf1\\ansi");
}

void TestWriters::saveWritesEachFormat()
{
    QFETCH(int, format);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    const PagedReport paged = paginate(writerFixture());
    // The file name comes from the report's name, with the extension chosen by the format.
    const QString path = proposedFileName(dir.path(), paged.name, SaveFormat(format));
    QString error;
    QVERIFY2(saveReport(paged, SaveFormat(format), path, &error), qPrintable(error));
    QVERIFY(readAll(path).startsWith(start));
    // PDF is checked only by its header. Every other format must equal reportFileBytes exactly.
    if (SaveFormat(format) != SaveFormat::Pdf)
        QCOMPARE(readAll(path), reportFileBytes(paged, SaveFormat(format)));
    // Nothing but the file itself is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

void TestWriters::saveReplacesAnOldFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Results.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is far longer than the new CSV, so comparing the whole file shows that no
        // old tail is left behind.
        old.write(QByteArray(100000, 'x'));
    }
    const PagedReport paged = paginate(writerFixture());
    QVERIFY(saveReport(paged, SaveFormat::Csv, path));
    QCOMPARE(readAll(path), csvFile(paged));
}

void TestWriters::saveIntoAMissingFolderFails()
{
    QTemporaryDir dir;
    // The subfolder does not exist. The save must fail, name the file in its error text, and
    // create no file.
    const QString path = dir.filePath(QStringLiteral("missing/Results.pdf"));
    QString error;
    QVERIFY(!saveReport(paginate(writerFixture()), SaveFormat::Pdf, path, &error));
    QVERIFY2(error.contains(QStringLiteral("Results.pdf")), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestWriters::proposedFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << QStringLiteral("Show Results") << int(SaveFormat::Pdf)
                           << QStringLiteral("/out/Show Results.pdf");
    // Path separators, dots and the characters reserved in file names are all stripped, leaving
    // "abcd".
    QTest::newRow("separators removed") << QStringLiteral("../a/b\\c:d*?\"<>|") << int(SaveFormat::Csv)
                                        << QStringLiteral("/out/abcd.csv");
    // When nothing usable remains after stripping, the name falls back to "Report".
    QTest::newRow("nothing left") << QStringLiteral(" / ") << int(SaveFormat::Rtf) << QStringLiteral("/out/Report.rtf");
    QTest::newRow("text") << QStringLiteral("List of Tests") << int(SaveFormat::Text)
                          << QStringLiteral("/out/List of Tests.txt");
}

void TestWriters::proposedFileNames()
{
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(QString, file);
    QCOMPARE(proposedFileName(QStringLiteral("/out"), name, SaveFormat(format)), file);
}

QTEST_MAIN(TestWriters)
#include "test_writers.moc"
