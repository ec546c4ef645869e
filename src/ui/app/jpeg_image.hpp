#pragma once
// JPEG pictures the program carries, decoded with libjpeg.

#include <QByteArray>
#include <QImage>

namespace ladder {

// A null image when the data is not a JPEG libjpeg can read.
QImage decodeJpeg(const QByteArray& data);

} // namespace ladder
