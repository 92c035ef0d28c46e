// The export commands of the main window, keyboard only: the show chosen
// with Enter, the proposed file accepted with Enter.

#include "../shell/modalhelper.h"
#include "exportfixture.h"
#include "exportscommands.h"
#include "mainwindow.h"
#include "showchooserdialog.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace rw;
using namespace rw::test;
using namespace rw::test::exportfixture;

// Each test drives a shown main window over a store with one show, one class and one result, with
// the export commands installed.
class TestExportCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsAreLive();
    void bdInformationByKeyboard();
    void cancelledFileDialogWritesNothing();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    qint64 m_show = 0;
};

void TestExportCommands::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    DataStore &store = m_folder->open();
    m_show = addShow(store);
    const qint64 cls = addClass(store, m_show);
    addResult(store, m_show, cls);
    m_window = std::make_unique<MainWindow>(store);
    // Installed before the window is shown, so every export command is live when a test runs it.
    installExportsCommands(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestExportCommands::cleanup()
{
    // The window is destroyed before the folder whose store it was built on.
    m_window.reset();
    m_folder.reset();
}

void TestExportCommands::commandsAreLive()
{
    for (Command c : {Command::ExportEntriesList, Command::ExportClassSchedule, Command::ExportBdInformation,
                      Command::ExportBdInfoWithoutResults, Command::ExportRdaFormat, Command::ExportBdWordOldFormat,
                      Command::PrintBdResultsOldFormat, Command::RidersExport})
        QVERIFY(m_window->isLive(c));
}

void TestExportCommands::bdInformationByKeyboard()
{
    QString proposed;
    // Handlers are set before runCommand because the command waits inside each modal dialog; the
    // file dialog handler is set inside the chooser's, after the show chooser has opened.
    whenModal<ShowChooserDialog>([&proposed](ShowChooserDialog *chooser) {
        whenModal<QFileDialog>([&proposed](QFileDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // If the name field is not found, proposed stays empty and the name check below fails.
            proposed = name ? name->text() : QString();
            // The cursor starts in the file name.
            QCOMPARE(dialog->focusWidget(), name);
            QTest::keyClick(name, Qt::Key_Return);
        });
        // Enter on the chooser's view takes the current show, which is the only one.
        QTest::keyClick(chooser->view(), Qt::Key_Return);
    });
    m_window->runCommand(Command::ExportBdInformation);
    QCOMPARE(proposed, QStringLiteral("20240605Results.CSV"));
    QFile written(m_folder->paths.output + QStringLiteral("/20240605Results.CSV"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("\"Bay Lad\""));
    // After the export the main window is left with no show selected.
    QCOMPARE(m_window->state().selectedShow, 0);
}

void TestExportCommands::cancelledFileDialogWritesNothing()
{
    whenModal<ShowChooserDialog>([](ShowChooserDialog *chooser) {
        // Escape in the file dialog cancels it, so nothing is written and no message is recorded.
        whenModal<QFileDialog>([](QFileDialog *dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape); });
        QTest::keyClick(chooser->view(), Qt::Key_Return);
    });
    m_window->runCommand(Command::ExportRdaFormat);
    QVERIFY(!QFile::exists(m_folder->paths.output + QStringLiteral("/20240605Results.CSV")));
    QVERIFY(m_folder->prompts.records().isEmpty());
}

QTEST_MAIN(TestExportCommands)
#include "test_exports_commands.moc"
