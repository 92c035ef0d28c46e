#pragma once

#include "headlesstask.h"

#include <QHostAddress>
#include <QString>

// `ringwell --serve-live --show N [--listen ADDRESS:PORT]`: serves the live
// pages of a show until SIGINT or SIGTERM. Listens on 127.0.0.1 unless an
// address is given.
namespace rw::live {

inline constexpr quint16 kDefaultPort = 8080;

HeadlessTask serveLiveTask();

// "ADDRESS:PORT" ("127.0.0.1:8080", "0.0.0.0:80", "[::1]:8080"); port 0 lets
// the system choose. False when it is not one.
bool parseListen(const QString &text, QHostAddress *address, quint16 *port);

} // namespace rw::live
