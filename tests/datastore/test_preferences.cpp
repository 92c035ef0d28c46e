/*
 * Tests turning a stored Preferences row into PreferenceValues and back. fromRow fills defaults
 * for missing fields and unpacks combined ones: PrefName1 holds the section letter, flag and
 * donation reference, and PrefName5 holds the arena names. When no finish time is stored, the
 * finish time is derived from the start time. Other slots open a temporary data folder to check
 * first-start values, and to check that writeFields updates the single Preferences row and refuses
 * a key that is not a preference field.
 */
#include "preferences.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>
#include <stdexcept>

using namespace rw;
using rw::test::TestDataFolder;

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void readDerivesValues_data();
    void readDerivesValues();
    void firstStartValues();
    void writeFieldsTakesOnlyPreferenceFields();
    void packPrefName1KeepsFlagAndReference();
};

void TestPreferences::readDerivesValues_data()
{
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("arenas");
    QTest::addColumn<QTime>("finish");

    const QStringList standard{"Main", "Two", "Three", "Four", "Five"};
    // Without PrefName1 the section is a space, the flag N and the reference empty; the five
    // standard arena names fill in, and the finish is start plus twelve hours, 08:30 giving 20:30.
    QTest::newRow("empty fields") << QVariantMap{{"ShowStartTime", "08:30:00"}} << " " << "N" << ""
                                  << standard << QTime(20, 30);
    // Layout shown here: section letter, flag letter, two spaces, then the reference; start 09:00
    // gives finish 21:00.
    QTest::newRow("packed section, flag and reference")
        << QVariantMap{{"PrefName1", "OY  PAY-123"}, {"ShowStartTime", "09:00:00"}} << "O" << "Y" << "PAY-123"
        << standard << QTime(21, 0);
    // A one-letter PrefName1 sets only the section, and the flag falls back to N.
    QTest::newRow("section only") << QVariantMap{{"PrefName1", "R"}} << "R" << "N" << "" << standard
                                  << QTime(20, 30);
    QTest::newRow("arena slots")
        << QVariantMap{{"PrefName5", preferences::packArenaNames({"Main Ring", "Indoor", "C", "D", "Paddock 12ch"})}}
        << " " << "N" << "" << QStringList{"Main Ring", "Indoor", "C", "D", "Paddock 12ch"} << QTime(20, 30);
    QTest::newRow("finish set") << QVariantMap{{"PrefTime1", "17:45:00"}} << " " << "N" << "" << standard
                                << QTime(17, 45);
    // Midnight counts as no finish time, so start 10:15 plus twelve hours gives 22:15.
    QTest::newRow("finish midnight means none")
        << QVariantMap{{"PrefTime1", "00:00:00"}, {"ShowStartTime", "10:15:00"}} << " " << "N" << "" << standard
        << QTime(22, 15);
    // 13:30 plus twelve hours would pass midnight, so the finish is held at 23:59.
    QTest::newRow("late start stops at 23:59")
        << QVariantMap{{"ShowStartTime", "13:30:00"}} << " " << "N" << "" << standard << QTime(23, 59);
}

void TestPreferences::readDerivesValues()
{
    QFETCH(QVariantMap, row);
    QFETCH(QString, section);
    QFETCH(QString, flag);
    QFETCH(QString, reference);
    QFETCH(QStringList, arenas);
    QFETCH(QTime, finish);

    const PreferenceValues p = preferences::fromRow(row);
    QCOMPARE(QString(p.defaultSection), section);
    QCOMPARE(QString(p.sectionFlag), flag);
    QCOMPARE(p.donationReference, reference);
    QCOMPARE(p.arenaNames, arenas);
    QCOMPARE(p.defaultFinishTime, finish);
    QCOMPARE(p.contactForename, QString()); // empty when null
}

void TestPreferences::firstStartValues()
{
    TestDataFolder folder;
    const PreferenceValues &p = folder.open().preferences();
    QCOMPARE(p.defaultSection, QChar(' '));
    // A space section reads as empty text.
    QCOMPARE(p.defaultSectionText(), QString());
    QCOMPARE(p.sectionFlag, QChar('N'));
    QCOMPARE(p.organiserId, QStringLiteral("0"));
    QCOMPARE(p.contactForename, QStringLiteral("Forename"));
    QCOMPARE(p.contactSurname, QStringLiteral("Surname"));
    QCOMPARE(p.arenaNames, QStringList({"Main", "Two", "Three", "Four", "Five"}));
    QCOMPARE(p.showStartTime, QTime(8, 30));
    QCOMPARE(p.defaultFinishTime, QTime(20, 30)); // no finish time stored yet
    QCOMPARE(p.pickYourOwnTestCodes, QString());
}

void TestPreferences::writeFieldsTakesOnlyPreferenceFields()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    preferences::writeFields(store.db(), {{"Venue", "Hill Farm"}, {"TeaBreak", 20}});
    store.readPreferences();
    QCOMPARE(store.preferences().venue, QStringLiteral("Hill Farm"));
    QCOMPARE(store.preferences().teaBreak, 20);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             preferences::writeFields(store.db(), {{"Venue = 'x'; --", "y"}}));
    QCOMPARE(sql::scalar(store.db(), "SELECT count(*) FROM Preferences").toInt(), 1);
}

void TestPreferences::packPrefName1KeepsFlagAndReference()
{
    const QString packed = preferences::packPrefName1('O', 'Y', "REF");
    QCOMPARE(packed, QStringLiteral("OY  REF"));
    const PreferenceValues p = preferences::fromRow({{"PrefName1", packed}});
    QCOMPARE(p.defaultSection, QChar('O'));
    QCOMPARE(p.sectionFlag, QChar('Y'));
    QCOMPARE(p.donationReference, QStringLiteral("REF"));
    // An empty reference still leaves the two spaces after section and flag.
    QCOMPARE(preferences::packPrefName1(' ', 'N', ""), QStringLiteral(" N  "));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
