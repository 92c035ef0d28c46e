/*
 * Shows a short note on donating together with the donation reference and the last donation's date
 * and amount, taken from the preferences. Missing values show placeholder text, and the only
 * button is Close.
 */
#include "donationdialog.h"

#include "formats.h"
#include "preferences.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace rw {

DonationDialog::DonationDialog(const PreferenceValues &preferences, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Make a Donation"));
    auto *text = new QLabel(tr("Ringwell! is free to use. If it helps you run your shows, a donation towards "
                               "its upkeep is welcome. Quote your donation reference so that it can be "
                               "recorded against your installation."),
                            this);
    text->setWordWrap(true);

    auto *form = new QFormLayout;
    // Trimmed, so a reference of spaces alone counts as none yet.
    const QString reference = preferences.donationReference.trimmed();
    form->addRow(tr("Donation reference:"), new QLabel(reference.isEmpty() ? tr("(none yet)") : reference, this));
    // The amount is shown only together with a valid date; an amount without a date shows as none
    // recorded.
    const QString last = preferences.donationDate.isValid()
        ? formats::date(preferences.donationDate) + QStringLiteral("  ") + formats::money(preferences.donationAmount)
        : tr("(none recorded)");
    form->addRow(tr("Last donation:"), new QLabel(last, this));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &DonationDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

} // namespace rw
