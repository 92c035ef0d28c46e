/*
 * Builds the about box: the application icon, name, version, a line on its purpose and an OK
 * button, stacked inside one frame. In StartupScreen mode the window loses its title bar, stays on
 * top and deletes itself when closed. The frame then draws a box so the window still shows an
 * edge.
 */
#include "aboutdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef RINGWELL_VERSION
// Used only when the build does not define the version itself.
#define RINGWELL_VERSION "0.0.0"
#endif

namespace rw {

AboutDialog::AboutDialog(Mode mode, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("About Ringwell!"));
    if (mode == Mode::StartupScreen) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        // Only the start-up screen frees itself on close; an About box's lifetime stays with
        // whoever created it.
        setAttribute(Qt::WA_DeleteOnClose);
    }

    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(QStringLiteral("<h2>Ringwell!</h2>"), this);
    name->setAlignment(Qt::AlignCenter);
    auto *version = new QLabel(tr("Version %1").arg(QStringLiteral(RINGWELL_VERSION)), this);
    version->setAlignment(Qt::AlignCenter);
    auto *purpose = new QLabel(tr("Runs a dressage show from the first entry to the published results."), this);
    purpose->setAlignment(Qt::AlignCenter);
    purpose->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK accepts and closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &AboutDialog::accept);

    auto *frame = new QFrame(this);
    // The box is drawn only where the window has no frame of its own.
    frame->setFrameShape(mode == Mode::StartupScreen ? QFrame::Box : QFrame::NoFrame);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(icon);
    inner->addWidget(name);
    inner->addWidget(version);
    inner->addWidget(purpose);
    inner->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    // No margins, so the frame's box runs along the window's edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    setMinimumWidth(320);
}

} // namespace rw
