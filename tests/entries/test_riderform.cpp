// The rider form driven the way its window drives it, without a screen:
// the Accept steps in their order, the reserved surnames, the clash checks
// that leave the rider itself out, the one transaction of a rider with its
// extra row, the open options and the closing question.

#include "formats.h"
#include "riderform.h"
#include "riderhorsefixture.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
using F = RiderField;
using Mode = RiderForm::Mode;

// Lets RiderField be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(rw::RiderField)

namespace {

// A new rider with a surname and first name typed, plus `texts`.
void typeNewRider(RiderForm &form, const QMap<RiderField, QString> &texts = {})
{
    // insert() comes first so the form is in Inserting mode before any text is set; entries in
    // texts are typed after the surname and first name and so can replace them.
    form.insert();
    form.setText(F::Surname, QStringLiteral("Smith"));
    form.setText(F::FirstName, QStringLiteral("Jo"));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        form.setText(it.key(), it.value());
}

using Texts = QMap<RiderField, QString>;

} // namespace

class TestRiderForm : public QObject {
    Q_OBJECT
private slots:
    void refusedAcceptLeavesNothingWritten_data();
    void refusedAcceptLeavesNothingWritten();
    void reservedSurnames_data();
    void reservedSurnames();
    void clashesLeaveTheRiderItselfOut_data();
    void clashesLeaveTheRiderItselfOut();
    void acceptedRiderIsStoredWithItsExtraRow();
    void anEditChangesBothRows();
    void aRefusedExtraRowLeavesNoRiderBehind_data();
    void aRefusedExtraRowLeavesNoRiderBehind();
    void requiredNamesAreCheckedAgainAtAccept_data();
    void requiredNamesAreCheckedAgainAtAccept();
    void leavingAnEmptyRequiredBox_data();
    void leavingAnEmptyRequiredBox();
    void keysTyped_data();
    void keysTyped();
    void prefillValuesAreUsedOnce();
    void openOptionsShowAndHideCommands();
    void navigationAndDelete();
    void closingWithAChangeAsks_data();
    void closingWithAChangeAsks();
    void acceptWithoutAChange();
};

void TestRiderForm::refusedAcceptLeavesNothingWritten_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<RiderField>("focus");
    const QString email = QStringLiteral("jo.example.com");
    QTest::newRow("surname 40 characters") << Texts{{F::Surname, QString(40, QLatin1Char('S'))}}
                                           << QStringList{"Surname field is 4 Characters too long"} << F::Surname;
    QTest::newRow("first name 26") << Texts{{F::FirstName, QString(26, QLatin1Char('J'))}}
                                   << QStringList{"FirstName field is 1 Characters too long"} << F::FirstName;
    QTest::newRow("TB number 20") << Texts{{F::TBNumber, QString(20, QLatin1Char('7'))}}
                                  << QStringList{"TBNumber field is 2 Characters too long"} << F::TBNumber;
    QTest::newRow("first address line") << Texts{{F::AddressLine1, QString(50, QLatin1Char('a'))}}
                                        << QStringList{"AddressLine field is 2 Characters too long"} << F::AddressLine1;
    // Both the address line and the club are too long, but only the club message appears: the club
    // is checked first and the first failure ends the Accept.
    QTest::newRow("club before the address") << Texts{{F::AddressLine1, QString(50, QLatin1Char('a'))},
                                                      {F::RidingClub, QString(61, QLatin1Char('c'))}}
                                             << QStringList{"RidingClub field is 1 Characters too long"}
                                             << F::RidingClub;
    QTest::newRow("post code 13") << Texts{{F::PostCode, QStringLiteral("AB12 3CD XYZW")}}
                                  << QStringList{"PostCode field is 1 Characters too long"} << F::PostCode;
    QTest::newRow("e-mail 101") << Texts{{F::Email, QString(97, QLatin1Char('a')) + QStringLiteral("@b.c")}}
                                << QStringList{"EmailAddress field is 1 Characters too long"} << F::Email;
    QTest::newRow("fax 25") << Texts{{F::Fax, QString(25, QLatin1Char('0'))}}
                            << QStringList{"Fax field is 1 Characters too long"} << F::Fax;
    // A surname one character over with a bad e-mail gives only the length message, so all lengths
    // are checked before the e-mail format.
    QTest::newRow("lengths before the e-mail check")
        << Texts{{F::Surname, QString(37, QLatin1Char('S'))}, {F::Email, email}}
        << QStringList{"Surname field is 1 Characters too long"} << F::Surname;
    // A bad e-mail gives two prompts: the detail with the address after kLfCr, then a summary,
    // with the focus on the e-mail box.
    QTest::newRow("e-mail without @") << Texts{{F::Email, email}}
                                      << QStringList{QString("Email address must contain an @" + kLfCr + email),
                                                     QStringLiteral("Errors found with the email address format")}
                                      << F::Email;
    QTest::newRow("e-mail ending in a digit")
        << Texts{{F::Email, QStringLiteral("jo@example.com1")}}
        << QStringList{QString("Invalid last Character " + kLfCr + "jo@example.com1"), QStringLiteral("Errors found with the email address format")}
        << F::Email;
    // Surname "Break" with a bad e-mail gives only the e-mail messages, so the reserved surname
    // check comes after the e-mail check.
    QTest::newRow("reserved surname after the e-mail check")
        << Texts{{F::Surname, QStringLiteral("Break")}, {F::Email, QStringLiteral("jo@example.com1")}}
        << QStringList{QString("Invalid last Character " + kLfCr + "jo@example.com1"), QStringLiteral("Errors found with the email address format")}
        << F::Email;
}

void TestRiderForm::refusedAcceptLeavesNothingWritten()
{
    QFETCH(Texts, texts);
    QFETCH(QStringList, messages);
    QFETCH(RiderField, focus);
    TestDataFolder f;
    DataStore &store = f.open();
    RiderForm form(store, {});
    typeNewRider(form, texts);
    // A refused Accept keeps the form Inserting with all the typing, writes neither table and
    // hands back no key.
    QVERIFY(!form.accept());
    QCOMPARE(f.prompts.texts(), messages);
    QCOMPARE(form.focus(), std::optional<RiderField>(focus));
    QCOMPARE(form.mode(), Mode::Inserting);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QCOMPARE(form.text(it.key()), it.value()); // the typing is kept
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders"), 0);
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM RidersExtra"), 0);
    QCOMPARE(form.result(), 0);
}

// Only the exact surnames "Break" and "Bridle Number" are refused; a longer name, a prefix or
// lower case passes. A surname given through the prefill is checked the same as typed text.
void TestRiderForm::reservedSurnames_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("prefilled");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Break") << "Break" << false << true;
    QTest::newRow("Bridle Number") << "Bridle Number" << false << true;
    QTest::newRow("Break from the prefill values") << "Break" << true << true;
    QTest::newRow("Breakspear") << "Breakspear" << false << false;
    QTest::newRow("Bridle") << "Bridle" << false << false;
    QTest::newRow("break in small letters") << "break" << false << false;
}

void TestRiderForm::reservedSurnames()
{
    QFETCH(QString, surname);
    QFETCH(bool, prefilled);
    QFETCH(bool, refused);
    TestDataFolder f;
    DataStore &store = f.open();
    RiderFormOptions options;
    // A prefill with startOnNewRow puts the form straight into Inserting with these values, so
    // nothing is typed.
    if (prefilled) {
        RiderRow given;
        given.surname = surname;
        given.firstName = QStringLiteral("Jo");
        options.prefill = given;
        options.startOnNewRow = true;
    }
    RiderForm form(store, options);
    if (!prefilled)
        typeNewRider(form, {{F::Surname, surname}});
    QCOMPARE(form.accept(), !refused);
    QCOMPARE(f.prompts.texts(),
             refused ? QStringList{"The value Break and Bridle Number cannot be used as a surname"} : QStringList());
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders WHERE Surname = ?", {surname}), refused ? 0 : 1);
}

// Two riders exist: Smith Jo with BD1, TB1, RC1 in York, and O'Brien Pat with BD2, TB2, RC2 and no
// town, the second being current. Rows either insert a new rider or edit the second. Same surname,
// first name and town clash; another town or the surname in capitals does not.
void TestRiderForm::clashesLeaveTheRiderItselfOut_data()
{
    QTest::addColumn<QString>("mode");      // "insert", or "edit" the second rider
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("message");   // empty: accepted
    QTest::addColumn<RiderField>("focus");
    const Texts smith{{F::Surname, "Smith"}, {F::FirstName, "Jo"}, {F::PostTown, "York"}};
    auto with = [](Texts t, RiderField field, const QString &value) {
        t.insert(field, value);
        return t;
    };
    const QString nameAndAddress = QStringLiteral("Name and Address combination already exists in database");
    QTest::newRow("same name and address") << "insert" << smith << nameAndAddress << F::Surname;
    QTest::newRow("same name, another town") << "insert" << with(smith, F::PostTown, "Leeds") << "" << F::Surname;
    QTest::newRow("name in other letters") << "insert" << with(smith, F::Surname, "SMITH") << "" << F::Surname;
    // O'Brien Pat without a town matches the second rider, so a missing town counts in the
    // comparison and the apostrophe is compared as typed.
    QTest::newRow("O'Brien, same name and address")
        << "insert" << Texts{{F::Surname, "O'Brien"}, {F::FirstName, "Pat"}} << nameAndAddress << F::Surname;
    QTest::newRow("BD number of another rider")
        << "insert" << Texts{{F::Surname, "Lee"}, {F::FirstName, "Kim"}, {F::BDNumber, "BD1"}}
        << "BD Number already exists in database" << F::BDNumber;
    QTest::newRow("RC number of another rider")
        << "insert" << Texts{{F::Surname, "Lee"}, {F::FirstName, "Kim"}, {F::RCNumber, "RC1"}}
        << "RC Number already exists in database" << F::RCNumber;
    QTest::newRow("TB number of another rider")
        << "insert" << Texts{{F::Surname, "Lee"}, {F::FirstName, "Kim"}, {F::TBNumber, "TB1"}}
        << "TB Number already exists in database" << F::TBNumber;
    // With both the TB and the RC numbers clashing, only the RC message is shown.
    QTest::newRow("RC checked before TB")
        << "insert" << Texts{{F::Surname, "Lee"}, {F::FirstName, "Kim"}, {F::TBNumber, "TB1"}, {F::RCNumber, "RC1"}}
        << "RC Number already exists in database" << F::RCNumber;
    QTest::newRow("empty numbers never clash")
        << "insert" << Texts{{F::Surname, "Lee"}, {F::FirstName, "Kim"}} << "" << F::Surname;
    // Editing the second rider and accepting unchanged passes: its own name and numbers are not
    // counted as clashes.
    QTest::newRow("edited and accepted unchanged") << "edit" << Texts{} << "" << F::Surname;
    QTest::newRow("edited to the first rider's BD number")
        << "edit" << Texts{{F::BDNumber, "BD1"}} << "BD Number already exists in database" << F::BDNumber;
    // BDNumber is cleared as well, so the name and address are the clash reported, with the focus
    // on the surname.
    QTest::newRow("edited to the first rider's name and address")
        << "edit" << Texts{{F::Surname, "Smith"}, {F::FirstName, "Jo"}, {F::PostTown, "York"}, {F::BDNumber, ""}}
        << nameAndAddress << F::Surname;
}

void TestRiderForm::clashesLeaveTheRiderItselfOut()
{
    QFETCH(QString, mode);
    QFETCH(Texts, texts);
    QFETCH(QString, message);
    QFETCH(RiderField, focus);
    TestDataFolder f;
    DataStore &store = f.open();
    test::addRider(store, {"Smith", "Jo", "BD1", "TB1", "RC1", "York"});
    const qint64 second = test::addRider(store, {"O'Brien", "Pat", "BD2", "TB2", "RC2"});
    RiderFormOptions options;
    options.currentRider = second;
    RiderForm form(store, options);
    if (mode == QLatin1String("insert"))
        form.insert();
    else
        form.edit();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        form.setText(it.key(), it.value());
    // Counted before Accept so the checks below are relative to the two riders already stored.
    const int riders = test::count(store.db(), "SELECT COUNT(*) FROM Riders");
    QCOMPARE(form.accept(), message.isEmpty());
    QCOMPARE(f.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (message.isEmpty()) {
        QCOMPARE(form.mode(), Mode::Browsing);
        QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders"), riders + (mode == "insert" ? 1 : 0));
    } else {
        QCOMPARE(form.focus(), std::optional<RiderField>(focus));
        QCOMPARE(form.mode(), mode == "insert" ? Mode::Inserting : Mode::Editing);
        QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders"), riders);
        // On a refusal the second rider's stored BD number is unchanged, in edit mode too.
        QCOMPARE(sql::scalar(store.db(), "SELECT BDNumber FROM Riders WHERE RiderIndex = ?", {second}).toString(),
                 QStringLiteral("BD2"));
    }
}

// An accepted new rider gives one Riders row and one RidersExtra row under the new key, which
// result(), currentRider() and the RiderIndex box all show. Group "3" is stored as riderNumber1 3,
// RdaGrade as riderAlpha1, and the store's edit state goes back to "Browse".
void TestRiderForm::acceptedRiderIsStoredWithItsExtraRow()
{
    TestDataFolder f;
    DataStore &store = f.open();
    RiderForm form(store, {});
    typeNewRider(form, {{F::BDNumber, "123456"},
                        {F::AddressLine1, "1 High Street"},
                        {F::PostTown, "York"},
                        {F::RidingClub, "Vale RC"},
                        {F::Group, "3"},
                        {F::RdaGrade, "G2"},
                        {F::Email, "jo@example.com"},
                        {F::Mobile, "07700 900123"}});
    QVERIFY(form.accept());
    QCOMPARE(f.prompts.texts(), QStringList());
    const qint64 key = form.result();
    QVERIFY(key > 0);
    QCOMPARE(form.currentRider(), key);
    QCOMPARE(form.mode(), Mode::Browsing);
    QCOMPARE(form.text(F::RiderIndex), QString::number(key));
    const std::optional<RiderRow> rider = RiderRow::read(store.db(), key);
    QVERIFY(rider);
    QCOMPARE(rider->surname, QStringLiteral("Smith"));
    QCOMPARE(rider->bdNumber, QStringLiteral("123456"));
    QCOMPARE(rider->address.postTown, QStringLiteral("York"));
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM RidersExtra WHERE RiderIndex = ?", {key}), 1);
    const std::optional<RiderExtraRow> extra = RiderExtraRow::read(store.db(), key);
    QVERIFY(extra);
    QCOMPARE(extra->dateCreated, TestDataFolder::today());
    QCOMPARE(extra->ridingClub, QStringLiteral("Vale RC"));
    QCOMPARE(extra->riderNumber1, 3);
    QCOMPARE(extra->riderAlpha1, QStringLiteral("G2"));
    QCOMPARE(extra->email, QStringLiteral("jo@example.com"));
    QCOMPARE(extra->mobile, QStringLiteral("07700 900123"));
    QCOMPARE(store.editState(QStringLiteral("Riders")), QStringLiteral("Browse"));
}

void TestRiderForm::anEditChangesBothRows()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 key = test::addRider(store, {"Smith", "Jo", "BD1"});
    // LastShow is set in the database directly, since the form never lets the box be edited.
    sql::exec(store.db(), "UPDATE Riders SET LastShow = '2025-05-01' WHERE RiderIndex = ?", {key});
    RiderFormOptions options;
    options.currentRider = key;
    RiderForm form(store, options);
    // Dates are shown day, month, two-digit year: 2025-05-01 reads "01/05/25".
    QCOMPARE(form.text(F::LastShow), QStringLiteral("01/05/25"));
    QCOMPARE(form.text(F::Group), QStringLiteral("0"));
    form.edit();
    QCOMPARE(store.editState(QStringLiteral("Riders")), QStringLiteral("Edit"));
    form.setText(F::FirstName, QStringLiteral("Joanna"));
    form.setText(F::Phone, QStringLiteral("01904 000000"));
    QVERIFY(form.accept());
    QCOMPARE(form.result(), 0); // only an inserted rider is handed back
    QCOMPARE(RiderRow::read(store.db(), key)->firstName, QStringLiteral("Joanna"));
    // LastShow is kept through the edit though the form cannot change it.
    QCOMPARE(RiderRow::read(store.db(), key)->lastShow, QDate(2025, 5, 1)); // kept by its own rule
    QCOMPARE(RiderExtraRow::read(store.db(), key)->phone, QStringLiteral("01904 000000"));
    // Still one extra row: the edit updated it instead of adding another.
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM RidersExtra"), 1);

    // A rider that lost its extra row gets a new one, dated today, with the change.
    sql::exec(store.db(), "DELETE FROM RidersExtra WHERE RiderIndex = ?", {key});
    form.edit();
    form.setText(F::RidingClub, QStringLiteral("Vale RC"));
    QVERIFY(form.accept());
    QCOMPARE(RiderExtraRow::read(store.db(), key)->ridingClub, QStringLiteral("Vale RC"));
    QCOMPARE(RiderExtraRow::read(store.db(), key)->phone, QStringLiteral("01904 000000"));
    QCOMPARE(RiderExtraRow::read(store.db(), key)->dateCreated, TestDataFolder::today());
}

void TestRiderForm::aRefusedExtraRowLeavesNoRiderBehind_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::newRow("new rider") << true;
    QTest::newRow("changed rider") << false;
}

// An insert or change whose RidersExtra write the database refuses leaves
// both tables as they were, and the form in editing with the typing kept.
void TestRiderForm::aRefusedExtraRowLeavesNoRiderBehind()
{
    QFETCH(bool, inserting);
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 existing = test::addRider(store, {"Smith", "Jo"});
    RiderFormOptions options;
    options.currentRider = existing;
    RiderForm form(store, options);
    if (inserting) {
        // Makes the database refuse inserts into RidersExtra; the new rider's surname becomes
        // "Lee".
        test::refuseInsertsInto(store.db(), QStringLiteral("RidersExtra"));
        typeNewRider(form, {{F::Surname, "Lee"}});
    } else {
        test::refuseUpdatesOf(store.db(), QStringLiteral("RidersExtra"));
        form.edit();
        form.setText(F::Surname, QStringLiteral("Smythe"));
    }
    QVERIFY(!form.accept());
    // The database's own error text is shown first, then the form's message.
    QCOMPARE(f.prompts.texts(), (QStringList{"disk full", "Rider Extras - post processing failed"}));
    QCOMPARE(form.mode(), inserting ? Mode::Inserting : Mode::Editing);
    // One row in each table remains, the existing rider's: the new rider was not kept and the
    // changed surname was not stored.
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders"), 1);
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM RidersExtra"), 1);
    QCOMPARE(RiderRow::read(store.db(), existing)->surname, QStringLiteral("Smith"));
    QCOMPARE(form.result(), 0);
}

// A name box holding only a blank counts as empty at Accept. No keeps the insertion with the focus
// on that box; Yes cancels it and the form browses. Nothing is written either way.
void TestRiderForm::requiredNamesAreCheckedAgainAtAccept_data()
{
    QTest::addColumn<RiderField>("empty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("mode");
    QTest::newRow("no surname, No") << F::Surname << int(Button::No) << int(Mode::Inserting);
    QTest::newRow("blank first name, No") << F::FirstName << int(Button::No) << int(Mode::Inserting);
    QTest::newRow("no surname, Yes cancels") << F::Surname << int(Button::Yes) << int(Mode::Browsing);
}

void TestRiderForm::requiredNamesAreCheckedAgainAtAccept()
{
    QFETCH(RiderField, empty);
    QFETCH(int, answer);
    QFETCH(int, mode);
    TestDataFolder f;
    DataStore &store = f.open();
    RiderForm form(store, {});
    typeNewRider(form, {{empty, QStringLiteral(" ")}});
    f.prompts.reply(Answer(answer));
    QVERIFY(!form.accept());
    QCOMPARE(f.prompts.texts(),
             QStringList{QStringLiteral("This field must contain a value\r\nDo you want to cancel this record insertion")});
    // The question is shown as an error, not a warning.
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Error);
    QCOMPARE(int(form.mode()), mode);
    if (Mode(mode) == Mode::Inserting)
        QCOMPARE(form.focus(), std::optional<RiderField>(empty));
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders"), 0);
}

// leaving() runs when the focus leaves a box. An emptied surname asks whether to cancel, ending
// "record insertion" when inserting and "record change" when editing. Yes abandons and browses
// with the current rider shown again; No keeps the focus in the box.
void TestRiderForm::leavingAnEmptyRequiredBox_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("mayLeave");
    QTest::addColumn<int>("mode");
    const QString start = QStringLiteral("This field must contain a value\r\nDo you want to cancel this ");
    QTest::newRow("new rider, Yes abandons the insert")
        << false << int(Button::Yes) << start + "record insertion" << true << int(Mode::Browsing);
    QTest::newRow("new rider, No stays in the box")
        << false << int(Button::No) << start + "record insertion" << false << int(Mode::Inserting);
    QTest::newRow("changed rider, Yes abandons the change")
        << true << int(Button::Yes) << start + "record change" << true << int(Mode::Browsing);
}

void TestRiderForm::leavingAnEmptyRequiredBox()
{
    QFETCH(bool, editing);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, mayLeave);
    QFETCH(int, mode);
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 key = test::addRider(store, {"Smith", "Jo"});
    RiderFormOptions options;
    options.currentRider = key;
    RiderForm form(store, options);
    editing ? form.edit() : form.insert();
    form.setText(F::Surname, QString());
    f.prompts.reply(Answer(answer));
    QCOMPARE(form.leaving(F::Surname), mayLeave);
    QCOMPARE(f.prompts.texts(), QStringList{question});
    QCOMPARE(int(form.mode()), mode);
    if (Mode(mode) == Mode::Browsing)
        QCOMPARE(form.text(F::Surname), QStringLiteral("Smith")); // the current rider shown again
    // A box with a value, or one that may be empty, is left without a word.
    f.prompts.clear();
    // The BD number may be empty, so leaving it shows no prompt.
    QVERIFY(form.leaving(F::BDNumber));
    QCOMPARE(f.prompts.texts(), QStringList());
    // The stored surname is unchanged whatever the answer was.
    QCOMPARE(RiderRow::read(store.db(), key)->surname, QStringLiteral("Smith"));
}

// replacement is what the typed key is turned into, empty meaning kept as typed. The first letter
// of a surname, post code or club is made a capital; later letters, capitals, BD numbers and
// e-mail letters pass unchanged. The e-mail box refuses a blank and a comma, naming the key, and
// takes @, accented letters and Backspace.
void TestRiderForm::keysTyped_data()
{
    QTest::addColumn<RiderField>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("message");
    const int accept = int(forms::KeyAction::Accept);
    const int drop = int(forms::KeyAction::Drop);
    QTest::newRow("first letter of a surname") << F::Surname << "" << "s" << accept << "S" << "";
    QTest::newRow("second letter") << F::Surname << "S" << "m" << accept << "" << "";
    QTest::newRow("capital typed") << F::FirstName << "" << "J" << accept << "" << "";
    QTest::newRow("post code") << F::PostCode << "" << "y" << accept << "Y" << "";
    QTest::newRow("club") << F::RidingClub << "" << "v" << accept << "V" << "";
    QTest::newRow("BD number keeps its letters") << F::BDNumber << "" << "b" << accept << "" << "";
    QTest::newRow("e-mail keeps its letters") << F::Email << "" << "j" << accept << "" << "";
    // The message has two blanks at its end: one from the text and the refused key itself.
    QTest::newRow("e-mail refuses a blank") << F::Email << "jo" << " " << drop << "" << "Invalid Character  ";
    QTest::newRow("e-mail refuses a comma") << F::Email << "jo" << "," << drop << "" << "Invalid Character ,";
    QTest::newRow("e-mail takes @") << F::Email << "jo" << "@" << accept << "" << "";
    QTest::newRow("e-mail takes an accented letter") << F::Email << "jo" << "é" << accept << "" << "";
    QTest::newRow("e-mail Backspace") << F::Email << "jo" << "\b" << accept << "" << "";
}

void TestRiderForm::keysTyped()
{
    QFETCH(RiderField, field);
    QFETCH(QString, before);
    QFETCH(QString, key);
    QFETCH(int, action);
    QFETCH(QString, replacement);
    QFETCH(QString, message);
    TestDataFolder f;
    RiderForm form(f.open(), {});
    form.insert();
    form.setText(field, before);
    const forms::KeyResult r = form.keyTyped(field, key);
    QCOMPARE(int(r.action), action);
    QCOMPARE(r.replacement, replacement);
    QCOMPARE(f.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

// A prefilled new rider (the manual scoring grid) shows each number in its
// own box; the next new rider (the entry window) starts empty.
void TestRiderForm::prefillValuesAreUsedOnce()
{
    TestDataFolder f;
    DataStore &store = f.open();
    RiderFormOptions options;
    RiderRow given;
    given.surname = QStringLiteral("Lee");
    given.firstName = QStringLiteral("Kim");
    given.bdNumber = QStringLiteral("BD9");
    given.tbNumber = QStringLiteral("TB9");
    given.rcNumber = QStringLiteral("RC9");
    // The town is not carried into the form: only the names and the three numbers are shown.
    given.address.postTown = QStringLiteral("never shown");
    options.prefill = given;
    options.startOnNewRow = true;
    RiderForm form(store, options);
    QCOMPARE(form.mode(), Mode::Inserting);
    QVERIFY(!form.focus()); // not pressed by the user: the window decides
    QCOMPARE(form.text(F::Surname), QStringLiteral("Lee"));
    QCOMPARE(form.text(F::FirstName), QStringLiteral("Kim"));
    QCOMPARE(form.text(F::BDNumber), QStringLiteral("BD9"));
    QCOMPARE(form.text(F::TBNumber), QStringLiteral("TB9"));
    QCOMPARE(form.text(F::RCNumber), QStringLiteral("RC9"));
    QCOMPARE(form.text(F::PostTown), QString());
    QCOMPARE(form.text(F::Group), QStringLiteral("0"));
    // After Cancel, a new insert starts empty with the focus on the surname, so the prefill is
    // used only once.
    form.cancel();
    form.insert();
    QCOMPARE(form.focus(), std::optional<RiderField>(F::Surname));
    for (RiderField field : {F::Surname, F::FirstName, F::BDNumber, F::TBNumber, F::RCNumber})
        QCOMPARE(form.text(field), QString());

    // Without "start on a new row" the first Insert takes them.
    options.startOnNewRow = false;
    // A form that does not start on a new row browses first and takes the prefill at its first
    // insert.
    RiderForm later(store, options);
    QCOMPARE(later.mode(), Mode::Browsing);
    later.insert();
    QCOMPARE(later.text(F::TBNumber), QStringLiteral("TB9"));
}

// By default the caption is the plain one, Delete is hidden, and while browsing Edit and Insert
// are enabled but not Accept.
void TestRiderForm::openOptionsShowAndHideCommands()
{
    TestDataFolder f;
    DataStore &store = f.open();
    test::addRider(store, {"Smith", "Jo"});
    RiderForm plain(store, {});
    QCOMPARE(plain.caption(), QStringLiteral("Rider Information - Insert, Change or Delete"));
    QVERIFY(!plain.isShown(FormCommand::Delete)); // only where the caller allows it
    QVERIFY(plain.isShown(FormCommand::Insert));
    QVERIFY(plain.enabled().edit && plain.enabled().insert && !plain.enabled().accept);

    RiderFormOptions options;
    options.deleteAllowed = true;
    // hidden is a set of flags; hiding Navigation and Edit also disables next and edit, while
    // deleteAllowed shows and enables Delete.
    options.hidden = FormCommand::Navigation | FormCommand::Edit;
    options.caption = QStringLiteral("Insert a new rider");
    RiderForm form(store, options);
    QCOMPARE(form.caption(), QStringLiteral("Insert a new rider"));
    QVERIFY(form.isShown(FormCommand::Delete));
    QVERIFY(!form.isShown(FormCommand::Navigation));
    QVERIFY(!form.isShown(FormCommand::Edit));
    QVERIFY(!form.enabled().next && !form.enabled().edit && form.enabled().deleteRider);
    form.insert();
    const RiderForm::Commands c = form.enabled();
    // While inserting, Accept and Cancel are enabled and insert, delete and navigation are not;
    // LastShow and RiderIndex are never editable.
    QVERIFY(c.accept && c.cancel && !c.insert && !c.deleteRider && !c.next && !c.prior);
    QVERIFY(form.isEditable(F::Surname));
    QVERIFY(!form.isEditable(F::LastShow));
    QVERIFY(!form.isEditable(F::RiderIndex));
}

// Riders are created Adams, Carter, Brown, yet next goes Brown to Carter and prior reaches Adams,
// so the order is by surname, not key. Going past either end leaves the current rider.
void TestRiderForm::navigationAndDelete()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 adams = test::addRider(store, {"Adams", "Ann"});
    const qint64 carter = test::addRider(store, {"Carter", "Cy"});
    const qint64 brown = test::addRider(store, {"Brown", "Bo"});
    RiderFormOptions options;
    options.currentRider = brown;
    options.deleteAllowed = true;
    RiderForm form(store, options);
    QCOMPARE(form.text(F::Surname), QStringLiteral("Brown"));
    form.next();
    QCOMPARE(form.currentRider(), carter);
    form.next(); // past the end: nothing happens
    QCOMPARE(form.currentRider(), carter);
    form.prior();
    form.prior();
    QCOMPARE(form.currentRider(), adams);
    form.prior();
    QCOMPARE(form.currentRider(), adams);

    // Deleting asks first; the rider after it is shown.
    form.next();
    // The question names the rider as first name then surname; Yes removes both the Riders and
    // RidersExtra rows, then the next rider, Carter, is shown.
    f.prompts.reply(Button::Yes, QStringLiteral("Are you sure that you want to delete Rider Bo Brown?"));
    form.deleteRider();
    QCOMPARE(form.currentRider(), carter);
    QCOMPARE(form.text(F::Surname), QStringLiteral("Carter"));
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders WHERE RiderIndex = ?", {brown}), 0);
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM RidersExtra WHERE RiderIndex = ?", {brown}), 0);
    // Deleting the last rider of the order shows the one before it.
    f.prompts.reply(Button::Yes);
    form.deleteRider();
    QCOMPARE(form.currentRider(), adams);
    // Answered No, nothing changes.
    f.prompts.reply(Button::No);
    form.deleteRider();
    QCOMPARE(form.currentRider(), adams);
    // Only Adams is left after the refused delete.
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders"), 1);
}

// Closing with an unposted insert asks whether to accept it: Yes keeps the form open and points to
// Accept or Cancel, No drops the change and closes.
void TestRiderForm::closingWithAChangeAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Yes: Accept or Cancel first") << int(Button::Yes) << false;
    QTest::newRow("No: the change is dropped") << int(Button::No) << true;
}

void TestRiderForm::closingWithAChangeAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    TestDataFolder f;
    DataStore &store = f.open();
    RiderForm form(store, {});
    // With nothing waiting, closing asks nothing and closes.
    QCOMPARE(form.closing(), RiderForm::Closing::Close); // nothing waiting: no question
    typeNewRider(form);
    f.prompts.reply(Answer(answer));
    QCOMPARE(form.closing(), closes ? RiderForm::Closing::Close : RiderForm::Closing::Stay);
    const test::ScriptedPrompts::Record &question = f.prompts.records().first();
    QCOMPARE(question.text,
             QStringLiteral("There may be an edit or insert which has not been posted. Do you want to accept this change?"));
    QCOMPARE(question.kind, MessageKind::Warning);
    QCOMPARE(question.helpTopic, 7297);
    if (!closes) {
        QCOMPARE(f.prompts.lastText(), QStringLiteral("Please use the Accept or Cancel button to continue"));
        QCOMPARE(f.prompts.records().last().kind, MessageKind::Information);
    }
    // Editing continues only when the form stays; nothing was written either way.
    QCOMPARE(form.isEditing(), !closes);
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Riders"), 0);
}

// Accept while browsing with nothing changed is refused with a warning and the form keeps
// browsing.
void TestRiderForm::acceptWithoutAChange()
{
    TestDataFolder f;
    DataStore &store = f.open();
    test::addRider(store, {"Smith", "Jo"});
    RiderForm form(store, {});
    QVERIFY(!form.accept());
    QCOMPARE(f.prompts.texts(), QStringList{"No data to Accept"});
    QCOMPARE(f.prompts.records().first().kind, MessageKind::Warning);
    QCOMPARE(form.mode(), Mode::Browsing);
}

QTEST_GUILESS_MAIN(TestRiderForm)
#include "test_riderform.moc"
