/*
 * Tests the rules of the preferences form without any widgets: loading the stored row, the checks
 * run on accept, the warnings for blank optional boxes, cancel, reset to defaults, the per-key
 * rules and the rules on entering and leaving a box. Most tests start from FormFixture, which
 * loads the form, enables changes and fills every box with a passing value, so each test changes
 * only the box it is about. Outcomes are read three ways: from the form's state and texts, from
 * the Preferences table through stored(), and from the prompts the test folder records.
 */
#include "formats.h"
#include "preferences.h"
#include "preferencesform.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
using F = PrefField;

// Lets PrefField travel in QTest data columns and through QFETCH.
Q_DECLARE_METATYPE(rw::PrefField)

namespace {

// An opened data store with the form open and changes enabled, every box
// holding a value that passes the checks.
struct FormFixture {
    // Members are built in declaration order: the folder first, then the store it opens, then the
    // form over that store, so this order must stay as it is.
    TestDataFolder folder;
    DataStore &store = folder.open();
    PreferencesForm form{store};

    FormFixture()
    {
        form.load();
        form.enableChanges();
        // Each value passes its check, giving a baseline where changing one box shows only that
        // box's outcome.
        const QList<QPair<F, QString>> valid = {
            {F::Venue, "Hill Farm"},        {F::Name, "Hill Riding Club"}, {F::AddressLine1, "1 Lane"},
            {F::AddressLine2, "Upton"},     {F::AddressLine3, "Vale"},     {F::PostTown, "Westbury"},
            {F::County, "Wessex"},          {F::PostCode, "WB1 2CD"},      {F::Country, "England"},
            {F::Phone, "01234 567890"},     {F::Mobile, "07000 000000"},   {F::Fax, "01234 567891"},
            {F::Email, "sec@hill.example"}, {F::WebSite, "www.hill.example"}, {F::ContactForename, "Ann"},
            {F::ContactSurname, "Bell"},    {F::ShowFinishTime, "18:00"},
        };
        for (const auto &v : valid)
            form.setText(v.first, v.second);
        // Drops any prompts raised while filling, so each test sees only its own.
        folder.prompts.clear();
    }

    // Reads one column of the Preferences table; the name is placed straight into the SQL text, so
    // only column names belong here.
    QVariant stored(const QString &field) const
    {
        return sql::scalar(store.db(), QStringLiteral("SELECT %1 FROM Preferences").arg(field));
    }
    // Keeps the text of each Error prompt, in order, and skips warnings and information boxes.
    QStringList errors() const
    {
        QStringList t;
        for (const auto &r : folder.prompts.records()) {
            if (r.kind == MessageKind::Error)
                t << r.text;
        }
        return t;
    }
};

} // namespace

class TestPreferencesForm : public QObject {
    Q_OBJECT
private slots:
    void openingShowsTheStoredValues();
    void acceptChecks_data();
    void acceptChecks();
    void acceptStoresAndReadsBack();
    void blankOptionalFieldsOnlyWarn();
    void blankOptionalFieldsWarnTogether_data();
    void blankOptionalFieldsWarnTogether();
    void cancelRestoresTheStoredValues();
    void resetWritesTheDefaultsOnly();
    void resetWhileEditingNeverStoresUncheckedChanges();
    void resetCancelledChangesNothing();
    void closeWhileEditingIsRefused();
    void keyRules_data();
    void keyRules();
    void leavingRules();
    void placeholdersAreEmptiedOnEntering();
};

void TestPreferencesForm::openingShowsTheStoredValues()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    PreferencesForm form(store);
    form.load();
    // A fresh load starts in Browsing with only enable, reset and close active.
    QCOMPARE(form.state(), PreferencesForm::State::Browsing);
    const auto b = form.buttons();
    QVERIFY(b.enableChanges && b.resetDefaults && b.close);
    QVERIFY(!b.acceptChanges && !b.cancelChanges);
    QCOMPARE(form.text(F::Arena1), QStringLiteral("Main"));
    QCOMPARE(form.text(F::Arena5), QStringLiteral("Five"));
    // The section box shows a single space when no default section is set, and that space is the
    // first of the 18 list entries.
    QCOMPARE(form.text(F::Section), QStringLiteral(" "));
    QCOMPARE(form.sectionItems().first(), QStringLiteral(" "));
    QCOMPARE(form.sectionItems().size(), 18);
    QCOMPARE(form.text(F::ShowStartTime), QStringLiteral("08:30"));
    QCOMPARE(form.text(F::ShowFinishTime), QStringLiteral("20:30"));
    QCOMPARE(form.text(F::ClassInterval), QStringLiteral("15"));
    QCOMPARE(form.text(F::DonationAmount), QStringLiteral("0"));
    QVERIFY(!form.donationDateShown());
    QCOMPARE(store.editState("Preferences"), QStringLiteral("Browse"));
    // Enabling changes puts the stored row into Edit too and swaps close and enable for accept.
    form.enableChanges();
    QCOMPARE(store.editState("Preferences"), QStringLiteral("Edit"));
    QVERIFY(!form.buttons().enableChanges && !form.buttons().close && form.buttons().acceptChanges);
}

void TestPreferencesForm::acceptChecks_data()
{
    QTest::addColumn<PrefField>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error"); // empty: accepted

    // Rows come in pairs on each side of a limit: 59 is accepted and 60 refused for the minute
    // boxes, 500 and 501 for the breaks, 999 and 1000 for the end of set, 48 and 49 characters for
    // the venue.
    QTest::newRow("class interval 59") << F::ClassInterval << "59" << "";
    QTest::newRow("class interval 60") << F::ClassInterval << "60" << "Class Interval must less than 59";
    QTest::newRow("class interval blank") << F::ClassInterval << "" << "Class Interval must contain a value";
    QTest::newRow("test length 60") << F::TestLength << "60" << "Test Length must less than 59";
    QTest::newRow("tea break 500") << F::TeaBreak << "500" << "";
    QTest::newRow("tea break 501") << F::TeaBreak << "501" << "Tea Break Length must less than 500";
    QTest::newRow("lunch break 501") << F::LunchBreak << "501" << "Lunch Break Length must less than 500";
    QTest::newRow("horse conflict 60") << F::HorseConflict << "60" << "Horse Conflict Interval must less than 59";
    QTest::newRow("not together 60") << F::NotTogether << "60" << "Not Together Interval must less than 59";
    QTest::newRow("end of set 999") << F::BridleNumberEndOfSet << "999" << "";
    QTest::newRow("end of set 1000") << F::BridleNumberEndOfSet << "1000"
                                     << "Bridle Number End Of Set must less than 999";
    // A time box holding only ':' counts as blank, while 25:10 and the one-digit minute of 18:7
    // are unreadable.
    QTest::newRow("start blank") << F::ShowStartTime << ":" << "Show Start Time must contain a value";
    QTest::newRow("start unreadable") << F::ShowStartTime << "25:10" << "Show Start Time invalid format";
    // 00:00 is readable but refused for the finish time.
    QTest::newRow("finish midnight") << F::ShowFinishTime << "00:00" << "Show Finish Time cannot be midnight";
    QTest::newRow("finish unreadable") << F::ShowFinishTime << "18:7" << "Show Finish Time invalid format";
    QTest::newRow("finish blank") << F::ShowFinishTime << "" << "Show Finish Time must contain a value";
    QTest::newRow("venue 48") << F::Venue << QString(48, 'v') << "";
    QTest::newRow("venue 49") << F::Venue << QString(49, 'v')
                              << "Show Venue must be equal to, or less than, 48 characters";
    QTest::newRow("arena blank") << F::Arena3 << "" << "Arena Three must contain a value";
    QTest::newRow("arena 13") << F::Arena2 << "Thirteen char"
                              << "Arena Two must be equal to, or less than, 12 characters";
    QTest::newRow("website any case") << F::WebSite << "WWW.x.org" << "";
    QTest::newRow("website without www") << F::WebSite << "hill.example" << "Website must start with www.";
    QTest::newRow("forename blank") << F::ContactForename << "" << "Contact Forename must contain a value";
    QTest::newRow("surname 37") << F::ContactSurname << QString(37, 's')
                                << "Contact Surname must be equal to, or less than, 36 characters";
    QTest::newRow("post code 13") << F::PostCode << QString(13, 'p')
                                  << "Post Code must be equal to, or less than, 12 characters";
    QTest::newRow("phone blank") << F::Phone << "" << "Phone Number must contain a value";
    // Each email row breaks a single rule so exactly one message comes; a dot as the last
    // character counts the same as no dot after the @.
    QTest::newRow("email with space") << F::Email << "a b@c.de" << "Email address must not contain any spaces";
    QTest::newRow("email two @") << F::Email << "a@b@c.de" << "Email address contains more than one @ ";
    QTest::newRow("email no @") << F::Email << "abc.de" << "Email address must contain an @";
    QTest::newRow("email no dot") << F::Email << "abc@de" << "Email address must contain a . after the @";
    QTest::newRow("email dot last") << F::Email << "abc@de." << "Email address must contain a . after the @";
    QTest::newRow("email blank") << F::Email << "" << "Email Address must contain a value";
    QTest::newRow("amount too large") << F::DonationAmount << "40000" << "Amount must less than 32767";
}

void TestPreferencesForm::acceptChecks()
{
    QFETCH(PrefField, field);
    QFETCH(QString, value);
    QFETCH(QString, error);

    // The fixture's edits are not accepted yet, so the stored venue is the loaded value; it must
    // stay so whenever a check fails.
    FormFixture f;
    const QVariant venueBefore = f.stored("Venue");
    f.form.setText(field, value);
    const auto result = f.form.acceptChanges();
    if (error.isEmpty()) {
        // On an unexpected refusal the collected error texts are shown to tell which check failed.
        QVERIFY2(result.stored, qPrintable(f.errors().join(" | ")));
        QVERIFY(f.errors().isEmpty());
        QCOMPARE(f.form.state(), PreferencesForm::State::Browsing);
        return;
    }
    QVERIFY(!result.stored);
    // Exactly one error, naming the changed box, proves the fixture's other values all pass.
    QCOMPARE(result.errorCount, 1);
    QCOMPARE(f.errors(), QStringList{error});
    QCOMPARE(result.firstFailure, std::optional<PrefField>(field));
    QCOMPARE(f.form.failedFields(), QList<PrefField>{field});
    // Nothing is written while a check fails; the row stays in edit.
    QCOMPARE(f.form.state(), PreferencesForm::State::Editing);
    QCOMPARE(f.stored("Venue"), venueBefore);
}

void TestPreferencesForm::acceptStoresAndReadsBack()
{
    FormFixture f;
    f.form.setText(F::Section, "O");
    f.form.setText(F::DonationReference, "GIFT-7");
    f.form.setText(F::DonationAmount, "25");
    // Dates are typed as day/month/two-digit year: 03/05/25 is stored as 2025-05-03.
    f.form.setText(F::DonationDate, "03/05/25");
    f.form.setText(F::ShowStartTime, "09:15");
    // A lower-case y is stored upper-case, as Y.
    f.form.setText(F::QuillbrookeFormat, "y");
    f.form.setText(F::QuillbrookeNumbers, "3");
    f.form.setText(F::Arena2, "Indoor");
    f.form.setText(F::ClassInterval, "20");

    QVERIFY(f.form.acceptChanges().stored);
    // The section letter and the donation reference share the PrefName1 column, as the expected
    // text shows.
    QCOMPARE(f.stored("PrefName1").toString(), QStringLiteral("ON  GIFT-7"));
    // The five arena names are packed into one column by packArenaNames, here with the second name
    // changed.
    QCOMPARE(f.stored("PrefName5").toString(),
             preferences::packArenaNames({"Main", "Indoor", "Three", "Four", "Five"}));
    QCOMPARE(f.stored("PrefNumber2").toInt(), 25);
    QCOMPARE(f.stored("PrefDate1").toString(), QStringLiteral("2025-05-03"));
    // Times are stored with seconds; PrefTime1 holds the fixture's 18:00 finish time.
    QCOMPARE(f.stored("ShowStartTime").toString(), QStringLiteral("09:15:00"));
    QCOMPARE(f.stored("PrefTime1").toString(), QStringLiteral("18:00:00"));
    QCOMPARE(f.stored("QuillbrookeFormat").toString(), QStringLiteral("Y"));
    QCOMPARE(f.stored("PrefName3").toString(), QStringLiteral("Ann"));

    // The preference values are read again at once.
    const PreferenceValues &p = f.store.preferences();
    QCOMPARE(p.defaultSection, QChar('O'));
    QCOMPARE(p.classInterval, 20);
    QCOMPARE(p.arenaNames.at(1), QStringLiteral("Indoor"));
    QCOMPARE(p.defaultFinishTime, QTime(18, 0));
    QCOMPARE(f.form.state(), PreferencesForm::State::Browsing);
    QCOMPARE(f.store.editState("Preferences"), QStringLiteral("Browse"));
    // An amount of 25 makes the donation date visible, shown back in the typed format.
    QVERIFY(f.form.donationDateShown());
    QCOMPARE(f.form.text(F::DonationDate), QStringLiteral("03/05/25"));
}

void TestPreferencesForm::blankOptionalFieldsOnlyWarn()
{
    FormFixture f;
    f.form.setText(F::AddressLine2, "");
    f.form.setText(F::QuillbrookeFormat, "N");
    // The Quillbrooke numbers are checked only when the format is Y, so 9 passes with N.
    f.form.setText(F::QuillbrookeNumbers, "9"); // not checked without the format
    QVERIFY(f.form.acceptChanges().stored);
    // A blank optional box gives a Warning and the row is still stored, with no error.
    QVERIFY(f.folder.prompts.texts().contains("Address Line 2 does not have a value"));
    QCOMPARE(f.folder.prompts.records().first().kind, MessageKind::Warning);
    QVERIFY(f.errors().isEmpty());
}

void TestPreferencesForm::blankOptionalFieldsWarnTogether_data()
{
    QTest::addColumn<QList<PrefField>>("blank");
    QTest::addColumn<QString>("errorField"); // a failing box as well: the warnings still come once
    QTest::addColumn<QString>("warning");

    const QList<PrefField> six = {F::AddressLine2, F::AddressLine3, F::County, F::Mobile, F::Fax, F::WebSite};
    // The warning lists the blank boxes in a fixed order, website first, joined by CRLF into one
    // message, not in the order they were blanked.
    const QString sixLines = "Website does not have a value\r\nAddress Line 2 does not have a value\r\n"
                             "Address Line 3 does not have a value\r\nCounty does not have a value\r\n"
                             "Mobile Number does not have a value\r\nFax Number does not have a value";
    QTest::newRow("six blank, stored") << six << "" << sixLines;
    // Here an error on Country refuses the accept, yet the same single warning still appears.
    QTest::newRow("six blank, refused") << six << "Country" << sixLines;
    QTest::newRow("one blank") << QList<PrefField>{F::Fax} << "" << "Fax Number does not have a value";
    // With nothing blank no warning prompt is recorded at all.
    QTest::newRow("none blank") << QList<PrefField>{} << "" << "";
}

// An organiser without a second address line, county, mobile, fax or web
// site sees one box listing them, not one box each.
void TestPreferencesForm::blankOptionalFieldsWarnTogether()
{
    QFETCH(QList<PrefField>, blank);
    QFETCH(QString, errorField);
    QFETCH(QString, warning);
    FormFixture f;
    for (PrefField field : blank)
        f.form.setText(field, "");
    // Any non-empty errorField blanks Country; the column's text serves only as a switch.
    if (!errorField.isEmpty())
        f.form.setText(F::Country, "");
    const PreferencesForm::AcceptResult r = f.form.acceptChanges();
    QCOMPARE(r.stored, errorField.isEmpty());

    QStringList warnings;
    for (const auto &rec : f.folder.prompts.records()) {
        if (rec.kind == MessageKind::Warning)
            warnings << rec.text;
    }
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(f.errors(), errorField.isEmpty() ? QStringList() : QStringList{"Country must contain a value"});
}

void TestPreferencesForm::cancelRestoresTheStoredValues()
{
    FormFixture f;
    f.form.setText(F::Arena1, "Changed");
    // Cancel reloads from the table and drops the fixture's edits too, so the stored venue is
    // still the loaded one.
    f.form.cancelChanges();
    QCOMPARE(f.form.text(F::Arena1), QStringLiteral("Main"));
    QCOMPARE(f.form.state(), PreferencesForm::State::Browsing);
    QCOMPARE(f.stored("Venue").toString(), QStringLiteral("Venue"));
}

void TestPreferencesForm::resetWritesTheDefaultsOnly()
{
    FormFixture f;
    f.form.setText(F::ClassInterval, "20");
    f.form.setText(F::TeaBreak, "30");
    f.form.setText(F::Section, "R");
    f.form.setText(F::Arena1, "Big Ring");
    f.form.setText(F::DonationReference, "REF9");
    f.form.setText(F::BridleNumberEndOfSet, "500");
    // Accepting first puts the non-default values in the table before the reset.
    QVERIFY(f.form.acceptChanges().stored);
    f.folder.prompts.clear();

    // Sets Ok as the reply to the reset confirmation with this text.
    f.folder.prompts.reply(Button::Ok, "This will restore all the Defaults to their original system settings");
    QVERIFY(f.form.resetDefaults());
    QCOMPARE(f.folder.prompts.records().first().kind, MessageKind::Warning);
    const PreferenceValues &p = f.store.preferences();
    // Reset writes the system defaults: 15 minutes for class interval and tea break, 999 for end
    // of set, an 08:30 start and a blank section.
    QCOMPARE(p.classInterval, 15);
    QCOMPARE(p.teaBreak, 15);
    QCOMPARE(p.bridleNumberEndOfSet, 999);
    QCOMPARE(p.showStartTime, QTime(8, 30));
    QCOMPARE(p.defaultSection, QChar(' '));
    // Not reset: arenas, finish time, organisation details, donation.
    QCOMPARE(p.arenaNames.first(), QStringLiteral("Big Ring"));
    QCOMPARE(p.defaultFinishTime, QTime(18, 0));
    QCOMPARE(p.venue, QStringLiteral("Hill Farm"));
    QCOMPARE(p.donationReference, QStringLiteral("REF9"));
    QCOMPARE(p.organiserId, QStringLiteral("0"));
    // Reset stays inactive until changes are enabled again.
    QVERIFY(!f.form.buttons().resetDefaults);
    f.form.enableChanges();
    QVERIFY(f.form.buttons().resetDefaults);
}

void TestPreferencesForm::resetWhileEditingNeverStoresUncheckedChanges()
{
    FormFixture f;
    // Both edits would fail their checks; reset must discard them rather than store them.
    f.form.setText(F::Venue, QString(80, 'x')); // would fail its check
    f.form.setText(F::TestLength, "500");
    f.folder.prompts.reply(Button::Ok);
    QVERIFY(f.form.resetDefaults());
    QCOMPARE(f.stored("Venue").toString(), QStringLiteral("Venue"));
    // 5 is the stored test length, untouched by the refused 500.
    QCOMPARE(f.stored("TestLength").toInt(), 5);
    QCOMPARE(f.form.state(), PreferencesForm::State::Browsing);
    QCOMPARE(f.store.editState("Preferences"), QStringLiteral("Browse"));
    QCOMPARE(f.form.text(F::Venue), QStringLiteral("Venue"));
}

void TestPreferencesForm::resetCancelledChangesNothing()
{
    FormFixture f;
    f.form.setText(F::TestLength, "7");
    // Cancelling the confirmation leaves the form editing with the typed value intact.
    f.folder.prompts.reply(Button::Cancel);
    QVERIFY(!f.form.resetDefaults());
    QCOMPARE(f.form.state(), PreferencesForm::State::Editing);
    QCOMPARE(f.form.text(F::TestLength), QStringLiteral("7"));
}

void TestPreferencesForm::closeWhileEditingIsRefused()
{
    FormFixture f;
    // close() returns false with an Information prompt while changes are enabled, and succeeds
    // once they are cancelled.
    QVERIFY(!f.form.close());
    QCOMPARE(f.folder.prompts.lastText(),
             QStringLiteral("Changes Enabled without without being Accepted or Cancelled.\r\n"
                            "Please use the appropriate button before closing"));
    QCOMPARE(f.folder.prompts.records().last().kind, MessageKind::Information);
    f.form.cancelChanges();
    QVERIFY(f.form.close());
}

void TestPreferencesForm::keyRules_data()
{
    QTest::addColumn<PrefField>("field");
    QTest::addColumn<QString>("key");
    // The action is held as an int in the data table and compared as an int.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("message");

    using A = PreferencesForm::KeyAction;
    QTest::newRow("minute digit") << F::ClassInterval << "5" << int(A::Accept) << "" << "";
    QTest::newRow("minute letter") << F::TeaBreak << "a" << int(A::Drop) << "" << "Invalid input a";
    // \r stands for Enter and \b for backspace.
    QTest::newRow("minute enter") << F::JudgingTime << "\r" << int(A::Drop) << "" << "Use Tab key instead of Enter";
    QTest::newRow("minute backspace") << F::JudgingTime << "\b" << int(A::Accept) << "" << "";
    QTest::newRow("end of set letter") << F::BridleNumberEndOfSet << "x" << int(A::Drop) << "" << "Invalid input x";
    QTest::newRow("start time digit") << F::ShowStartTime << "7" << int(A::Accept) << "" << "";
    QTest::newRow("start time enter") << F::ShowStartTime << "\r" << int(A::Drop) << ""
                                      << "Use Tab key instead of Enter";
    // In the Quillbrooke format box y and n are accepted with an upper-case replacement, Enter
    // moves to the next box, and any other letter is dropped.
    QTest::newRow("quillbrooke y") << F::QuillbrookeFormat << "y" << int(A::Accept) << "Y" << "";
    QTest::newRow("quillbrooke n") << F::QuillbrookeFormat << "n" << int(A::Accept) << "N" << "";
    QTest::newRow("quillbrooke enter") << F::QuillbrookeFormat << "\r" << int(A::MoveNext) << "" << "";
    QTest::newRow("quillbrooke q") << F::QuillbrookeFormat << "q" << int(A::Drop) << "" << "Invalid input q";
    // An ampersand is refused in text boxes with its own message.
    QTest::newRow("ampersand") << F::Name << "&" << int(A::Drop) << "" << "Ampersand is not valid in this field";
    QTest::newRow("text letter") << F::Name << "a" << int(A::Accept) << "" << "";
}

void TestPreferencesForm::keyRules()
{
    QFETCH(PrefField, field);
    QFETCH(QString, key);
    QFETCH(int, action);
    QFETCH(QString, replacement);
    QFETCH(QString, message);

    FormFixture f;
    const auto r = f.form.keyTyped(field, key);
    QCOMPARE(int(r.action), action);
    QCOMPARE(r.replacement, replacement);
    // An empty message column means no prompt at all, since the fixture cleared the prompts.
    QCOMPARE(f.folder.prompts.lastText(), message);
    // The Enter hint is an Information prompt; every other refusal is an Error.
    if (message == QLatin1String("Use Tab key instead of Enter"))
        QCOMPARE(f.folder.prompts.records().last().kind, MessageKind::Information);
    else if (!message.isEmpty())
        QCOMPARE(f.folder.prompts.records().last().kind, MessageKind::Error);

    // While browsing the keys are left to the read-only boxes.
    f.form.cancelChanges();
    f.folder.prompts.clear();
    // Outside editing the same key is accepted, whatever the rule above decided.
    QCOMPARE(int(f.form.keyTyped(field, key).action), int(PreferencesForm::KeyAction::Accept));
}

void TestPreferencesForm::leavingRules()
{
    FormFixture f;
    f.form.setText(F::LunchBreak, "");
    // A blank required box refuses to be left and says why.
    QVERIFY(!f.form.leaving(F::LunchBreak));
    QCOMPARE(f.folder.prompts.lastText(), QStringLiteral("Lunch Break must contain a value"));
    // A time box holding only ':' counts as blank here too.
    f.form.setText(F::ShowStartTime, ":");
    QVERIFY(!f.form.leaving(F::ShowStartTime));
    QCOMPARE(f.folder.prompts.lastText(), QStringLiteral("Show Start Time must contain a value"));
    QVERIFY(f.form.leaving(F::Venue));

    // A blank donation amount is not refused: it becomes 0 with an information message, and the
    // date stays hidden.
    f.form.setText(F::DonationAmount, "");
    QVERIFY(f.form.leaving(F::DonationAmount));
    QCOMPARE(f.folder.prompts.lastText(),
             QStringLiteral("Donation Amount cannot be blank - Set to 0\r\nPlease correct if required"));
    QCOMPARE(f.form.text(F::DonationAmount), QStringLiteral("0"));
    QVERIFY(!f.form.donationDateShown());

    f.form.setText(F::DonationAmount, "15");
    // Leaving a non-zero amount fills the donation date with today in the program's date format.
    QVERIFY(f.form.leaving(F::DonationAmount));
    QCOMPARE(f.form.text(F::DonationDate), formats::date(TestDataFolder::today()));

    f.form.setText(F::DonationReference, "ABCDEFGHIJKLMNOPQRSTUVWXY"); // 25 characters
    f.folder.prompts.clear();
    // A 25-character reference is cut to its last 20, dropping ABCDE, and the change is reported
    // as Information.
    QVERIFY(f.form.leaving(F::DonationReference));
    QCOMPARE(f.form.text(F::DonationReference), QStringLiteral("FGHIJKLMNOPQRSTUVWXY"));
    QCOMPARE(f.folder.prompts.lastText(), QStringLiteral("Donation Reference has been truncated to the last 20 "
                                                         "characters\r\nas follows: FGHIJKLMNOPQRSTUVWXY"));
    QCOMPARE(f.folder.prompts.records().last().kind, MessageKind::Information);
}

void TestPreferencesForm::placeholdersAreEmptiedOnEntering()
{
    TestDataFolder folder;
    PreferencesForm form(folder.open());
    form.load();
    // While browsing, entering returns the shown placeholder untouched.
    QCOMPARE(form.entering(F::ContactForename), QStringLiteral("Forename")); // browsing: untouched
    form.enableChanges();
    // Once editing, entering a box that holds a placeholder returns an empty string, while a real
    // value comes back as it is.
    QCOMPARE(form.entering(F::ContactForename), QString());
    QCOMPARE(form.entering(F::Phone), QString()); // "Land Line"
    QCOMPARE(form.entering(F::Name), QString());  // "Organisation"
    // Landline Number is treated as a placeholder of the phone box as well.
    form.setText(F::Phone, "Landline Number");
    QCOMPARE(form.entering(F::Phone), QString());
    form.setText(F::PostTown, "Westbury");
    QCOMPARE(form.entering(F::PostTown), QStringLiteral("Westbury"));
}

// Runs without a GUI application, since only the form's rules are tested.
QTEST_GUILESS_MAIN(TestPreferencesForm)
#include "test_preferencesform.moc"
