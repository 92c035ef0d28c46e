#include "showsummary.h"

#include "formats.h"
#include "showrow.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace rw::workbooks {

ShowSummary::ShowSummary(const ShowRow &show, QWidget *parent) : QGroupBox(tr("Show"), parent)
{
    auto *form = new QFormLayout(this);
    const auto row = [&](const QString &label, const QString &value) {
        auto *edit = new QLineEdit(value, this);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        auto *l = new QLabel(label, this);
        l->setBuddy(edit);
        form->addRow(l, edit);
    };
    row(tr("Number of Classes:"), QString::number(show.classes));
    row(tr("Location:"), show.location);
    row(tr("Start Date:"), formats::date(show.startDate));
}

} // namespace rw::workbooks
