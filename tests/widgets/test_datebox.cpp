// The date box: what is typed is what is read, never clamped or corrected;
// "/" completes a day or month of one digit; a text that is not a whole
// date reads as no date.

#include "datebox.h"

#include <QTest>

using rw::DateBox;

class TestDateBox : public QObject {
    Q_OBJECT
private slots:
    void typedDates_data();
    void typedDates();
    void shownDateIsFourDigitYear();
    void blankBox();
};

void TestDateBox::typedDates_data()
{
    QTest::addColumn<QDate>("shown"); // the date in the box before typing over it
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("read"); // invalid: no date
    QTest::newRow("day past the month shown") << QDate(2027, 6, 15) << "31/05/2027" << QDate(2027, 5, 31);
    QTest::newRow("two-digit year") << QDate(2027, 6, 15) << "31/05/27" << QDate(2027, 5, 31);
    QTest::newRow("one-digit day and month") << QDate(2027, 6, 15) << "5/7/27" << QDate(2027, 7, 5);
    QTest::newRow("digits only") << QDate(2027, 6, 15) << "01022028" << QDate(2028, 2, 1);
    QTest::newRow("no such day") << QDate(2027, 6, 15) << "31/06/2027" << QDate();
    QTest::newRow("no such month") << QDate(2027, 6, 15) << "12/13/2027" << QDate();
    QTest::newRow("year of three digits") << QDate(2027, 6, 15) << "12/06/202" << QDate();
    QTest::newRow("day only") << QDate(2027, 6, 15) << "12" << QDate();
}

void TestDateBox::typedDates()
{
    QFETCH(QDate, shown);
    QFETCH(QString, keys);
    QFETCH(QDate, read);
    DateBox box;
    box.setDate(shown);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, keys);
    const std::optional<QDate> date = box.date();
    if (read.isValid()) {
        QVERIFY2(date.has_value(), qPrintable(box.text()));
        QCOMPARE(*date, read);
    } else {
        QVERIFY2(!date.has_value(), qPrintable(box.text()));
    }
}

void TestDateBox::shownDateIsFourDigitYear()
{
    DateBox box;
    box.setDate(QDate(2031, 1, 9));
    QCOMPARE(box.text(), QStringLiteral("09/01/2031"));
    QCOMPARE(box.date(), std::optional<QDate>(QDate(2031, 1, 9)));
    QVERIFY(!box.isBlank());
}

void TestDateBox::blankBox()
{
    DateBox box;
    QVERIFY(box.isBlank());
    QVERIFY(!box.date().has_value());
    box.setDate(QDate(2031, 1, 9));
    box.setDate(QDate());
    QVERIFY(box.isBlank());
}

QTEST_MAIN(TestDateBox)
#include "test_datebox.moc"
