// Enter in a form window: it moves between boxes, and on a button it presses
// that button, even when the window's default button is disabled.

#include "enternavigation.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using rw::EnterNavigation;

namespace {

// Two line edits followed by Accept and Close; Accept is the dialog's default button.
struct Form {
    QDialog dialog;
    QLineEdit *first = new QLineEdit(&dialog);
    QLineEdit *second = new QLineEdit(&dialog);
    QPushButton *accept = new QPushButton(QStringLiteral("&Accept"), &dialog);
    QPushButton *close = new QPushButton(QStringLiteral("Clo&se"), &dialog);

    Form()
    {
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                           static_cast<QWidget *>(accept), static_cast<QWidget *>(close)})
            layout->addWidget(w);
        // With auto-default off, a focused Close does not become the default, so Close being
        // pressed by Enter comes from EnterNavigation.
        for (QPushButton *b : {accept, close})
            b->setAutoDefault(false);
        accept->setDefault(true);
        EnterNavigation::install(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
};

} // namespace

class TestEnterNavigation : public QObject {
    Q_OBJECT

private slots:
    void enterMovesBetweenBoxes()
    {
        Form f;
        f.first->setFocus();
        QTest::keyClick(f.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.second);
        // Shift+Return moves back to the previous box.
        QTest::keyClick(f.second, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.first);
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<bool>("acceptEnabled");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // In every row Close is pressed and Accept never is, whether the default button is
        // disabled or enabled.
        QTest::newRow("default button disabled") << false << int(Qt::Key_Return) << true;
        QTest::newRow("default button enabled") << true << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << false << int(Qt::Key_Enter) << true;
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(bool, acceptEnabled);
        QFETCH(int, key);
        QFETCH(bool, closes);
        Form f;
        f.accept->setEnabled(acceptEnabled);
        QSignalSpy accepted(f.accept, &QPushButton::clicked);
        QSignalSpy closed(f.close, &QPushButton::clicked);
        f.close->setFocus();
        // Keypad Enter arrives with KeypadModifier, as the real key does.
        QTest::keyClick(f.close, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(accepted.count(), 0);
    }
};

QTEST_MAIN(TestEnterNavigation)
#include "test_enternavigation.moc"
