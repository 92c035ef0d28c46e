// Riders and horses from a workbook of any layout: the columns chosen for
// the program's fields, distinct rows, names split and checked, an action
// proposed per row against the register (names without regard to case, BD
// numbers exactly), and the update in one transaction.
#include "importfixture.h"
#include "sheetfiles.h"
#include "sheetimport.h"
#include "testdatafolder.h"

#include <QtTest>

using namespace rw;
using namespace rw::imports;
using namespace rw::test::imports;
using rw::test::TestDataFolder;
using F = SheetImport;

namespace {

// Riders as first name, surname, BD, in the order of their keys.
Grid riderNames(DataStore &store)
{
    Grid g;
    // riders() lists the surname first, in the same order addRider takes. Swapping the first two
    // cells gives grids written first name first, like the expected rows of the tests.
    for (const QStringList &r : rw::test::imports::riders(store))
        g << QStringList{r.at(1), r.at(0), r.at(2)};
    return g;
}

// Collects each row's Comments cell in row order, so a single comparison checks the error,
// proposal or outcome of every row.
QStringList comments(const SheetImport &import)
{
    QStringList c;
    for (const auto &row : import.rows())
        c << row.comments;
    return c;
}

// Writes the sheet to Input and loads it, its columns matched as given
// (field -> column).
void loadSheet(TestDataFolder &f, SheetImport &import, const Grid &grid, const QList<QPair<int, int>> &matches)
{
    const QString path = f.paths.input + "/Members.xlsx";
    // A failed QVERIFY here returns from this helper only. The calling slot then goes on to its
    // own checks, which fail in turn.
    QVERIFY(rw::test::writeXlsx(path, grid));
    QVERIFY(import.load(path));
    // Each pair picks a sheet column by index for one field. chooseColumn answers false when the
    // choice is refused.
    for (const auto &[field, column] : matches)
        QVERIFY(import.chooseColumn(field, column));
    // processFields is reached only when the chosen columns form a set that can be processed. For
    // example, FullName with RiderBD is such a set, and FullName alone is not.
    QVERIFY(import.canProcessFields());
    import.processFields();
}

} // namespace

// Each slot builds its own TestDataFolder, so no register rows and no scripted replies carry over
// from one slot to the next.
class TestSheetImport : public QObject {
    Q_OBJECT

private slots:
    void fullNames_data();
    void fullNames();
    void proposals_data();
    void proposals();
    void distinctRowsByCells();
    void columnChoice();
    void errorRowsAreLeftAlone();
    void updateChecksTheEditedGridAgain();
    void typedReplaceNeedsOneHolder();
    void databaseErrorRollsEverythingBack();
    void horses();
    void missingFile();
};

void TestSheetImport::fullNames_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<int>("answer"); // to the three-word question; 0: none asked
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("surname");
    // The title is dropped and the two words left become the first name and surname.
    QTest::newRow("title and two words") << "Mrs Ann Smith" << 0 << "" << "Ann" << "Smith";
    // The title is recognised in small letters and with a trailing dot, and runs of spaces count
    // as single gaps.
    QTest::newRow("title in small letters") << "dr.  Ann   Smith" << 0 << "" << "Ann" << "Smith";
    // Each expected comment ends in a space, and it must match the row's text exactly.
    QTest::newRow("a title alone") << "Mr" << 0 << "ERROR - No Name " << "" << "";
    QTest::newRow("one word") << "Smith" << 0 << "ERROR - First Name and Surname required " << "" << "";
    QTest::newRow("four words") << "A B C D" << 0 << "ERROR - Too many words in name " << "" << "";
    // Only a three-word name asks a question. Yes puts the middle word with the first name, No
    // puts it with the surname, and Cancel marks the row as an error.
    QTest::newRow("three words, Yes") << "Ann Marie Smith" << int(Button::Yes) << "" << "Ann Marie" << "Smith";
    QTest::newRow("three words, No") << "Ann Marie Smith" << int(Button::No) << "" << "Ann" << "Marie Smith";
    QTest::newRow("three words, Cancel") << "Ann Marie Smith" << int(Button::Cancel)
                                         << "ERROR - Name processiing cancelled " << "" << "";
    // A reserved name is still split into its cells, even though the row carries an error.
    QTest::newRow("reserved surname") << "Coffee Break" << 0 << "ERROR - Reserved name " << "Coffee" << "Break";
    // 37 characters is one over the limit of 36. The first name "Al" is still kept.
    QTest::newRow("surname too long") << "Al " + QString(37, 'x') << 0 << "ERROR - Surname > 36 Chrs " << "Al"
                                      << QString(37, 'x');
}

void TestSheetImport::fullNames()
{
    QFETCH(QString, fullName);
    QFETCH(int, answer);
    QFETCH(QString, comment);
    QFETCH(QString, first);
    QFETCH(QString, surname);
    TestDataFolder f;
    DataStore &store = f.open();
    SheetImport import(store, Register::Riders);
    loadSheet(f, import, {{"Name", "BD"}, {fullName, "#123"}}, {{F::FullName, 0}, {F::RiderBD, 1}});
    // Messages from loading are discarded, so the checks below see only what validation showed.
    f.prompts.clear();
    // The answer is scripted together with the question text it is meant for.
    if (answer)
        f.prompts.reply(Answer(answer), "Rider name: Ann Marie Smith has three names.\r\n\r\nClick Yes to combine the "
                                        "middle name with the First Name.\r\nClick No to combine the middle name with "
                                        "the Surname.\r\nClick Cancel to ignore this name");
    // validate answers true only when the row ends without an error comment.
    QCOMPARE(import.validate(), comment.isEmpty());
    // Every scripted reply must have been taken, so when an answer is given the three-word
    // question was really asked.
    QVERIFY(f.prompts.scriptUsedUp());
    const auto &row = import.rows().at(0);
    QCOMPARE(row.comments, comment);
    QCOMPARE(row.values.at(F::FirstName), first);
    QCOMPARE(row.values.at(F::Surname), surname);
    QCOMPARE(row.values.at(F::RiderBD), QStringLiteral("123")); // a number cell as its text
    // An error also sets the status label, and the last message starts with the validation error
    // notice.
    if (!comment.isEmpty()) {
        QCOMPARE(import.statusLabel(), QStringLiteral("The Comments column shows validation errors in red"));
        QVERIFY(f.prompts.lastText().startsWith("Validation Errors\r\nPlease correct errors shown in red"));
    }
}

void TestSheetImport::proposals_data()
{
    QTest::addColumn<Grid>("register_");       // first, surname, BD
    QTest::addColumn<Grid>("sheet");          // first, surname, BD
    QTest::addColumn<QStringList>("answers"); // "yes"/"no" to the replace questions, in order
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("proposed");
    QTest::addColumn<QStringList>("updated");
    QTest::addColumn<Grid>("after");
    // The question names the rider who already holds the BD number and the name from the sheet.
    const QString replaceQuestion = "BD Number 123 Exists\r\nRider name Ann Jones\r\ndo you wish to replace that name with Ann Smith";
    // Yes renames the existing rider in place. The register keeps one row for BD 123.
    QTest::newRow("BD held by another name, Yes: renamed by key")
        << Grid{{"Ann", "Jones", "123"}} << Grid{{"Ann", "Smith", "123"}} << QStringList{"yes"}
        << QStringList{replaceQuestion} << QStringList{"Replace Name"} << QStringList{"First Name and Surname Replaced"}
        << Grid{{"Ann", "Smith", "123"}};
    // No leaves Ann Jones alone and adds a second rider with the same BD number.
    QTest::newRow("BD held by another name, No: a second 123")
        << Grid{{"Ann", "Jones", "123"}} << Grid{{"Ann", "Smith", "123"}} << QStringList{"no"}
        << QStringList{replaceQuestion} << QStringList{"Insert New Record"} << QStringList{"New rider record created"}
        << Grid{{"Ann", "Jones", "123"}, {"Ann", "Smith", "123"}};
    // The accented capital and the upper-case names still match, so both rows exist. The second
    // row has no BD number and is matched on its names alone.
    QTest::newRow("names compared without regard to case")
        << Grid{{QStringLiteral("\u00c9mile"), "Roux", "9"}, {"Jo", "Bell", ""}}
        << Grid{{QStringLiteral("\u00c9MILE"), "ROUX", "9"}, {"JO", "BELL", ""}} << QStringList{} << QStringList{}
        << QStringList{"Exists - No action required", "Exists - No action required"} << QStringList{"Exists - No action required", "Exists - No action required"}
        << Grid{{QStringLiteral("\u00c9mile"), "Roux", "9"}, {"Jo", "Bell", ""}};
    // The joined text is the same in both, but first name and surname are compared one by one, so
    // "Ann Marie"/"Smith" and "Ann"/"Marie Smith" differ and a new record is inserted.
    QTest::newRow("first name and surname compared apart")
        << Grid{{"Ann Marie", "Smith", ""}} << Grid{{"Ann", "Marie Smith", ""}} << QStringList{} << QStringList{}
        << QStringList{"Insert New Record"} << QStringList{"New rider record created"}
        << Grid{{"Ann Marie", "Smith", ""}, {"Ann", "Marie Smith", ""}};
    // The names match, so the row exists. Its BD number 55 is not written into the register, which
    // keeps its empty BD.
    QTest::newRow("BD nobody holds, same names exist")
        << Grid{{"Ann", "Smith", ""}} << Grid{{"Ann", "Smith", "55"}} << QStringList{} << QStringList{}
        << QStringList{"Exists - No action required"} << QStringList{"Exists - No action required"}
        << Grid{{"Ann", "Smith", ""}};
    // Two riders hold BD 7. The sheet row matches the second, so it exists and no question is
    // asked.
    QTest::newRow("several holders: exists when any matches")
        << Grid{{"Al", "One", "7"}, {"Bo", "Two", "7"}} << Grid{{"Bo", "Two", "7"}} << QStringList{} << QStringList{}
        << QStringList{"Exists - No action required"} << QStringList{"Exists - No action required"}
        << Grid{{"Al", "One", "7"}, {"Bo", "Two", "7"}};
    // Cy Three matches neither holder. Only the lower key, Al One, is asked about, and Yes renames
    // that row while Bo Two stays as it is.
    QTest::newRow("several holders: the lowest key is asked about")
        << Grid{{"Al", "One", "7"}, {"Bo", "Two", "7"}} << Grid{{"Cy", "Three", "7"}} << QStringList{"yes"}
        << QStringList{"BD Number 7 Exists\r\nRider name Al One\r\ndo you wish to replace that name with Cy Three"}
        << QStringList{"Replace Name"} << QStringList{"First Name and Surname Replaced"}
        << Grid{{"Cy", "Three", "7"}, {"Bo", "Two", "7"}};
    // The register is empty. The second row differs only in case, so it is not dropped as a repeat
    // at load, but proposing sees the first row's pending insert and marks it as existing. Only
    // one rider is written.
    QTest::newRow("a row repeated by a later one exists")
        << Grid{} << Grid{{"Ann", "Smith", "1"}, {"ANN", "SMITH", "1"}} << QStringList{} << QStringList{}
        << QStringList{"Insert New Record", "Exists - No action required"}
        << QStringList{"New rider record created", "Exists - No action required"} << Grid{{"Ann", "Smith", "1"}};
}

void TestSheetImport::proposals()
{
    QFETCH(Grid, register_);
    QFETCH(Grid, sheet);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, proposed);
    QFETCH(QStringList, updated);
    QFETCH(Grid, after);
    TestDataFolder f;
    DataStore &store = f.open();
    // addRider takes the surname first.
    for (const QStringList &r : register_)
        addRider(store, {r.at(1), r.at(0), r.at(2)});
    // The keys are captured in ascending order before the import, so they can be compared
    // afterwards.
    const QList<qint64> keysBefore = [&] {
        QList<qint64> k;
        QSqlQuery q = sql::exec(store.db(), "SELECT RiderIndex FROM Riders ORDER BY RiderIndex");
        while (q.next())
            k << q.value(0).toLongLong();
        return k;
    }();
    SheetImport import(store, Register::Riders);
    // A header row comes first. The columns are then chosen by index, not by their header text.
    Grid grid = {{"First", "Last", "BD"}};
    for (const QStringList &r : sheet)
        grid << r;
    loadSheet(f, import, grid, {{F::FirstName, 0}, {F::Surname, 1}, {F::RiderBD, 2}});
    QVERIFY(import.validate());
    f.prompts.clear();
    // Replies are queued in the order the questions come. Any answer other than "yes" becomes No.
    for (const QString &a : answers)
        f.prompts.reply(a == "yes" ? Button::Yes : Button::No);
    QCOMPARE(import.propose(), Outcome::Done);
    QStringList asked;
    // Only confirmations are questions. Information messages, such as the one at the end, are left
    // out.
    for (const auto &r : f.prompts.records()) {
        if (r.kind == MessageKind::Confirmation)
            asked << r.text;
    }
    QCOMPARE(asked, questions);
    QCOMPARE(comments(import), proposed);
    QCOMPARE(import.update(), Outcome::Done);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("All records processed"));
    QCOMPARE(comments(import), updated);
    QCOMPARE(riderNames(store), after);
    // A rename keeps the rider's key.
    QList<qint64> keysAfter;
    QSqlQuery q = sql::exec(store.db(), "SELECT RiderIndex FROM Riders ORDER BY RiderIndex");
    while (q.next())
        keysAfter << q.value(0).toLongLong();
    // Only the leading keys are compared. Inserts add keys after them, but each key that existed
    // before must still be there, in the same order.
    QCOMPARE(keysAfter.mid(0, keysBefore.size()), keysBefore);
}

void TestSheetImport::distinctRowsByCells()
{
    TestDataFolder f;
    DataStore &store = f.open();
    SheetImport import(store, Register::Riders);
    loadSheet(f, import,
              {{"First", "Last", "BD"}, {"Ann", "Smith", "1"}, {"Ann", "Smith", "1"}, {"AnnS", "mith", "1"},
               {"", "", ""}, {"Bo", "Bell", ""}},
              {{F::FirstName, 0}, {F::Surname, 1}, {F::RiderBD, 2}});
    // Of the five data rows, the repeated "Ann Smith 1" collapses into one and the blank row is
    // dropped. "AnnS mith" stays, because rows are compared cell by cell and not by their joined
    // text. That leaves 3 rows.
    QCOMPARE(import.rows().size(), 3);
    QCOMPARE(import.rows().at(1).values.at(F::FirstName), QStringLiteral("AnnS"));
}

void TestSheetImport::columnChoice()
{
    TestDataFolder f;
    DataStore &store = f.open();
    SheetImport import(store, Register::Riders);
    QVERIFY(rw::test::writeXlsx(f.paths.input + "/m.xlsx", {{"Name", "First", "Last", "BD"}, {"Ann Smith", "Ann", "Smith", "1"}}));
    QVERIFY(import.load(f.paths.input + "/m.xlsx"));
    f.prompts.clear();
    // -1 means no field is selected, and the choice is refused with a message.
    QVERIFY(!import.chooseColumn(-1, 1));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Please select a row to match first"));
    QVERIFY(import.chooseColumn(F::FullName, 0)); // column A can be chosen
    QCOMPARE(import.matches().at(F::FullName).columnName, QStringLiteral("Name"));
    // A full name alone is not enough; a BD column must also be chosen.
    QVERIFY(!import.canProcessFields());
    QVERIFY(import.chooseColumn(F::RiderBD, 3));
    QVERIFY(import.canProcessFields());
    // Choosing a first name while full name processing is selected asks first. No keeps the full
    // name column, still at 0.
    f.prompts.reply(Button::No, "Full Name processing has already been selected.\r\nDo you now want to change to "
                                "First Name / Surname processing?");
    QVERIFY(!import.chooseColumn(F::FirstName, 1));
    QCOMPARE(import.matches().at(F::FullName).column, 0);
    // Yes clears the full name match, leaving column -1, and takes the first name.
    f.prompts.reply(Button::Yes);
    QVERIFY(import.chooseColumn(F::FirstName, 1));
    QCOMPARE(import.matches().at(F::FullName).column, -1);
    // A first name needs its surname before the fields can be processed.
    QVERIFY(!import.canProcessFields());
    QVERIFY(import.chooseColumn(F::Surname, 2));
    QVERIFY(import.canProcessFields());
    // Switching back to the full name clears both the first name and surname columns.
    f.prompts.reply(Button::Yes, "First Name / Surname processing has already been selected.\r\nDo you now want to "
                                 "change to Full Name processing?");
    QVERIFY(import.chooseColumn(F::FullName, 0));
    QCOMPARE(import.matches().at(F::FirstName).column, -1);
    QCOMPARE(import.matches().at(F::Surname).column, -1);
    QVERIFY(f.prompts.scriptUsedUp());
}

void TestSheetImport::errorRowsAreLeftAlone()
{
    TestDataFolder f;
    DataStore &store = f.open();
    SheetImport import(store, Register::Riders);
    loadSheet(f, import, {{"Name", "BD"}, {"Mr", "1"}, {"Ann Smith", "2"}}, {{F::FullName, 0}, {F::RiderBD, 1}});
    // The title-only row "Mr" fails validation.
    QVERIFY(!import.validate());
    f.prompts.clear();
    // No leaves the import Abandoned, with no actions proposed.
    f.prompts.reply(Button::No, "There are still validation Errors marked in red\r\nDo you wish to ignore those riders "
                                "and continue with the rest?");
    QCOMPARE(import.propose(), Outcome::Abandoned);
    // Yes goes on. The error row keeps its error comment, and only the valid row gets an action.
    f.prompts.reply(Button::Yes);
    QCOMPARE(import.propose(), Outcome::Done);
    QCOMPARE(comments(import), (QStringList{"ERROR - No Name ", "Insert New Record"}));
    QCOMPARE(import.update(), Outcome::Done);
    QCOMPARE(comments(import), (QStringList{"ERROR - No Name ", "New rider record created"}));
    QCOMPARE(riderNames(store), (Grid{{"Ann", "Smith", "2"}}));
}

void TestSheetImport::updateChecksTheEditedGridAgain()
{
    TestDataFolder f;
    DataStore &store = f.open();
    SheetImport import(store, Register::Riders);
    loadSheet(f, import, {{"Name", "BD"}, {"Ann Smith", "1"}, {"Bo Bell", "2"}}, {{F::FullName, 0}, {F::RiderBD, 1}});
    QVERIFY(import.validate());
    QCOMPARE(import.propose(), Outcome::Done);
    import.rows()[0].values[F::Surname] = QString(40, 'x'); // edited in the grid
    f.prompts.clear();
    // update validates each row again. The edited row gets the error and is skipped, while Bo Bell
    // is still inserted, and the import reports Refused.
    QCOMPARE(import.update(), Outcome::Refused);
    QCOMPARE(f.prompts.texts(), QStringList{"Not all records processed"});
    QCOMPARE(comments(import), (QStringList{"ERROR - Surname > 36 Chrs ", "New rider record created"}));
    QCOMPARE(riderNames(store), (Grid{{"Bo", "Bell", "2"}}));
}

void TestSheetImport::typedReplaceNeedsOneHolder()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // addRider takes the surname first, so these are Al One and Bo Two, both with BD 7, and Cy
    // Three with BD 8.
    addRider(store, {"One", "Al", "7"});
    addRider(store, {"Two", "Bo", "7"});
    addRider(store, {"Three", "Cy", "8"});
    SheetImport import(store, Register::Riders);
    loadSheet(f, import, {{"First", "Last", "BD"}, {"Di", "Four", "7"}, {"Ed", "Five", "8"}},
              {{F::FirstName, 0}, {F::Surname, 1}, {F::RiderBD, 2}});
    QVERIFY(import.validate());
    import.rows()[0].comments = "Replace";
    import.rows()[1].comments = "Replace";
    f.prompts.clear();
    // BD 7 has two holders, so row 0 cannot be replaced and gets an error. BD 8 has one holder,
    // who is renamed to Ed Five.
    QCOMPARE(import.update(), Outcome::Refused);
    QCOMPARE(comments(import), (QStringList{"ERROR - Replace needs one rider with this BD Number ",
                                            "First Name and Surname Replaced"}));
    QCOMPARE(riderNames(store), (Grid{{"Al", "One", "7"}, {"Bo", "Two", "7"}, {"Ed", "Five", "8"}}));
}

void TestSheetImport::databaseErrorRollsEverythingBack()
{
    TestDataFolder f;
    if (TestDataFolder::onServer())
        QSKIP("the refusing trigger is written for the file store");
    DataStore &store = f.open();
    // A TEMP trigger belongs to this connection alone. It aborts any insert whose surname is
    // 'Boom', which is the second sheet row.
    sql::run(store.db(), "CREATE TEMP TRIGGER refuse_boom BEFORE INSERT ON Riders WHEN NEW.Surname = 'Boom' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    SheetImport import(store, Register::Riders);
    loadSheet(f, import, {{"Name", "BD"}, {"Ann Smith", "1"}, {"Bo Boom", "2"}}, {{F::FullName, 0}, {F::RiderBD, 1}});
    QVERIFY(import.validate());
    QCOMPARE(import.propose(), Outcome::Done);
    f.prompts.clear();
    // The second insert fails, and the first rider's insert is undone as well. The comments keep
    // their proposed actions, and the register ends empty.
    QCOMPARE(import.update(), Outcome::Failed);
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Not all records processed"));
    QCOMPARE(comments(import), (QStringList{"Insert New Record", "Insert New Record"}));
    QCOMPARE(rw::test::imports::riders(store), Grid{});
}

void TestSheetImport::horses()
{
    TestDataFolder f;
    DataStore &store = f.open();
    // addHorse takes the name, the BD number and a third, empty field, in the order horses() lists
    // them.
    addHorse(store, {"Bee", "B1", ""});
    SheetImport import(store, Register::Horses);
    loadSheet(f, import,
              {{"Horse", "BD"}, {"Tea", ""}, {QString(37, 'x'), ""}, {"Cee", "B1"}, {"BEE", "B1"}, {"Dee", "#42"}},
              {{F::HorseName, 0}, {F::HorseBD, 1}});
    f.prompts.clear();
    QVERIFY(!import.validate());
    // Rows without errors have empty comments until actions are proposed.
    QCOMPARE(comments(import), (QStringList{"ERROR - Reserved name ", "ERROR - Name > 36 Chrs ", "", "", ""}));
    QCOMPARE(f.prompts.lastText(),
             QStringLiteral("Validation Errors\r\nPlease correct errors shown in red in the original spreadsheet and "
                            "rerun\r\n(NB If you continue on to the Process Horses phase these horses will not be processed)"));
    f.prompts.reply(Button::Yes, "There are still validation Errors marked in red\r\nDo you wish to ignore those horses");
    // Yes proposes renaming Bee to Cee.
    f.prompts.reply(Button::Yes, "BD Number B1 Exists\r\nwith Horse Name Bee\r\ndo you wish to replace that name with Cee");
    // The register's horse is to be called Cee now.
    f.prompts.reply(Button::No, "BD Number B1 Exists\r\nwith Horse Name Cee\r\ndo you wish to replace that name with BEE");
    QCOMPARE(import.propose(), Outcome::Done);
    QCOMPARE(comments(import), (QStringList{"ERROR - Reserved name ", "ERROR - Name > 36 Chrs ", "Replace Name",
                                            "Insert New Record", "Insert New Record"}));
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Please check the proposed action for each horse\r\nAfter checking "
                                                  "click the Update button to complete the update process"));
    QCOMPARE(import.update(), Outcome::Done);
    QCOMPARE(comments(import), (QStringList{"ERROR - Reserved name ", "ERROR - Name > 36 Chrs ", "Horse Name replaced",
                                            "New Horse record inserted", "New Horse record inserted"}));
    // B1 is now held both by the renamed Cee and by the new BEE. "#42" is stored as "42".
    QCOMPARE(rw::test::imports::horses(store), (Grid{{"Cee", "B1", ""}, {"BEE", "B1", ""}, {"Dee", "42", ""}}));
}

void TestSheetImport::missingFile()
{
    TestDataFolder f;
    DataStore &store = f.open();
    SheetImport import(store, Register::Riders);
    f.prompts.clear();
    // The message names the full path of the missing file.
    QVERIFY(!import.load(f.paths.input + "/gone.xls"));
    QCOMPARE(f.prompts.texts(), QStringList{f.paths.input + "/gone.xls - File does not exist"});
    import.openCancelled();
    QCOMPARE(f.prompts.lastText(), QStringLiteral("Open file was cancelled"));
}

QTEST_GUILESS_MAIN(TestSheetImport)
#include "test_sheetimport.moc"
