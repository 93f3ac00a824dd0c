#pragma once
// The GIF87a/GIF89a block walk: frame records, colour tables, loop count and
// where each frame's bytes lie. Image data is not decoded here, only skipped.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "media/gif/gif_frames.h"

namespace qv::gif {

// A reader ran past the last byte (error 53 of "ReadGifFile").
class GifReadError : public std::runtime_error {
 public:
  GifReadError() : std::runtime_error("End of File") {}
  static constexpr int kNumber = 53;
  static constexpr const char* kSource = "ReadGifFile";
};

// Readers over the GIF bytes; the position is 1-based, as in the file layout.
class GifReader {
 public:
  explicit GifReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  int64_t pos = 1;
  std::vector<uint8_t> scratch;  // the last string read

  uint8_t ReadGifByte();
  uint16_t ReadGifWord();
  // n bytes into scratch; past the end: scratch all 0, position unchanged.
  void ReadGifString(int n);
  // 2^bits colours into column table of palettes, which grows to hold it.
  void ReadColorTable(std::vector<Palette>& palettes, int32_t table, int bits);
  // Past a chain of sub-blocks and its terminator; running off the end is no error.
  void SkipSubBlocks();

  int64_t size() const { return static_cast<int64_t>(bytes_.size()); }

 private:
  bool Within(int64_t p) const { return p >= 1 && p <= size(); }
  std::span<const uint8_t> bytes_;
};

// Parses bytes into g (frames, spans, palettes, size, loops) and answers the
// frame count. Frames completed before a cut or a stray block stay counted;
// a wrong signature, or an image without any colour table, answers 0.
int32_t ParseGIF(std::span<const uint8_t> bytes, GifFrames& g);

}  // namespace qv::gif
