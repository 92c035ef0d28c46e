/*
 * Data-driven Qt tests pin down the text the shared formatters produce and the parsers that read
 * typed dates, times and minute counts back. Each *_data slot builds a table of named rows, and
 * its partner slot fetches one row at a time, so a new case is one newRow line whose values follow
 * the addColumn order. The dates rows also round-trip: the short text of a valid date must parse
 * back to the same date. The last slot switches the default locale to German and back to check
 * that the output stays English.
 */
#include "formats.h"
#include "validation.h"

#include <QTest>

using namespace rw;

class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void money_data();
    void money();
    void dates_data();
    void dates();
    void parseDate_data();
    void parseDate();
    void parseTime_data();
    void parseTime();
    void calculateDuration_data();
    void calculateDuration();
    void namesIgnoreLocale();
};

void TestFormats::money_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("£0.00");
    QTest::newRow("pence") << 0.05 << QStringLiteral("£0.05");
    // Thousands are grouped with commas and pence always take two places, so 1234.5 becomes
    // £1,234.50.
    QTest::newRow("thousands") << 1234.5 << QStringLiteral("£1,234.50");
    QTest::newRow("millions") << 1234567.891 << QStringLiteral("£1,234,567.89");
    QTest::newRow("negative") << -3.0 << QStringLiteral("-£3.00");
    // -0.004 rounds to 0.00 and prints with no minus sign, while -3.0 keeps its sign ahead of the
    // pound sign.
    QTest::newRow("tiny negative rounds to zero") << -0.004 << QStringLiteral("£0.00");
    // The small excess above 2.675 keeps this row about rounding half up, not about how 2.675 is
    // held in binary.
    QTest::newRow("half penny up") << 2.675000001 << QStringLiteral("£2.68");
}

void TestFormats::money()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(formats::money(amount), text);
}

void TestFormats::dates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("dayMonthYear");
    QTest::newRow("june") << QDate(2025, 6, 1) << "01/06/25" << "1 Jun 2025";
    QTest::newRow("december") << QDate(2009, 12, 31) << "31/12/09" << "31 Dec 2009";
    // An invalid date gives empty text in both forms and is kept out of the round trip below.
    QTest::newRow("invalid") << QDate() << "" << "";
}

void TestFormats::dates()
{
    QFETCH(QDate, date);
    QFETCH(QString, shortText);
    QFETCH(QString, dayMonthYear);
    QCOMPARE(formats::date(date), shortText);
    QCOMPARE(formats::dayMonthYear(date), dayMonthYear);
    if (date.isValid())
        QCOMPARE(formats::parseDate(shortText), std::optional<QDate>(date));
}

void TestFormats::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // invalid: refused
    QTest::newRow("dd/mm/yy") << "01/06/25" << QDate(2025, 6, 1);
    // Two-digit years are read as 20yy, so 99 becomes 2099, not 1999.
    QTest::newRow("two-digit year never 1900s") << "15/03/99" << QDate(2099, 3, 15);
    QTest::newRow("d/m/yy") << "1/6/25" << QDate(2025, 6, 1);
    // Four-digit years are accepted too; 2024 is a leap year, so 29 February parses, while 2025 in
    // the next row does not.
    QTest::newRow("four-digit year") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("no such day") << "29/02/2025" << QDate();
    QTest::newRow("month 13") << "01/13/25" << QDate();
    // The blank mask of the date box, spaces around the slashes, is refused rather than read as a
    // date.
    QTest::newRow("empty masked") << "  /  /  " << QDate();
    QTest::newRow("text") << "tomorrow" << QDate();
    QTest::newRow("iso refused") << "2025-06-01" << QDate();
}

void TestFormats::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const auto d = formats::parseDate(text);
    // A refusal must come back as an empty optional; only an accepted text has its value compared.
    QCOMPARE(d.has_value(), expected.isValid());
    if (d)
        QCOMPARE(*d, expected);
}

void TestFormats::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("hh:mm") << "08:30" << QTime(8, 30);
    QTest::newRow("h:mm") << "8:30" << QTime(8, 30);
    QTest::newRow("with seconds") << "23:59:59" << QTime(23, 59, 59);
    // Hours run 0 to 23 and minutes 0 to 59; the rows below also need two minute digits and a
    // colon.
    QTest::newRow("hour 24") << "24:00" << QTime();
    QTest::newRow("minute 60") << "10:60" << QTime();
    QTest::newRow("empty masked box") << "__:__" << QTime();
    QTest::newRow("one minute digit") << "10:5" << QTime();
    QTest::newRow("no colon") << "0830" << QTime();
}

void TestFormats::parseTime()
{
    QFETCH(QString, text);
    QFETCH(QTime, expected);
    const auto t = formats::parseTime(text);
    QCOMPARE(t.has_value(), expected.isValid());
    if (t)
        QCOMPARE(*t, expected);
}

void TestFormats::calculateDuration_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::newRow("seven") << "7" << "00:07:00" << QTime(0, 7);
    QTest::newRow("hour and a half") << "90" << "01:30:00" << QTime(1, 30);
    QTest::newRow("zero") << "0" << "00:00:00" << QTime(0, 0);
    // Negative or non-numeric minute counts fall back to zero in both the text and the time.
    QTest::newRow("negative") << "-5" << "00:00:00" << QTime(0, 0);
    QTest::newRow("not a number") << "abc" << "00:00:00" << QTime(0, 0);
    // 1500 minutes is 25 hours: the text keeps 25:00:00 while the QTime wraps past midnight to
    // 01:00.
    QTest::newRow("whole day and more") << "1500" << "25:00:00" << QTime(1, 0);
}

void TestFormats::calculateDuration()
{
    QFETCH(QString, minutes);
    QFETCH(QString, text);
    QFETCH(QTime, time);
    const auto d = validation::calculateDuration(minutes);
    QCOMPARE(d.text, text);
    QCOMPARE(d.time, time);
}

void TestFormats::namesIgnoreLocale()
{
    // With German as the default, any locale-following month name or separator would show; the
    // expected strings stay English with comma grouping.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(formats::dayMonth(QDate(2025, 3, 2)), QStringLiteral("2 Mar"));
    QCOMPARE(formats::longDate(QDate(2025, 10, 12)), QStringLiteral("12 October 2025"));
    QCOMPARE(formats::money(1234.5), QStringLiteral("£1,234.50"));
    // Putting the C locale back keeps the changed default from outliving this slot.
    QLocale::setDefault(QLocale::c());
}

QTEST_GUILESS_MAIN(TestFormats)
#include "test_formats.moc"
