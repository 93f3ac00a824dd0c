// GIF89a layout: header, logical screen with one global colour table, the
// NETSCAPE2.0 loop block for animations, then per frame a graphic control
// extension, an image descriptor and variable-width LZW data in sub-blocks.
#include "gif_writer.h"

#include <QBuffer>
#include <QImageReader>
#include <unordered_map>

#include "quantize.h"

namespace qv::picgen {
namespace {

// GIF stores 16-bit fields little-endian: 300 becomes the bytes 0x2C and 0x01.
void Word(QByteArray& out, int v) {
  out.append(char(v & 0xFF));
  out.append(char((v >> 8) & 0xFF));
}

// Codes are packed least significant bit first, and the bytes are cut into data sub-blocks of at
// most 255 bytes, each preceded by its length.
class CodeWriter {
 public:
  explicit CodeWriter(QByteArray& out) : out_(out) {}
  void Put(int code, int bits) {
    // At most 7 bits are left over between calls and codes are at most 12 bits wide, so the 32-bit
    // accumulator never overflows.
    acc_ |= uint32_t(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      Byte(uint8_t(acc_ & 0xFF));
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  // The last partial byte is padded with zero bits, then the open block is written out and a
  // zero-length block ends the data.
  void Finish() {
    if (count_ > 0) Byte(uint8_t(acc_ & 0xFF));
    acc_ = 0;
    count_ = 0;
    Flush();
    out_.append('\0');  // block terminator
  }

 private:
  void Byte(uint8_t b) {
    block_.append(char(b));
    // The length prefix is a single byte, so a block is cut off at 255.
    if (block_.size() == 255) Flush();
  }
  void Flush() {
    if (block_.isEmpty()) return;
    out_.append(char(block_.size()));
    out_.append(block_);
    block_.clear();
  }
  QByteArray& out_;
  QByteArray block_;
  uint32_t acc_ = 0;
  int count_ = 0;
};

// The decoder adds a table entry one code later than the encoder, so the code
// width grows once the encoder's next free code passes 2^width.
void Lzw(QByteArray& out, const std::vector<uint8_t>& px, int minCodeSize) {
  // The image data opens with the minimum code size byte.
  out.append(char(minCodeSize));
  CodeWriter w(out);
  // With minCodeSize 8: clear is 256, end is 257, the first free code is 258 and codes start 9
  // bits wide.
  const int clear = 1 << minCodeSize, end = clear + 1;
  int width = minCodeSize + 1, next = clear + 2;
  std::unordered_map<uint32_t, int> table;
  table.reserve(8192);
  w.Put(clear, width);
  // The pixel list must not be empty.
  int prefix = px.front();
  for (std::size_t i = 1; i < px.size(); ++i) {
    // Dictionary keys pair a code below 4096 with the next palette index, which must be below 256.
    const uint32_t key = uint32_t(prefix) << 8 | px[i];
    if (auto it = table.find(key); it != table.end()) {
      prefix = it->second;
      continue;
    }
    w.Put(prefix, width);
    if (next < 4096) {
      table.emplace(key, next++);
      // Example: at width 9, adding code 512 makes next 513 and the width becomes 10.
      if (next > (1 << width) && width < 12) ++width;
    } else {
      // Once all 4096 codes are used, a clear code resets the decoder and the table starts over.
      w.Put(clear, width);
      table.clear();
      width = minCodeSize + 1;
      next = clear + 2;
    }
    // The pixel that could not extend the string starts the next one.
    prefix = px[i];
  }
  w.Put(prefix, width);
  w.Put(end, width);
  w.Finish();
}

}  // namespace

QByteArray EncodeGif(const std::vector<QImage>& frames, int delayCs, QRgb matte) {
  const IndexedFrames q = Quantize(frames, true, matte);
  int bits = 1;
  while ((1 << bits) < int(q.palette.size())) ++bits;
  const QSize size = frames.front().size();
  const bool animated = frames.size() > 1;

  QByteArray out("GIF89a");
  Word(out, size.width());
  Word(out, size.height());
  // 0x80 flags a global table, 0x70 declares 8-bit colour resolution and bits - 1 gives its size
  // as 2^(value + 1).
  out.append(char(0x80 | 0x70 | (bits - 1)));  // global table, 8-bit source colours
  out.append('\0');                            // background index
  out.append('\0');                            // square pixels
  for (int i = 0; i < (1 << bits); ++i) {
    // Unused table slots are padded with black.
    const QRgb c = i < int(q.palette.size()) ? q.palette[i] : 0;
    out.append(char(qRed(c)));
    out.append(char(qGreen(c)));
    out.append(char(qBlue(c)));
  }
  if (animated) {
    // 16 bytes: extension introducer, label and length 11, the application name, then a 3-byte
    // sub-block whose first byte is 1.
    out.append(
        "\x21\xFF\x0B"
        "NETSCAPE2.0"
        "\x03\x01",
        16);
    Word(out, 0);  // loop forever
    out.append('\0');
  }
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // A graphic control extension is written only when there is a delay to give or a transparent
    // index to mark.
    if (animated || q.transparentIndex >= 0) {
      // Disposal 2 clears each frame's area, so transparent animations do not smear.
      const int disposal = animated ? 2 : 0;
      out.append("\x21\xF9\x04", 3);
      // Disposal goes in bits 2 to 4 and bit 0 marks that a transparent index is given.
      out.append(char(disposal << 2 | (q.transparentIndex >= 0 ? 1 : 0)));
      Word(out, animated ? delayCs : 0);
      out.append(char(q.transparentIndex >= 0 ? q.transparentIndex : 0));
      out.append('\0');
    }
    // Each frame is an image descriptor covering the whole screen from 0,0.
    out.append(char(0x2C));
    Word(out, 0);
    Word(out, 0);
    Word(out, size.width());
    Word(out, size.height());
    out.append('\0');  // no local table, not interlaced
    // GIF's minimum code size is at least 2, so 1-bit palettes are encoded with 2.
    Lzw(out, q.pixels[f], std::max(2, bits));
  }
  // 0x3B is the trailer that ends the file.
  out.append(char(0x3B));
  return out;
}

QString CheckGifRoundTrip(const QByteArray& gif, const std::vector<QImage>& frames, QRgb matte) {
  // The same colour reduction tells which palette index each pixel should decode to.
  const IndexedFrames q = Quantize(frames, true, matte);
  QBuffer buffer;
  buffer.setData(gif);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (decoded.isNull())
      return QStringLiteral("frame %1 does not decode: %2").arg(f).arg(reader.errorString());
    if (decoded.size() != frames[f].size())
      return QStringLiteral("frame %1 has the wrong size").arg(f);
    const int w = decoded.width();
    for (int y = 0; y < decoded.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        const int index = q.pixels[f][std::size_t(y) * w + x];
        const QRgb want = q.palette[index];
        const bool transparent = index == q.transparentIndex;
        // Transparent pixels must come back with alpha 0; every other pixel must equal its palette
        // colour, fully opaque.
        if (transparent ? qAlpha(line[x]) != 0 : line[x] != (want | 0xFF000000u))
          return QStringLiteral("frame %1 differs at %2,%3").arg(f).arg(x).arg(y);
      }
    }
  }
  return {};
}

}  // namespace qv::picgen
