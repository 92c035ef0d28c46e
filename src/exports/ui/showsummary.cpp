/*
 * Builds a read-only group box showing the show's class count, location and formatted start date,
 * one form row each.
 */
#include "showsummary.h"

#include "formats.h"
#include "showrow.h"

#include <QFormLayout>
#include <QLabel>

namespace rw::workbooks {

ShowSummary::ShowSummary(const ShowRow &show, QWidget *parent) : QGroupBox(tr("Show"), parent)
{
    auto *form = new QFormLayout(this);
    // Shown, never typed into: plain texts the user may select.
    const auto row = [&](const QString &label, const QString &value) {
        auto *text = new QLabel(value, this);
        // The labels can be selected with the mouse, so the values can be copied but not edited.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, text);
    };
    row(tr("Number of Classes:"), QString::number(show.classes));
    row(tr("Location:"), show.location);
    row(tr("Start Date:"), formats::date(show.startDate));
}

} // namespace rw::workbooks
