#pragma once

#include <QDialog>

namespace rw {

struct PreferenceValues;

// "Make a Donation": how to support the program, with the organiser's
// donation reference and last donation from the preferences.
class DonationDialog : public QDialog {
    Q_OBJECT
public:
    explicit DonationDialog(const PreferenceValues &preferences, QWidget *parent = nullptr);
};

} // namespace rw
