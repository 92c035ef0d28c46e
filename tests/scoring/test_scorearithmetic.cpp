// Percentages and ranking keys: the rounding must never flip a half because
// of a binary fraction, and several judges share one divisor.

#include "scorearithmetic.h"

#include <QTest>

using namespace rw::scorearithmetic;

class TestScoreArithmetic : public QObject {
    Q_OBJECT

private slots:
    // Each row expects total / (maxScore × judges) × 100, rounded half up to hundredths: 274.98 of
    // 400 is 68.745 %, giving 6875, and 660 over three 300-point sheets is 660/900 = 73.33 %,
    // giving 7333.
    void hundredths_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("maxScore");
        QTest::addColumn<int>("judges");
        QTest::addColumn<qint64>("expected");

        QTest::newRow("68.745 % is a half, not 6874.4999") << 274.98 << 400.0 << 1 << qint64(6875);
        QTest::newRow("100.5 of 400") << 100.5 << 400.0 << 1 << qint64(2513);
        QTest::newRow("163.5 of 240") << 163.5 << 240.0 << 1 << qint64(6813);
        QTest::newRow("34 of 50") << 34.0 << 50.0 << 1 << qint64(6800);
        QTest::newRow("two judges of 240: 330") << 330.0 << 240.0 << 2 << qint64(6875);
        QTest::newRow("three judges of 300: 660") << 660.0 << 300.0 << 3 << qint64(7333);
        QTest::newRow("full marks") << 240.0 << 240.0 << 1 << qint64(10000);
        QTest::newRow("nothing") << 0.0 << 240.0 << 1 << qint64(0);
        // A zero maximum must give 0 rather than the result of a division by zero.
        QTest::newRow("no maximum gives 0, not NaN") << 10.0 << 0.0 << 1 << qint64(0);
    }

    void hundredths()
    {
        QFETCH(double, total);
        QFETCH(double, maxScore);
        QFETCH(int, judges);
        QFETCH(qint64, expected);
        QCOMPARE(percentHundredths(percentage(total, maxScore, judges)), expected);
    }

    // Values just under and over a half test the boundary; 68.735 and 68.745 both round their half
    // up, to 6874 and 6875, and 0.005 gives 1.
    void roundsPercentages_data()
    {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("65.4349") << 65.4349 << qint64(6543);
        QTest::newRow("65.4351") << 65.4351 << qint64(6544);
        QTest::newRow("68.745") << 68.745 << qint64(6875);
        QTest::newRow("68.735") << 68.735 << qint64(6874);
        QTest::newRow("0.005") << 0.005 << qint64(1);
    }

    void roundsPercentages()
    {
        QFETCH(double, percentage);
        QFETCH(qint64, expected);
        QCOMPARE(percentHundredths(percentage), expected);
        // roundedPercentage must equal the hundredths divided by 100, so 6875 gives 68.75.
        QCOMPARE(roundedPercentage(percentage), double(expected) / 100.0);
    }

    // The key is the percentage times 1,000,000 plus the collective marks, so collective marks
    // order rides of equal percentage: 68 % with 16 gives 68,000,016, and 68.75 % with 62.5 gives
    // 68,750,062.5.
    void sortPointsCarryTheCollectiveMarks_data()
    {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("collective");
        QTest::addColumn<double>("expected");
        QTest::newRow("68 % and 16") << 68.0 << 16.0 << 68000016.0;
        QTest::newRow("68 % and 14 (penalty off the artistic marks)") << 68.0 << 14.0 << 68000014.0;
        QTest::newRow("68.75 % and 62.5") << 68.75 << 62.5 << 68750062.5;
        QTest::newRow("eliminated") << 0.0 << 0.0 << 0.0;
    }

    void sortPointsCarryTheCollectiveMarks()
    {
        QFETCH(double, percentage);
        QFETCH(double, collective);
        QFETCH(double, expected);
        QCOMPARE(sortPoints(percentage, collective), expected);
    }
};

QTEST_GUILESS_MAIN(TestScoreArithmetic)
#include "test_scorearithmetic.moc"
