#pragma once

#include <QImage>
#include <QString>

namespace rw {

// The text as a QR code (medium error correction), black modules on white
// with a quiet zone of four modules, each module `moduleSize` pixels. A null
// image when the text cannot be encoded.
QImage qrCodeImage(const QString &text, int moduleSize = 6);

} // namespace rw
