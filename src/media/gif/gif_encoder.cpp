/*
 * Writes one strip frame as a standalone GIF89a file into out_. The file holds a header, a logical
 * screen the frame's size with a 256-entry global table, an optional graphic control extension and
 * one image descriptor at (0, 0). Compress writes the LZW data, followed by the terminator and
 * trailer. Compress hashes prefix-and-byte pairs into keys_ and codes_ and hands each code to
 * EncoderOutput, which packs the codes into sub-blocks. out_ is cleared at the start and moved out
 * at the end, so each call returns a fresh file.
 */
#include "media/gif/gif_encoder.h"

#include <algorithm>

namespace qv::gif {

namespace {

void PutWord(std::vector<uint8_t>& out, int32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> GifEncoder::EncodeFrameGIF(const GifFrames& g, int32_t f) {
  out_.clear();
  if (f < 1 || f > g.Count()) return {};
  const FrameInfo& fi = g.Frame(f);
  if (fi.Width < 1 || fi.Height < 1 || !g.InStrip(fi)) return {};
  const Palette& pal = g.PaletteOf(fi);

  out_.reserve(static_cast<std::size_t>(int64_t{fi.Width} * fi.Height) + 801);
  for (char c : {'G', 'I', 'F', '8', '9', 'a'}) out_.push_back(static_cast<uint8_t>(c));
  PutWord(out_, fi.Width);
  PutWord(out_, fi.Height);
  // 0x87 flags a global table of 2^(7 + 1) = 256 entries; the background index and aspect bytes
  // are 0.
  out_.insert(out_.end(), {0x87, 0, 0});
  const uint32_t count = std::min<uint32_t>(pal[kColorCountEntry], 256);
  for (uint32_t i = 0; i < 256; ++i) {
    // Entries beyond the table's colour count are written as black so that all 256 are filled.
    const uint32_t c = i < count ? pal[i] : 0;
    out_.insert(out_.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                             static_cast<uint8_t>(c)});
  }
  // Packed byte 0x01 sets only the transparent flag, and the delay is 0.
  if (fi.TransFlag)
    out_.insert(out_.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, fi.TransIndex, 0x00});
  out_.push_back(0x2C);
  PutWord(out_, 0);
  PutWord(out_, 0);
  PutWord(out_, fi.Width);
  PutWord(out_, fi.Height);
  out_.push_back(0);  // no local table, not interlaced
  out_.push_back(8);  // LZW minimum code size, whatever the colour count
  Compress(g, fi);
  out_.push_back(0);
  out_.push_back(0x3B);
  return std::move(out_);
}

void GifEncoder::Compress(const GifFrames& g, const FrameInfo& fi) {
  blockLength_ = 0;
  bits_ = 0;
  bitCount_ = 0;
  ResetTable();
  codeSize_ = 9;
  int32_t maxCode = 511;
  int32_t next = 258;
  EncoderOutput(kClear);

  const uint8_t* row0 = g.strip.data() + fi.Offset;
  int32_t p = row0[0];
  for (int32_t y = 0; y < fi.Height; ++y) {
    const uint8_t* row = row0 + int64_t{y} * g.stripStride;
    for (int32_t x = (y == 0 ? 1 : 0); x < fi.Width; ++x) {
      const int32_t c = row[x];
      // key differs for each pair of prefix code (below 4096) and byte; slot is a first guess
      // below 4096 in the 5003-entry table.
      const int32_t key = c * 4096 + p;
      int32_t slot = (c << 4) ^ p;
      bool found = keys_[slot] == key;
      if (!found && keys_[slot] != -1) {
        // Collisions step backwards by a fixed distance tied to the first slot, wrapping at
        // kTableSize, until a match or a free slot.
        const int32_t disp = slot == 0 ? 1 : kTableSize - slot;
        for (;;) {
          slot -= disp;
          if (slot < 0) slot += kTableSize;
          if (keys_[slot] == key) {
            found = true;
            break;
          }
          if (keys_[slot] <= 0) break;
        }
      }
      if (found) {
        p = codes_[slot];
        continue;
      }
      EncoderOutput(p);
      codes_[slot] = next;
      keys_[slot] = key;
      // Example: assigning 512 while maxCode is 511 widens codes to 10 bits and maxCode to 1023.
      // At 4096 a clear code restarts the table, and next becomes 257 so the increment below
      // yields 258, the first code after clear and end.
      if (next > maxCode) {
        if (next == 4096) {
          EncoderOutput(kClear);
          ResetTable();
          codeSize_ = 9;
          next = 257;
        } else {
          ++codeSize_;
        }
        maxCode = (1 << codeSize_) - 1;
      }
      ++next;
      p = c;
    }
  }
  EncoderOutput(p);
  EncoderOutput(kEnd);
  EncoderOutput(kFlush);
}

void GifEncoder::EncoderOutput(int32_t code) {
  auto emitBlock = [this] {
    block_[0] = static_cast<uint8_t>(blockLength_);
    out_.insert(out_.end(), block_.begin(), block_.begin() + blockLength_ + 1);
    blockLength_ = 0;
  };
  if (code >= 0) {
    // Codes go in least-significant bit first; with at most 7 bits pending and codes of at most 12
    // bits, the 32-bit buffer cannot overflow.
    bits_ |= static_cast<uint32_t>(code) << bitCount_;
    bitCount_ += codeSize_;
    while (bitCount_ >= 8) {
      block_[static_cast<std::size_t>(++blockLength_)] = static_cast<uint8_t>(bits_ & 0xFF);
      bits_ >>= 8;
      bitCount_ -= 8;
      if (blockLength_ == 254) emitBlock();
    }
    return;
  }
  // kFlush pads the last bits to a whole byte with zeros and writes out the partial block.
  if (bitCount_ > 0) {
    block_[static_cast<std::size_t>(++blockLength_)] = static_cast<uint8_t>(bits_ & 0xFF);
    bits_ = 0;
    bitCount_ = 0;
  }
  if (blockLength_ > 0) emitBlock();
}

}  // namespace qv::gif
