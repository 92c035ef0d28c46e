#pragma once

#include <QByteArray>
#include <QString>

// The bits of HTML every live page shares: the page frame with its
// style sheet and the one small script that follows the page's event stream.
namespace rw::live {

// A page: its title and the part that the event stream replaces.
struct Page {
    QString title;
    QString main; // inner HTML of <main>
};

// The whole document: head, style, the page's main part, and the script that
// listens on `streamPath` (an address of our own) and replaces the main part
// with every update.
QByteArray document(const Page &page, const QString &streamPath);

// The Content-Security-Policy of every page: nothing from elsewhere, only
// our own inline style and script (by their hashes) and our own stream.
QByteArray contentSecurityPolicy();

} // namespace rw::live
