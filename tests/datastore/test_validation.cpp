/*
 * Data-driven Qt tests of the validation routines. Each case passes a value and a ScriptedPrompts
 * object, which records every message shown, then compares the return value and the exact message
 * texts. The email, edit-field and number checks take their rows from the matching _data slot,
 * which QTest runs first and pairs by name. Because whole strings are compared, any change to a
 * message's wording or spacing fails these tests.
 */
#include "scriptedprompts.h"
#include "validation.h"

#include <QTest>

using namespace rw;
using rw::test::ScriptedPrompts;

class TestValidation : public QObject {
    Q_OBJECT
private slots:
    void email_data();
    void email();
    void section();
    void marker();
    void editField_data();
    void editField();
    void numberChecks_data();
    void numberChecks();
    void smallRoutines();
};

void TestValidation::email_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("messages");
    // The separator between a message and the address it quotes is line feed then carriage return,
    // in that order, so the expected texts are built with it rather than with a platform newline.
    const QString lfcr = QStringLiteral("\n\r");
    QTest::newRow("shortest valid") << "a@b.c" << true << QStringList();
    QTest::newRow("ordinary") << "jo.smith@example.co.uk" << true << QStringList();
    QTest::newRow("blank") << "" << false << QStringList{"Email address is blank"};
    QTest::newRow("ends in digit") << "a@b.c1" << false << QStringList{"Invalid last Character " + lfcr + "a@b.c1"};
    QTest::newRow("no dot after @") << "ab@cd" << false
                                    << QStringList{"Email address must contain a . somewhere after the @" + lfcr + "ab@cd"};
    QTest::newRow("dot only before @") << "a.b@cd" << false
                                       << QStringList{"Email address must contain a . somewhere after the @" + lfcr
                                                      + "a.b@cd"};
    QTest::newRow("double dots") << "a..b@c.d" << false
                                 << QStringList{"Email address must not contain double dots" + lfcr + "a..b@c.d"};
    QTest::newRow("two ats") << "a@b@c.d" << false
                             << QStringList{"Email address contains more than one @ " + lfcr + "a@b@c.d"};
    // Several bad characters give one message per character, each naming it (a blank, then a
    // comma), before the single summary that quotes the whole address; the first expected text
    // ends in the blank itself.
    QTest::newRow("blank and comma, each named")
        << "a b,c@d.e" << false
        << QStringList{"Invalid Character  ", "Invalid Character ,",
                       "Email address contains invalid characters " + lfcr + "a b,c@d.e"};
    QTest::newRow("no @") << "abc.de" << false << QStringList{"Email address must contain an @" + lfcr + "abc.de"};
}

void TestValidation::email()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QFETCH(QStringList, messages);
    ScriptedPrompts prompts;
    // A fresh ScriptedPrompts per row means texts() holds only this address's messages, in the
    // order they were shown.
    QCOMPARE(validation::validEmailAddress(address, prompts), valid);
    QCOMPARE(prompts.texts(), messages);
    for (const auto &r : prompts.records())
        QCOMPARE(r.kind, MessageKind::Error);
}

void TestValidation::section()
{
    ScriptedPrompts prompts;
    // All seventeen accepted section characters must pass without raising any prompt, which the
    // next check confirms.
    for (QChar c : QStringLiteral("129ABCDEGHJOQRSTU"))
        QVERIFY(validation::validSection(c, prompts));
    QVERIFY(prompts.records().isEmpty());
    // F lies between E and G but is not a section, so it is refused and the message lists every
    // accepted one.
    QVERIFY(!validation::validSection(QLatin1Char('F'), prompts));
    QCOMPARE(prompts.lastText(), QStringLiteral("Invalid Section F enter 1,2,9,A,B,C,D,E,G,H,J,O,Q,R,S,T,U"));
}

void TestValidation::marker()
{
    ScriptedPrompts prompts;
    for (QChar c : QStringLiteral("KVESHCMRBPF"))
        QVERIFY(validation::validMarker(c, prompts));
    QVERIFY(!validation::validMarker(QLatin1Char('A'), prompts));
    QCOMPARE(prompts.lastText(), QStringLiteral("Invalid Marker A enter K, V, E, S, H, C, M, R, B, P, F"));
}

void TestValidation::editField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nonBlank");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QStringList>("messages");
    // In these rows maxValue 0 and maxLength 0 switch those checks off: "Main" passes with no
    // value limit, and "1000" passes the length check below with maxLength 0.
    QTest::newRow("fine") << "Main" << true << 0 << 12 << false << 0 << QStringList();
    QTest::newRow("blank, required") << "" << true << 0 << 12 << true << 1 << QStringList{"Arena must contain a value"};
    // With AllowBlanks a blank field still shows a message, but the call reports no failure and
    // the error count stays at zero.
    QTest::newRow("blank, allowed: warning only")
        << "" << false << 0 << 12 << false << 0 << QStringList{"Arena does not have a value"};
    QTest::newRow("too long") << "1234567890123" << true << 0 << 12 << true << 1
                              << QStringList{"Arena must be equal to, or less than, 12 characters"};
    QTest::newRow("too big") << "1000" << true << 999 << 0 << true << 1 << QStringList{"Arena must less than 999"};
    // Both checks run and each adds one error: "12345" is 5 characters against a limit of 4 and
    // its value exceeds 999, giving 2 errors with the length message first.
    QTest::newRow("too long and too big") << "12345" << true << 999 << 4 << true << 2
                                          << QStringList{"Arena must be equal to, or less than, 4 characters",
                                                         "Arena must less than 999"};
    // The limits are inclusive: "999" with maxValue 999 and three characters against maxLength 3
    // passes.
    QTest::newRow("at the limit") << "999" << true << 999 << 3 << false << 0 << QStringList();
}

void TestValidation::editField()
{
    QFETCH(QString, text);
    QFETCH(bool, nonBlank);
    QFETCH(int, maxValue);
    QFETCH(int, maxLength);
    QFETCH(bool, failed);
    QFETCH(int, errors);
    QFETCH(QStringList, messages);
    ScriptedPrompts prompts;
    // The counter is passed by reference and starts at zero, so the expected value is the number
    // of errors this one call reports.
    int count = 0;
    const bool f = validation::validateEditField(text, nonBlank ? validation::FieldMode::NonBlank
                                                                : validation::FieldMode::AllowBlanks,
                                                 count, maxValue, maxLength, QStringLiteral("Arena"), prompts);
    QCOMPARE(f, failed);
    QCOMPARE(count, errors);
    QCOMPARE(prompts.texts(), messages);
}

void TestValidation::numberChecks_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowBlank");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("rewritten");
    // checkInteger trims surrounding blanks and returns the trimmed text, so " 42 " comes back as
    // "42"; a failing text comes back unchanged.
    QTest::newRow("integer") << false << " 42 " << false << true << "42";
    QTest::newRow("integer not a number") << false << "4x" << false << false << "4x";
    QTest::newRow("integer blank allowed") << false << "" << true << true << "";
    QTest::newRow("integer blank refused") << false << "" << false << false << "";
    // checkReal rewrites a valid real to two decimal places, so 7.5 becomes "7.50"; a comma is not
    // taken as the decimal separator.
    QTest::newRow("real two decimals") << true << "7.5" << false << true << "7.50";
    QTest::newRow("real bad") << true << "7,5" << false << false << "7,5";
}

void TestValidation::numberChecks()
{
    QFETCH(bool, real);
    QFETCH(QString, text);
    QFETCH(bool, allowBlank);
    QFETCH(bool, ok);
    QFETCH(QString, rewritten);
    const auto mode = allowBlank ? validation::FieldMode::AllowBlanks : validation::FieldMode::NonBlank;
    const auto r = real ? validation::checkReal(text, mode) : validation::checkInteger(text, mode);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.text, rewritten);
}

void TestValidation::smallRoutines()
{
    // An empty string counts as all digits, while typedWholeNumber and isNumber below refuse empty
    // input.
    QVERIFY(validation::isAllDigits(QString()));
    QVERIFY(validation::isAllDigits(QStringLiteral("0123")));
    QVERIFY(!validation::isAllDigits(QStringLiteral("12a")));
    // Surrounding blanks are trimmed. A minus sign is refused, and 99999999999 is refused because
    // it is larger than the largest int, 2147483647.
    QCOMPARE(validation::typedWholeNumber(QStringLiteral(" 15 ")), std::optional<int>(15));
    QCOMPARE(validation::typedWholeNumber(QStringLiteral("-1")), std::nullopt);
    QCOMPARE(validation::typedWholeNumber(QStringLiteral("99999999999")), std::nullopt);
    QCOMPARE(validation::typedWholeNumber(QString()), std::nullopt);
    QVERIFY(validation::isNumber(QStringLiteral("-1.5")));
    QVERIFY(!validation::isNumber(QString()));
    QVERIFY(validation::inStringList(QStringLiteral("main"), {QStringLiteral("Two"), QStringLiteral("MAIN")}));
    QCOMPARE(validation::firstUpper(QStringLiteral("sMITH")), QStringLiteral("Smith"));
    QCOMPARE(validation::fileSizeOf(QStringLiteral("/no/such/file")), qint64(-1));
    // The date is read day first with a two-digit year, so "01/06/25 08:30" is 1 June 2025 at
    // 08:30.
    const auto dt = validation::tryDateTime(QStringLiteral("01/06/25 08:30"));
    QVERIFY(dt.has_value());
    QCOMPARE(*dt, QDateTime(QDate(2025, 6, 1), QTime(8, 30)));
    QVERIFY(!validation::tryDateTime(QStringLiteral("01/06/25 8")).has_value());
    QVERIFY(validation::isValidTime(QStringLiteral("08:30")));
    // April has 30 days, so the 31st is refused even though each part is in range on its own.
    QVERIFY(!validation::isValidDate(QStringLiteral("31/04/25")));
}

QTEST_GUILESS_MAIN(TestValidation)
#include "test_validation.moc"
