/*
 * Decodes one GIF frame's LZW data. DecodeFrame checks the image descriptor and skips any local
 * table. GatherData joins the sub-block payloads, Expand decodes them into pixels_ in stream
 * order, and CopyRows places the rows into the caller's buffer, undoing interlace. Each table code
 * records where its string already sits in the output and how long it is, so emitting a code is
 * one forward copy.
 */
#include "media/gif/gif_lzw.h"

#include <algorithm>
#include <cstring>

#include "media/gif/gif_frames.h"

namespace qv::gif {

namespace {

constexpr int kMaxCodes = 4096;
constexpr std::size_t kSlack = kMaxCodes + 16;  // one longest string plus a word

// Copies len bytes whose source ends at or before dst, a word at a time. It may
// write up to 7 bytes past dst + len; the buffers keep slack for that.
inline void CopyString(uint8_t* dst, const uint8_t* src, int len) {
  do {
    uint64_t v;
    std::memcpy(&v, src, 8);
    std::memcpy(dst, &v, 8);
    dst += 8;
    src += 8;
    len -= 8;
  } while (len > 0);
}

}  // namespace

bool LzwDecoder::DecodeFrame(std::span<const uint8_t> span, int32_t width, int32_t height,
                             uint8_t* out, int64_t stride) {
  decoded_ = 0;
  if (span.size() < 11 || span[0] != 0x2C || width < 0 || height < 0) return false;
  const int64_t total = int64_t{width} * height;
  if (total > kMaxStripPixels) return false;
  const uint8_t packed = span[9];
  std::size_t p = 10;
  // A local table of 2^(n + 1) colours takes 3 bytes each; packed & 7 of 3 skips 48 bytes to reach
  // the minimum code size.
  if (packed & 0x80) p += std::size_t{3} << ((packed & 7) + 1);
  if (p >= span.size()) return false;
  const int minCodeSize = span[p];
  if (minCodeSize < 1 || minCodeSize > 8) return false;
  if (total == 0) return true;
  GatherData(span, p + 1);
  // The last string may run past total into the slack, hence the clamp; the zero fill covers
  // pixels decoding never reached.
  decoded_ = std::min(Expand(minCodeSize, total), total);
  std::memset(pixels_.data() + decoded_, 0, static_cast<std::size_t>(total - decoded_));
  CopyRows(width, height, packed & 0x40, out, stride);
  return true;
}

void LzwDecoder::GatherData(std::span<const uint8_t> span, std::size_t p) {
  data_.clear();
  while (p < span.size()) {
    const std::size_t n = span[p++];
    if (n == 0) break;
    const std::size_t take = std::min(n, span.size() - p);
    data_.insert(data_.end(), span.begin() + static_cast<std::ptrdiff_t>(p),
                 span.begin() + static_cast<std::ptrdiff_t>(p + take));
    p += take;
  }
}

int64_t LzwDecoder::Expand(int minCodeSize, int64_t total) {
  pixels_.resize(static_cast<std::size_t>(total) + kSlack);
  uint8_t* const o = pixels_.data();
  const uint8_t* const d = data_.data();
  const std::size_t dn = data_.size();
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  int size = minCodeSize + 1;
  uint32_t mask = (1u << size) - 1;
  int next = clear + 2;
  int64_t pos = 0;
  int64_t prevStart = -1;  // no previous string right after a clear code
  int prevLen = 0;
  uint64_t bits = 0;
  int nbits = 0;
  std::size_t dp = 0;

  for (;;) {
    if (nbits < size) {
      // Refills a byte at a time while the 64-bit buffer has at least 8 free bits.
      while (nbits <= 56 && dp < dn) {
        bits |= uint64_t{d[dp++]} << nbits;
        nbits += 8;
      }
      if (nbits < size) break;  // the data ran out
    }
    const int code = static_cast<int>(bits & mask);
    bits >>= size;
    nbits -= size;
    if (code == clear) {
      size = minCodeSize + 1;
      mask = (1u << size) - 1;
      next = clear + 2;
      prevStart = -1;
      continue;
    }
    if (code == end) break;
    int len;
    if (code < clear) {
      o[pos] = static_cast<uint8_t>(code);
      len = 1;
    } else if (prevStart < 0) {
      break;  // only a literal may follow a clear code
    } else if (code < next) {
      len = length_[static_cast<std::size_t>(code)];
      CopyString(o + pos, o + start_[static_cast<std::size_t>(code)], len);
    } else if (code == next && next < kMaxCodes) {
      // The string being defined: the previous one plus its own first byte.
      CopyString(o + pos, o + prevStart, prevLen);
      o[pos + prevLen] = o[prevStart];
      len = prevLen + 1;
    } else {
      break;  // a code not defined yet
    }
    // The new entry is the previous string plus this string's first byte, which sits at pos right
    // after the previous string, so it is just prevLen + 1 bytes from prevStart. With minimum size
    // 8, clear is 256, end is 257 and the first entry is 258 at 9 bits. Width grows when next
    // reaches 512 and stops at 12 bits, after which no entries are added.
    if (prevStart >= 0 && next < kMaxCodes) {
      start_[static_cast<std::size_t>(next)] = static_cast<uint32_t>(prevStart);
      length_[static_cast<std::size_t>(next)] = static_cast<uint16_t>(prevLen + 1);
      ++next;
      if (next == (1 << size) && size < 12) {
        ++size;
        mask = (1u << size) - 1;
      }
    }
    prevStart = pos;
    prevLen = len;
    pos += len;
    // Stops once the frame is full, even if codes remain.
    if (pos >= total) break;
  }
  return pos;
}

void LzwDecoder::CopyRows(int32_t width, int32_t height, bool interlaced, uint8_t* out,
                          int64_t stride) const {
  const uint8_t* src = pixels_.data();
  const auto w = static_cast<std::size_t>(width);
  if (!interlaced) {
    for (int32_t y = 0; y < height; ++y, src += w) std::memcpy(out + y * stride, src, w);
    return;
  }
  static constexpr int kFirst[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  // Passes start at rows 0, 4, 2 and 1 and step by 8, 8, 4 and 2, so a 5-row frame is stored in
  // the order 0, 4, 2, 1, 3.
  for (int pass = 0; pass < 4; ++pass)
    for (int32_t y = kFirst[pass]; y < height; y += kStep[pass], src += w)
      std::memcpy(out + y * stride, src, w);
}

}  // namespace qv::gif
