// The horse form without a screen: the reserved names, the clash checks that
// leave the horse itself out, the HorsesExtra row made with every new horse
// in the same transaction, closing with Yes running Accept, and the options.

#include "horseform.h"
#include "riderhorsefixture.h"
#include "testdatafolder.h"

#include <QTest>

using namespace rw;
using rw::test::TestDataFolder;
using F = HorseField;
using Mode = HorseForm::Mode;

// Tests HorseForm without any widgets by calling its insert, edit, setText, accept, closing and
// navigation methods directly. It then reads back the form's mode, focus and texts and the Horses
// and HorsesExtra tables. Each case opens its own temporary data folder, whose scripted prompts
// both answer message boxes and record each message shown, so refusals are checked by their exact
// wording. HorseFormOptions set the starting horse, a prefill, hidden commands and whether delete
// is allowed. HorseField is registered as a metatype so the clash table can carry the expected
// focus field as a column.
Q_DECLARE_METATYPE(rw::HorseField)

class TestHorseForm : public QObject {
    Q_OBJECT
private slots:
    void reservedNames_data();
    void reservedNames();
    void clashesLeaveTheHorseItselfOut_data();
    void clashesLeaveTheHorseItselfOut();
    void aNewHorseHasExactlyOneExtraRow();
    void aRefusedExtraRowLeavesNoHorseBehind();
    void aNameTooLongForItsFieldStaysInEditing();
    void closingWithAChange_data();
    void closingWithAChange();
    void requiredNameIsCheckedAgainAtAccept();
    void prefillAndOptions();
    void navigationAndDelete();
};

void TestHorseForm::reservedNames_data()
{
    // Only the exact words Lunch, Tea and Withdrawn are refused. Longer names starting with them,
    // other letter case and Break are all accepted.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Tea") << "Tea" << true;
    QTest::newRow("Lunch") << "Lunch" << true;
    QTest::newRow("Withdrawn") << "Withdrawn" << true;
    QTest::newRow("Teatime merely begins with Tea") << "Teatime" << false;
    QTest::newRow("Lunchbox") << "Lunchbox" << false;
    QTest::newRow("tea in small letters") << "tea" << false;
    QTest::newRow("Break is a rider's word") << "Break" << false;
}

void TestHorseForm::reservedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    TestDataFolder f;
    DataStore &store = f.open();
    HorseForm form(store, {});
    form.insert();
    form.setText(F::HorseName, name);
    // A refusal shows one message, puts focus on the name and writes neither a horse nor its extra
    // row. An accepted name writes one of each.
    QCOMPARE(form.accept(), !refused);
    QCOMPARE(f.prompts.texts(), refused ? QStringList{"The values Lunch, Tea and Withdrawn cannot be used as a Horse Name"}
                                        : QStringList());
    if (refused)
        QCOMPARE(form.focus(), std::optional<HorseField>(F::HorseName));
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Horses"), refused ? 0 : 1);
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM HorsesExtra"), refused ? 0 : 1);
}

void TestHorseForm::clashesLeaveTheHorseItselfOut_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("values"); // name, BD, passport; "=" keeps the box as it is
    QTest::addColumn<QString>("message");
    QTest::addColumn<HorseField>("focus");
    // The rows run against Dancer H1 P1 and O'Malley without numbers, and O'Malley is the current
    // horse that the edit rows change.
    const QString combination =
        QStringLiteral("Combination of Horse Name, BD Number and Passport already exists in database");
    // The combination check compares name, BD and passport together. Dancer without numbers passes
    // against Dancer with them, while O'Malley without numbers twice clashes. A BD or passport
    // number alone clashes with any other horse.
    QTest::newRow("same name and numbers") << "insert" << QStringList{"Dancer", "H1", "P1"} << combination
                                           << F::HorseName;
    QTest::newRow("same name, no numbers, against one with numbers")
        << "insert" << QStringList{"Dancer", "", ""} << "" << F::HorseName;
    QTest::newRow("O'Malley without numbers twice")
        << "insert" << QStringList{"O'Malley", "", ""} << combination << F::HorseName;
    QTest::newRow("BD number of another horse")
        << "insert" << QStringList{"Prancer", "H1", ""} << "BD Number already exists in database" << F::BDNumber;
    QTest::newRow("passport of another horse") << "insert" << QStringList{"Prancer", "", "P1"}
                                               << "Passport Number already exists in database" << F::PassportNumber;
    // The name comparison is case-sensitive, so DANCER with new numbers is accepted.
    QTest::newRow("name in other letters") << "insert" << QStringList{"DANCER", "H9", "P9"} << "" << F::HorseName;
    // Editing O'Malley and accepting it unchanged must not clash with O'Malley itself.
    QTest::newRow("edited and accepted unchanged") << "edit" << QStringList{"=", "=", "="} << "" << F::HorseName;
    QTest::newRow("edited to the other's passport")
        << "edit" << QStringList{"=", "=", "P1"} << "Passport Number already exists in database" << F::PassportNumber;
}

void TestHorseForm::clashesLeaveTheHorseItselfOut()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    QFETCH(HorseField, focus);
    TestDataFolder f;
    DataStore &store = f.open();
    test::addHorse(store, QStringLiteral("Dancer"), QStringLiteral("H1"), QStringLiteral("P1"));
    const qint64 second = test::addHorse(store, QStringLiteral("O'Malley"));
    HorseFormOptions options;
    options.currentHorse = second;
    HorseForm form(store, options);
    // The ternary only picks the starting mode; edit works on currentHorse.
    mode == QLatin1String("insert") ? form.insert() : form.edit();
    const QList<HorseField> boxes{F::HorseName, F::BDNumber, F::PassportNumber};
    for (int i = 0; i < boxes.size(); ++i) {
        if (values.at(i) != QLatin1String("="))
            form.setText(boxes.at(i), values.at(i));
    }
    QCOMPARE(form.accept(), message.isEmpty());
    QCOMPARE(f.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Only a successful insert adds to the two starting horses; an accepted edit keeps the count
    // at 2.
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Horses"),
             2 + (message.isEmpty() && mode == QLatin1String("insert") ? 1 : 0));
    if (!message.isEmpty()) {
        QCOMPARE(form.focus(), std::optional<HorseField>(focus));
        QVERIFY(form.isEditing());
        // A refused edit writes nothing, so O'Malley's passport stays empty.
        QCOMPARE(HorseRow::read(store.db(), second)->horsePassportNumber, QString());
    }
}

void TestHorseForm::aNewHorseHasExactlyOneExtraRow()
{
    TestDataFolder f;
    DataStore &store = f.open();
    HorseForm form(store, {});
    form.insert();
    form.setText(F::HorseName, QStringLiteral("Dancer"));
    form.setText(F::BDNumber, QStringLiteral("H1"));
    QVERIFY(form.accept());
    // result() holds the key of a newly inserted horse. The form also moves to that horse and
    // shows its key in the index box.
    const qint64 key = form.result();
    QVERIFY(key > 0);
    QCOMPARE(form.currentHorse(), key);
    QCOMPARE(form.text(F::HorseIndex), QString::number(key));
    QVERIFY(!form.isEditing());
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM HorsesExtra"), 1);
    QCOMPARE(sql::scalar(store.db(), "SELECT DateCreated FROM HorsesExtra WHERE HorseIndex = ?", {key}).toString(),
             QStringLiteral("2025-06-15"));
    // A change makes no second extra row and hands back no key.
    HorseFormOptions options;
    options.currentHorse = key;
    HorseForm again(store, options);
    again.edit();
    again.setText(F::PassportNumber, QStringLiteral("P7"));
    QVERIFY(again.accept());
    // An edit hands back 0 even when it succeeds.
    QCOMPARE(again.result(), 0);
    QCOMPARE(HorseRow::read(store.db(), key)->horsePassportNumber, QStringLiteral("P7"));
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM HorsesExtra"), 1);
}

void TestHorseForm::aRefusedExtraRowLeavesNoHorseBehind()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // Inserts into HorsesExtra now fail with the message "disk full". The horse written before it
    // in the same transaction must therefore not remain.
    test::refuseInsertsInto(store.db(), QStringLiteral("HorsesExtra"));
    HorseForm form(store, {});
    form.insert();
    form.setText(F::HorseName, QStringLiteral("Dancer"));
    QVERIFY(!form.accept());
    QCOMPARE(f.prompts.texts(), QStringList{"disk full"});
    // After the failure the form stays inserting with the typed name kept, so the user can try
    // again.
    QCOMPARE(form.mode(), Mode::Inserting);
    QCOMPARE(form.text(F::HorseName), QStringLiteral("Dancer"));
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Horses"), 0);
    QCOMPARE(form.result(), 0);
}

void TestHorseForm::aNameTooLongForItsFieldStaysInEditing()
{
    TestDataFolder f;
    DataStore &store = f.open();
    HorseForm form(store, {});
    form.insert();
    // 37 characters is too long for HorseName. The form refuses before anything is written and
    // stays editing.
    form.setText(F::HorseName, QString(37, QLatin1Char('D')));
    QVERIFY(!form.accept());
    QCOMPARE(f.prompts.texts(), QStringList{"HorseName is too long for its field"});
    QVERIFY(form.isEditing());
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Horses"), 0);
}

void TestHorseForm::closingWithAChange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("horses");
    QTest::addColumn<QString>("refusal");
    // Closing with an unsaved insert asks Yes, No or Cancel. Yes accepts with the same checks as
    // Accept, No drops the insert and closes, and Cancel keeps editing.
    QTest::newRow("Yes stores the horse with its extra row") << "Dancer" << int(Button::Yes) << true << 1 << "";
    QTest::newRow("Yes runs Accept's checks") << "Tea" << int(Button::Yes) << false << 0
                                              << "The values Lunch, Tea and Withdrawn cannot be used as a Horse Name";
    QTest::newRow("No drops the horse") << "Dancer" << int(Button::No) << true << 0 << "";
    QTest::newRow("Cancel stays") << "Dancer" << int(Button::Cancel) << false << 0 << "";
}

void TestHorseForm::closingWithAChange()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, horses);
    QFETCH(QString, refusal);
    TestDataFolder f;
    DataStore &store = f.open();
    HorseForm form(store, {});
    // With nothing unsaved, closing returns Close without a prompt, so the first recorded prompt
    // is the unsaved-change question.
    QCOMPARE(form.closing(), HorseForm::Closing::Close);
    form.insert();
    form.setText(F::HorseName, name);
    // The table's int is turned back into the button to reply with.
    f.prompts.reply(Answer(answer));
    QCOMPARE(form.closing(), closes ? HorseForm::Closing::Close : HorseForm::Closing::Stay);
    QCOMPARE(f.prompts.records().first().text,
             QStringLiteral("There is an edit or insert which has not been posted. Do you want to accept this change?"));
    QCOMPARE(f.prompts.records().first().buttons, Button::Yes | Button::No | Button::Cancel);
    // Any prompt after the question is Accept's refusal.
    QCOMPARE(f.prompts.texts().mid(1), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Horses"), horses);
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM HorsesExtra"), horses);
    // A key is handed back only when the horse was stored.
    QCOMPARE(form.result() != 0, horses == 1);
    QCOMPARE(form.isEditing(), !closes);
}

void TestHorseForm::requiredNameIsCheckedAgainAtAccept()
{
    TestDataFolder f;
    DataStore &store = f.open();
    HorseForm form(store, {});
    form.insert();
    form.setText(F::BDNumber, QStringLiteral("H1"));
    // Answering No to the question keeps the insert open with focus on the empty name.
    f.prompts.reply(Button::No);
    QVERIFY(!form.accept());
    QCOMPARE(f.prompts.texts(),
             QStringList{QStringLiteral("This field must contain a value\r\nDo you want to cancel this record insertion")});
    QCOMPARE(form.focus(), std::optional<HorseField>(F::HorseName));
    QVERIFY(form.isEditing());
    // Leaving the empty box: Yes abandons the insert.
    f.prompts.reply(Button::Yes);
    // With Yes, leaving the empty name ends editing without writing a horse.
    QVERIFY(form.leaving(F::HorseName));
    QVERIFY(!form.isEditing());
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM Horses"), 0);
}

void TestHorseForm::prefillAndOptions()
{
    TestDataFolder f;
    DataStore &store = f.open();
    HorseFormOptions options;
    // startOnNewRow opens straight into inserting with the prefill in the boxes.
    options.startOnNewRow = true;
    options.prefill = HorseRow{0, QStringLiteral("Dancer"), QStringLiteral("H1"), QStringLiteral("P1")};
    options.hidden = FormCommand::Navigation;
    HorseForm form(store, options);
    QCOMPARE(form.caption(), QStringLiteral("Horse - Insert"));
    QCOMPARE(form.mode(), Mode::Inserting);
    QCOMPARE(form.text(F::HorseName), QStringLiteral("Dancer"));
    QCOMPARE(form.text(F::BDNumber), QStringLiteral("H1"));
    QCOMPARE(form.text(F::PassportNumber), QStringLiteral("P1"));
    // Navigation is hidden by the options, and Delete is not shown here. The index box cannot be
    // edited.
    QVERIFY(!form.isShown(FormCommand::Navigation));
    QVERIFY(!form.isShown(FormCommand::Delete));
    QVERIFY(!form.isEditable(F::HorseIndex));
    QVERIFY(form.accept());
    // After accept, the hidden navigation also stays disabled, while edit and insert are enabled
    // and delete is not.
    QVERIFY(!form.enabled().navigation);
    QVERIFY(form.enabled().edit && form.enabled().insert && !form.enabled().deleteHorse);
    form.insert();
    // The prefill serves only the first insert; a second insert starts blank with focus on the
    // name.
    QCOMPARE(form.text(F::HorseName), QString()); // used once
    QCOMPARE(form.focus(), std::optional<HorseField>(F::HorseName));

    // keyTyped turns the first letter of an empty horse name into a capital. Later letters and
    // other fields get an empty replacement.
    const forms::KeyResult first = form.keyTyped(F::HorseName, QStringLiteral("d"));
    QCOMPARE(first.replacement, QStringLiteral("D"));
    form.setText(F::HorseName, QStringLiteral("D"));
    QCOMPARE(form.keyTyped(F::HorseName, QStringLiteral("a")).replacement, QString());
    QCOMPARE(form.keyTyped(F::BDNumber, QStringLiteral("h")).replacement, QString());
}

void TestHorseForm::navigationAndDelete()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // The horses are added out of name order, so the checks show the form orders by name rather
    // than by key.
    const qint64 bravo = test::addHorse(store, QStringLiteral("Bravo"));
    const qint64 alpha = test::addHorse(store, QStringLiteral("Alpha"));
    const qint64 charlie = test::addHorse(store, QStringLiteral("Charlie"));
    HorseFormOptions options;
    options.deleteAllowed = true;
    HorseForm form(store, options);
    QCOMPARE(form.currentHorse(), alpha); // the first by name
    form.last();
    QCOMPARE(form.currentHorse(), charlie);
    // next on the last horse stays where it is.
    form.next();
    QCOMPARE(form.currentHorse(), charlie);
    form.prior();
    QCOMPARE(form.currentHorse(), bravo);
    form.first();
    QCOMPARE(form.currentHorse(), alpha);
    // Deleting the first horse after Yes moves the form to the next horse by name and removes the
    // deleted horse's extra row.
    f.prompts.reply(Button::Yes, QStringLiteral("Are you sure that you want to delete horse Alpha?"));
    form.deleteHorse();
    QCOMPARE(form.currentHorse(), bravo);
    QCOMPARE(test::count(store.db(), "SELECT COUNT(*) FROM HorsesExtra WHERE HorseIndex = ?", {alpha}), 0);
}

QTEST_GUILESS_MAIN(TestHorseForm)
#include "test_horseform.moc"
