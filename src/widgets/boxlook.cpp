/*
 * Sizes and colours line edits so that every window's boxes look alike. Widths come from the
 * style's own line-edit size for a text width, so frames and margins count. A field's width
 * follows its mask or maximum length, with at most 36 characters shown. A read-only box also
 * widens to its current text, up to 560 pixels. Minimum widths are only raised, never lowered.
 */
#include "boxlook.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace rw::boxlook {

namespace {

constexpr int kMostCharactersShown = 36;
// A read-only box grows for its text up to this width, then scrolls.
constexpr int kWidestReadOnlyBox = 560;

// The width of a box whose text is `textWidth` pixels wide.
int boxWidthFor(const QLineEdit *edit, int textWidth)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    // The style adds a frame only when the box has one.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    // Text, the line edit's own two pixels each side, and its frame.
    const int text = textWidth + 4 + margins.left() + margins.right();
    return edit->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, edit->fontMetrics().height()), edit)
        .width();
}

int fieldWidth(const QLineEdit *edit)
{
    // With a mask, the width is the length of the displayed text, separators included.
    if (!edit->inputMask().isEmpty())
        return int(edit->displayText().size());
    // 32767 is QLineEdit's default maximum length, so an unlimited box gets 0 and is not sized.
    return edit->maxLength() < 32767 ? edit->maxLength() : 0;
}

} // namespace

void showReadOnly(QLineEdit *edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    QPalette palette = edit->palette();
    // Colours come from the application palette for the widget, so switching back to editable
    // restores the normal Base colour.
    const QPalette normal = QApplication::palette(edit);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base,
                         readOnly ? normal.color(group, QPalette::Window) : normal.color(group, QPalette::Base));
    }
    edit->setPalette(palette);
}

void sizeForField(QLineEdit *edit, int width)
{
    if (width <= 0)
        return;
    // One character of air is added: a field of 10 gets room for 11 characters, and a field of 50
    // gets 37.
    const int characters = std::min(width, kMostCharactersShown) + 1;
    const int box = boxWidthFor(edit, edit->fontMetrics().averageCharWidth() * characters);
    if (auto *combo = qobject_cast<QComboBox *>(edit->parentWidget())) {
        // The drop-down's button comes on top of its box.
        combo->setMinimumContentsLength(characters);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        const int whole = combo->style()
                              ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                 QSize(box, edit->fontMetrics().height()), combo)
                              .width();
        // Taking the larger value keeps any wider minimum set elsewhere.
        combo->setMinimumWidth(std::max(combo->minimumWidth(), whole));
        return;
    }
    edit->setMinimumWidth(std::max(edit->minimumWidth(), box));
}

void fitText(QLineEdit *edit)
{
    // Editable and empty boxes are left as they are.
    if (!edit->isReadOnly() || edit->text().isEmpty())
        return;
    const int box = boxWidthFor(edit, edit->fontMetrics().horizontalAdvance(edit->displayText()) + 2);
    edit->setMinimumWidth(std::max(edit->minimumWidth(), std::min(box, kWidestReadOnlyBox)));
}

void sizeBoxesForFields(QWidget *window)
{
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        sizeForField(edit, fieldWidth(edit));
        fitText(edit);
        // A long text shows its beginning, not its end.
        if (!edit->hasFocus())
            edit->setCursorPosition(0);
    }
}

} // namespace rw::boxlook
