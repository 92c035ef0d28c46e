// The fixed forms the reports print, whatever the machine's locale: English
// month names and "#,##0.00" numbers, with a German locale in force.

#include "formats.h"

#include <QLocale>
#include <QTest>

using namespace rw;

// These tests check that the report formats give English month names and comma-grouped numbers
// with a dot for the decimal point, even when the default locale is German.
class TestReportFormats : public QObject {
    Q_OBJECT
private slots:
    // Setting the default locale once before all tests means any formatting that followed the
    // default locale would give German month names and separators.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void dayLongMonth_data();
    void dayLongMonth();
    void groupedTwoDecimals_data();
    void groupedTwoDecimals();
};

void TestReportFormats::dayLongMonth_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("single digit day") << QDate(2025, 6, 1) << "1 June";
    QTest::newRow("March, not Maerz") << QDate(2024, 3, 31) << "31 March";
    // An invalid date formats as an empty string.
    QTest::newRow("invalid") << QDate() << "";
    QTest::newRow("long date too") << QDate(2025, 12, 9) << "9 December";
}

void TestReportFormats::dayLongMonth()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(formats::dayLongMonth(date), text);
    // longDate is dayLongMonth plus a space and the year, so it is only checked when the date is
    // valid.
    if (date.isValid())
        QCOMPARE(formats::longDate(date), text + QLatin1Char(' ') + QString::number(date.year()));
}

void TestReportFormats::groupedTwoDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("percentage") << 67.456 << "67.46";
    QTest::newRow("thousands") << 1234.5 << "1,234.50";
    QTest::newRow("millions") << 1234567.891 << "1,234,567.89";
    // The double nearest 1.005 lies just below it, so "1.01" shows that rounding does not simply
    // follow the binary value.
    QTest::newRow("half away from zero") << 1.005 << "1.01";
    QTest::newRow("zero") << 0.0 << "0.00";
    // A value that rounds to zero prints without a minus sign.
    QTest::newRow("tiny negative is zero") << -0.004 << "0.00";
    QTest::newRow("negative") << -1234.5 << "-1,234.50";
}

void TestReportFormats::groupedTwoDecimals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formats::groupedTwoDecimals(value), text);
}

QTEST_GUILESS_MAIN(TestReportFormats)
#include "test_formats.moc"
