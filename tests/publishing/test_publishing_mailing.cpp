// The steps of a mailing around the e-mail window: starting it (the
// 65-minute rule, "Have you already started ...", the one-show check), the
// recipient choice fixed once batched, a batch chosen 64 and 65 minutes
// after the last, Re-Batch's questions, and re-sending the flagged rows of a
// batch to a real FTPS server.

#include "emailbatches.h"
#include "emailmailing.h"
#include "ftptestserver.h"
#include "publishingfixture.h"
#include "testdatafolder.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace rw;
using namespace rw::publishing;
using namespace rw::publishing::emails;
using namespace rw::test;
using namespace rw::test::publishing;

// QTest data columns and QFETCH need their types registered as metatypes, so Button and Recipients
// values can be carried in the data tables below.
Q_DECLARE_METATYPE(rw::Button)
Q_DECLARE_METATYPE(rw::publishing::emails::Recipients)

namespace {

// Two shows of one rider each; in show 1 Ann rides her own horse in two
// classes and Bob rides Cy's horse.
struct TwoShows {
    // Key of the spring show whose three starts the tests turn into e-mail tables and batches.
    qint64 first = 0;
    // Key of the show a week later; it supplies the foreign row in a table of two shows and is the
    // show the picker hands back.
    qint64 second = 0;
};

// Builds both shows in one store. Ann is added both as rider 1 and as owner 1 with the same e-mail
// and address, and owns horse 1. Cy owns horse 2 but is never a rider. This split is what makes
// the rider, owner and both choices give different row and person counts later on.
TwoShows addTwoShows(DataStore &store)
{
    TwoShows s;
    s.first = addSpringShow(store);
    const qint64 novice = rows::addClass(store, s.first, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    const qint64 prelim = rows::addClass(store, s.first, kShowDay, QStringLiteral("02"), QStringLiteral("Prelim 7"), 7);
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    setAddress(store, 1, QStringLiteral("1 Hill Lane"));
    addRider(store, 2, QStringLiteral("Bob"), QStringLiteral("Ash"), QStringLiteral("bob@x.example"));
    addHorse(store, 1, QStringLiteral("Bonny"));
    addHorse(store, 2, QStringLiteral("Clyde"));
    addOwner(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"),
             QStringLiteral("1 Hill Lane"));
    addOwner(store, 2, QStringLiteral("Cy"), QStringLiteral("Dee"), QStringLiteral("cy@x.example"), QString());
    ownHorse(store, 1, 1);
    ownHorse(store, 2, 2);
    addStart(store, s.first, novice, 1, 1, 1);
    addStart(store, s.first, prelim, 1, 1, 1);
    addStart(store, s.first, novice, 2, 2, 2);

    // The second show is a week later and has one start of its own, so it only reaches a mailing
    // table when a test puts it there.
    s.second = rows::addShow(store, kShowDay.addDays(7), 1, {{QStringLiteral("Location"), QStringLiteral("Dale")}});
    const qint64 other = rows::addClass(store, s.second, kShowDay.addDays(7), QStringLiteral("01"), QStringLiteral("N"), 24);
    addStart(store, s.second, other, 1, 2, 2);
    return s;
}

// Each row's key, batch and processing time, to see that nothing moved.
QStringList batchState(DataStore &store)
{
    // Rows are read in FCC order so two snapshots compare equal whatever order the database
    // returns. Each row becomes one "key|batch|processed|flag" string, and a NULL column gives an
    // empty field.
    QStringList out;
    QSqlQuery q(store.db());
    q.exec(QStringLiteral("SELECT FCC, BatchNumber, DateProcessed, SendEmail FROM TableOfEmails ORDER BY FCC"));
    while (q.next())
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return out;
}

int count(DataStore &store, const QString &where, const QVariantList &values = {})
{
    // The caller's condition is appended after WHERE and its values are bound in order; "1 = 1"
    // counts every row of the table.
    return sql::scalar(store.db(), QStringLiteral("SELECT COUNT(*) FROM TableOfEmails WHERE ") + where, values).toInt();
}

// The first column of every data row of the site's file, read by xlrd.
QStringList namesInWorkbook(const QString &path)
{
    // Reads the written spreadsheet through an outside python3 with xlrd, so the check does not
    // rely on the program's own reader. Row 0 is skipped as the header, and each later row prints
    // its first cell on a line of its own.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, xlrd\n"
                            "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                            "print('\\n'.join(s.cell_value(r, 0) for r in range(1, s.nrows)))\n"),
             path});
    // A timeout after 30 seconds or a non-zero exit returns a single entry carrying stderr, so the
    // comparison that follows fails and shows the reason instead of an empty list.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("xlrd failed: ") + QString::fromUtf8(p.readAllStandardError())};
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Each slot builds its own data folder and store from nothing, so the tests share no state and may
// run in any order.
class MailingTest : public QObject {
    Q_OBJECT

private slots:
    void startingAMailing_data();
    void startingAMailing();
    void recipientChoiceFixedOnceBatched_data();
    void recipientChoiceFixedOnceBatched();
    void batchChosenAfterSixtyFiveMinutes_data();
    void batchChosenAfterSixtyFiveMinutes();
    void batchColumnsOfEachType_data();
    void batchColumnsOfEachType();
    void reBatchAnswers_data();
    void reBatchAnswers();
    void resendFlaggedRecipients();
    void resendUploadFailure();
};

void MailingTest::startingAMailing_data()
{
    QTest::addColumn<int>("minutesSinceLastBatch"); // -1: none stored
    // 2 adds one row of the second show to show 1's table before the mailing starts.
    QTest::addColumn<int>("showsInTable");
    // Scripted replies, in order, to the "already started" question; an empty list means the
    // question must not be asked.
    QTest::addColumn<QList<rw::Button>>("answers");
    // Whether the show picker returns the second show or closes without a choice.
    QTest::addColumn<bool>("picks");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("lastText");
    // Rows left in TableOfEmails after the call.
    QTest::addColumn<int>("rowsAfter");

    const QString question =
        "You have chosen to send emails containing Times.\r\n\r\nHave you already started sending Times emails for this show?";
    // The table of show 1 holds four rows: Ann as owner rider in two
    // classes, Bob and his horse's owner Cy; show 2's table two.
    QTest::newRow("cancel") << -1 << 1 << QList<Button>{Button::Cancel} << false << false << question << 4;
    // No leads to the picker, and a closed picker ends the mailing without touching the table.
    QTest::newRow("no, picker closed") << -1 << 1 << QList<Button>{Button::No} << false << false << question << 4;
    QTest::newRow("no with a show") << -1 << 2 << QList<Button>{Button::No} << true << true << question << 2;
    // A last batch exactly 65 minutes back is allowed: last = 08:55, allowed from 10:00, and the
    // clock reads 10:00.
    QTest::newRow("yes keeps the table") << 65 << 1 << QList<Button>{Button::Yes} << false << true << question << 4;
    QTest::newRow("yes with a table of two shows")
        << -1 << 2 << QList<Button>{Button::Yes} << false << false
        << "Email table records are not for Times emails\r\nor, there records for more than one show in the table." << 5;
    // Last batch at 08:56, so the refusal comes before any question and names 10:01; the body
    // rewrites the 10:00 placeholder to that time.
    QTest::newRow("64 minutes after the last batch")
        << 64 << 1 << QList<Button>{} << false << false
        << "The next batch of emails cannot be selcted for processing before: 05/06/24 10:00" << 4;
}

void MailingTest::startingAMailing()
{
    QFETCH(int, minutesSinceLastBatch);
    QFETCH(int, showsInTable);
    QFETCH(QList<rw::Button>, answers);
    QFETCH(bool, picks);
    QFETCH(bool, opens);
    QFETCH(QString, lastText);
    QFETCH(int, rowsAfter);

    TestDataFolder folder;
    DataStore &store = folder.open();
    const TwoShows shows = addTwoShows(store);
    // The call returns 3 while the table holds four rows, because Bob's start gives both a rider
    // row for Bob and an owner row for Cy.
    QCOMPARE(buildTable(store, EmailType::Times, shows.first, QStringLiteral("05/06/24")), 3);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    // FCC 99 with ShowFCC of the second show makes the table span two shows; this is the case the
    // Yes answer must refuse.
    if (showsInTable == 2) // a row of another show left in the table
        sql::insertRow(store.db(), QStringLiteral("TableOfEmails"),
                       {{QStringLiteral("FCC"), 99}, {QStringLiteral("ShowFCC"), shows.second},
                        {QStringLiteral("FullName"), QStringLiteral("Bob Ash")}, {QStringLiteral("RecType"), QStringLiteral("Rider")},
                        {QStringLiteral("EmailType"), QStringLiteral("Times")}});
    // The clock is fixed at 10:00 on the show day so that both the 65-minute rule and the expected
    // refusal time are known.
    const QDateTime now(kShowDay, QTime(10, 0));
    folder.clock.set(now);
    if (minutesSinceLastBatch >= 0) {
        const QDateTime last = now.addSecs(-60 * minutesSinceLastBatch);
        // The last batch time is kept as two preference fields; readPreferences reloads them so
        // that startMailing sees the new values.
        preferences::writeFields(store.db(), {{QStringLiteral("PrefDate2"), formats::isoDate(last.date())},
                                              {QStringLiteral("PrefTime2"), formats::isoTime(last.time())}});
        store.readPreferences();
        // The refusal names the first moment allowed: 65 minutes after it.
        lastText.replace(QStringLiteral("10:00"), formats::time(last.addSecs(65 * 60).time()));
    }
    // Each reply is queued against the opening sentence of the question it should answer.
    for (Button b : answers)
        folder.prompts.reply(b, QStringLiteral("You have chosen to send emails containing Times."));

    int pickerCalls = 0;
    // The picker counts its calls. It returns no value to act as a closed picker, or the second
    // show with a date to act as a choice.
    const bool opened = startMailing(store, EmailType::Times, [&]() -> std::optional<PickedShow> {
        ++pickerCalls;
        if (!picks)
            return std::nullopt;
        return PickedShow{shows.second, QStringLiteral("12/06/24")};
    });
    QCOMPARE(opened, opens);
    QCOMPARE(folder.prompts.lastText(), lastText);
    // The picker is called exactly once, and only when the first answer is No; Cancel, Yes and a
    // refusal before the question all leave it uncalled.
    QCOMPARE(pickerCalls, answers.value(0) == Button::No ? 1 : 0);
    // A reply left unused would mean the code asked fewer questions than the script expects.
    QVERIFY(folder.prompts.scriptUsedUp());
    QCOMPARE(count(store, QStringLiteral("1 = 1")), rowsAfter);
    if (!answers.isEmpty()) {
        const auto &asked = folder.prompts.records().first();
        // The question must offer all four buttons and point at a help topic.
        QVERIFY(asked.buttons == (Button::Yes | Button::No | Button::Cancel | Button::Help));
        QVERIFY(asked.helpTopic > 0);
    }
    // Picking a show replaces the table with one built for that show, and no recipient choice is
    // stored until it is batched.
    if (picks) { // a new table of the picked show, not yet batched
        QCOMPARE(mailingShow(store), shows.second);
        QVERIFY(!batchedRecipients(store));
    } else if (opens) {
        // A table that is kept stays as cut earlier, with all four rows in batch 1.
        QCOMPARE(count(store, QStringLiteral("BatchNumber = 1")), 4);
    }
}

void MailingTest::recipientChoiceFixedOnceBatched_data()
{
    // Choice passed to cutBatches; fixedTo is the choice read back afterwards.
    QTest::addColumn<Recipients>("choice");
    QTest::addColumn<int>("rowsBatched");
    QTest::addColumn<Recipients>("fixedTo");
    QTest::addColumn<QString>("label");
    // Only Both differs between the two labels, which gains a leading "Both" when a batched table
    // is opened.
    QTest::addColumn<QString>("labelOnOpening");
    // Ann owns her horse (two "Owner Rider" rows), Bob rides Cy's horse.
    QTest::newRow("riders") << Recipients::Riders << 3 << Recipients::Riders << "Only Rider Records Batched"
                            << "Only Rider Records Batched";
    QTest::newRow("owners") << Recipients::Owners << 3 << Recipients::Owners << "Only Owner Records Batched"
                            << "Only Owner Records Batched";
    // Both takes all four rows. Riders takes Ann's two rows plus Bob's, and Owners takes Ann's two
    // rows plus Cy's.
    QTest::newRow("both") << Recipients::Both << 4 << Recipients::Both << "Rider and Owner Records Batched"
                          << "Both Rider and Owner Records Batched";
}

void MailingTest::recipientChoiceFixedOnceBatched()
{
    QFETCH(Recipients, choice);
    QFETCH(int, rowsBatched);
    QFETCH(Recipients, fixedTo);
    QFETCH(QString, label);
    QFETCH(QString, labelOnOpening);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const TwoShows shows = addTwoShows(store);
    QCOMPARE(buildTable(store, EmailType::Times, shows.first, QString()), 3);
    QCOMPARE(count(store, QStringLiteral("1 = 1")), 4);
    const RecipientCounts counts = recipientCounts(store);
    // These counts are of people, not rows. Riders are Ann and Bob (2), owners are Ann and Cy (2),
    // and both together are Ann, Bob and Cy (3), although the table has four rows.
    QCOMPARE(recipientChoiceText(Recipients::Riders, counts), QStringLiteral("Riders Only (2)"));
    QCOMPARE(recipientChoiceText(Recipients::Owners, counts), QStringLiteral("Owners Only (2)"));
    QCOMPARE(recipientChoiceText(Recipients::Both, counts), QStringLiteral("Both Riders And Owners (3)"));
    QVERIFY(!batchedRecipients(store)); // the choice is open

    // Cutting the batches is what fixes the choice; after it, batchedRecipients reads the choice
    // back from the batched rows.
    QCOMPARE(cutBatches(store, choice), 1);
    QCOMPARE(count(store, QStringLiteral("BatchNumber = 1")), rowsBatched);
    QCOMPARE(recipientsLabel(choice, false), label);
    QCOMPARE(batchedRecipients(store), std::optional<Recipients>(fixedTo));
    QCOMPARE(recipientsLabel(*batchedRecipients(store), true), labelOnOpening);
}

void MailingTest::batchChosenAfterSixtyFiveMinutes_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("refusal");
    // The batch was stamped at 10:00, so 11:04 is one minute short of 10:00 + 65 minutes and the
    // refusal names 11:05.
    QTest::newRow("64 minutes") << QTime(11, 4)
                                << "The next batch cannot be selcted for processing before: 05/06/24 11:05";
    // At 11:05 the batch may be chosen; the prompts were cleared, so the empty expected text means
    // nothing was shown.
    QTest::newRow("65 minutes") << QTime(11, 5) << "";
}

void MailingTest::batchChosenAfterSixtyFiveMinutes()
{
    QFETCH(QTime, now);
    QFETCH(QString, refusal);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("N"), 24);
    // Thirty-one riders, each with a start in the one class, give 31 rows; cutting them gives two
    // batches.
    addRidersWithStarts(store, show, {fcc}, 31);
    QCOMPARE(buildTable(store, EmailType::Times, show, QString()), 31);
    QCOMPARE(cutBatches(store, Recipients::Both), 2);
    // Nothing has been stamped yet, so no time limit applies.
    QVERIFY(maySelectBatch(store)); // nothing handed over yet
    // Stamping marks batch 1 as handed over at 10:00; both the item text and the next allowed time
    // are taken from this stamp.
    QVERIFY(stampBatch(store, 1, QDateTime(kShowDay, QTime(10, 0))));

    QStringList items;
    for (const BatchItem &item : batchItems(store))
        items << item.text();
    // A stamped batch lists its number and its processing time, while an unstamped batch lists its
    // number only.
    QCOMPARE(items, (QStringList{QStringLiteral("No. 1   05/06/24 10:00"), QStringLiteral("No. 2")}));
    QCOMPARE(nextBatchOfTable(store), QDateTime(kShowDay, QTime(11, 5)));

    folder.clock.set(QDateTime(kShowDay, now));
    // Clearing the prompts first means lastText reflects only this call to maySelectBatch.
    folder.prompts.clear();
    QCOMPARE(maySelectBatch(store), refusal.isEmpty());
    QCOMPARE(folder.prompts.lastText(), refusal);
}

void MailingTest::batchColumnsOfEachType_data()
{
    // True builds a Results table and false builds a Times table; both come from the same start
    // and result.
    QTest::addColumn<bool>("results");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("Times") << false
                           << QStringList{"Name", "Horse", "Bridle Number", "Date", "Class", "Time", "Arena Name", "Test",
                                          "To Email", "From Email"}
                           << QStringList{"Ann Lee", "Bonny", "1", "05/06/24", "01", "09:30", "", "Novice 24",
                                          "ann@x.example", "ann@hill.example"};
    QTest::newRow("Results") << true
                             << QStringList{"Name", "Horse", "Date", "Class", "Test", "Percentage", "Class Place",
                                            "Section", "Section Place", "To Email", "From Email"}
                             << QStringList{"Ann Lee", "Bonny", "05/06/24", "01", "Novice 24", "66.50", "0", "O", "0",
                                            "ann@x.example", "ann@hill.example"};
}

void MailingTest::batchColumnsOfEachType()
{
    QFETCH(bool, results);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, cells);
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    const qint64 show = addSpringShow(store);
    const qint64 fcc = rows::addClass(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Novice 24"), 24);
    addRider(store, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@x.example"));
    addHorse(store, 1, QStringLiteral("Bonny"));
    addStart(store, show, fcc, 1, 1, 1);
    rows::addResult(store, show, kShowDay, QStringLiteral("01"), QStringLiteral("Bonny"), QStringLiteral("O"));
    // With no WHERE clause every ClassRecords row is updated; that is only the single result from
    // addResult, which is tied here to rider 1, horse 1, bridle 1 and the class.
    sql::exec(store.db(), QStringLiteral("UPDATE ClassRecords SET RiderIndex = 1, HorseIndex = 1, BridleNumber = 1, ClassFCC = ?"),
              {fcc});
    const EmailType type = results ? EmailType::Results : EmailType::Times;
    QCOMPARE(buildTable(store, type, show, QString()), 1);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);

    // Titles and row texts share column indexes for every type, and batchColumnShown picks the
    // columns the given type displays.
    const QStringList titles = batchColumnTitles();
    const QList<BatchRow> rows = batchRows(store, 1);
    QCOMPARE(rows.size(), 1);
    const QStringList texts = batchRowTexts(rows.first());
    QStringList visibleTitles;
    QStringList visibleCells;
    for (int c = 0; c < titles.size(); ++c)
        if (batchColumnShown(type, c)) {
            visibleTitles << titles[c];
            visibleCells << texts[c];
        }
    QCOMPARE(visibleTitles, shown);
    QCOMPARE(visibleCells, cells);
}

void MailingTest::reBatchAnswers_data()
{
    QTest::addColumn<QList<rw::Button>>("answers");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("lastQuestion");
    // The first question is "Do you really want recreate all batches?"; No ends the process with
    // nothing changed.
    QTest::newRow("not recreated") << QList<Button>{Button::No} << false << "Do you really want recreate all batches?";
    QTest::newRow("cancelled") << QList<Button>{Button::Yes, Button::Yes} << false
                               << "This process cannot be reversed.\r\nDo you want to cancel?";
    // Path: Yes, recreate; No, do not cancel; Yes, emails were sent; Cancel on the warning keeps
    // the batches.
    QTest::newRow("sent, then cancelled") << QList<Button>{Button::Yes, Button::No, Button::Yes, Button::Cancel} << false
                                          << "There is a good chance those emails will be sent again!";
    // The same path with Ok on the warning clears the batches.
    QTest::newRow("sent, sent again") << QList<Button>{Button::Yes, Button::No, Button::Yes, Button::Ok} << true
                                      << "There is a good chance those emails will be sent again!";
    // Answering No to "already been sent" skips the warning and clears at once.
    QTest::newRow("none sent") << QList<Button>{Button::Yes, Button::No, Button::No} << true
                               << "Have any emails already been sent?";
}

void MailingTest::reBatchAnswers()
{
    QFETCH(QList<rw::Button>, answers);
    QFETCH(bool, cleared);
    QFETCH(QString, lastQuestion);
    TestDataFolder folder;
    DataStore &store = folder.open();
    const TwoShows shows = addTwoShows(store);
    QCOMPARE(buildTable(store, EmailType::Times, shows.first, QString()), 3);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    // Stamping puts a processing time on the rows, so the snapshot also shows that a refused
    // Re-Batch leaves the stamps alone.
    QVERIFY(stampBatch(store, 1, QDateTime(kShowDay, QTime(10, 0))));
    const QStringList before = batchState(store);
    for (Button b : answers)
        folder.prompts.reply(b);

    QCOMPARE(reBatch(store), cleared);
    QVERIFY(folder.prompts.scriptUsedUp());
    QCOMPARE(folder.prompts.lastText(), lastQuestion);
    if (cleared) {
        // Clearing removes both the batch number and the processing time from every row.
        QCOMPARE(count(store, QStringLiteral("BatchNumber IS NOT NULL OR DateProcessed IS NOT NULL")), 0);
        QVERIFY(!batchedRecipients(store)); // the recipient choice is open again
        QVERIFY(batchItems(store).isEmpty());
    } else {
        // Any refusal leaves key, batch, time and flag of every row exactly as before.
        QCOMPARE(batchState(store), before);
    }
}

void MailingTest::resendFlaggedRecipients()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    // The clock is moved back three hours so that the first stamp differs from the stamp the
    // resend writes after the clock is reset.
    folder.clock.set(QDateTime::currentDateTime().addSecs(-3 * 3600)); // the server lists today's date
    const TwoShows shows = addTwoShows(store);
    QCOMPARE(buildTable(store, EmailType::Times, shows.first, QString()), 3);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    const QDateTime first = folder.clock.now();
    QVERIFY(stampBatch(store, 1, first));

    // Lists each unflagged person in batch 1 once, however many rows that person has. The expected
    // order follows the surnames Ash, Dee and Lee.
    auto names = [&] {
        QStringList out;
        for (const BatchRecipient &r : unflaggedRecipients(store, 1))
            out << r.fullName + QLatin1Char('|') + r.email;
        return out;
    };
    QCOMPARE(names(), (QStringList{"Bob Ash|bob@x.example", "Cy Dee|cy@x.example", "Ann Lee|ann@x.example"}));

    // Nothing flagged: nothing to process, nothing written.
    QVERIFY(!processSelection(store, FtpAccount{}, EmailType::Times, 1, nullptr, BatchRows::Flagged));
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("No Records to process"));
    QVERIFY(!QFile::exists(QDir(folder.paths.output).filePath(QStringLiteral("7$Emails.XLS"))));

    // Flagging takes every row of the recipient in the batch; unflagging
    // puts them back.
    QVERIFY(flagRecipient(store, 1, QStringLiteral("Ann Lee"), true));
    QVERIFY(flagRecipient(store, 1, QStringLiteral("Bob Ash"), true));
    QCOMPARE(names(), QStringList{"Cy Dee|cy@x.example"});
    QCOMPARE(batchRows(store, 1, BatchRows::Flagged).size(), 3);
    // Unflagging Bob leaves only Ann's two rows flagged, and these are the rows the resend must
    // carry.
    QVERIFY(flagRecipient(store, 1, QStringLiteral("Bob Ash"), false));
    QCOMPARE(names(), (QStringList{"Bob Ash|bob@x.example", "Cy Dee|cy@x.example"}));

    // A real FTPS server in the test, so the upload goes through the client's network code.
    FtpTestServer server({}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    folder.clock.set(QDateTime::currentDateTime());
    folder.prompts.clear();
    // Writes the flagged rows to the organisation's upload file, uploads it, and reports each of
    // the two steps.
    QVERIFY(processSelection(store, server.account(), EmailType::Times, 1, nullptr, BatchRows::Flagged));
    QCOMPARE(folder.prompts.texts(), (QStringList{QStringLiteral("Upload file created"),
                                                  QStringLiteral("Upload process completed for 7$Emails.XLS")}));
    const QString local = QDir(folder.paths.output).filePath(QStringLiteral("7$Emails.XLS"));
    // The workbook holds Ann's two rows and nothing of Bob or Cy.
    QCOMPARE(namesInWorkbook(local), (QStringList{"Ann Lee", "Ann Lee"}));

    QList<QUrl> opened;
    // The callback stands in for opening the URL and records each one it receives; returning true
    // reports success, and one URL is expected for the batch.
    QVERIFY(sendBatch(store, server.account(), EmailType::Times, 1, signatureOf(store),
                      [&](const QUrl &u) {
                          opened << u;
                          return true;
                      },
                      BatchRows::Flagged));
    QCOMPARE(opened.size(), 1);
    // Only Ann's rows are stamped again; every flag is down.
    const QString again = formats::isoTimestamp(folder.clock.now());
    // Only Ann's two resent rows get the new stamp. Bob's and Cy's two rows keep the first stamp,
    // and sending clears every flag.
    QCOMPARE(count(store, QStringLiteral("DateProcessed = ?"), {again}), 2);
    QCOMPARE(count(store, QStringLiteral("DateProcessed = ?"), {formats::isoTimestamp(first)}), 2);
    QCOMPARE(count(store, QStringLiteral("SendEmail = 1")), 0);

    // "Cancel" puts every flag down.
    QVERIFY(flagRecipient(store, 1, QStringLiteral("Cy Dee"), true));
    // clearFlags drops Cy's newly set flag as well.
    QVERIFY(clearFlags(store));
    QCOMPARE(count(store, QStringLiteral("SendEmail = 1")), 0);
}

void MailingTest::resendUploadFailure()
{
    TestDataFolder folder;
    DataStore &store = folder.open();
    setOrganisation(store);
    folder.clock.set(QDateTime::currentDateTime());
    const TwoShows shows = addTwoShows(store);
    QCOMPARE(buildTable(store, EmailType::Times, shows.first, QString()), 3);
    QCOMPARE(cutBatches(store, Recipients::Both), 1);
    QVERIFY(flagRecipient(store, 1, QStringLiteral("Cy Dee"), true));
    // The server starts without the Emails folder, so changing into that folder fails during the
    // upload.
    FtpTestServer server({QStringLiteral("--without"), QStringLiteral("Emails")}, QString());
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    // No is the answer to the folder error; the test then expects processSelection to return false
    // with the resend failure message.
    folder.prompts.reply(Button::No, QStringLiteral("Failed to change to folder: Emails"));
    QVERIFY(!processSelection(store, server.account(), EmailType::Times, 1, nullptr, BatchRows::Flagged));
    QCOMPARE(folder.prompts.lastText(), QStringLiteral("ReSend Upload Failed"));
    // The batch was never stamped and the failed upload stamps nothing.
    QCOMPARE(count(store, QStringLiteral("DateProcessed IS NOT NULL")), 0);
    // Cy has one row in the batch, and its flag is still set.
    QCOMPARE(count(store, QStringLiteral("SendEmail = 1")), 1); // still flagged for another try
}

// Runs the slots under a QCoreApplication with no GUI. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(MailingTest)
#include "test_publishing_mailing.moc"
