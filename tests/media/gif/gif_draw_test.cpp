/*
 * Tests for drawing decoded frames onto a DrawTarget. They cover CalcStretch sizing, frames drawn
 * alone when there is no canvas, disposal on a canvas, replaying, transparency and mirroring.
 * Build runs parse, strip and decode and reports failures through EXPECT without stopping. Surface
 * records each Draw call's rectangle and stretch flag, and it composes pixels with nonzero alpha
 * by nearest-neighbour sampling. Play draws each frame onto a fresh one-row surface, so each
 * result row is what that one DrawCurrentFrame call painted over kBack.
 */
#include "media/gif/gif_draw.h"

#include <gtest/gtest.h>

#include "gif_fixtures.h"
#include "media/gif/frame_strip.h"
#include "media/gif/gif_lzw.h"
#include "media/gif/gif_parser.h"

namespace qv::test {
namespace {

using gif::GifFrames;

// Its alpha is 0, so a pixel still equal to kBack shows that nothing was drawn there.
constexpr uint32_t kBack = 0x00ABCDEF;  // what lies behind the surface
// Opaque ARGB forms of global table entries 1, 2 and 3, and opaque black.
constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, K = 0xFF000000;

// A surface of w x h that records draws and composes them unscaled.
class Surface : public gif::DrawTarget {
 public:
  Surface(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), kBack) {}
  void Draw(const gif::ArgbImage& img, int32_t x, int32_t y, int32_t w, int32_t h,
            bool stretch) override {
    // The stretch flag is stored as 1 or 0 so a call compares as one std::array.
    calls.push_back({x, y, w, h, stretch ? 1 : 0});
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        // Nearest-neighbour sampling: target column c reads source column c * img.width / w. For
        // example, a 2-wide image drawn 5 wide reads columns 0, 0, 0, 1, 1.
        const uint32_t p = img.pixels[static_cast<std::size_t>((r * img.height / h) * img.width +
                                                               c * img.width / w)];
        // Source pixels with zero alpha leave the surface as it was. Pixels past the right or
        // bottom edge are dropped rather than wrapped.
        if ((p >> 24) && x + c < w_ && y + r < h_)
          px_[static_cast<std::size_t>((y + r) * w_ + x + c)] = p;
      }
  }
  uint32_t At(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }
  std::vector<uint32_t> Row(int y) const {
    return {px_.begin() + y * w_, px_.begin() + (y + 1) * w_};
  }
  std::vector<std::array<int, 5>> calls;

 private:
  int w_, h_;
  std::vector<uint32_t> px_;
};

struct Anim {
  QByteArray bytes;
  GifFrames g;
};

// Unlike the strip test's Build, this never returns early, so a failed expectation still leaves
// the decode step run.
std::unique_ptr<Anim> Build(const GifFixture& f) {
  auto a = std::make_unique<Anim>();
  a->bytes = f.Bytes();
  const std::span<const uint8_t> v(reinterpret_cast<const uint8_t*>(a->bytes.constData()),
                                   static_cast<std::size_t>(a->bytes.size()));
  EXPECT_GT(gif::ParseGIF(v, a->g), 0);
  EXPECT_TRUE(gif::CreateStrip(a->g, gif::PlanStrip(a->g, false)));
  gif::LzwDecoder d;
  gif::BuildFrameRange(a->g, v, 1, a->g.Count(), d);
  return a;
}

GifFixture Rgb() {
  GifFixture f;
  f.screenWidth = f.screenHeight = 4;
  f.globalTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  return f;
}

// The delay of 1 makes the fixture write a control extension, so the disposal and transparent
// index reach the file.
GifFixtureFrame Frame(int l, int t, int w, int h, uint8_t index, int disposal,
                      std::optional<uint8_t> transparent = {}) {
  GifFixtureFrame fr = SolidFrame(l, t, w, h, index);
  fr.delayCs = 1;
  fr.disposal = disposal;
  fr.transparent = transparent;
  return fr;
}

// Draws frames 1..n in order and answers row 0 of the surface after each.
std::vector<std::vector<uint32_t>> Play(GifFrames& g, int width) {
  std::vector<std::vector<uint32_t>> rows;
  for (int f = 1; f <= g.Count(); ++f) {
    // A new surface for each frame means nothing from earlier draws of the surface itself can
    // show.
    Surface s(width, 1);
    EXPECT_TRUE(gif::DrawCurrentFrame(g, f, s, 1.0f, 1.0f));
    rows.push_back(s.Row(0));
  }
  return rows;
}

// In these rows mode 1 keeps the aspect with the smaller ratio: 300/100 and 300/50 give 3, and
// 10/4 and 2/4 give 0.5. Mode 2 scales each axis on its own, mode 3 only shrinks, mode 0 clips to
// the smaller size and mode 4 keeps the GIF size.
TEST(GifDraw, StretchCalculation) {
  const struct {
    int mode, gw, gh, w, h;
    float sx, sy;
    int outW, outH;
  } cases[] = {
      {1, 100, 50, 300, 300, 3, 3, 300, 150},
      {3, 100, 50, 300, 300, 1, 1, 100, 50},
      {2, 100, 50, 300, 300, 3, 6, 300, 300},
      {0, 100, 50, 60, 80, 1, 1, 60, 50},
      {4, 100, 50, 7, 9, 1, 1, 100, 50},
      {3, 100, 50, 50, 300, 0.5f, 0.5f, 50, 25},
      {1, 85, 85, 65, 65, 65.0f / 85, 65.0f / 85, 65, 65},
      {1, 4, 4, 10, 2, 0.5f, 0.5f, 2, 2},
  };
  for (const auto& c : cases) {
    int w = c.w, h = c.h;
    float sx = 0, sy = 0;
    gif::CalcStretch(c.mode, c.gw, c.gh, w, h, sx, sy);
    EXPECT_FLOAT_EQ(sx, c.sx) << c.mode;
    EXPECT_FLOAT_EQ(sy, c.sy) << c.mode;
    EXPECT_EQ(w, c.outW) << c.mode;
    EXPECT_EQ(h, c.outH) << c.mode;
  }
  // Ties go to the even neighbour.
  EXPECT_EQ(gif::RoundHalfEven(2.5), 2);
  EXPECT_EQ(gif::RoundHalfEven(3.5), 4);
}

TEST(GifDraw, WithoutCanvasEachFrameIsDrawnAloneAtItsScaledPlace) {
  GifFixture f = Rgb();
  f.frames = {Frame(0, 0, 2, 1, 1, 2), Frame(2, 0, 2, 1, 2, 2, 0)};
  // Frame 2's left pixel is its transparent index 0, so x 2 stays kBack and only x 3 turns green.
  f.frames[1].pixels = {0, 2};
  auto a = Build(f);
  ASSERT_FALSE(a->g.hasCanvas);
  EXPECT_EQ(Play(a->g, 4),
            (std::vector<std::vector<uint32_t>>{{R, R, kBack, kBack}, {kBack, kBack, kBack, G}}));
  Surface s(20, 20);
  // At 2.5 x 1.5, frame 2's left 2 and width 2 both become 5, its height 1 comes out as 2, and the
  // draw is stretched.
  gif::DrawCurrentFrame(a->g, 2, s, 2.5f, 1.5f);
  ASSERT_EQ(s.calls.size(), 1u);
  EXPECT_EQ(s.calls[0], (std::array<int, 5>{5, 0, 5, 2, 1}));  // 2 x 2.5 = 5
  Surface none(4, 1);
  // Frame 0 is not a frame: the call returns false and draws nothing.
  EXPECT_FALSE(gif::DrawCurrentFrame(a->g, 0, none, 1.0f, 1.0f));
  EXPECT_TRUE(none.calls.empty());
}

TEST(GifDraw, DisposalMethodsOnTheCanvas) {
  // Frame 1 fills the row; frame 2 covers x 1..2 with a disposal; frame 3 is
  // transparent everywhere, so it shows what frame 2 left behind.
  const struct {
    int disposal;
    std::vector<uint32_t> third;
  } cases[] = {
      {1, {R, B, B, R}},
      {2, {R, kBack, kBack, R}},
      {3, {R, R, R, R}},
  };
  for (const auto& c : cases) {
    GifFixture f = Rgb();
    f.frames = {Frame(0, 0, 4, 1, 1, 1), Frame(1, 0, 2, 1, 3, c.disposal),
                Frame(0, 0, 4, 1, 0, 1, 0)};
    auto a = Build(f);
    ASSERT_TRUE(a->g.hasCanvas);
    const auto rows = Play(a->g, 4);
    // Frame 2's own picture is the same for every disposal; the disposal shows only in what frame
    // 3 lets through.
    EXPECT_EQ(rows[1], (std::vector<uint32_t>{R, B, B, R})) << c.disposal;
    EXPECT_EQ(rows[2], c.third) << c.disposal;
  }
}

TEST(GifDraw, EachPassStartsFromAnEmptyPicture) {
  GifFixture f = Rgb();
  f.frames = {Frame(0, 0, 1, 1, 1, 1), Frame(1, 0, 3, 1, 2, 1)};
  f.frames[0].transparent = 3;  // a mask is needed
  auto a = Build(f);
  ASSERT_TRUE(a->g.hasMask);
  Play(a->g, 4);
  const auto again = Play(a->g, 4);
  // The second play must match the first, so the canvas left by the last frame of the earlier pass
  // does not leak into frame 1.
  EXPECT_EQ(again[0], (std::vector<uint32_t>{R, kBack, kBack, kBack}));
  EXPECT_EQ(again[1], (std::vector<uint32_t>{R, G, G, G}));
}

TEST(GifDraw, TransparentIndexShowsItsColourInTheNextOpaqueFrame) {
  GifFixture f = Rgb();
  // Frame 1 has index 2 as its transparent index and is all index 2, so it draws nothing. Frame 2
  // uses the same index without transparency and shows green.
  f.frames = {Frame(0, 0, 4, 1, 2, 2, 2), Frame(0, 0, 4, 1, 2, 2)};
  auto a = Build(f);
  const auto rows = Play(a->g, 4);
  EXPECT_EQ(rows[0], std::vector<uint32_t>(4, kBack));
  EXPECT_EQ(rows[1], std::vector<uint32_t>(4, G));
}

TEST(GifDraw, OpaqueCanvasWithoutMaskShowsBlackWhereNoFrameWas) {
  GifFixture f = Rgb();
  f.frames = {Frame(0, 0, 4, 1, 1, 1), Frame(0, 0, 2, 1, 3, 1)};
  f.screenWidth = 4;
  auto a = Build(f);
  ASSERT_TRUE(a->g.hasCanvas);
  ASSERT_FALSE(a->g.hasMask);
  // Frame 2 covers x 0..1 with blue and frame 1's red stays at x 2..3.
  EXPECT_EQ(Play(a->g, 4)[1], (std::vector<uint32_t>{B, B, R, R}));
  GifFixture narrow = Rgb();
  narrow.frames = {Frame(0, 0, 2, 1, 1, 1), Frame(0, 0, 4, 1, 3, 1)};
  auto b = Build(narrow);
  // After a 2-wide first frame, the canvas shows opaque black where no frame has drawn yet.
  EXPECT_EQ(Play(b->g, 4)[0], (std::vector<uint32_t>{R, R, K, K}));
}

TEST(GifDraw, MirroringMovesFramesAndTwiceRestoresThem) {
  GifFixture f = Rgb();
  f.screenWidth = 100;
  GifFixtureFrame a = Frame(10, 0, 20, 2, 1, 1);
  // Only row 0 varies; row 1 keeps index 1.
  for (int x = 0; x < 20; ++x) a.pixels[x] = static_cast<uint8_t>(x % 4);  // row 0 varies
  f.frames = {Frame(0, 0, 100, 3, 0, 1), a};
  auto an = Build(f);
  GifFrames& g = an->g;
  const std::vector<uint8_t> before = g.strip;
  gif::MirrorFrames(g, 1, 1, 2, true);
  // A horizontal flip moves left 10 of a 20-wide frame in a 100-wide screen to 100 - 10 - 20 = 70.
  EXPECT_EQ(g.Frame(2).Left, 70);
  const int off = g.Frame(2).Offset;
  // The first pixel of the flipped row 0 is old pixel 19, and 19 % 4 = 3.
  EXPECT_EQ(g.strip[off], 19 % 4);  // row 0 reversed
  EXPECT_EQ(g.strip[off + 19], 0);
  gif::MirrorFrames(g, 2, 1, 2, true);  // upside down only
  EXPECT_EQ(g.Frame(2).Top, 1);
  EXPECT_EQ(g.strip[g.stripStride + off], 19 % 4);  // the varied row is now row 1
  // Mode 3 after modes 1 and 2 flips both axes once more, so the strip and the places must come
  // back unchanged.
  gif::MirrorFrames(g, 3, 1, 2, true);
  EXPECT_EQ(g.strip, before);
  EXPECT_EQ(g.Frame(2).Left, 10);
  EXPECT_EQ(g.Frame(2).Top, 0);
}

}  // namespace
}  // namespace qv::test
