#pragma once

class QLineEdit;
class QWidget;

// How the boxes of every window look and how wide they are.
namespace rw::boxlook {

// A box that cannot be typed into is shown the way the platform shows one:
// on the window's colour rather than the white of a box that takes typing.
void showReadOnly(QLineEdit *edit, bool readOnly);

// Room for a field of `width` characters: the whole field up to 36 average
// characters, then the box scrolls.
void sizeForField(QLineEdit *edit, int width);

// A read-only box at least as wide as the text it shows now.
void fitText(QLineEdit *edit);

// Every box of `window` made for a field (a maximum length or a mask),
// editable drop-downs included, sized for its field; every read-only box
// wide enough for the text it shows.
void sizeBoxesForFields(QWidget *window);

} // namespace rw::boxlook
