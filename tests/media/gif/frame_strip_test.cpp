/*
 * Tests for the frame strip, which holds every frame side by side, one palette index per byte.
 * Build runs ParseGIF, then PlanStrip and CreateStrip, then BuildFrameRange, in that order. A
 * parse result of zero or a failed CreateStrip returns early with ok false and nothing decoded.
 * The tests check strip size, stride padding, each frame's offset and screen place, the canvas and
 * mask flags, and builds that must fail. Pixels are read back with StripAt.
 */
#include "media/gif/frame_strip.h"

#include <gtest/gtest.h>

#include "gif_fixtures.h"
#include "media/gif/gif_lzw.h"
#include "media/gif/gif_parser.h"

namespace qv::test {
namespace {

using gif::GifFrames;

// ok is true only when CreateStrip succeeded, and only then are frames decoded into g.strip.
struct Built {
  QByteArray bytes;
  GifFrames g;
  bool ok = false;
};

// With frame1Only the strip is planned for frame 1 alone and only frame 1 is decoded. Frame
// numbers run from 1 to Count.
Built Build(const GifFixture& f, bool frame1Only = false) {
  Built b;
  b.bytes = f.Bytes();
  const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(b.bytes.constData()),
                                      static_cast<std::size_t>(b.bytes.size()));
  // A zero from ParseGIF counts as failure, so ok stays false.
  if (gif::ParseGIF(view, b.g) == 0) return b;
  b.ok = gif::CreateStrip(b.g, gif::PlanStrip(b.g, frame1Only));
  if (!b.ok) return b;
  gif::LzwDecoder d;
  gif::BuildFrameRange(b.g, view, 1, frame1Only ? 1 : b.g.Count(), d);
  return b;
}

// The strip is row-major with stripStride bytes per row, and x runs across all frames, not across
// the screen.
uint8_t StripAt(const GifFrames& g, int x, int y) { return g.strip[y * g.stripStride + x]; }

GifFixture Palette4() {
  GifFixture f;
  f.screenWidth = f.screenHeight = 64;
  f.globalTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  return f;
}

TEST(FrameStrip, FramesStandSideBySide) {
  GifFixture f = Palette4();
  f.frames = {SolidFrame(0, 0, 10, 4, 1), SolidFrame(0, 0, 20, 7, 2), SolidFrame(5, 5, 30, 2, 3)};
  Built b = Build(f);
  ASSERT_TRUE(b.ok);
  // The width is the sum of the frame widths, 10 + 20 + 30 = 60. The height is the tallest frame,
  // 7. 60 is already a multiple of 4, so the stride equals the width.
  EXPECT_EQ(b.g.stripWidth, 60);
  EXPECT_EQ(b.g.stripHeight, 7);
  EXPECT_EQ(b.g.stripStride, 60);
  // Offsets are running sums of the earlier widths: 0, 10, 30. Frame 3's screen place (5, 5) has
  // no effect on where it sits in the strip.
  EXPECT_EQ(b.g.Frame(1).Offset, 0);
  EXPECT_EQ(b.g.Frame(2).Offset, 10);
  EXPECT_EQ(b.g.Frame(3).Offset, 30);
  EXPECT_EQ(StripAt(b.g, 9, 3), 1);
  EXPECT_EQ(StripAt(b.g, 10, 6), 2);
  // x 59 is the last column of frame 3 (columns 30..59), in row 1 of its two rows.
  EXPECT_EQ(StripAt(b.g, 59, 1), 3);
  EXPECT_EQ(StripAt(b.g, 59, 2), 0);  // below the short frame
  EXPECT_EQ(StripAt(b.g, 5, 5), 0);   // below the first frame
}

TEST(FrameStrip, RowsArePaddedToWholeWords) {
  const struct {
    int bits, width, bytes;
  } cases[] = {{8, 1, 4}, {8, 4, 4}, {8, 5, 8}, {24, 3, 12}, {24, 5, 16}, {1, 33, 8}, {1, 32, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(gif::DibScanWidth(c.bits, c.width), c.bytes) << c.bits << "x" << c.width;
  GifFixture f = Palette4();
  f.frames = {SolidFrame(0, 0, 3, 2, 1), SolidFrame(0, 0, 2, 2, 2)};
  Built b = Build(f);
  ASSERT_TRUE(b.ok);
  // The strip is 3 + 2 = 5 bytes wide, which pads to a stride of 8.
  EXPECT_EQ(b.g.stripStride, 8);
  // x 4 is the second column of frame 2 (offset 3), row 1, so the lookup goes through the padded
  // stride.
  EXPECT_EQ(StripAt(b.g, 4, 1), 2);
}

TEST(FrameStrip, TransparentIndexIsDecodedAndPlaceIsKeptOnlyInTheRecord) {
  GifFixture f = Palette4();
  GifFixtureFrame a = SolidFrame(40, 30, 3, 2, 0);
  a.pixels = {3, 1, 3, 1, 3, 1};
  a.transparent = 3;
  f.frames = {SolidFrame(0, 0, 2, 2, 2), a};
  Built b = Build(f);
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.g.Frame(2).Left, 40);
  EXPECT_EQ(b.g.Frame(2).Top, 30);
  // Frame 2 starts at strip x 2. Its row 0 is 3, 1, 3 and its row 1 is 1, 3, 1. The transparent
  // index 3 is stored as it is, not replaced.
  EXPECT_EQ(StripAt(b.g, 2, 0), 3);
  EXPECT_EQ(StripAt(b.g, 3, 0), 1);
  EXPECT_EQ(StripAt(b.g, 3, 1), 3);
}

TEST(FrameStrip, CanvasAndMaskDecision) {
  // Each frame is 8 x 8 with index 1 and a delay of 1, so the fixture writes a control extension
  // carrying the disposal. When transparent is set the transparent index is 0, which no pixel
  // uses.
  auto frame = [](int disposal, bool transparent, int w = 8) {
    GifFixtureFrame fr = SolidFrame(0, 0, w, 8, 1);
    fr.delayCs = 1;
    fr.disposal = disposal;
    if (transparent) fr.transparent = 0;
    return fr;
  };
  const struct {
    const char* name;
    std::vector<GifFixtureFrame> frames;
    bool canvas, mask;
  } cases[] = {
      {"all restore to background", {frame(2, true), frame(2, false)}, false, false},
      {"leave in place, opaque", {frame(1, false), frame(1, false)}, true, false},
      {"one restore to background", {frame(1, false), frame(2, false)}, true, true},
      {"restore to previous", {frame(0, false), frame(3, false)}, true, true},
      {"transparent first frame", {frame(1, true), frame(1, false)}, true, true},
      {"transparent later frame over a full first", {frame(1, false), frame(1, true)}, true, false},
      {"transparent later frame over a narrow first",
       {frame(1, false, 4), frame(1, true)},
       true,
       true},
  };
  // Each case is a frame sequence with the canvas and mask flags the build must choose for it.
  for (const auto& c : cases) {
    GifFixture f = Palette4();
    f.frames = c.frames;
    Built b = Build(f);
    ASSERT_TRUE(b.ok) << c.name;
    EXPECT_EQ(b.g.hasCanvas, c.canvas) << c.name;
    EXPECT_EQ(b.g.hasMask, c.mask) << c.name;
    if (c.canvas) {
      // When there is a canvas it holds one entry per screen pixel.
      EXPECT_EQ(b.g.canvas.size(), static_cast<std::size_t>(b.g.width * b.g.height));
    }
  }
}

TEST(FrameStrip, FirstFrameOnlyBuildsNoCanvas) {
  GifFixture f = Palette4();
  f.frames = {SolidFrame(0, 0, 5, 5, 1), SolidFrame(0, 0, 9, 9, 2)};
  Built b = Build(f, true);
  ASSERT_TRUE(b.ok);
  // Only frame 1's 5 x 5 is planned; the 9 x 9 second frame takes no room.
  EXPECT_EQ(b.g.stripWidth, 5);
  EXPECT_EQ(b.g.stripHeight, 5);
  EXPECT_FALSE(b.g.hasCanvas);
}

// 65535 is the largest width a 16-bit descriptor field can hold. Two 60000-wide frames make a
// 120000-wide strip. A 1 x 1 frame at 65535, 65535 stretches the area its places span. Zero widths
// or heights leave nothing to allocate.
TEST(FrameStrip, GiantOrEmptySizesFailTheBuild) {
  const struct {
    const char* name;
    std::vector<std::array<int, 4>> frames;  // left, top, w, h
  } cases[] = {
      {"one giant frame", {{0, 0, 65535, 65535}}},
      {"wide strip of many frames", {{0, 0, 60000, 600}, {0, 0, 60000, 600}}},
      {"canvas far from the origin", {{0, 0, 1, 1}, {65535, 65535, 1, 1}}},
      {"zero-wide frames", {{0, 0, 0, 5}, {0, 0, 0, 5}}},
      {"zero-high single frame", {{0, 0, 5, 0}}},
  };
  for (const auto& c : cases) {
    GifFixture f = Palette4();
    for (const auto& r : c.frames) {
      GifFixtureFrame fr;  // the image data is a lone end code: nothing decoded
      fr.left = r[0];
      fr.top = r[1];
      fr.width = r[2];
      fr.height = r[3];
      fr.delayCs = 1;
      f.frames.push_back(fr);
    }
    Built b = Build(f);
    // Every descriptor is still counted, and the build must report failure either way.
    EXPECT_EQ(b.g.Count(), static_cast<int32_t>(c.frames.size())) << c.name;
    EXPECT_FALSE(b.ok) << c.name;
  }
}

}  // namespace
}  // namespace qv::test
