// The one key and leave handling of form boxes: refused keys are swallowed,
// replacements typed, Enter can move on, and a box its rule will not let go
// gets the cursor back, unless the user went for a button that abandons the
// form.

#include "fieldfilter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace rw;

namespace {

// Digits only; "y" becomes "Y"; Enter moves on; a box may not be left empty.
struct Form {
    // Two watched boxes and a Cancel button that focus may move to without running the leaving
    // rule.
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    QPushButton *cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    // Read by the active rule: while false the filter leaves keys alone.
    bool editing = true;
    // Names of the boxes whose leaving rule ran, in order.
    QStringList left;

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(cancel);
        FieldFilter::Rules rules;
        rules.active = [this](QLineEdit *) { return editing; };
        // An empty result lets the key through unchanged; the control-character test lets keys
        // such as Backspace pass.
        rules.keyTyped = [](QLineEdit *, const QString &key) -> forms::KeyResult {
            if (key == QLatin1String("\r"))
                return {forms::KeyAction::MoveNext, {}};
            if (key == QLatin1String("y"))
                return {forms::KeyAction::Accept, QStringLiteral("Y")};
            if (key.size() == 1 && !key.at(0).isDigit() && key.at(0).category() != QChar::Other_Control)
                return {forms::KeyAction::Drop, {}};
            return {};
        };
        rules.leaving = [this](QLineEdit *box) {
            left << box->objectName();
            // A box may be left only when it holds text; the name is recorded either way.
            return !box->text().isEmpty();
        };
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        auto *filter = new FieldFilter(&window, rules);
        filter->watch(first);
        filter->watch(second);
        // Moving focus to cancel does not call the leaving rule.
        filter->leaveFreelyTo(cancel);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        // Waits for the window to become active, since the focus tests rely on focus changes
        // taking effect.
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class TestFieldFilter : public QObject {
    Q_OBJECT
private slots:
    void keysFollowTheRule();
    void keysPassWhileNotEditing();
    void enterMovesToTheNextBox();
    void aBoxThatMayNotBeLeftTakesTheCursorBack();
    void goingForCancelIsNotLeaving();
};

void TestFieldFilter::keysFollowTheRule()
{
    Form f;
    // "a" is dropped and the digits stay, giving "12".
    QTest::keyClicks(f.first, QStringLiteral("1a2"));
    QCOMPARE(f.first->text(), QStringLiteral("12"));
    QTest::keyClick(f.first, Qt::Key_Y);
    QCOMPARE(f.first->text(), QStringLiteral("12Y"));
    // Backspace is a control key, so it passes and deletes the "Y".
    QTest::keyClick(f.first, Qt::Key_Backspace);
    QCOMPARE(f.first->text(), QStringLiteral("12"));
}

void TestFieldFilter::keysPassWhileNotEditing()
{
    Form f;
    f.editing = false;
    QTest::keyClicks(f.first, QStringLiteral("a1"));
    QCOMPARE(f.first->text(), QStringLiteral("a1"));
}

void TestFieldFilter::enterMovesToTheNextBox()
{
    Form f;
    QVERIFY(f.show());
    f.first->setFocus();
    QTRY_VERIFY(f.first->hasFocus());
    // With text in it, first may be left, so Enter moves on.
    f.first->setText(QStringLiteral("5"));
    QTest::keyClick(f.first, Qt::Key_Return);
    QTRY_VERIFY(f.second->hasFocus());
    QCOMPARE(f.left, QStringList{QStringLiteral("first")});
}

void TestFieldFilter::aBoxThatMayNotBeLeftTakesTheCursorBack()
{
    Form f;
    QVERIFY(f.show());
    f.first->setFocus();
    QTRY_VERIFY(f.first->hasFocus());
    // first is empty: leaving runs, refuses, and the cursor goes back to first.
    f.second->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.left, QStringList{QStringLiteral("first")});
    QTRY_VERIFY(f.first->hasFocus());
}

void TestFieldFilter::goingForCancelIsNotLeaving()
{
    Form f;
    QVERIFY(f.show());
    f.first->setFocus();
    QTRY_VERIFY(f.first->hasFocus());
    // Going for Cancel leaves an empty first without running the leaving rule, and the focus stays
    // on Cancel.
    f.cancel->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    QVERIFY(f.cancel->hasFocus());
    QVERIFY(f.left.isEmpty());
}

QTEST_MAIN(TestFieldFilter)
#include "test_fieldfilter.moc"
