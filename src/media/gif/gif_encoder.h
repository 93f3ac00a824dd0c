#pragma once
// One frame of the strip as a complete single-image GIF89a file, LZW-coded
// with the hashing of the classic compress encoder.
#include <array>
#include <cstdint>
#include <vector>

#include "media/gif/gif_frames.h"

namespace qv::gif {

class GifEncoder {
 public:
  static constexpr int32_t kClear = 256;
  static constexpr int32_t kEnd = 257;
  static constexpr int32_t kFlush = -1;

  // Frame f with its own size at (0, 0), a 256-entry global table and, for a
  // transparent frame, a graphic control extension. Empty when f holds no
  // pixel (not a frame of the strip, or zero wide or high).
  std::vector<uint8_t> EncodeFrameGIF(const GifFrames& g, int32_t f);

  // Appends one code to the bit stream; kFlush writes out what is left.
  void EncoderOutput(int32_t code);

 private:
  static constexpr int32_t kTableSize = 5003;
  void Compress(const GifFrames& g, const FrameInfo& fi);
  void ResetTable() { keys_.fill(-1); }

  std::vector<uint8_t> out_;
  std::array<uint8_t, 255> block_{};  // [0] length, [1..254] data
  int32_t blockLength_ = 0;
  uint32_t bits_ = 0;
  int32_t bitCount_ = 0;
  int32_t codeSize_ = 9;
  std::array<int32_t, kTableSize> codes_{};
  std::array<int32_t, kTableSize> keys_{};
};

}  // namespace qv::gif
