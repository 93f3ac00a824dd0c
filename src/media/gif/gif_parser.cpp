#include "media/gif/gif_parser.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace qv::gif {

uint8_t GifReader::ReadGifByte() {
  if (!Within(pos)) throw GifReadError();
  return bytes_[static_cast<std::size_t>(pos++ - 1)];
}

uint16_t GifReader::ReadGifWord() {
  if (!Within(pos) || !Within(pos + 1)) throw GifReadError();
  const std::size_t i = static_cast<std::size_t>(pos - 1);
  pos += 2;
  return static_cast<uint16_t>(bytes_[i] | (bytes_[i + 1] << 8));
}

void GifReader::ReadGifString(int n) {
  scratch.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
  if (n <= 0 || !Within(pos) || pos + n - 1 > size()) return;
  std::memcpy(scratch.data(), bytes_.data() + (pos - 1), static_cast<std::size_t>(n));
  pos += n;
}

void GifReader::ReadColorTable(std::vector<Palette>& palettes, int32_t table, int bits) {
  const int count = 1 << bits;
  if (palettes.size() < static_cast<std::size_t>(table) + 1)
    palettes.resize(static_cast<std::size_t>(table) + 1, Palette{});
  // Strict by one byte, as the format's reader always was: a table that ends
  // on the last byte leaves nothing for the image anyway.
  if (pos < 1 || pos + 3 * count > size()) throw GifReadError();
  Palette& p = palettes[static_cast<std::size_t>(table)];
  const uint8_t* src = bytes_.data() + (pos - 1);
  for (int i = 0; i < count; ++i, src += 3)
    p[static_cast<std::size_t>(i)] = (uint32_t{src[0]} << 16) | (uint32_t{src[1]} << 8) | src[2];
  pos += 3 * count;
  p[kColorCountEntry] = static_cast<uint32_t>(count);
}

void GifReader::SkipSubBlocks() {
  while (Within(pos)) {
    const uint8_t n = bytes_[static_cast<std::size_t>(pos - 1)];
    if (n == 0) break;
    pos += n + 1;
  }
  pos += 1;
}

namespace {

bool EqualsIgnoringCase(const std::vector<uint8_t>& s, std::string_view want) {
  if (s.size() != want.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::tolower(s[i]) != std::tolower(static_cast<unsigned char>(want[i]))) return false;
  return true;
}

constexpr int32_t kMaxFrames = 32767;  // the count is a 16-bit number

// One pass over the blocks after the logical screen descriptor.
class BlockWalk {
 public:
  BlockWalk(GifReader& r, GifFrames& g, bool hasGlobal) : r_(r), g_(g), hasGlobal_(hasGlobal) {}

  // Answers false when the whole file is to be rejected.
  bool Run() {
    for (;;) {
      const uint8_t b = r_.ReadGifByte();
      if (b == 0x00) continue;  // stray terminators between blocks
      if (b == 0x21) {
        Extension();
      } else if (b == 0x2C) {
        if (!Image()) return false;
        if (g_.Count() >= kMaxFrames) return true;
      } else {
        return true;  // trailer or an unknown introducer
      }
    }
  }

 private:
  void Extension() {
    const uint8_t label = r_.ReadGifByte();
    if (label == 0xFF) {
      const uint8_t n = r_.ReadGifByte();
      r_.ReadGifString(n);
      if (EqualsIgnoringCase(r_.scratch, "NETSCAPE2.0")) {
        if (r_.ReadGifByte() == 3) {
          r_.pos += 1;  // sub-block id, whatever its value
          g_.loops = r_.ReadGifWord();
        } else {
          r_.pos -= 1;
        }
      }
    } else if (label == 0xF9) {
      cur_ = FrameInfo{};
      cur_.Offset = static_cast<int32_t>(r_.pos - 2);
      r_.pos += 1;  // block size
      const uint8_t packed = r_.ReadGifByte();
      cur_.Disposal = static_cast<uint8_t>((packed >> 2) & 3);
      if (cur_.Disposal == 3 && g_.Count() == 0) cur_.Disposal = 0;  // nothing to restore yet
      cur_.Delay = r_.ReadGifWord() * 10;
      cur_.TransFlag = packed & 1;
      if (cur_.TransFlag)
        cur_.TransIndex = r_.ReadGifByte();
      else
        r_.pos = int64_t{cur_.Offset} + 7;
    }
    r_.SkipSubBlocks();
  }

  bool Image() {
    const int64_t start = r_.pos - 1;
    if (cur_.Offset == 0) cur_.Offset = static_cast<int32_t>(start);
    cur_.Left = r_.ReadGifWord();
    cur_.Top = r_.ReadGifWord();
    cur_.Width = r_.ReadGifWord();
    cur_.Height = r_.ReadGifWord();
    const uint8_t packed = r_.ReadGifByte();
    if (packed & 0x80) {
      cur_.ColorTable = g_.localTables + 1;
      r_.ReadColorTable(g_.palettes, cur_.ColorTable, (packed & 7) + 1);
      g_.localTables = cur_.ColorTable;
    } else if (!hasGlobal_) {
      return false;
    }
    r_.ReadGifByte();  // LZW minimum code size
    r_.SkipSubBlocks();
    // A cut inside the image data leaves the position past the end: the span
    // keeps only the bytes that are there.
    const int64_t length = std::min(r_.pos - start, r_.size() - start + 1);
    if (length >= 3) {
      g_.frames.push_back(cur_);
      g_.spans.push_back({static_cast<int32_t>(length), static_cast<int32_t>(start)});
      g_.width = std::max(g_.width, cur_.Left + cur_.Width);
      g_.height = std::max(g_.height, cur_.Top + cur_.Height);
    }
    cur_ = FrameInfo{};
    return true;
  }

  GifReader& r_;
  GifFrames& g_;
  bool hasGlobal_;
  FrameInfo cur_;
};

}  // namespace

int32_t ParseGIF(std::span<const uint8_t> bytes, GifFrames& g) {
  g.frames.clear();
  g.spans.clear();
  g.spans.reserve(10);
  g.palettes.clear();
  g.localTables = 0;
  g.width = g.height = g.loops = 0;
  GifReader r(bytes);
  try {
    r.ReadGifString(6);
    if (!EqualsIgnoringCase(r.scratch, "gif89a") && !EqualsIgnoringCase(r.scratch, "gif87a"))
      return 0;
    r.pos = 11;
    const uint8_t packed = r.ReadGifByte();
    r.pos = 14;
    const bool hasGlobal = packed & 0x80;
    if (hasGlobal) r.ReadColorTable(g.palettes, 0, (packed & 7) + 1);
    if (!BlockWalk(r, g, hasGlobal).Run()) {
      g.frames.clear();
      g.spans.clear();
      return 0;
    }
  } catch (const GifReadError&) {
    // The frames completed before the cut stay.
  }
  return g.Count();
}

}  // namespace qv::gif
