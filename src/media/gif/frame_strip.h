#pragma once
// The frame strip: every frame decoded once into colour indices, side by side
// in one 8-bit image, plus the decision on the composition canvas and mask.
#include <cstdint>
#include <span>

#include "media/gif/gif_frames.h"

namespace qv::gif {

class LzwDecoder;

struct StripPlan {
  int64_t width = 0;   // sum of the frame widths held
  int64_t height = 0;  // the largest frame height held
  bool canvas = false;
  bool mask = false;
};

// Sizes of the strip and whether a canvas (and a mask) is needed. With
// frame1Only (design time, or a single frame) the strip holds frame 1 alone.
StripPlan PlanStrip(const GifFrames& g, bool frame1Only);

// Creates the strip (all index 0) and, when planned, the canvas. False when a
// size is empty or too large for memory.
bool CreateStrip(GifFrames& g, const StripPlan& plan);

// The composition canvas of GIF width x height, black, and when asked its
// mask. False when the size is empty or too large.
bool CreateFrameDIB(GifFrames& g, bool withMask);

// For frames first..last: the frame's Offset becomes its x in the strip and
// its image data is decoded there. A frame that cannot be decoded keeps
// index 0 over its rectangle.
void BuildFrameRange(GifFrames& g, std::span<const uint8_t> gif, int32_t first, int32_t last,
                     LzwDecoder& decoder);

// Bytes of one bitmap row: bits x width rounded up to 32 bits.
int32_t DibScanWidth(int32_t bits, int32_t width);

}  // namespace qv::gif
