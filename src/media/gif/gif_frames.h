#pragma once
// What one load of an animated GIF holds: the frame records and colour tables
// read by the parser, the frame strip of decoded colour indices and the
// composition canvas. Plain C++ without Qt, so the fuzz target can drive it.
#include <array>
#include <cstdint>
#include <vector>

namespace qv::gif {

struct FrameInfo {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Delay = 0;       // milliseconds
  int32_t ColorTable = 0;  // 0 global, k the k-th local table
  // While parsing: 1-based file position of the frame's graphic control
  // extension, or of its image descriptor. After the build: x in the strip.
  int32_t Offset = 0;
  uint8_t TransIndex = 0;
  uint8_t TransFlag = 0;
  uint8_t Disposal = 0;
};

// Where a frame's bytes lie: image descriptor to block terminator.
struct FrameSpan {
  int32_t Length = 0;
  int32_t Start = 0;  // 1-based position of the 0x2C byte
};

// Entries 0..255 are colours 0x00RRGGBB; entry 256 is the number of colours.
using Palette = std::array<uint32_t, 257>;
constexpr int kColorCountEntry = 256;

// Limits that keep hostile sizes from reaching the allocator: a strip or a
// canvas beyond them cannot be created and the build fails.
constexpr int64_t kMaxStripPixels = int64_t{1} << 26;
constexpr int64_t kMaxCanvasPixels = int64_t{1} << 24;

struct GifFrames {
  // From the parse.
  std::vector<FrameInfo> frames;  // frame f is frames[f - 1]
  std::vector<FrameSpan> spans;
  std::vector<Palette> palettes;  // column 0 global, column k the k-th local table
  int32_t width = 0;              // bounding box of all frames, from the origin
  int32_t height = 0;
  int32_t loops = 0;  // NETSCAPE2.0 loop count, 0 when absent
  int32_t localTables = 0;

  // The frame strip: one colour index per pixel, frames side by side,
  // top-aligned, rows top-down with stripStride bytes each.
  std::vector<uint8_t> strip;
  int32_t stripWidth = 0;
  int32_t stripHeight = 0;
  int32_t stripStride = 0;

  // The composition canvas (0x00RRGGBB, width x height) and its mask
  // (1 transparent, 0 covered by a frame).
  std::vector<uint32_t> canvas;
  std::vector<uint8_t> mask;
  bool hasCanvas = false;
  bool hasMask = false;

  int32_t Count() const { return static_cast<int32_t>(frames.size()); }
  // Frame f, 1-based; RunTimeError (subscript) outside 1..Count().
  FrameInfo& Frame(long f);
  const FrameInfo& Frame(long f) const;
  FrameSpan& Span(long f);
  // The colour table of a frame; RunTimeError when it was never read.
  const Palette& PaletteOf(const FrameInfo& fi) const;
  // The strip region of frame f lies inside the strip.
  bool InStrip(const FrameInfo& fi) const;
  void Clear();
};

}  // namespace qv::gif
