// A small GIF89a encoder: Qt reads GIF but cannot write it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace qv::picgen {

// Encodes one still picture or, with several frames, an animation that loops
// forever with `delayCs` hundredths of a second per frame. Pixels under half
// opacity become transparent; the rest are blended over `matte`.
QByteArray EncodeGif(const std::vector<QImage>& frames, int delayCs, QRgb matte);

// Decodes `gif` with Qt and compares it pixel for pixel with what EncodeGif
// was given (after the same colour reduction). Empty when they agree.
QString CheckGifRoundTrip(const QByteArray& gif, const std::vector<QImage>& frames, QRgb matte);

}  // namespace qv::picgen
