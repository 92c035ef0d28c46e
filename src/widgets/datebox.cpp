#include "datebox.h"

#include "formats.h"

#include <QKeyEvent>

namespace rw {

namespace {

// dd/mm/yyyy, the last two digits of the year optional (dd/mm/yy).
const QString kMask = QStringLiteral("99/99/9900; ");
constexpr int kSegmentStart[] = {0, 3, 6};
constexpr int kSegmentLength[] = {2, 2, 4};

int segmentAt(int position)
{
    if (position <= 2)
        return 0;
    if (position <= 5)
        return 1;
    return 2;
}

} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(kMask);
    // Room for the whole date and a little air, in the box's own font.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

void DateBox::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

std::optional<QDate> DateBox::date() const
{
    return formats::parseDate(text());
}

bool DateBox::isBlank() const
{
    return formats::isBlankMasked(displayText());
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (event->text() != QLatin1String("/") || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int position = cursorPosition();
    const int segment = segmentAt(position);
    if (segment == 2) {
        event->accept();
        return;
    }
    const int start = kSegmentStart[segment];
    const QString shown = displayText();
    const QString part = shown.mid(start, kSegmentLength[segment]);
    const int typed = position - start;
    if (typed == 1 && part.at(0).isDigit()) {
        // One digit of a day or month: written with its leading zero.
        const QString digits = QStringLiteral("0") + part.at(0);
        setCursorPosition(start);
        insert(digits);
        setCursorPosition(kSegmentStart[segment + 1]);
    } else if (typed >= 2) {
        setCursorPosition(kSegmentStart[segment + 1]);
    }
    event->accept();
}

} // namespace rw
