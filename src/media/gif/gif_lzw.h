#pragma once
// Our own GIF LZW decoder: one frame's image data into colour indices.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qv::gif {

class LzwDecoder {
 public:
  // Decodes the image data of one frame span (from its 0x2C byte to its block
  // terminator) into width x height colour indices at out, rows top-down and
  // stride bytes apart, undoing interlace. A bad code or the end of the data
  // ends decoding there: the pixels not reached become index 0. False, with out
  // untouched, when the span holds no image data that could start decoding.
  bool DecodeFrame(std::span<const uint8_t> span, int32_t width, int32_t height, uint8_t* out,
                   int64_t stride);

  // Pixels the last DecodeFrame produced before it stopped.
  int64_t decoded() const { return decoded_; }

 private:
  void GatherData(std::span<const uint8_t> span, std::size_t p);
  int64_t Expand(int minCodeSize, int64_t total);
  void CopyRows(int32_t width, int32_t height, bool interlaced, uint8_t* out, int64_t stride) const;

  std::vector<uint8_t> data_;    // the sub-block payloads, joined
  std::vector<uint8_t> pixels_;  // decoded indices in stream order, with slack
  // A code's string is a copy of earlier output: where it starts and how long.
  std::array<uint32_t, 4096> start_{};
  std::array<uint16_t, 4096> length_{};
  int64_t decoded_ = 0;
};

}  // namespace qv::gif
