/*
 * Works out where the live server binds and which URL to show others for it. A wildcard bind, IPv4
 * or dual-stack, is replaced by the first usable candidate address.
 */
#include "liveaddress.h"

#include <QNetworkInterface>

namespace rw::live {

QHostAddress listenAddress(bool onNetwork)
{
    return QHostAddress(onNetwork ? QHostAddress::AnyIPv4 : QHostAddress::LocalHost);
}

QString noticeBoardUrl(const QHostAddress &listening, quint16 port, const QList<QHostAddress> &candidates)
{
    QHostAddress shown = listening;
    if (listening == QHostAddress(QHostAddress::AnyIPv4) || listening == QHostAddress(QHostAddress::Any)) {
        shown = QHostAddress();
        for (const QHostAddress &a : candidates) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal()) {
                shown = a;
                break;
            }
        }
        if (shown.isNull())
            return {};
    }
    return QStringLiteral("http://%1:%2/").arg(shown.toString()).arg(port);
}

QList<QHostAddress> ownAddresses()
{
    return QNetworkInterface::allAddresses();
}

} // namespace rw::live
