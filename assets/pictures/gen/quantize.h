// Colour reduction for the palette formats (GIF, palette PNG).
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace qv::picgen {

struct IndexedFrames {
  std::vector<QRgb> palette;                 // at most 256 entries, ARGB
  int transparentIndex = -1;                 // -1 when no pixel is transparent
  std::vector<std::vector<uint8_t>> pixels;  // one index per pixel, row by row, per frame
};

// Reduces all frames to one shared palette by median cut. With binaryAlpha,
// pixels under half opacity share one transparent entry and the rest are
// blended over `matte` and made opaque (GIF has no partial transparency);
// without it, alpha takes part in the cut like a fourth channel.
IndexedFrames Quantize(const std::vector<QImage>& frames, bool binaryAlpha, QRgb matte);

// An 8-bit palette image of `image` (alpha kept in the colour table).
QImage ToIndexed8(const QImage& image);

}  // namespace qv::picgen
