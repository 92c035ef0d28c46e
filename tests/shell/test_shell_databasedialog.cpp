// File > "Database…": which store this desk works on, never a password.

#include "databasedialog.h"
#include "keyboard.h"
#include "windowfit.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace rw;

// Each data row gives the store setting as a URL, empty for the file store on this computer. It
// also gives the labels the dialog must show and the value expected beside each label.
class TestDatabaseDialog : public QObject {
    Q_OBJECT
private slots:
    void showsTheStoreInUse_data();
    void showsTheStoreInUse();
};

void TestDatabaseDialog::showsTheStoreInUse_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("SQLite") << QString() << QStringList{"Store:", "File:"}
                            << QStringList{"SQLite file on this computer", "<file>"};
    QTest::newRow("server") << "postgresql://office@showserver.local:5433/ringwell?sslmode=verify-full"
                            << QStringList{"Store:", "Server:", "Database:", "User:", "TLS mode:"}
                            << QStringList{"PostgreSQL server", "showserver.local:5433", "ringwell", "office",
                                           "verify-full"};
}

void TestDatabaseDialog::showsTheStoreInUse()
{
    QFETCH(QString, url);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    QTemporaryDir documents;
    const DataPaths paths = DataPaths::forDocuments(documents.path());
    StoreSetting setting;
    QString error;
    // An empty URL leaves the setting at its default, which the SQLite row expects to describe the
    // file store.
    if (!url.isEmpty())
        QVERIFY2(StoreSetting::parse(url, &setting, &error), qPrintable(error));
    values.replaceInStrings("<file>", QDir::toNativeSeparators(paths.showDatabaseFile()));

    DatabaseDialog dialog(setting, paths);
    QVERIFY(test::showActive(&dialog));
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(dialog.value(labels.at(i)), values.at(i));
    // The File row is empty exactly when the setting is a server, which checks both rows both
    // ways.
    QCOMPARE(dialog.value("File:").isEmpty(), setting.isServer());
    QCOMPARE(test::fitProblems(&dialog), QStringList{});
    // Every line edit must be read-only, and none may show a password, even though the server URL
    // names a user.
    for (QLineEdit *box : dialog.findChildren<QLineEdit *>()) {
        QVERIFY(box->isReadOnly());
        QVERIFY(!box->text().contains("password", Qt::CaseInsensitive));
    }
    // Saving a picture happens only when RINGWELL_SCREENSHOTS names a folder; the data tag names
    // the file.
    if (!qEnvironmentVariableIsEmpty("RINGWELL_SCREENSHOTS"))
        dialog.grab().save(qEnvironmentVariable("RINGWELL_SCREENSHOTS") + "/database-" + QTest::currentDataTag()
                           + ".png");
    // Escape closes it; there is nothing to change.
    QTest::keyClick(test::keyboardTarget(&dialog), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestDatabaseDialog)
#include "test_shell_databasedialog.moc"
