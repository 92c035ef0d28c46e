/*
 * A dialog that owns one LiveServer as its child and lets the user start and stop it. start and
 * stop call the server and then showState. showState sets the enabled buttons, the default button,
 * the status text, the address, the QR code and the counts, all from whether the server is
 * listening. The server's connectionsChanged signal also calls showState, so the counts stay
 * current. Finishing the dialog stops the server, and the destructor closes it again in case the
 * dialog never finished.
 */
#include "liveresultswindow.h"

#include "datastore.h"
#include "liveaddress.h"
#include "liveserver.h"
#include "qrcodeimage.h"
#include "showrow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rw {

LiveResultsWindow::LiveResultsWindow(DataStore &store, qint64 showIndex, QWidget *parent)
    : QDialog(parent), m_store(store), m_server(new live::LiveServer(store, showIndex, this))
{
    const std::optional<ShowRow> show = ShowRow::read(store.db(), showIndex);
    // Falls back to the show number when the show row cannot be read.
    setWindowTitle(tr("Live Results - %1").arg(show ? show->name : QString::number(showIndex)));

    m_network = new QCheckBox(tr("Listen on the &network (phones on the showground's Wi-Fi can connect)"), this);
    m_port = new QSpinBox(this);
    m_port->setRange(0, 65535);
    // The text stands for the minimum, 0, which the server passes on to listen.
    m_port->setSpecialValueText(tr("any free port"));
    m_port->setValue(8080);
    auto *portLabel = new QLabel(tr("&Port:"), this);
    portLabel->setBuddy(m_port);

    m_start = new QPushButton(tr("&Start"), this);
    m_stop = new QPushButton(tr("S&top"), this);
    m_close = new QPushButton(tr("&Close"), this);
    m_start->setDefault(true);

    m_status = new QLabel(this);
    m_address = new QLabel(this);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont big = m_address->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_address->setFont(big);
    m_qr = new QLabel(this);
    m_qr->setAlignment(Qt::AlignCenter);
    m_qr->setMinimumSize(220, 220);
    m_connections = new QLabel(this);

    auto *form = new QFormLayout;
    form->addRow(m_network);
    form->addRow(portLabel, m_port);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_start);
    buttons->addWidget(m_stop);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(m_address);
    layout->addWidget(m_qr, 1);
    layout->addWidget(m_connections);
    layout->addLayout(buttons);

    setTabOrder(m_network, m_port);
    setTabOrder(m_port, m_start);
    setTabOrder(m_start, m_stop);
    setTabOrder(m_stop, m_close);

    connect(m_start, &QPushButton::clicked, this, &LiveResultsWindow::start);
    connect(m_stop, &QPushButton::clicked, this, &LiveResultsWindow::stop);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_server, &live::LiveServer::connectionsChanged, this, &LiveResultsWindow::showState);
    // Closing the dialog ends in finished, so the server stops with the window.
    connect(this, &QDialog::finished, this, &LiveResultsWindow::stop);
    showState();
}

LiveResultsWindow::~LiveResultsWindow()
{
    // Also covers a dialog that is destroyed without ever finishing.
    m_server->close();
}

bool LiveResultsWindow::start()
{
    const QHostAddress address = live::listenAddress(m_network->isChecked());
    QString failure;
    // On failure the error goes to the store's prompts, and showState keeps the controls in the
    // stopped state.
    if (!m_server->listen(address, quint16(m_port->value()), &failure)) {
        m_store.prompts().error(tr("The live results cannot listen on port %1: %2").arg(m_port->value()).arg(failure));
        showState();
        return false;
    }
    showState();
    // Stop is now the enabled default button, so focus moves to it.
    m_stop->setFocus();
    return true;
}

void LiveResultsWindow::stop()
{
    m_server->close();
    showState();
    // stop also runs from finished, when the window may already be hidden, so focus is set only
    // while it is visible.
    if (isVisible())
        m_start->setFocus();
}

void LiveResultsWindow::showState()
{
    const bool running = m_server->isListening();
    m_start->setEnabled(!running);
    m_stop->setEnabled(running);
    m_network->setEnabled(!running);
    m_port->setEnabled(!running);
    m_start->setDefault(!running);
    m_stop->setDefault(running);
    // When stopped, the address, QR code and counts are cleared so that nothing left from the last
    // run is shown.
    if (!running) {
        m_status->setText(tr("Stopped. The pages are served only while this window is open."));
        m_address->clear();
        m_qr->clear();
        m_connections->clear();
        return;
    }
    const bool onNetwork = m_server->address() != QHostAddress(QHostAddress::LocalHost);
    const QString url = live::noticeBoardUrl(m_server->address(), m_server->port(), live::ownAddresses());
    if (onNetwork) {
        m_status->setText(url.isEmpty() ? tr("Serving on every network, but this computer has no network address yet.")
                                        : tr("Serving on the network. Put this address on the notice board:"));
    } else {
        m_status->setText(tr("Serving on this computer only:"));
    }
    m_address->setText(url);
    // An empty url, or one that cannot be encoded (null image), leaves the QR label blank.
    const QImage code = url.isEmpty() ? QImage() : qrCodeImage(url);
    m_qr->setPixmap(code.isNull() ? QPixmap() : QPixmap::fromImage(code));
    m_connections->setText(tr("Open connections: %1 (following updates: %2)")
                               .arg(m_server->connectionCount())
                               .arg(m_server->streamCount()));
}

} // namespace rw
