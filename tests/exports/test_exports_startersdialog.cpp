// The "Section Starters" dialog, keyboard only: digits only, Enter says to
// use Tab, OK refuses an empty box, Escape answers "N/A"; asked through the
// prompts of the export commands.

#include "../shell/modalhelper.h"
#include "scriptedprompts.h"
#include "sectionstarters.h"
#include "sectionstartersdialog.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rw;
using namespace rw::test;

// QtTest runs each private slot below as its own test, and each test builds its own
// ScriptedPrompts, so a message shown in one test is never seen by another.
class TestStartersDialog : public QObject {
    Q_OBJECT

private slots:
    void digitsOnlyAndEnterSaysTab();
    void okRefusesAnEmptyBox();
    void escapeGivesNotAvailable();
    void askedThroughThePrompts();
};

void TestStartersDialog::digitsOnlyAndEnterSaysTab()
{
    ScriptedPrompts prompts;
    SectionStartersDialog dialog(prompts, exports::startersQuestion(QStringLiteral("1"), QStringLiteral("Open")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.focusWidget(), dialog.startersBox());
    // Typing "1a2" drops the letter and reports it through the prompts, so the box holds "12" and
    // the last message names the refused character.
    QTest::keyClicks(dialog.startersBox(), QStringLiteral("1a2"));
    QCOMPARE(dialog.startersBox()->text(), QStringLiteral("12"));
    QCOMPARE(prompts.lastText(), QStringLiteral("Invalid input a"));
    // Return does not accept the dialog: it shows the kUseTabKey message and the dialog stays
    // visible.
    QTest::keyClick(dialog.startersBox(), Qt::Key_Return);
    QCOMPARE(prompts.lastText(), exports::kUseTabKey);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(dialog.startersBox(), Qt::Key_Backspace);
    QCOMPARE(dialog.startersBox()->text(), QStringLiteral("1"));
    // The picture is saved to the temporary folder to be looked at by hand; nothing compares it,
    // and only the size check below can fail.
    const QImage picture = dialog.grab().toImage();
    picture.save(QDir::temp().filePath(QStringLiteral("section-starters.png")));
    QVERIFY(dialog.width() <= 1366 && dialog.height() <= 768);
}

void TestStartersDialog::okRefusesAnEmptyBox()
{
    ScriptedPrompts prompts;
    SectionStartersDialog dialog(prompts, exports::startersQuestion(QStringLiteral("1"), QStringLiteral("Open")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Accepting with an empty box shows kStartersRequired and leaves the dialog open; only after
    // "14" is typed does accept() give Accepted.
    dialog.accept();
    QCOMPARE(prompts.lastText(), exports::kStartersRequired);
    QVERIFY(dialog.isVisible());
    QTest::keyClicks(dialog.startersBox(), QStringLiteral("14"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.starters(), QStringLiteral("14"));
}

void TestStartersDialog::escapeGivesNotAvailable()
{
    ScriptedPrompts prompts;
    SectionStartersDialog dialog(prompts, exports::startersQuestion(QStringLiteral("1"), QStringLiteral("Open")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.startersBox(), QStringLiteral("3"));
    // Escape rejects even with "3" typed, and starters() then answers kNoStarters rather than the
    // typed text.
    QTest::keyClick(dialog.startersBox(), Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.starters(), exports::kNoStarters);
}

// The export commands ask through these prompts: the starters question
// opens the dialog, and the answer is asked once per class and section.
void TestStartersDialog::askedThroughThePrompts()
{
    ScriptedPrompts inner;
    StartersDialogPrompts prompts(inner, nullptr);
    const exports::StartersSource source =
        exports::askingStarters(prompts, [](qint64) { return QStringLiteral("1"); }, {});
    int opened = 0;
    // The handler runs on the next modal SectionStartersDialog: it types 8, tabs out and accepts,
    // and counts how often a dialog opened.
    whenModal<SectionStartersDialog>([&opened](SectionStartersDialog *d) {
        ++opened;
        QTest::keyClicks(d->startersBox(), QStringLiteral("8"));
        QTest::keyClick(d->startersBox(), Qt::Key_Tab);
        d->accept();
    });
    // The second call, for the same class 5 and section "O", returns "8" without opening the
    // dialog again, so opened stays at 1.
    QCOMPARE(source(5, QStringLiteral("O")), QStringLiteral("8"));
    QCOMPARE(source(5, QStringLiteral("O")), QStringLiteral("8"));
    QCOMPARE(opened, 1);
}

QTEST_MAIN(TestStartersDialog)
#include "test_exports_startersdialog.moc"
