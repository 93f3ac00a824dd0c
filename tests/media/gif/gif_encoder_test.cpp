/*
 * Tests for GifEncoder::EncodeFrameGIF, which writes one frame of a strip as a standalone GIF
 * file. OneFrame builds the GifFrames by hand: one frame record, one palette whose slot 256 holds
 * the colour count, and a strip three columns wider than the frame, filled with 255. Fill then
 * writes the frame's own pixels at its Offset. Byte checks read the header, the 768-byte table,
 * the 10-byte descriptor and the LZW sub-blocks at fixed offsets. Qt's GIF reader decodes whole
 * files to check the pixels.
 */
#include "media/gif/gif_encoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <random>

#include "gif_fixtures.h"

namespace qv::test {
namespace {

using gif::GifFrames;

// A strip holding one frame of w x h at strip x `offset`, with a palette of
// `colours` entries (entry i = 0x00i0i0i0-ish).
GifFrames OneFrame(int w, int h, int colours, int offset = 0) {
  GifFrames g;
  gif::FrameInfo fi;
  fi.Width = w;
  fi.Height = h;
  fi.Offset = offset;
  fi.Left = 33;  // a place in the animation, not in the file
  fi.Top = 44;
  g.frames.push_back(fi);
  g.palettes.assign(1, gif::Palette{});
  for (int i = 0; i < colours; ++i)
    g.palettes[0][static_cast<std::size_t>(i)] =
        static_cast<uint32_t>(0x010305 * (i + 1)) & 0xFFFFFF;
  // Slot 256 holds the number of colours in use.
  g.palettes[0][256] = static_cast<uint32_t>(colours);
  g.stripWidth = offset + w + 3;
  g.stripHeight = h;
  g.stripStride = g.stripWidth;
  g.strip.assign(static_cast<std::size_t>(g.stripStride * h), 0xFF);  // outside the frame: 255
  return g;
}

void Fill(GifFrames& g, const std::function<uint8_t(int, int)>& f) {
  const auto& fi = g.Frame(1);
  for (int y = 0; y < fi.Height; ++y)
    for (int x = 0; x < fi.Width; ++x)
      g.strip[static_cast<std::size_t>(y * g.stripStride + fi.Offset + x)] = f(x, y);
}

QByteArray Encode(const GifFrames& g) {
  gif::GifEncoder enc;
  // Frame numbers start at 1.
  const auto v = enc.EncodeFrameGIF(g, 1);
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

QImage ReadWithQt(const QByteArray& file) {
  // QBuffer needs a non-const QByteArray, so it is given a copy.
  QByteArray copy = file;
  QBuffer buf(&copy);
  buf.open(QIODevice::ReadOnly);
  QImageReader r(&buf, "gif");
  return r.read();
}

TEST(GifEncoder, OnePixelFrameIsClearPixelEndInOneSubBlock) {
  GifFrames g = OneFrame(1, 1, 4);
  Fill(g, [](int, int) { return uint8_t{5}; });
  const QByteArray file = Encode(g);
  // The file is a 13-byte header and screen descriptor, the 768-byte table, a 10-byte image
  // descriptor, the code size byte, one sub-block (a length byte plus 4 data bytes), the block
  // terminator and the trailer.
  ASSERT_EQ(file.size(), 13 + 768 + 10 + 1 + 5 + 1 + 1);
  EXPECT_EQ(file.left(13), QByteArray("GIF89a\x01\x00\x01\x00\x87\x00\x00", 13));
  // 256 | 5 << 9 | 257 << 18 = 0x04040B00, 27 bits in four bytes
  EXPECT_EQ(file.mid(13 + 768),
            QByteArray("\x2C\0\0\0\0\x01\0\x01\0\0\x08\x04\x00\x0B\x04\x04\x00\x3B", 18));
}

TEST(GifEncoder, TableHas256EntriesWhateverTheColourCount) {
  GifFrames g = OneFrame(2, 2, 4);
  Fill(g, [](int x, int y) { return static_cast<uint8_t>(x + 2 * y); });
  const QByteArray file = Encode(g);
  // 0x87 is the table-present bit plus size field 7, which means 2^(7+1) = 256 entries even with
  // four colours in use.
  EXPECT_EQ(static_cast<uint8_t>(file[10]), 0x87);
  EXPECT_EQ(file.mid(13 + 3 * 3, 3), QByteArray("\x04\x0C\x14", 3));  // entry 3
  // Entries 4 to 255 are zero.
  EXPECT_EQ(file.mid(13 + 3 * 4, 768 - 12), QByteArray(768 - 12, '\0'));
  // The code size byte after the descriptor is 8.
  EXPECT_EQ(static_cast<uint8_t>(file[13 + 768 + 10]), 8);
}

TEST(GifEncoder, TransparentFrameGetsAControlExtension) {
  GifFrames g = OneFrame(2, 1, 4);
  g.frames[0].TransFlag = 1;
  g.frames[0].TransIndex = 3;
  const QByteArray file = Encode(g);
  // At offset 781 (13 + 768), a transparent frame gets a control extension carrying index 3 before
  // the 0x2C descriptor.
  EXPECT_EQ(file.mid(781, 9), QByteArray("\x21\xF9\x04\x01\x00\x00\x03\x00\x2C", 9));
  g.frames[0].TransFlag = 0;
  // Without the flag, the descriptor follows the table directly.
  EXPECT_EQ(static_cast<uint8_t>(Encode(g)[781]), 0x2C);
}

TEST(GifEncoder, FullTableWritesAClearCodeAndStartsAgainAtNineBits) {
  // 22500 random pixels are enough to fill the code table more than once.
  GifFrames g = OneFrame(150, 150, 256);
  std::mt19937 rng(3);
  Fill(g, [&](int, int) { return static_cast<uint8_t>(rng() % 256); });
  const QByteArray file = Encode(g);
  // 13 + 768 + 10 is the code size byte, where ReadCodes starts.
  const auto codes = ReadCodes(file, 13 + 768 + 10);
  ASSERT_GT(codes.size(), 4000u);
  EXPECT_EQ(codes.front(), (std::pair<int, int>{256, 9}));
  // The first clear after the start comes at 12 bits, once code 4095 was
  // given out: 1 + (4095 - 258 + 1) + 1 codes in.
  std::size_t second = 1;
  while (second < codes.size() && codes[second].first != 256) ++second;
  ASSERT_LT(second, codes.size());
  EXPECT_EQ(codes[second].second, 12);
  EXPECT_EQ(second, 1u + (4095 - 258 + 1) + 1);
  EXPECT_EQ(codes[second + 1].second, 9);
  // The stream ends with end code 257 at whatever width was current.
  EXPECT_EQ(codes.back(), (std::pair<int, int>{257, codes.back().second}));
}

TEST(GifEncoder, SubBlocksAreFullButTheLast) {
  GifFrames g = OneFrame(120, 90, 256);
  std::mt19937 rng(5);
  Fill(g, [&](int, int) { return static_cast<uint8_t>(rng() % 256); });
  const QByteArray file = Encode(g);
  qsizetype p = 13 + 768 + 10 + 1;
  std::vector<int> sizes;
  while (file[p] != 0) {
    sizes.push_back(static_cast<uint8_t>(file[p]));
    p += sizes.back() + 1;
  }
  ASSERT_GT(sizes.size(), 2u);
  // Each sub-block before the last holds 254 bytes.
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 254) << i;
  EXPECT_GT(sizes.back(), 0);
  EXPECT_LE(sizes.back(), 254);
  // After the last sub-block come the zero terminator and the trailer, so p stops two bytes before
  // the end.
  EXPECT_EQ(p, file.size() - 2);
  EXPECT_EQ(file.back(), '\x3B');
}

// The nonzero offsets check that pixels are read from the frame's Offset, not from strip column 0.
// Alpha is masked off because palette entries are 24-bit.
TEST(GifEncoder, QtReadsBackTheFramesOwnPixels) {
  const struct {
    const char* name;
    int w, h, offset;
    std::function<uint8_t(int, int)> px;
  } cases[] = {
      {"gradient", 40, 30, 0,
       [](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3) % 200); }},
      {"flat", 64, 8, 5, [](int, int) { return uint8_t{9}; }},
      {"stripes past the strip start", 17, 13, 11,
       [](int x, int) { return static_cast<uint8_t>(x % 3); }},
  };
  for (const auto& c : cases) {
    GifFrames g = OneFrame(c.w, c.h, 256, c.offset);
    Fill(g, c.px);
    const QImage img = ReadWithQt(Encode(g));
    ASSERT_EQ(img.size(), QSize(c.w, c.h)) << c.name;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, g.palettes[0][c.px(x, y)])
            << c.name << " " << x << "," << y;
  }
}

TEST(GifEncoder, NoPictureForAFrameWithoutPixels) {
  // A zero-wide frame gives an empty file.
  GifFrames empty = OneFrame(0, 4, 4);
  EXPECT_TRUE(Encode(empty).isEmpty());
  GifFrames outside = OneFrame(4, 4, 4);
  // Offset + Width runs two columns past stripWidth, which also gives an empty file.
  outside.frames[0].Offset = outside.stripWidth - 2;
  EXPECT_TRUE(Encode(outside).isEmpty());
  gif::GifEncoder enc;
  // Frame 2 does not exist in a one-frame strip.
  EXPECT_TRUE(enc.EncodeFrameGIF(OneFrame(2, 2, 4), 2).empty());
}

}  // namespace
}  // namespace qv::test
