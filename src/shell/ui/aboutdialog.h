#pragma once

#include <QDialog>

namespace rw {

// The about box: program name, version and "OK". As the start-up screen it
// has no frame and stays on top of every window until OK is pressed.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { About, StartupScreen };
    explicit AboutDialog(Mode mode, QWidget *parent = nullptr);
};

} // namespace rw
