/*
 * Sizes the frame strip, decides whether a composition canvas and mask are needed, allocates them,
 * and fills the strip by decoding each frame side by side. PlanStrip runs first. CreateStrip takes
 * its plan and calls CreateFrameDIB when a canvas is planned. BuildFrameRange then decodes into
 * the zeroed strip at the offsets it assigns. All results go into the shared GifFrames record.
 */
#include "media/gif/frame_strip.h"

#include <algorithm>
#include <new>

#include "media/gif/gif_lzw.h"

namespace qv::gif {

int32_t DibScanWidth(int32_t bits, int32_t width) {
  // Rounds the row's bit count up to a multiple of 32 and returns bytes; 8 bits by 10 pixels gives
  // (80 + 31) / 32 * 4 = 12.
  return static_cast<int32_t>((int64_t{bits} * width + 31) / 32 * 4);
}

StripPlan PlanStrip(const GifFrames& g, bool frame1Only) {
  StripPlan plan;
  if (g.Count() == 0) return plan;
  const FrameInfo& first = g.Frame(1);
  if (frame1Only || g.Count() == 1) {
    plan.width = first.Width;
    plan.height = first.Height;
    return plan;
  }
  bool anyTransparent = false, allDispose2 = true, anyDispose23 = false;
  // Example: widths 10, 20 and 30 with heights 5, 8 and 6 give a strip of 60 x 8.
  for (const FrameInfo& f : g.frames) {
    plan.width += f.Width;
    plan.height = std::max<int64_t>(plan.height, f.Height);
    anyTransparent = anyTransparent || f.TransFlag;
    allDispose2 = allDispose2 && f.Disposal == 2;
    anyDispose23 = anyDispose23 || f.Disposal >= 2;
  }
  // Frames that each clear themselves away are drawn straight onto the surface.
  if (allDispose2) return plan;
  plan.canvas = true;
  plan.mask = anyDispose23 || first.TransFlag ||
              (anyTransparent && (first.Width < g.width || first.Height < g.height));
  return plan;
}

bool CreateStrip(GifFrames& g, const StripPlan& plan) {
  // Capping the width at INT32_MAX / 8 keeps the 8-bit row stride within int32.
  if (plan.width < 1 || plan.height < 1 || plan.width > INT32_MAX / 8) return false;
  const int32_t stride = DibScanWidth(8, static_cast<int32_t>(plan.width));
  if (int64_t{stride} * plan.height > kMaxStripPixels) return false;
  try {
    g.strip.assign(static_cast<std::size_t>(stride * plan.height), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  g.stripWidth = static_cast<int32_t>(plan.width);
  g.stripHeight = static_cast<int32_t>(plan.height);
  g.stripStride = stride;
  // CreateFrameDIB runs only when the plan asks for a canvas, and its failure fails the whole
  // creation.
  return !plan.canvas || CreateFrameDIB(g, plan.mask);
}

bool CreateFrameDIB(GifFrames& g, bool withMask) {
  const int64_t pixels = int64_t{g.width} * g.height;
  if (g.width < 1 || g.height < 1 || pixels > kMaxCanvasPixels) return false;
  try {
    g.canvas.assign(static_cast<std::size_t>(pixels), 0);
    g.mask.assign(withMask ? static_cast<std::size_t>(pixels) : 0, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  g.hasCanvas = true;
  g.hasMask = withMask;
  return true;
}

void BuildFrameRange(GifFrames& g, std::span<const uint8_t> gif, int32_t first, int32_t last,
                     LzwDecoder& decoder) {
  for (int32_t f = first; f <= last; ++f) {
    FrameInfo& fi = g.Frame(f);
    // Offsets chain from frame 1, so frame f's x depends on frame f - 1's. A range starting above
    // 1 needs the earlier offsets already set.
    if (f == 1) {
      fi.Offset = 0;
    } else {
      const FrameInfo& prev = g.Frame(f - 1);
      fi.Offset = prev.Offset + prev.Width;
    }
    const FrameSpan& span = g.Span(f);
    // A frame outside the strip or without a usable span is skipped and keeps the index 0 that
    // CreateStrip wrote.
    if (!g.InStrip(fi) || span.Start < 1 || span.Length < 1) continue;
    const auto start = static_cast<std::size_t>(span.Start - 1);
    if (start >= gif.size()) continue;
    const std::size_t length = std::min(static_cast<std::size_t>(span.Length), gif.size() - start);
    decoder.DecodeFrame(gif.subspan(start, length), fi.Width, fi.Height, g.strip.data() + fi.Offset,
                        g.stripStride);
  }
}

}  // namespace qv::gif
