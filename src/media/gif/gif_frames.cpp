/*
 * Provides bounds-checked access to frame, span and palette records, raising the run-time
 * subscript error outside 1..Count() or the palettes read, plus the strip-fit test and a reset.
 */
#include "media/gif/gif_frames.h"

#include "platform/run_time_error.h"

namespace qv::gif {

FrameInfo& GifFrames::Frame(long f) {
  if (f < 1 || f > Count()) RaiseSubscript(f, 1, Count());
  return frames[static_cast<std::size_t>(f - 1)];
}

// Shares the non-const range check through const_cast; the call only reads.
const FrameInfo& GifFrames::Frame(long f) const { return const_cast<GifFrames*>(this)->Frame(f); }

FrameSpan& GifFrames::Span(long f) {
  const long n = static_cast<long>(spans.size());
  if (f < 1 || f > n) RaiseSubscript(f, 1, n);
  return spans[static_cast<std::size_t>(f - 1)];
}

const Palette& GifFrames::PaletteOf(const FrameInfo& fi) const {
  const long n = static_cast<long>(palettes.size());
  if (fi.ColorTable < 0 || fi.ColorTable >= n) RaiseSubscript(fi.ColorTable, 0, n - 1);
  return palettes[static_cast<std::size_t>(fi.ColorTable)];
}

bool GifFrames::InStrip(const FrameInfo& fi) const {
  // Offset + Width is summed in 64 bits so a large Offset cannot wrap.
  return fi.Offset >= 0 && fi.Width >= 0 && fi.Height >= 0 &&
         int64_t{fi.Offset} + fi.Width <= stripWidth && fi.Height <= stripHeight;
}

void GifFrames::Clear() { *this = GifFrames{}; }

}  // namespace qv::gif
