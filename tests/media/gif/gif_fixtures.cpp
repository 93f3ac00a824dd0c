/*
 * Builds GIF files for tests without using the encoder under test. Bytes writes the signature, the
 * screen size, an optional global table and an optional NETSCAPE loop block. For each frame it
 * writes an optional control extension, the descriptor, an optional local table and an LZW stream
 * of literal codes only, and it ends with the trailer. LiteralStream keeps the code width fixed by
 * writing a clear code before the table could grow. PackCodes packs codes least significant bit
 * first, and SubBlocks cuts the result into blocks of at most 255 bytes. ReadCodes goes the other
 * way: it unpacks a file's codes and tracks their width as a decoder would.
 */
#include "gif_fixtures.h"

namespace qv::test {

namespace {

// Writes a 16-bit value little-endian.
void Word(QByteArray& out, int v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}

// Finds the smallest bits of at least 1 with 2^bits >= n: 4 gives 2, 5 gives 3, and 0 or 1 gives
// 1.
int TableBits(std::size_t n) {
  int bits = 1;
  while ((std::size_t{1} << bits) < n) ++bits;
  return bits;
}

void Table(QByteArray& out, const std::vector<uint32_t>& t) {
  // The table is padded with zero entries up to a power of two: 5 colours are written as 8
  // entries.
  const std::size_t n = std::size_t{1} << TableBits(t.size());
  for (std::size_t i = 0; i < n; ++i) {
    const uint32_t c = i < t.size() ? t[i] : 0;
    // 0x00RRGGBB is written as R, G, B.
    out.append(static_cast<char>(c >> 16));
    out.append(static_cast<char>(c >> 8));
    out.append(static_cast<char>(c));
  }
}

// Literal codes only: a clear code before every run that could grow the table.
std::vector<uint8_t> LiteralStream(const std::vector<uint8_t>& stream, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  const int size = minCodeSize + 1;
  std::vector<std::pair<int, int>> codes;
  int run = 0;
  for (uint8_t p : stream) {
    if (run == 0) codes.push_back({clear, size});
    codes.push_back({p, size});
    // After a clear, the first literal adds no entry and each later one adds one. The width would
    // grow once the next free code reached 2 * clear, so a run may hold at most clear - 2
    // literals. For code size 2: clear 4, runs of 2, next free code at most 7, so codes stay 3
    // bits.
    run = (run + 1) % (clear - 2);
  }
  // The stream ends with the end code, clear + 1.
  codes.push_back({clear + 1, size});
  return PackCodes(codes);
}

std::vector<uint8_t> InterlaceOrder(const std::vector<uint8_t>& px, int w, int h) {
  std::vector<uint8_t> out;
  // Rows go in four passes: every 8th row from 0, every 8th from 4, every 4th from 2, then every
  // 2nd from 1. For h = 9 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7.
  const int first[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = first[pass]; y < h; y += step[pass])
      out.insert(out.end(), px.begin() + y * w, px.begin() + (y + 1) * w);
  return out;
}

}  // namespace

GifFixtureFrame SolidFrame(int left, int top, int w, int h, uint8_t index) {
  GifFixtureFrame f;
  f.left = left;
  f.top = top;
  f.width = w;
  f.height = h;
  f.pixels.assign(static_cast<std::size_t>(w * h), index);
  return f;
}

std::vector<uint8_t> PackCodes(const std::vector<std::pair<int, int>>& codes) {
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (auto [code, size] : codes) {
    // At most 7 bits are pending when a code is added, so codes of up to 25 bits fit the 32-bit
    // accumulator.
    acc |= static_cast<uint32_t>(code) << bits;
    bits += size;
    while (bits >= 8) {
      out.push_back(static_cast<uint8_t>(acc & 0xFF));
      acc >>= 8;
      bits -= 8;
    }
  }
  // The last partial byte is written with its high bits zero.
  if (bits > 0) out.push_back(static_cast<uint8_t>(acc & 0xFF));
  return out;
}

QByteArray SubBlocks(const std::vector<uint8_t>& data) {
  QByteArray out;
  // 600 bytes become blocks of 255, 255 and 90, then the zero terminator. Empty data gives the
  // terminator alone.
  for (std::size_t i = 0; i < data.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - i);
    out.append(static_cast<char>(n));
    out.append(reinterpret_cast<const char*>(data.data() + i), static_cast<qsizetype>(n));
  }
  out.append('\0');
  return out;
}

QByteArray ImageBlock(int left, int top, int w, int h, int minCodeSize,
                      const std::vector<uint8_t>& lzw, bool interlaced) {
  QByteArray out(1, '\x2C');
  Word(out, left);
  Word(out, top);
  Word(out, w);
  Word(out, h);
  // Only the interlace bit is set; there is never a local table.
  out.append(static_cast<char>(interlaced ? 0x40 : 0));
  out.append(static_cast<char>(minCodeSize));
  out.append(SubBlocks(lzw));
  return out;
}

QByteArray HeaderWithTable(int w, int h, int bits) {
  QByteArray out("GIF89a");
  Word(out, w);
  Word(out, h);
  // Table-present bit, size field bits - 1, then grey entries i * 16.
  out.append(static_cast<char>(0x80 | (bits - 1)));
  out.append(2, '\0');
  for (int i = 0; i < (1 << bits); ++i) out.append(3, static_cast<char>(i * 16));
  return out;
}

QByteArray GifFixture::Bytes() const {
  QByteArray out(signature);
  Word(out, screenWidth);
  Word(out, screenHeight);
  // With no global table the packed byte is 0 and no table follows.
  out.append(
      static_cast<char>(globalTable.empty() ? 0 : 0x80 | (TableBits(globalTable.size()) - 1)));
  out.append(2, '\0');
  if (!globalTable.empty()) Table(out, globalTable);
  if (loops) {
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    // The loop count follows the application block as a 16-bit value, then the block terminator.
    Word(out, *loops);
    out.append('\0');
  }
  for (const GifFixtureFrame& f : frames) {
    // The extension is written only when a delay or a transparent index is given, so a disposal
    // alone is not stored.
    if (f.delayCs || f.transparent) {
      out.append("\x21\xF9\x04", 3);
      out.append(static_cast<char>((f.disposal << 2) | (f.transparent ? 1 : 0)));
      Word(out, f.delayCs.value_or(0));
      out.append(static_cast<char>(f.transparent.value_or(0)));
      out.append('\0');
    }
    out.append('\x2C');
    Word(out, f.left);
    Word(out, f.top);
    Word(out, f.width);
    Word(out, f.height);
    const std::size_t colours = f.localTable.empty() ? globalTable.size() : f.localTable.size();
    // The width comes from the frame's own table if it has one, else the global table, and is at
    // least 1. The code size is then at least 2: 4 colours give 2, 16 give 4.
    const int bits = TableBits(std::max<std::size_t>(colours, 2));
    out.append(static_cast<char>((f.localTable.empty() ? 0 : 0x80 | (bits - 1)) |
                                 (f.interlaced ? 0x40 : 0)));
    if (!f.localTable.empty()) Table(out, f.localTable);
    const int minCodeSize = std::max(2, bits);
    out.append(static_cast<char>(minCodeSize));
    // Interlaced pixels are given in display order and are reordered into the order they are
    // stored.
    const auto stream = f.interlaced ? InterlaceOrder(f.pixels, f.width, f.height) : f.pixels;
    out.append(SubBlocks(LiteralStream(stream, minCodeSize)));
  }
  out.append('\x3B');
  return out;
}

std::vector<std::pair<int, int>> ReadCodes(const QByteArray& gif, qsizetype dataStart) {
  // dataStart: the minimum code size byte.
  const int minCodeSize = static_cast<uint8_t>(gif[dataStart]);
  std::vector<uint8_t> data;
  qsizetype p = dataStart + 1;
  // Joins the sub-block data up to the zero terminator or the end of the file.
  while (p < gif.size() && gif[p] != 0) {
    const int n = static_cast<uint8_t>(gif[p]);
    for (int i = 1; i <= n; ++i) data.push_back(static_cast<uint8_t>(gif[p + i]));
    p += n + 1;
  }
  std::vector<std::pair<int, int>> codes;
  const int clear = 1 << minCodeSize;
  int size = minCodeSize + 1, next = clear + 2;
  bool first = true;
  uint64_t acc = 0;
  int bits = 0;
  std::size_t dp = 0;
  for (;;) {
    while (bits < size && dp < data.size()) {
      acc |= uint64_t{data[dp++]} << bits;
      bits += 8;
    }
    // Fewer bits than one code left means the rest is padding, so reading stops.
    if (bits < size) break;
    const int code = static_cast<int>(acc & ((1u << size) - 1));
    acc >>= size;
    bits -= size;
    codes.push_back({code, size});
    if (code == clear) {
      size = minCodeSize + 1;
      next = clear + 2;
      first = true;
      continue;
    }
    if (code == clear + 1) break;
    // The first code after a clear adds no entry. Each later code advances next, and the width
    // grows when next reaches 2^size, up to 12 bits. For code size 2: clear, then a literal leaves
    // next at 6, two more codes bring it to 8, and the width becomes 4. Once next reaches 4096 it
    // stops, and codes stay 12 bits until a clear.
    if (!first && next < 4096 && ++next == (1 << size) && size < 12) ++size;
    first = false;
  }
  return codes;
}

}  // namespace qv::test
