/*
 * Unit tests for the shell's settings: the development-mode password kept in a settings file, the
 * table status list read from the data store, the built-in help catalogue and the command-line
 * parser. Each test function gets a freshly opened TestDataFolder from init and loses it in
 * cleanup, so a password written or a table dropped in one test never reaches the next. The
 * password tests call devmode functions on the folder's DataPaths. The status tests call
 * tablesstatus with a callback that answers whether a test-library table can be reached. Checks on
 * messages read what the folder's prompts recorded.
 */
#include "commandline.h"
#include "developmentmode.h"
#include "helpcatalogue.h"
#include "tablesstatus.h"
#include "sql.h"
#include "testdatafolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;
using namespace rw::test;

// QtTest runs the private slots in declaration order, and each slot ending in _data feeds its rows
// to the slot of the same name without that suffix.
class TestShellSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pbkdf2MatchesPublishedVectors_data();
    void pbkdf2MatchesPublishedVectors();
    void withoutSettingDevelopmentModeCannotBeEntered();
    void passwordIsStoredAsSaltedHashForOwnerOnly();
    void damagedSettingIsNoSetting();
    void clearingLeavesDevelopmentMode();
    void passwordDialogRule();

    void tablesStatusListsEveryTableInOrder();
    void tablesStatusShowsRegisteredEdits();
    void unreachableTablesAreInactive();
    void currentStatusCanTellTheUser();

    void everyCitedHelpTopicHasItsPage();
    void unknownTopicOpensTheContents();
    void missingHelpShowsNothing();

    void commandLine_data();
    void commandLine();
    void commandLineBytes();

private:
    // Rebuilt for every test function, so each test starts on a folder with no settings file and
    // untouched tables.
    std::unique_ptr<TestDataFolder> m_folder;
};

void TestShellSettings::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_folder->open();
}

void TestShellSettings::cleanup()
{
    // Destroying the folder here means the next init always starts on a new one.
    m_folder.reset();
}

void TestShellSettings::pbkdf2MatchesPublishedVectors_data()
{
    // Each row gives password, salt, iteration count and the expected key; the key length asked of
    // pbkdf2Sha256 is taken from the size of the expected bytes.
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("expected");
    // PBKDF2-HMAC-SHA256 vectors of RFC 7914, section 11.
    QTest::newRow("c=1") << QByteArray("passwd") << QByteArray("salt") << 1
                         << QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                                "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    // A single round cannot show a loop that stops early or chains its rounds wrongly; this row,
    // with 80000 rounds, does.
    QTest::newRow("c=80000") << QByteArray("Password") << QByteArray("NaCl") << 80000
                             << QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                                                    "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

void TestShellSettings::pbkdf2MatchesPublishedVectors()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, expected);
    // Comparing hex strings makes a failure print readable digits. Each expected key here is 128
    // hex digits, so the key length asked for is 64 bytes.
    QCOMPARE(devmode::pbkdf2Sha256(password, salt, iterations, int(expected.size())).toHex(), expected.toHex());
}

void TestShellSettings::withoutSettingDevelopmentModeCannotBeEntered()
{
    const DataPaths &paths = m_folder->paths;
    // A new folder has no settings file, and with no file development mode stays off.
    QVERIFY(!QFile::exists(devmode::settingsFile(paths)));
    QVERIFY(!devmode::isEnabled(paths));
    // No built-in password opens it: not an empty one, not a guessed one.
    for (const QString &guess : {QString(), QStringLiteral("password"), QStringLiteral("Ringwell"),
                                 QStringLiteral("admin")})
        QVERIFY(!devmode::checkPassword(paths, guess));
}

void TestShellSettings::passwordIsStoredAsSaltedHashForOwnerOnly()
{
    const DataPaths &paths = m_folder->paths;
    const QString secret = QStringLiteral("Piaffe-2025!");
    QString error;
    // If setPassword fails, QVERIFY2 prints the error text it reported.
    QVERIFY2(devmode::setPassword(paths, secret, &error), qPrintable(error));
    QVERIFY(devmode::isEnabled(paths));
    QVERIFY(devmode::checkPassword(paths, secret));
    // Only the case of the first letter differs, so the check must be case-sensitive.
    QVERIFY(!devmode::checkPassword(paths, QStringLiteral("piaffe-2025!")));
    QVERIFY(!devmode::checkPassword(paths, QString()));

    QFile f(devmode::settingsFile(paths));
    // Masking the permissions leaves only the group and other read and write bits, and all of them
    // must be clear.
    QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    // Neither the plain password nor its Base64 form may appear anywhere in the file.
    QVERIFY(!first.contains(secret.toUtf8()));
    QVERIFY(!first.contains(secret.toUtf8().toBase64()));

    // The same password again gets a new salt, so a new hash.
    QVERIFY(devmode::setPassword(paths, secret));
    // The file was closed after the first read, so it can be opened again. The content must differ
    // because setPassword draws a new salt on each call.
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray second = f.readAll();
    QVERIFY(first != second);
    QVERIFY(devmode::checkPassword(paths, secret));

    // An empty password is refused, and the refusal must come with an error message.
    QVERIFY(!devmode::setPassword(paths, QString(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(devmode::checkPassword(paths, secret)); // the refused change left the setting alone
}

void TestShellSettings::damagedSettingIsNoSetting()
{
    const DataPaths &paths = m_folder->paths;
    QVERIFY(devmode::setPassword(paths, QStringLiteral("secret")));
    QFile f(devmode::settingsFile(paths));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // A truncated hash.
    text.replace(QRegularExpression(QStringLiteral("hash=(\\S+)")).match(QString::fromLatin1(text)).captured(1).toLatin1(),
                 "AAAA");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    // A damaged hash counts as no setting at all, so isEnabled is false and even the right
    // password is rejected.
    QVERIFY(!devmode::isEnabled(paths));
    QVERIFY(!devmode::checkPassword(paths, QStringLiteral("secret")));
}

void TestShellSettings::clearingLeavesDevelopmentMode()
{
    const DataPaths &paths = m_folder->paths;
    QVERIFY(devmode::setPassword(paths, QStringLiteral("secret")));
    QVERIFY(devmode::clearPassword(paths));
    QVERIFY(!devmode::isEnabled(paths));
    QVERIFY(!devmode::checkPassword(paths, QStringLiteral("secret")));
    // With no settings file left, clearing again still reports success.
    QVERIFY(devmode::clearPassword(paths)); // nothing to clear is fine
}

void TestShellSettings::passwordDialogRule()
{
    QVERIFY(devmode::setPassword(m_folder->paths, QStringLiteral("secret")));
    // PasswordCheck reports a wrong entry to the user through the folder's prompts as well as
    // through its return value.
    PasswordCheck check(m_folder->paths, m_folder->prompts);
    QVERIFY(!check.submit(QStringLiteral("wrong")));
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("Invalid Password"));
    QCOMPARE(m_folder->prompts.records().last().kind, MessageKind::Error);
    // Dropping the records lets the next step show that a correct password shows no message at
    // all.
    m_folder->prompts.clear();
    QVERIFY(check.submit(QStringLiteral("secret")));
    QVERIFY(m_folder->prompts.records().isEmpty());
}

void TestShellSettings::tablesStatusListsEveryTableInOrder()
{
    QStringList probed;
    // The callback records every table name that read asks about and answers that each one can be
    // reached.
    const auto lines = tablesstatus::read(*m_folder->store, [&probed](const QString &table) {
        probed << table;
        return true;
    });
    QStringList captions;
    for (const TableStatusLine &l : lines) {
        captions << l.caption;
        QVERIFY2(l.active, qPrintable(l.caption));
        QCOMPARE(l.status, QStringLiteral("Browse"));
    }
    QCOMPARE(captions, QStringList({"Riders", "RidersExtra", "Horses", "HorsesExtra", "Judges", "JudgesExtra",
                                    "Owners", "Standards", "Tests", "Movements", "Classes", "ClassEntries",
                                    "Preferences", "Shows", "Entries", "ShowClassEntries"}));
    // Only the three test-library tables are passed to the callback; the other thirteen of the
    // sixteen lines are never given to it.
    QCOMPARE(probed, QStringList({"RingwellStandards", "RingwellTests", "RingwellMovements"}));
    QCOMPARE(lines.at(11).table, QStringLiteral("ClassRecords"));
}

void TestShellSettings::tablesStatusShowsRegisteredEdits()
{
    DataStore &store = *m_folder->store;
    // Edit and Insert are shown as given. Any other state name, such as Dancing here, is shown as
    // other.
    store.setEditState(QStringLiteral("Classes"), QStringLiteral("Edit"));
    store.setEditState(QStringLiteral("Shows"), QStringLiteral("Insert"));
    store.setEditState(QStringLiteral("Entries"), QStringLiteral("Dancing"));
    const auto lines = tablesstatus::read(store, [](const QString &) { return true; });
    QHash<QString, QString> status;
    for (const TableStatusLine &l : lines)
        status.insert(l.caption, l.status);
    QCOMPARE(status.value("Classes"), QStringLiteral("Edit"));
    QCOMPARE(status.value("Shows"), QStringLiteral("Insert"));
    QCOMPARE(status.value("Entries"), QStringLiteral("other"));
    QCOMPARE(status.value("Riders"), QStringLiteral("Browse"));

    // Posting or cancelling the edit puts the table back to browsing.
    store.setEditState(QStringLiteral("Classes"), QString());
    QCOMPARE(tablesstatus::currentStatus(store, QStringLiteral("Classes"), true), QStringLiteral("Browse"));
}

void TestShellSettings::unreachableTablesAreInactive()
{
    DataStore &store = *m_folder->store;
    // Owners becomes unreachable because it is gone from the database, while the callback
    // answering false makes every test-library table unreachable.
    sql::run(store.db(), QStringLiteral("DROP TABLE Owners"));
    const auto lines = tablesstatus::read(store, [](const QString &) { return false; });
    for (const TableStatusLine &l : lines) {
        // A line is active only when neither cause applies. An inactive line shows Inactive
        // instead of Browse.
        const bool expectActive = !l.inTestLibrary && l.caption != QLatin1String("Owners");
        QCOMPARE(l.active, expectActive);
        QCOMPARE(l.status, expectActive ? QStringLiteral("Browse") : QStringLiteral("Inactive"));
    }
}

void TestShellSettings::currentStatusCanTellTheUser()
{
    DataStore &store = *m_folder->store;
    store.setEditState(QStringLiteral("Riders"), QStringLiteral("Edit"));
    // With the fourth argument true, currentStatus also shows its answer to the user as an
    // Information message.
    QCOMPARE(tablesstatus::currentStatus(store, QStringLiteral("Riders"), true, true), QStringLiteral("Edit"));
    // The lines of the message are joined with CR LF.
    QCOMPARE(m_folder->prompts.lastText(), QStringLiteral("Status of Table:\r\nRiders\r\nis\r\nEdit"));
    QCOMPARE(m_folder->prompts.records().last().kind, MessageKind::Information);
}

void TestShellSettings::everyCitedHelpTopicHasItsPage()
{
    // builtIn reads the help pages compiled into the program's resources.
    const HelpCatalogue &help = HelpCatalogue::builtIn();
    QVERIFY(help.isAvailable());
    // Every topic number the windows and messages of the program ask for.
    const QList<int> cited = {396,  3990, 4591, 5091, 5191, 5491, 5591, 5691, 7245, 6191, 6291, 6391, 6591,
                              6791, 6891, 7216, 7251, 7266, 7277, 7278, 7313, 7218, 7229, 7247, 7248, 7314,
                              7319, 7091, 7234, 7235, 7258, 7259, 7261, 7265, 7275, 7284, 7289, 7291, 7294,
                              7297, 7298, 7322, 7332, 7334, 7338, 7349, 7353, 7354, 7387, 7394, 7396};
    // For each cited topic, the catalogue must know it, its URL fragment must be t followed by the
    // number, and the page must contain a matching name anchor. For topic 396, the fragment is
    // t396 and the page must contain name="t396".
    for (int topic : cited) {
        QVERIFY2(help.hasTopic(topic), qPrintable(QString::number(topic)));
        const QUrl url = help.topicUrl(topic);
        QCOMPARE(url.fragment(), QStringLiteral("t%1").arg(topic));
        // Putting a colon in front of the qrc URL's path gives the resource file name that QFile
        // can open.
        QFile page(QStringLiteral(":") + url.path());
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(url.toString()));
        QVERIFY2(page.readAll().contains(QStringLiteral("name=\"t%1\"").arg(topic).toUtf8()),
                 qPrintable(url.toString()));
    }
    // Every link of the contents page leads to a page that exists.
    QFile index(QStringLiteral(":/help/index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());
    // The pattern stops at a quote or a #, so a link with a fragment yields only its file part. A
    // link made only of a fragment matches nothing, because at least one character is needed.
    auto links = QRegularExpression(QStringLiteral("href=\"([^\"#]+)")).globalMatch(html);
    int count = 0;
    while (links.hasNext()) {
        const QString file = links.next().captured(1);
        QVERIFY2(QFile::exists(QStringLiteral(":/help/") + file), qPrintable(file));
        ++count;
    }
    // A floor of more than ten links fails the test when the pattern silently finds nothing on the
    // contents page.
    QVERIFY(count > 10);
}

void TestShellSettings::unknownTopicOpensTheContents()
{
    const HelpCatalogue &help = HelpCatalogue::builtIn();
    // 1234 has no page in the catalogue, so its URL falls back to the contents page.
    QCOMPARE(help.topicUrl(1234), help.contentsUrl());
    QCOMPARE(help.contentsUrl(), QUrl(QStringLiteral("qrc:/help/index.html")));
}

void TestShellSettings::missingHelpShowsNothing()
{
    QTemporaryDir empty;
    // A folder without help files gives a catalogue that is unavailable and returns empty URLs and
    // no topics, rather than links to pages that do not exist.
    const HelpCatalogue help = HelpCatalogue::fromFolder(empty.path());
    QVERIFY(!help.isAvailable());
    QVERIFY(help.contentsUrl().isEmpty());
    QVERIFY(help.topicUrl(7289).isEmpty());
    QVERIFY(help.topics().isEmpty());
}

void TestShellSettings::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("setPassword");
    QTest::addColumn<bool>("failed");
    // Columns are the arguments after the program name, the expected documents folder, the
    // start-up check flag, the set-password flag, and whether parsing must fail.
    QTest::newRow("nothing") << QStringList() << QString() << false << false << false;
    QTest::newRow("documents") << QStringList({"--documents", "/tmp/x"}) << "/tmp/x" << false << false << false;
    QTest::newRow("documents=") << QStringList({"--documents=/tmp/y", "--startup-check"}) << "/tmp/y" << true
                                << false << false;
    QTest::newRow("set password") << QStringList({"--set-development-password"}) << QString() << false << true
                                  << false;
    // Setting and clearing the password in one run is an error.
    QTest::newRow("set and clear") << QStringList({"--set-development-password", "--clear-development-password"})
                                   << QString() << false << true << true;
    // --documents given last has no folder to take, so parsing fails.
    QTest::newRow("documents without folder") << QStringList({"--documents"}) << QString() << false << false << true;
    // An unknown option fails, even one shaped like --name=value.
    QTest::newRow("unknown") << QStringList({"--password=x"}) << QString() << false << false << true;
    // Qt's own options, left in place by a run without windows, keep their
    // values to themselves.
    QTest::newRow("-style=fusion") << QStringList({"-style=fusion", "--documents=/x", "--startup-check"}) << "/x"
                                   << true << false << false;
    QTest::newRow("-stylesheet=x") << QStringList({"-stylesheet=x", "--documents", "/y"}) << "/y" << false << false
                                   << false;
    // An empty folder is an error whether it comes after = or as a separate argument.
    QTest::newRow("empty documents=") << QStringList({"--documents=", "--startup-check"}) << QString() << true
                                      << false << true;
    QTest::newRow("empty documents") << QStringList({"--documents", ""}) << QString() << false << false << true;
}

void TestShellSettings::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, documents);
    QFETCH(bool, check);
    QFETCH(bool, setPassword);
    QFETCH(bool, failed);
    // The program name is put first, as it would be at argument 0.
    const CommandLine cl = CommandLine::parse(QStringList{QStringLiteral("ringwell")} + args);
    // Only a non-empty error text marks failure, and the other fields are checked only on success.
    QCOMPARE(!cl.error.isEmpty(), failed);
    if (failed)
        return;
    QCOMPARE(cl.documents, documents);
    QCOMPARE(cl.startupCheck, check);
    QCOMPARE(cl.setDevelopmentPassword, setPassword);
}

void TestShellSettings::commandLineBytes()
{
    // A folder name that is not valid text would be read as another folder.
    QByteArray program("ringwell"), option("--documents"), folder("/tmp/\xff\xfeshow"), check("--startup-check");
    char *argv[] = {program.data(), option.data(), folder.data(), check.data()};
    // The argc and argv form of parse decodes the raw bytes itself. The bytes 0xff and 0xfe do not
    // decode as valid text, so the argument at index 2 is refused and named by its position.
    const CommandLine bad = CommandLine::parse(4, argv);
    QVERIFY(bad.error.startsWith(QStringLiteral("Argument 2 is not valid text")));
    QByteArray good("/tmp/Sh\xc3\xb8w");
    argv[2] = good.data();
    // A valid two-byte sequence in the folder name is accepted, and encodeName turns the parsed
    // folder back into exactly the same bytes.
    const CommandLine ok = CommandLine::parse(4, argv);
    QVERIFY2(ok.error.isEmpty(), qPrintable(ok.error));
    QCOMPARE(QFile::encodeName(ok.documents), good);
    // With all four arguments, including --startup-check, the program runs without windows; with
    // only the first three it does not.
    QVERIFY(CommandLine::runsWithoutWindows(4, argv));
    QVERIFY(!CommandLine::runsWithoutWindows(3, argv));
}

QTEST_GUILESS_MAIN(TestShellSettings)
#include "test_shell_settings.moc"
