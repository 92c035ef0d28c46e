/*
 * Tests EditFieldCheck and the checkIntegerBox and checkRealBox helpers. A failing field sends its
 * message to the scripted prompts, turns its label red and, if it is the first failure, takes the
 * focus. A number box is rewritten when it reads and painted red when it does not.
 */
#include "editfieldcheck.h"
#include "scriptedprompts.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace rw;

class TestEditFieldCheck : public QObject {
    Q_OBJECT
private slots:
    void failingFieldsTurnRedAndTakeFocus();
    void numberBoxes_data();
    void numberBoxes();
};

void TestEditFieldCheck::failingFieldsTurnRedAndTakeFocus()
{
    QWidget form;
    auto *layout = new QFormLayout(&form);
    auto *nameLabel = new QLabel(QStringLiteral("&Name:"));
    auto *name = new QLineEdit(QStringLiteral("Spring"));
    auto *venueLabel = new QLabel(QStringLiteral("&Venue:"));
    auto *venue = new QLineEdit;
    auto *endLabel = new QLabel(QStringLiteral("&End of Set:"));
    auto *end = new QLineEdit(QStringLiteral("40000"));
    layout->addRow(nameLabel, name);
    layout->addRow(venueLabel, venue);
    layout->addRow(endLabel, end);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    test::ScriptedPrompts prompts;
    EditFieldCheck check(prompts);
    // check() returns true when the field fails: "Spring" passes, so the result is false.
    QVERIFY(!check.check(name, nameLabel, validation::FieldMode::NonBlank, 0, 48));
    QVERIFY(check.check(venue, venueLabel, validation::FieldMode::NonBlank, 0, 48));
    // "40000" fails against the 32767 limit, so both the empty venue and this box count.
    QVERIFY(check.check(end, endLabel, validation::FieldMode::NonBlank, 32767, 5));
    QCOMPARE(check.errorCount(), 2);
    QVERIFY(!check.passed());
    // The messages use the label text without its "&" and colon.
    QCOMPARE(prompts.texts(), (QStringList{"Venue must contain a value", "End of Set must less than 32767"}));
    QCOMPARE(venueLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(nameLabel->palette().color(QPalette::WindowText) != QColor(Qt::red));
    // Venue fails first, so it keeps the focus even though End of Set failed later.
    QCOMPARE(QApplication::focusWidget(), venue); // the first failure
}

void TestEditFieldCheck::numberBoxes_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    // A box that reads is rewritten in its normal form: "007" becomes "7", and real "3" becomes
    // "3.00".
    QTest::newRow("integer") << false << "007" << true << "7";
    QTest::newRow("integer refused") << false << "7a" << false << "7a";
    QTest::newRow("real") << true << "3" << true << "3.00";
    QTest::newRow("real refused") << true << "x" << false << "x";
}

void TestEditFieldCheck::numberBoxes()
{
    QFETCH(bool, real);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    QLineEdit box(typed);
    const bool r = real ? checkRealBox(&box, validation::FieldMode::NonBlank)
                        : checkIntegerBox(&box, validation::FieldMode::NonBlank);
    QCOMPARE(r, ok);
    QCOMPARE(box.text(), shown);
    // The box's Base colour is red exactly when it is refused.
    QCOMPARE(box.palette().color(QPalette::Base) == QColor(Qt::red), !ok);
}

QTEST_MAIN(TestEditFieldCheck)
#include "test_editfieldcheck.moc"
