#pragma once

#include <QDate>
#include <QLineEdit>
#include <optional>

namespace rw {

// The one date box of the program: a masked box for dd/mm/yy or dd/mm/yyyy.
// What is typed is what is read: the text goes through the program's date
// routine and is never clamped or corrected, so 31/05 typed over a June date
// stays 31/05. A text that is not a date reads as no date, and the window
// refuses it with its own message.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // Shown as dd/mm/yyyy; an invalid date empties the box.
    void setDate(const QDate &date);
    // The date typed, or nothing when the text is not a whole date.
    std::optional<QDate> date() const;
    // Nothing typed at all.
    bool isBlank() const;

protected:
    // "/" ends a day or month of one digit ("5/" is "05/") and is passed
    // over where the mask has just put it.
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace rw
