#pragma once

#include <QObject>
#include <functional>

namespace rw {

// Enter on a row of a grid does what a double click does, instead of
// pressing the window's default button. Installed on the grid.
class RowEnterFilter : public QObject {
public:
    RowEnterFilter(std::function<void()> open, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_open;
};

} // namespace rw
