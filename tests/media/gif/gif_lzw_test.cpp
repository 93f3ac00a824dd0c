/*
 * Tests for LzwDecoder::DecodeFrame on image blocks built from hand-packed codes, from the fixture
 * writer and from the encoder. Decode fills the buffer with 0xEE first, so any pixel the decoder
 * never writes shows, and it passes back DecodeFrame's result. The cases cover the code being
 * defined as it is read, bad or missing codes, more data than pixels, headers that cannot start,
 * interlaced rows, and full tables with and without clear codes.
 */
#include "media/gif/gif_lzw.h"

#include <gtest/gtest.h>

#include <random>

#include "gif_fixtures.h"
#include "media/gif/gif_encoder.h"

namespace qv::test {
namespace {

std::span<const uint8_t> View(const QByteArray& b) {
  return {reinterpret_cast<const uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// Decodes one image block into a w x h buffer prefilled with 0xEE.
std::vector<uint8_t> Decode(const QByteArray& block, int w, int h, bool* ok = nullptr) {
  std::vector<uint8_t> out(static_cast<std::size_t>(w * h), 0xEE);
  gif::LzwDecoder d;
  // The block starts at the 0x2C descriptor; the last argument is the row stride.
  const bool r = d.DecodeFrame(View(block), w, h, out.data(), w);
  if (ok) *ok = r;
  return out;
}

TEST(LzwDecoder, CodesOfAHandWrittenStream) {
  // min code size 2: clear 4, end 5, first free 6. "0 1 6 6 3" with the
  // string-being-defined case (code 8 right when it is defined).
  const auto lzw = PackCodes({{4, 3}, {0, 3}, {1, 3}, {6, 3}, {8, 4}, {3, 4}, {5, 4}});
  const auto px = Decode(ImageBlock(0, 0, 10, 1, 2, lzw), 10, 1);
  // 0 | 1 | 0 1 | 0 1 0 | 3  -> then nothing: the rest is index 0
  EXPECT_EQ(px, (std::vector<uint8_t>{0, 1, 0, 1, 0, 1, 0, 3, 0, 0}));
}

// In each case decoding stops at the bad or missing code and the remaining pixels become 0, not
// 0xEE. For example, after clear and 2, the only defined new code is none yet (6 is next), so 7 is
// undefined.
TEST(LzwDecoder, BadCodesAndCutsStopWithTheRestAtIndexZero) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> codes;
    std::vector<uint8_t> want;
  } cases[] = {
      {"undefined code", {{4, 3}, {2, 3}, {7, 3}, {1, 3}}, {2, 0, 0, 0}},
      {"table code right after clear", {{4, 3}, {2, 3}, {4, 3}, {6, 3}, {1, 3}}, {2, 0, 0, 0}},
      {"end code", {{4, 3}, {3, 3}, {5, 3}, {1, 3}}, {3, 0, 0, 0}},
      {"data runs out", {{4, 3}, {1, 3}, {2, 3}}, {1, 2, 0, 0}},
      {"no clear code first", {{3, 3}, {1, 3}, {5, 3}}, {3, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(Decode(ImageBlock(0, 0, 2, 2, 2, PackCodes(c.codes)), 2, 2, &ok), c.want) << c.name;
    // A bad code inside the stream is not a failure; DecodeFrame still returns true.
    EXPECT_TRUE(ok) << c.name;
  }
}

TEST(LzwDecoder, MoreDataThanPixelsWritesNoMore) {
  // Strings of 1, 2, 3, 4 and 5 pixels into a 3 x 3 frame.
  gif::LzwDecoder d;
  // Together the strings make 1 + 2 + 3 + 4 + 5 = 15 pixels for a frame of 9.
  std::vector<uint8_t> out(3 * 3 + 16, 0xAB);  // guard bytes after the frame
  const QByteArray block =
      ImageBlock(0, 0, 3, 3, 2, PackCodes({{4, 3}, {1, 3}, {6, 3}, {7, 3}, {8, 4}, {9, 4}}));
  ASSERT_TRUE(d.DecodeFrame(View(block), 3, 3, out.data(), 3));
  for (std::size_t i = 9; i < out.size(); ++i) EXPECT_EQ(out[i], 0xAB) << i;
}

TEST(LzwDecoder, RefusesWhatCannotStart) {
  const auto lzw = PackCodes({{4, 3}, {1, 3}, {5, 3}});
  bool ok = true;
  const QByteArray block = ImageBlock(0, 0, 1, 1, 2, lzw);
  // Byte 10 of the block is the code size byte. For these values DecodeFrame returns false and
  // leaves the buffer at 0xEE.
  for (int minCodeSize : {0, 9, 12}) {
    QByteArray bad = block;
    bad[10] = static_cast<char>(minCodeSize);
    EXPECT_EQ(Decode(bad, 1, 1, &ok), std::vector<uint8_t>{0xEE}) << minCodeSize;
    EXPECT_FALSE(ok) << minCodeSize;
  }
  // The first 10 bytes end just before the code size byte.
  Decode(block.left(10), 1, 1, &ok);  // cut before the code size
  EXPECT_FALSE(ok);
  QByteArray withTable = block;
  withTable[9] = static_cast<char>(0x87);  // claims a 256-entry local table that is not there
  Decode(withTable, 1, 1, &ok);
  EXPECT_FALSE(ok);
}

TEST(LzwDecoder, InterlacedRowsGoToTheirPlaces) {
  GifFixture f;
  f.screenWidth = 2;
  f.screenHeight = 9;
  f.globalTable.assign(16, 0);
  GifFixtureFrame fr = SolidFrame(0, 0, 2, 9, 0);
  for (int y = 0; y < 9; ++y) fr.pixels[y * 2] = fr.pixels[y * 2 + 1] = static_cast<uint8_t>(y);
  fr.interlaced = true;
  f.frames = {fr};
  const QByteArray file = f.Bytes();
  // Searching from past the 13-byte header and the 48-byte table finds the descriptor; no
  // extension is written because the frame has no delay or transparent index.
  const qsizetype start = file.indexOf('\x2C', 13 + 48);
  // The fixture's pixels are in display order, so the decoder must put the stored rows back in
  // place.
  EXPECT_EQ(Decode(file.mid(start), 2, 9), fr.pixels);
}

TEST(LzwDecoder, ReadsNoiseThatFillsTheTableSeveralTimes) {
  gif::GifFrames g;
  g.frames.push_back({});
  g.frames[0].Width = 200;
  g.frames[0].Height = 150;
  g.palettes.assign(1, gif::Palette{});
  g.palettes[0][256] = 256;
  g.stripWidth = 200;
  g.stripHeight = 150;
  g.stripStride = 200;
  std::mt19937 rng(7);
  for (int i = 0; i < 200 * 150; ++i) g.strip.push_back(static_cast<uint8_t>(rng() % 256));
  gif::GifEncoder enc;
  const auto file = enc.EncodeFrameGIF(g, 1);
  const QByteArray b(reinterpret_cast<const char*>(file.data()),
                     static_cast<qsizetype>(file.size()));
  // 13 + 768 skips the header and table to reach the descriptor.
  const auto px = Decode(b.mid(13 + 768), 200, 150);
  EXPECT_EQ(px, g.strip);
}

TEST(LzwDecoder, DeferredClearAtTheFullTable) {
  // 2-colour stream: fill codes 6..4095 with literals only, then keep going at
  // 12 bits without a clear code.
  std::vector<std::pair<int, int>> codes{{4, 3}};
  std::vector<uint8_t> want;
  int size = 3, next = 6;
  bool first = true;
  for (int i = 0; i < 4200; ++i) {
    // The pixels alternate every 3 values between 0 and 1.
    const int c = (i / 3) % 2;
    codes.push_back({c, size});
    want.push_back(static_cast<uint8_t>(c));
    // This is the same width rule ReadCodes uses, so every code is packed at the width the decoder
    // will expect.
    if (!first && next < 4096 && ++next == (1 << size) && size < 12) ++size;
    first = false;
  }
  codes.push_back({5, size});
  EXPECT_EQ(size, 12);
  // Once the table is full, the decoder must keep reading 12-bit literals without a clear code.
  EXPECT_EQ(Decode(ImageBlock(0, 0, 4200, 1, 2, PackCodes(codes)), 4200, 1), want);
}

}  // namespace
}  // namespace qv::test
