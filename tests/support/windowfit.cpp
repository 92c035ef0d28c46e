/*
 * Checks a shown window for text that does not fit and for clashing Alt keys, giving one readable
 * line per problem. Both checks walk every descendant widget of the window and skip hidden ones
 * and those belonging to another top-level window. Each offender is named through describe.
 * fitProblems compares the size of each label, button and line edit with what its style and font
 * metrics need. altKeyClashes asks ChildAltKeys for the Alt letter of each button or buddied label
 * and reports every later widget that repeats a letter.
 */
#include "windowfit.h"

#include "childaltkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace rw::test {

namespace {

// Removes mnemonic ampersands but keeps a doubled one as a literal, so "Save && &Close" becomes
// "Save & Close". The doubled pair is parked as a control character first, so the removal of
// single ampersands cannot touch it.
QString plain(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A name for a widget in a message: its text, or its label's, or its class.
QString describe(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (!w->accessibleName().isEmpty())
        text = w->accessibleName();
    // For a widget without its own text, this uses the text of a label whose buddy is the widget
    // or one of its ancestors. If several such labels exist, the last one found wins.
    if (text.isEmpty()) {
        const QWidget *window = w->window();
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->buddy() == w || (label->buddy() && label->buddy()->isAncestorOf(w)))
                text = label->text();
        }
    }
    if (text.isEmpty() && !w->objectName().isEmpty())
        text = w->objectName();
    // The text is cut to 60 characters so a long label does not swamp the message.
    return QStringLiteral("%1 \"%2\"").arg(name, plain(text).left(60));
}

// The room a line edit has for its text.
int textRoom(const QLineEdit *edit)
{
    // Asks the widget's style for the contents rectangle, then subtracts the text margins and 4
    // px. For example, contents 120 px wide with 2 px margins on each side leave 120 − 2 − 2 − 4 =
    // 112 px.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // The line edit keeps two pixels off each side of its contents.
    return contents.width() - margins.left() - margins.right() - 4;
}

// The characters a line edit is made for: its mask's length or its maximum
// length; 0 when unbounded.
int fieldWidth(const QLineEdit *edit)
{
    // With an input mask, the display text has one character per mask position even while nothing
    // is typed, so its length is the field width.
    if (!edit->inputMask().isEmpty())
        return int(edit->displayText().size());
    // 32767 is QLineEdit's default maxLength, so it is treated as no limit.
    return edit->maxLength() < 32767 ? edit->maxLength() : 0;
}

} // namespace

QStringList altKeyClashes(const QWidget *window)
{
    QStringList clashes;
    QHash<QChar, QString> owners;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        // Disabled widgets take no Alt key. Widgets whose window() is another top-level window are
        // left out.
        if (!w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        QString text;
        // A label counts only when it has an enabled buddy, since its Alt key moves focus to that
        // buddy.
        if (auto *label = qobject_cast<const QLabel *>(w); label && label->buddy() && label->buddy()->isEnabled())
            text = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        const QChar key = ChildAltKeys::altLetter(text);
        if (key.isNull())
            continue;
        // The first widget found keeps the letter, and each later one with the same letter adds a
        // line. Three widgets sharing a key give two lines.
        if (owners.contains(key))
            clashes << QStringLiteral("Alt+%1 is both %2 and %3").arg(key.toUpper(), owners.value(key), describe(w));
        else
            owners.insert(key, describe(w));
    }
    return clashes;
}

QStringList fitProblems(const QWidget *window, const QSize &screen)
{
    QStringList problems;
    // frameGeometry includes the window frame, so the frame itself must fit the screen, not only
    // the contents.
    const QSize size = window->frameGeometry().size();
    if (size.width() > screen.width() || size.height() > screen.height())
        problems << QStringLiteral("window %1x%2 is larger than the screen").arg(size.width()).arg(size.height());

    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        if (auto *label = qobject_cast<const QLabel *>(w)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                const int need = label->heightForWidth(label->width());
                // The +1 allows one pixel of rounding. A wrapped label 40 px high passes when it
                // needs 41 px and fails when it needs 42 px.
                if (label->height() + 1 < need)
                    problems << QStringLiteral("%1 is %2 px high for %3").arg(describe(w)).arg(label->height()).arg(need);
            } else {
                const QSize need = label->sizeHint();
                if (label->width() + 1 < need.width() || label->height() + 1 < need.height())
                    problems << QStringLiteral("%1 is %2 px wide for %3").arg(describe(w)).arg(label->width()).arg(need.width());
            }
        } else if (auto *push = qobject_cast<const QPushButton *>(w)) {
            if (push->text().isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            // The text is measured with the mnemonic hidden, then the style adds its button
            // margins around it. This gives the width the push button needs for its text.
            const QSize textSize = push->fontMetrics().size(Qt::TextShowMnemonic, push->text());
            const QSize need = push->style()->sizeFromContents(QStyle::CT_PushButton, &option, textSize, push);
            if (push->width() < need.width())
                problems << QStringLiteral("%1 is %2 px wide for %3").arg(describe(w)).arg(push->width()).arg(need.width());
        } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            const QSize need = button->sizeHint();
            if (button->width() < need.width())
                problems << QStringLiteral("%1 is %2 px wide for %3").arg(describe(w)).arg(button->width()).arg(need.width());
        } else if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
            const int room = textRoom(edit);
            const QFontMetrics metrics = edit->fontMetrics();
            // A box that shows a colour (property "paintsItsValue") is painted on purpose.
            if (edit->isReadOnly() && edit->isEnabled() && !edit->property("paintsItsValue").toBool()
                && edit->palette().color(QPalette::Base) == QApplication::palette(edit).color(QPalette::Base)
                && edit->palette().color(QPalette::Base) != edit->palette().color(QPalette::Window))
                problems << QStringLiteral("read-only %1 looks editable").arg(describe(w));
            // Only normal echo mode is checked, since the other modes do not show the text itself.
            if (edit->isReadOnly() && edit->echoMode() == QLineEdit::Normal) {
                const int need = metrics.horizontalAdvance(edit->displayText());
                if (room < need)
                    problems << QStringLiteral("read-only %1 shows %2 px of \"%3\" (%4 px)")
                                    .arg(describe(w)).arg(room).arg(edit->displayText()).arg(need);
            }
            const int n = fieldWidth(edit);
            if (n > 0) {
                // Fields longer than 20 characters only need room for 20 average characters. For
                // example, maxLength 8 with an average width of 7 px needs 56 px, and maxLength 50
                // needs 140 px.
                const int need = std::min(n, 20) * metrics.averageCharWidth();
                if (room < need)
                    problems << QStringLiteral("%1 for %2 characters shows %3 px, needs %4")
                                    .arg(describe(w)).arg(n).arg(room).arg(need);
            }
        }
    }
    return problems;
}

} // namespace rw::test
