// The judge and owner forms: the order of the Accept checks, the duplicate
// checks (judges with regard to case, owners without, the e-mail address
// too), capital first letters, the e-mail key filter, blank names on leaving
// a box, the close refusal, and giving horses to owners.

#include "maintenanceform.h"
#include "ownerhorses.h"
#include "registerrules.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
using F = PersonField;
using Kind = MaintenanceForm::Kind;

// Makes the form kind usable as a data column.
Q_DECLARE_METATYPE(rw::MaintenanceForm::Kind)

namespace {

void fill(MaintenanceForm &form, const QString &surname, const QString &first, const QString &line1 = {},
          const QString &email = {})
{
    form.setText(F::Surname, surname);
    form.setText(F::FirstName, first);
    form.setText(F::AddressLine1, line1);
    form.setText(F::Email, email);
}

// Looks an owner up by surname, so each test gives its owners distinct surnames.
qint64 ownerFcc(DataStore &store, const QString &surname)
{
    return sql::scalar(store.db(), "SELECT OwnerFCC FROM Owners WHERE Surname = ?", {surname}).toLongLong();
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void duplicateChecks_data();
    void duplicateChecks();
    void sameJudgeTwiceInOneOpening();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void keysAndLeaving();
    void closingWhileEditingIsRefused();
    void deletingAnOwnerFreesItsHorses();
    void givingAHorseOfAnotherOwner();
    void aHorseWithoutItsExtraRow();
};

void TestMaintenance::duplicateChecks_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<bool>("accepted");
    // Judges are compared with regard to case, so "SMITH" is not "Smith" and the insert is
    // accepted.
    QTest::newRow("judge differing only in case") << Kind::Judges << "SMITH" << "1 High St" << true;
    QTest::newRow("judge the same") << Kind::Judges << "Smith" << "1 High St" << false;
    QTest::newRow("judge with an empty line matches an empty field") << Kind::Judges << "Smith" << "" << true;
    // Owners are compared without regard to case, so "SMITH" / "1 HIGH st" matches the stored
    // owner and is refused.
    QTest::newRow("owner differing only in case") << Kind::Owners << "SMITH" << "1 HIGH st" << false;
    QTest::newRow("owner at another address") << Kind::Owners << "Smith" << "2 High St" << true;
}

void TestMaintenance::duplicateChecks()
{
    QFETCH(Kind, kind);
    QFETCH(QString, surname);
    QFETCH(QString, line1);
    QFETCH(bool, accepted);
    TestDataFolder f;
    DataStore &store = f.open();
    // The first-name column is spelled "Firstname" for judges and "FirstName" for owners, so the
    // map key follows the kind.
    const QVariantMap first{{"Surname", "Smith"}, {kind == Kind::Judges ? "Firstname" : "FirstName", "Ann"},
                            {"AddressLine1", "1 High St"}};
    if (kind == Kind::Judges)
        registerrules::saveJudge(store, 0, first);
    else
        registerrules::saveOwner(store, 0, first);

    MaintenanceForm form(store, kind);
    form.insert();
    fill(form, surname, "Ann", line1);
    QCOMPARE(form.accept(), accepted);
    // A refusal shows its message, puts the cursor on Surname and leaves the form editing, so the
    // user can change the name.
    if (!accepted) {
        QCOMPARE(f.prompts.lastText(), kind == Kind::Judges
                                           ? QStringLiteral("This name and address combination already exists")
                                           : QStringLiteral("This name / address / email combination already exists"));
        QCOMPARE(form.focus(), std::optional<F>(F::Surname));
        QVERIFY(form.isEditing());
    }
    // Editing the stored row and accepting it unchanged is no duplicate of itself.
    MaintenanceForm again(store, kind);
    again.edit();
    QVERIFY(again.accept());
}

void TestMaintenance::sameJudgeTwiceInOneOpening()
{
    TestDataFolder f;
    DataStore &store = f.open();
    MaintenanceForm form(store, Kind::Judges);
    form.insert();
    fill(form, "Grey", "Tom", "Mill Farm");
    QVERIFY(form.accept());
    // Accept fills in the created date on the stored row.
    QCOMPARE(form.texts().value(F::DateCreated), QStringLiteral("15/06/25"));
    form.insert();
    fill(form, "Grey", "Tom", "Mill Farm");
    // The second identical insert is compared with the row just accepted in the same form, so it
    // is refused.
    QVERIFY(!form.accept());
    QCOMPARE(f.prompts.texts(), QStringList{"This name and address combination already exists"});
    // Cancelling the refused insert stores nothing, which leaves one judge.
    form.cancel();
    QCOMPARE(sql::scalar(store.db(), "SELECT COUNT(*) FROM JudgesExtra", {}).toInt(), 1);
}

void TestMaintenance::acceptChecksInOrder_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<F>("focus");
    // With the surname empty, only the surname message is shown; the empty first name is not
    // reported as well.
    QTest::newRow("surname empty") << Kind::Judges << "" << "" << "" << QStringList{"Surname cannot be blank"}
                                   << F::Surname;
    QTest::newRow("first name empty") << Kind::Judges << "Grey" << "" << "" << QStringList{"FirstName cannot be blank"}
                                      << F::FirstName;
    // The owner's e-mail is checked before the names, so both names are empty, yet only the two
    // e-mail messages appear and the cursor goes to Email. The address ends in '1', which gives
    // the last-character message.
    QTest::newRow("owner e-mail first") << Kind::Owners << "" << "" << "ann@example.co1"
                                        << QStringList{"Invalid last Character \n\rann@example.co1",
                                                       "Errors found with the email address format"}
                                        << F::Email;
}

void TestMaintenance::acceptChecksInOrder()
{
    QFETCH(Kind, kind);
    QFETCH(QString, surname);
    QFETCH(QString, first);
    QFETCH(QString, email);
    QFETCH(QStringList, messages);
    QFETCH(F, focus);
    TestDataFolder f;
    DataStore &store = f.open();
    MaintenanceForm form(store, kind);
    form.insert();
    fill(form, surname, first, {}, email);
    QVERIFY(!form.accept());
    QCOMPARE(f.prompts.texts().last(), messages.last());
    QCOMPARE(f.prompts.texts(), messages);
    QCOMPARE(form.focus(), std::optional<F>(focus));
    QVERIFY(form.isEditing());
}

void TestMaintenance::keysAndLeaving()
{
    TestDataFolder f;
    DataStore &store = f.open();
    MaintenanceForm owner(store, Kind::Owners);
    owner.insert();
    // The first letter typed into an empty surname is replaced by its capital.
    QCOMPARE(owner.keyTyped(F::Surname, "m").replacement, QStringLiteral("M"));
    owner.setText(F::Surname, "M");
    // Once the box has text, later letters are left as typed.
    QVERIFY(owner.keyTyped(F::Surname, "m").replacement.isEmpty());
    // Phone numbers are not capitalised.
    QVERIFY(owner.keyTyped(F::Phone, "m").replacement.isEmpty());
    QVERIFY(owner.keyTyped(F::Surname, QStringLiteral("é")).replacement.isEmpty()); // only a to z
    // The e-mail filter drops '!' and names it, but it lets é through, so the filter does not
    // limit e-mail to a to z.
    QCOMPARE(owner.keyTyped(F::Email, "!").action, forms::KeyAction::Drop);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Invalid Character !"));
    QCOMPARE(owner.keyTyped(F::Email, QStringLiteral("é")).action, forms::KeyAction::Accept);
    // Owners: only an empty first name is refused on leaving.
    owner.setText(F::Surname, "");
    QVERIFY(owner.leaving(F::Surname));
    // Leaving the first name empty is refused, and the message names the box.
    QVERIFY(!owner.leaving(F::FirstName));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("EditFirstName must contain a value"));

    MaintenanceForm judge(store, Kind::Judges);
    judge.insert();
    // A judge refuses an empty surname on leaving, unlike an owner, and keeps the cursor in the
    // box.
    QVERIFY(!judge.leaving(F::Surname));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("EditSurname must contain a value"));
    QCOMPARE(judge.focus(), std::optional<F>(F::Surname));
    // Judges' comments get a capital first letter too.
    QCOMPARE(judge.keyTyped(F::Comments, "g").replacement, QStringLiteral("G"));
}

void TestMaintenance::closingWhileEditingIsRefused()
{
    TestDataFolder f;
    DataStore &store = f.open();
    MaintenanceForm form(store, Kind::Judges);
    // Closing is allowed when nothing is being edited, refused with a message during an insert,
    // and allowed again after Cancel.
    QVERIFY(form.mayClose());
    form.insert();
    QVERIFY(!form.mayClose());
    QCOMPARE(f.prompts.texts(), QStringList{"Please Accept or Cancel changes before closing form"});
    form.cancel();
    QVERIFY(form.mayClose());
}

void TestMaintenance::deletingAnOwnerFreesItsHorses()
{
    TestDataFolder f;
    DataStore &store = f.open();
    registerrules::saveOwner(store, 0, {{"Surname", "Dale"}, {"FirstName", "Sue"}});
    const qint64 dale = ownerFcc(store, "Dale");
    const qint64 horse = registerrules::saveHorse(store, HorseRow{0, "Ace", "", ""}).key;
    // The owner is recorded on the horse's HorsesExtra row, so ofOwner finds one horse.
    QCOMPARE(registerrules::setHorseOwner(store, horse, dale), Outcome::Done);
    QCOMPARE(ownerhorses::ofOwner(store.db(), dale).size(), 1);
    MaintenanceForm form(store, Kind::Owners);
    // A scripted Yes answers the delete question, whose text puts the first name before the
    // surname.
    f.prompts.reply(Button::Yes, "Are you sure that you want to delete Owner: Sue Dale?");
    form.deleteRow();
    QCOMPARE(form.current(), 0);
    // After the delete, the horse's OwnerIndex is null rather than pointing at the deleted owner.
    QVERIFY(sql::scalar(store.db(), "SELECT OwnerIndex FROM HorsesExtra WHERE HorseIndex = ?", {horse}).isNull());
}

void TestMaintenance::givingAHorseOfAnotherOwner()
{
    TestDataFolder f;
    DataStore &store = f.open();
    registerrules::saveOwner(store, 0, {{"Surname", "Dale"}, {"FirstName", "Sue"}});
    registerrules::saveOwner(store, 0, {{"Surname", "Lee"}, {"FirstName", "Max"}});
    const qint64 dale = ownerFcc(store, "Dale");
    const qint64 lee = ownerFcc(store, "Lee");
    const qint64 horse = registerrules::saveHorse(store, HorseRow{0, "Ace", "", ""}).key;
    registerrules::setHorseOwner(store, horse, lee);

    const ownerhorses::OwnerName sue{dale, "Sue", "Dale"};
    // Cancel to the "already has an owner" question, then No to carrying on, makes give return
    // false and leaves Lee as the owner.
    f.prompts.reply(Button::Cancel, "Ace already has an owner.\n\r\n\rAre you sure that you want to allocate Sue Dale as its owner?");
    f.prompts.reply(Button::No, "Do you want to continue adding horses to \n\rSue Dale?");
    QVERIFY(!ownerhorses::give(store, sue, horse));
    QCOMPARE(sql::scalar(store.db(), "SELECT OwnerIndex FROM HorsesExtra WHERE HorseIndex = ?", {horse}).toLongLong(), lee);

    // This time the horse is given: Yes to taking it from Lee, Ok to the confirmation, and Yes to
    // the last question.
    f.prompts.reply(Button::Yes);
    f.prompts.reply(Button::Ok, "You are about to make: \n\rSue Dale\n\rthe owner of\n\rAce");
    f.prompts.reply(Button::Yes);
    QVERIFY(ownerhorses::give(store, sue, horse));
    // The horse now belongs to Dale only.
    QCOMPARE(ownerhorses::ofOwner(store.db(), dale).size(), 1);
    QCOMPARE(ownerhorses::ofOwner(store.db(), lee).size(), 0);

    // take asks for one confirmation and then clears the owner.
    f.prompts.reply(Button::Ok, "You are about to remove: \n\rSue Dale\n\ras the owner of\n\rAce");
    QVERIFY(ownerhorses::take(store, sue, horse));
    QCOMPARE(ownerhorses::ofOwner(store.db(), dale).size(), 0);
    // Every scripted reply was asked for and used.
    QVERIFY(f.prompts.scriptUsedUp());
}

void TestMaintenance::aHorseWithoutItsExtraRow()
{
    TestDataFolder f;
    DataStore &store = f.open();
    const qint64 horse = registerrules::saveHorse(store, HorseRow{0, "Ace", "", ""}).key;
    // Removing the extra row leaves the horse with nowhere to record an owner.
    sql::exec(store.db(), "DELETE FROM HorsesExtra WHERE HorseIndex = ?", {horse});
    // give still returns true but shows the message, while take returns false. Owner key 1 is used
    // without any owner being stored.
    QVERIFY(ownerhorses::give(store, {1, "Sue", "Dale"}, horse));
    QCOMPARE(f.prompts.texts(), QStringList{"Owners Module - \n\rHorse Index not found in HorsesExtra"});
    QVERIFY(!ownerhorses::take(store, {1, "Sue", "Dale"}, horse));
}

QTEST_GUILESS_MAIN(TestMaintenance)
#include "test_maintenance.moc"
