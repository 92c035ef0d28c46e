#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// Which address to put on the notice board for the live pages.
namespace rw::live {

// The address the server listens on: this computer only, or every network
// it is on (the user's explicit choice).
QHostAddress listenAddress(bool onNetwork);

// The address others type or scan: for a server on every network, the first
// of this computer's own IPv4 addresses (not loopback) from `candidates`;
// otherwise the listening address itself. Empty when the network has none.
QString noticeBoardUrl(const QHostAddress &listening, quint16 port, const QList<QHostAddress> &candidates);

// This computer's addresses, as the system lists them.
QList<QHostAddress> ownAddresses();

} // namespace rw::live
