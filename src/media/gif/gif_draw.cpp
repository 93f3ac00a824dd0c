/*
 * Turns strip indices into ARGB pixels and draws either one frame at its place or the whole
 * composition canvas. With a canvas, DrawCurrentFrame calls ComposeFrame before the frame (reset
 * on frame 1, backup for restore-to-previous, mask update) and then paints the frame onto the
 * canvas. It blits the canvas through BlitFrame, then calls ComposeFrame again to apply disposal,
 * so the canvas left behind is the one the next frame starts from. MirrorFrames flips strip
 * regions and frame places in place, and CalcStretch gives the scale factors that drawing rounds
 * with RoundHalfEven.
 */
#include "media/gif/gif_draw.h"

#include <algorithm>
#include <cmath>

namespace qv::gif {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The part of a frame rectangle that lies on the canvas.
struct Rect {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Clips the frame rectangle to the canvas; a frame lying wholly off the canvas gives an empty
// rectangle.
Rect OnCanvas(const GifFrames& g, const FrameInfo& fi) {
  return {std::max(fi.Left, 0), std::max(fi.Top, 0), std::min(fi.Left + fi.Width, g.width),
          std::min(fi.Top + fi.Height, g.height)};
}

// row counts from the frame's own top, since every frame sits top-aligned in the strip at x =
// Offset.
const uint8_t* StripRow(const GifFrames& g, const FrameInfo& fi, int32_t row) {
  return g.strip.data() + int64_t{row} * g.stripStride + fi.Offset;
}

// A pixel hides what lies beneath unless the frame has transparency and the index is its
// transparent one.
bool Covers(const FrameInfo& fi, uint8_t index) { return !fi.TransFlag || index != fi.TransIndex; }

// The frame's own pixels onto the canvas at its place; transparent ones leave
// the canvas as it is.
void DrawFrameOnCanvas(GifFrames& g, const FrameInfo& fi) {
  const Rect r = OnCanvas(g, fi);
  if (r.Empty() || !g.InStrip(fi)) return;
  const Palette& pal = g.PaletteOf(fi);
  for (int32_t y = r.y0; y < r.y1; ++y) {
    const uint8_t* src = StripRow(g, fi, y - fi.Top);
    uint32_t* dst = g.canvas.data() + int64_t{y} * g.width;
    for (int32_t x = r.x0; x < r.x1; ++x) {
      const uint8_t i = src[x - fi.Left];
      if (Covers(fi, i)) dst[x] = pal[i];
    }
  }
}

template <typename T>
void SaveRect(const std::vector<T>& from, int32_t stride, const Rect& r, std::vector<T>& to) {
  to.clear();
  for (int32_t y = r.y0; y < r.y1; ++y)
    to.insert(to.end(), from.begin() + (int64_t{y} * stride + r.x0),
              from.begin() + (int64_t{y} * stride + r.x1));
}

template <typename T>
void RestoreRect(std::vector<T>& to, int32_t stride, const Rect& r, const std::vector<T>& from) {
  const auto w = static_cast<std::size_t>(r.x1 - r.x0);
  // A backup of another size, such as an empty one from a draw that saved nothing, leaves the
  // pixels unchanged.
  if (from.size() != w * static_cast<std::size_t>(r.y1 - r.y0)) return;
  for (int32_t y = r.y0; y < r.y1; ++y)
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>((y - r.y0) * w), w,
                to.begin() + (int64_t{y} * stride + r.x0));
}

template <typename T>
void FillRect(std::vector<T>& px, int32_t stride, const Rect& r, T value) {
  for (int32_t y = r.y0; y < r.y1; ++y)
    std::fill_n(px.begin() + (int64_t{y} * stride + r.x0), r.x1 - r.x0, value);
}

// Reverses a w x h block of rows stride apart, left-right and/or upside down.
template <typename T>
void MirrorBlock(T* px, int64_t stride, int32_t w, int32_t h, int32_t difference) {
  if (difference & 1)
    for (int32_t y = 0; y < h; ++y) std::reverse(px + y * stride, px + y * stride + w);
  // Bit 1 reverses each row and bit 2 swaps row y with row h - 1 - y; for an odd h the middle row
  // stays put.
  if (difference & 2)
    for (int32_t y = 0; y < h / 2; ++y)
      std::swap_ranges(px + y * stride, px + y * stride + w, px + (h - 1 - y) * stride);
}

}  // namespace

// std::nearbyint follows the current rounding mode, which is to-nearest-even by default: 2.5 gives
// 2 and 3.5 gives 4.
int32_t RoundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

namespace {
int32_t Scaled(int32_t v, float scale) { return RoundHalfEven(static_cast<double>(v) * scale); }
}  // namespace

bool DrawCurrentFrame(GifFrames& g, int32_t f, DrawTarget& dc, float scaleX, float scaleY) {
  if (f == 0) return false;
  const bool stretch = scaleX != 1.0f || scaleY != 1.0f;
  const FrameInfo& fi = g.Frame(f);
  if (g.hasCanvas) {
    DisposalBackup backup;
    // The backup is local, so a restore-to-previous disposal can only undo this frame's own draw
    // within this call.
    ComposeFrame(g, f, false, backup);
    DrawFrameOnCanvas(g, fi);
    // The negative index selects the canvas, drawn whole from the origin at the GIF size times the
    // scale factors.
    BlitFrame(g, -f, dc, stretch, 0, 0, Scaled(g.width, scaleX), Scaled(g.height, scaleY));
    // Disposal runs after showing, so the frame is seen this time and the next frame composes over
    // the disposed canvas.
    if (fi.Disposal >= 2) ComposeFrame(g, f, true, backup);
  } else {
    // Without a canvas the frame goes straight to dc, its transparent pixels given alpha 0 so dc
    // keeps what lies under them.
    BlitFrame(g, f, dc, stretch, Scaled(fi.Left, scaleX), Scaled(fi.Top, scaleY),
              Scaled(fi.Width, scaleX), Scaled(fi.Height, scaleY));
  }
  return true;
}

void BlitFrame(const GifFrames& g, int32_t index, DrawTarget& dc, bool stretch, int32_t x,
               int32_t y, int32_t w, int32_t h) {
  if (w < 1 || h < 1 || index == 0) return;
  ArgbImage img;
  if (index > 0) {
    const FrameInfo& fi = g.Frame(index);
    if (!g.InStrip(fi) || fi.Width < 1 || fi.Height < 1) return;
    const Palette& pal = g.PaletteOf(fi);
    img.width = fi.Width;
    img.height = fi.Height;
    img.pixels.resize(static_cast<std::size_t>(int64_t{fi.Width} * fi.Height));
    uint32_t* out = img.pixels.data();
    for (int32_t row = 0; row < fi.Height; ++row) {
      const uint8_t* src = StripRow(g, fi, row);
      // Palette entries are 0x00RRGGBB, so OR-ing in kOpaque sets alpha 255; transparent indices
      // become 0, fully transparent.
      for (int32_t col = 0; col < fi.Width; ++col)
        *out++ = Covers(fi, src[col]) ? (kOpaque | pal[src[col]]) : 0;
    }
  } else {
    if (!g.hasCanvas) return;
    img.width = g.width;
    img.height = g.height;
    img.pixels.resize(g.canvas.size());
    // A mask value of 1 marks a pixel no frame has covered since the last reset or clearing
    // disposal; it is drawn with alpha 0.
    for (std::size_t i = 0; i < g.canvas.size(); ++i)
      img.pixels[i] = (g.hasMask && g.mask[i]) ? 0 : (kOpaque | g.canvas[i]);
  }
  dc.Draw(img, x, y, w, h, stretch);
}

void ComposeFrame(GifFrames& g, int32_t f, bool after, DisposalBackup& backup) {
  if (!g.hasCanvas) return;
  const FrameInfo& fi = g.Frame(f);
  const Rect r = OnCanvas(g, fi);
  if (after) {
    if (r.Empty()) return;
    // Restore-to-background turns the rectangle black and marks it transparent again in the mask.
    if (fi.Disposal == 2) {
      FillRect<uint32_t>(g.canvas, g.width, r, 0);
      if (g.hasMask) FillRect<uint8_t>(g.mask, g.width, r, 1);
    } else if (fi.Disposal == 3) {
      RestoreRect(g.canvas, g.width, r, backup.canvas);
      if (g.hasMask) RestoreRect(g.mask, g.width, r, backup.mask);
    }
    return;
  }
  // Each pass of the animation starts from an empty picture.
  if (f == 1) {
    std::fill(g.canvas.begin(), g.canvas.end(), 0);
    if (g.hasMask) std::fill(g.mask.begin(), g.mask.end(), 1);
  }
  if (r.Empty()) return;
  if (fi.Disposal == 3) {
    // Saved before the frame is drawn, so the after pass can put back exactly what lay under it.
    SaveRect(g.canvas, g.width, r, backup.canvas);
    if (g.hasMask) SaveRect(g.mask, g.width, r, backup.mask);
  }
  // Mask cells the frame covers become 0; its transparent pixels keep their earlier mask value.
  if (!g.hasMask || !g.InStrip(fi)) return;
  for (int32_t y = r.y0; y < r.y1; ++y) {
    const uint8_t* src = StripRow(g, fi, y - fi.Top);
    uint8_t* m = g.mask.data() + int64_t{y} * g.width;
    for (int32_t x = r.x0; x < r.x1; ++x)
      if (Covers(fi, src[x - fi.Left])) m[x] = 0;
  }
}

void MirrorFrames(GifFrames& g, int32_t difference, int32_t first, int32_t last, bool canvasToo) {
  difference &= 3;
  if (difference == 0) return;
  for (int32_t f = first; f <= last; ++f) {
    FrameInfo& fi = g.Frame(f);
    if (!g.InStrip(fi)) continue;
    MirrorBlock(g.strip.data() + fi.Offset, g.stripStride, fi.Width, fi.Height, difference);
    // Example: a canvas 100 wide with Left 10 and Width 30 gives Left 60, the frame's mirrored
    // place.
    if (difference & 1) fi.Left = g.width - (fi.Left + fi.Width);
    if (difference & 2) fi.Top = g.height - (fi.Top + fi.Height);
  }
  if (!canvasToo || !g.hasCanvas) return;
  MirrorBlock(g.canvas.data(), g.width, g.width, g.height, difference);
  if (g.hasMask) MirrorBlock(g.mask.data(), g.width, g.width, g.height, difference);
}

void CalcStretch(int32_t mode, int32_t gifW, int32_t gifH, int32_t& w, int32_t& h, float& scaleX,
                 float& scaleY) {
  if (gifW < 1 || gifH < 1) return;
  const double rx = static_cast<double>(w) / gifW;
  const double ry = static_cast<double>(h) / gifH;
  switch (mode) {
    // Mode 0 does no scaling and clips the drawn size to the GIF size.
    case 0:
      scaleX = scaleY = 1.0f;
      w = std::min(w, gifW);
      h = std::min(h, gifH);
      return;
    case 1:
    case 3:
      // Modes 1 and 3 keep the aspect ratio by taking the smaller ratio, and mode 3 does not
      // enlarge when both ratios are at least 1. A 50 x 100 surface over a 100 x 100 GIF gives 0.5
      // and 50 x 50. A 200 x 300 surface gives 2 in mode 1 but 1 in mode 3.
      scaleX = scaleY =
          (mode == 3 && rx >= 1.0 && ry >= 1.0) ? 1.0f : static_cast<float>(std::min(rx, ry));
      w = Scaled(gifW, scaleX);
      h = Scaled(gifH, scaleY);
      return;
    case 2:
      // Mode 2 fills the surface, scaling each axis by its own ratio, and leaves w and h as given.
      scaleX = static_cast<float>(rx);
      scaleY = static_cast<float>(ry);
      return;
    case 4:
      scaleX = scaleY = 1.0f;
      w = gifW;
      h = gifH;
      return;
    default:
      return;
  }
}

}  // namespace qv::gif
