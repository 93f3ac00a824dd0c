// Hostile files through the whole control under the sanitizers: each loads
// (or fails) as the format rules say, and then plays, draws, mirrors and
// re-encodes without reading or writing outside its buffers.
#include "ani_gif_harness.h"

namespace qv::test {
namespace {

QByteArray TruncatedInSecondFrame() {
  GifFixture f = AniGifTest::ThreeColours(16, 16);
  QByteArray b = f.Bytes();
  const qsizetype second = b.indexOf('\x2C', b.indexOf('\x2C') + 1);
  return b.left(second + 20);  // inside its image data
}

QByteArray BadCodes() {
  // Frame 2 has a code that is not defined yet after one pixel.
  QByteArray b = HeaderWithTable(4, 4, 2);
  b += ImageBlock(0, 0, 4, 4, 2, PackCodes({{4, 3}, {1, 3}, {1, 3}, {5, 3}}));
  b += QByteArray("\x21\xF9\x04\x04\x01\x00\x00\x00", 8);
  b += ImageBlock(0, 0, 4, 4, 2, PackCodes({{4, 3}, {2, 3}, {7, 3}, {3, 3}}));
  return b + "\x3B";
}

QByteArray OutsideTheScreen() {
  GifFixture f = AniGifTest::ThreeColours(4, 4);
  f.frames[1].left = 40;
  f.frames[1].top = 30;
  f.frames[2].left = 65000;  // far beyond a 4 x 4 logical screen
  return f.Bytes();
}

QByteArray Giant() {
  GifFixture f = AniGifTest::ThreeColours(4, 4);
  f.frames[1].width = f.frames[1].height = 65535;
  f.frames[1].pixels.clear();
  return f.Bytes();
}

QByteArray ZeroDelays() { return AniGifTest::ThreeColours(4, 4, {0, 0, 0}).Bytes(); }

QByteArray ZeroSizedFrame() {
  GifFixture f = AniGifTest::ThreeColours(4, 4);
  f.frames[1].width = 0;
  f.frames[1].pixels.clear();
  return f.Bytes();
}

TEST_F(AniGifTest, HostileFilesLoadSafely) {
  const struct {
    const char* name;
    QByteArray bytes;
    bool loads;
    int frames, width, height;
  } cases[] = {
      {"truncated in frame 2", TruncatedInSecondFrame(), true, 2, 16, 16},
      {"undefined LZW code", BadCodes(), true, 2, 4, 4},
      {"frames outside the logical screen", OutsideTheScreen(), true, 3, 65004, 34},
      {"giant frame", Giant(), false, 0, 0, 0},
      {"zero delays", ZeroDelays(), true, 3, 4, 4},
      {"zero-wide frame", ZeroSizedFrame(), true, 3, 4, 4},
  };
  host.show();
  for (const auto& c : cases) {
    for (int mirror : {0, 3}) {
      ctl->SetAnimatedGIF(nullptr);
      ctl->setGeometry(0, 0, 60, 50);
      ctl->SetDelayAnimation(mirror ? 1 : 0);
      EXPECT_EQ(ctl->LoadAnimatedGIF_Array(c.bytes), c.loads) << c.name;
      EXPECT_EQ(ctl->FrameCount(), c.frames) << c.name;
      if (!c.loads) continue;
      EXPECT_EQ(ctl->ActualWidth(), c.width) << c.name;
      EXPECT_EQ(ctl->ActualHeight(), c.height) << c.name;
      ctl->SetMirrored(mirror);
      for (int t = 0; t < 2 * c.frames; ++t) {
        clock.Advance(100);
        host.grab();
        ctl->AnimatedGIF();
      }
    }
  }
}

TEST_F(AniGifTest, UndefinedCodeLeavesTheRestOfTheFrameAtIndexZero) {
  ctl->SetDelayAnimation(0);
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(BadCodes()));
  const auto& g = ctl->Frames();
  EXPECT_EQ(g.strip[1], 1);  // frame 1: two pixels, then the end code
  EXPECT_EQ(g.strip[2], 0);
  EXPECT_EQ(g.strip[4], 2);
  EXPECT_EQ(g.strip[5], 0);
  EXPECT_EQ(g.strip[g.stripStride + 4], 0);
}

TEST_F(AniGifTest, FramesBeyondTheScreenGrowTheAnimation) {
  GifFixture f = ThreeColours(4, 4);
  f.frames[1].left = 40;
  f.frames[1].top = 30;
  ctl->SetDelayAnimation(0);
  ctl->SetStretch(4);
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(f.Bytes()));
  EXPECT_EQ(ctl->size(), QSize(44, 34));
  host.show();
  clock.Advance(100);
  EXPECT_EQ(ScreenAt(41, 31), kGreen);
  EXPECT_EQ(ScreenAt(1, 1), kRed);  // frame 1 stays: it was left in place
}

}  // namespace
}  // namespace qv::test
