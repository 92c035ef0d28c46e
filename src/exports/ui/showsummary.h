#pragma once

#include <QGroupBox>

namespace rw {
struct ShowRow;
}

namespace rw::workbooks {

// The show's number of classes, location and start date, read-only, at the
// top of the workbook windows.
class ShowSummary : public QGroupBox {
    Q_OBJECT
public:
    ShowSummary(const ShowRow &show, QWidget *parent = nullptr);
};

} // namespace rw::workbooks
