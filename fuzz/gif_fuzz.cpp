// libFuzzer target for the GIF core: the bytes go through the parser, the
// LZW decoder into the frame strip, two passes of drawing with disposal, the
// mirroring, and the one-frame encoder, whose output must decode back to the
// frame it was made from. Built and run by scripts/fuzz_gif.sh.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "media/gif/frame_strip.h"
#include "media/gif/gif_draw.h"
#include "media/gif/gif_encoder.h"
#include "media/gif/gif_lzw.h"
#include "media/gif/gif_parser.h"

namespace {

using namespace qv::gif;

// Touches every pixel it is given, so the sanitizers see any bad read.
class CheckingTarget : public DrawTarget {
 public:
  void Draw(const ArgbImage& img, int32_t, int32_t, int32_t w, int32_t h, bool) override {
    if (w < 1 || h < 1 || img.pixels.size() != static_cast<std::size_t>(img.width) * img.height)
      std::abort();
    for (uint32_t p : img.pixels) sum += p;
  }
  uint64_t sum = 0;
};

// Work limits of the harness only (the control's own limits are larger), so
// that one input stays fast.
constexpr int64_t kMaxPixelsHere = int64_t{1} << 16;

void RoundTrip(const GifFrames& g, int32_t f) {
  GifEncoder encoder;
  const std::vector<uint8_t> file = encoder.EncodeFrameGIF(g, f);
  if (file.empty()) return;
  GifFrames back;
  if (ParseGIF(file, back) != 1 || !CreateStrip(back, PlanStrip(back, true))) std::abort();
  LzwDecoder decoder;
  BuildFrameRange(back, file, 1, 1, decoder);
  const FrameInfo& a = g.Frame(f);
  for (int32_t y = 0; y < a.Height; ++y)
    for (int32_t x = 0; x < a.Width; ++x)
      if (g.strip[static_cast<std::size_t>(y) * g.stripStride + a.Offset + x] !=
          back.strip[static_cast<std::size_t>(y) * back.stripStride + x])
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  GifFrames g;
  const int32_t n = ParseGIF(bytes, g);
  if (n == 0) return 0;
  const bool frame1Only = size % 5 == 0;  // sometimes the design-time strip
  const StripPlan plan = PlanStrip(g, frame1Only);
  if (plan.width * plan.height > kMaxPixelsHere) return 0;
  if (plan.canvas && int64_t{g.width} * g.height > kMaxPixelsHere) return 0;
  if (!CreateStrip(g, plan)) return 0;
  LzwDecoder decoder;
  const int32_t last = frame1Only ? 1 : n;
  BuildFrameRange(g, bytes, 1, last, decoder);

  CheckingTarget target;
  float sx = 1.0f, sy = 1.0f;
  int32_t w = static_cast<int32_t>(size % 300), h = static_cast<int32_t>(size % 170);
  CalcStretch(static_cast<int32_t>(size % 6), g.width, g.height, w, h, sx, sy);
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t f = 1; f <= last; ++f)
      DrawCurrentFrame(g, f, target, pass ? sx : 1.0f, pass ? sy : 1.0f);
  MirrorFrames(g, static_cast<int32_t>(size % 4), 1, last, true);
  DrawCurrentFrame(g, last, target, 1.0f, 1.0f);
  RoundTrip(g, 1);
  RoundTrip(g, last);
  return 0;
}
