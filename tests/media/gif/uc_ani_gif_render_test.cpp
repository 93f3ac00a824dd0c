// What the control puts on screen, read back from offscreen renders of its
// host: frame order, disposal, transparency, mirroring and stretching.
#include "ani_gif_harness.h"

namespace qv::test {
namespace {

class AniGifRender : public AniGifTest {
 protected:
  void SetUp() override {
    AniGifTest::SetUp();
    host.show();
    ctl->SetDelayAnimation(0);
  }
  // Colours at a row of points of the host.
  std::vector<QRgb> Row(std::initializer_list<int> xs, int y) {
    const QImage img = host.grab().toImage();
    std::vector<QRgb> out;
    for (int x : xs) out.push_back(Named(img.pixel(x, y)));
    return out;
  }
};

TEST_F(AniGifRender, FramesAppearInFileOrder) {
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(ThreeColours(4, 4, {10, 20, 30}).Bytes()));
  std::vector<QRgb> seen{ScreenAt(50, 50)};
  for (int ms : {100, 200, 300}) {
    clock.Advance(ms);
    seen.push_back(ScreenAt(50, 50));
  }
  EXPECT_EQ(seen, (std::vector<QRgb>{kRed, kGreen, kBlue, kRed}));
}

TEST_F(AniGifRender, DisposalAndTransparencyOnScreen) {
  // 4 x 1 strip of 25-pixel cells: frame 1 red everywhere, frame 2 blue over
  // cells 1..2 with the given disposal, frame 3 all transparent.
  const struct {
    int disposal;
    std::vector<QRgb> third;
  } cases[] = {
      {1, {kRed, kBlue, kBlue, kRed}},
      {2, {kRed, kHostColour, kHostColour, kRed}},
      {3, {kRed, kRed, kRed, kRed}},
  };
  for (const auto& c : cases) {
    GifFixture f = ThreeColours(4, 1);
    f.frames[1] = SolidFrame(1, 0, 2, 1, 3);
    f.frames[1].delayCs = 10;
    f.frames[1].disposal = c.disposal;
    f.frames[2].pixels.assign(4, 0);
    f.frames[2].transparent = 0;
    ctl->setGeometry(0, 0, 100, 100);
    ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(f.Bytes()));
    ASSERT_EQ(ctl->size(), QSize(100, 25));
    clock.Advance(100);
    EXPECT_EQ(Row({12, 37, 62, 87}, 12), (std::vector<QRgb>{kRed, kBlue, kBlue, kRed}))
        << c.disposal;
    clock.Advance(100);
    EXPECT_EQ(Row({12, 37, 62, 87}, 12), c.third) << c.disposal;
    EXPECT_EQ(Row({50}, 60), std::vector<QRgb>{kHostColour}) << "below the control";
  }
}

TEST_F(AniGifRender, TransparentFrameWithoutCanvasShowsTheHost) {
  GifFixture f = ThreeColours(2, 1);
  for (auto& fr : f.frames) fr.disposal = 2;
  f.frames[0].pixels = {0, 1};
  f.frames[0].transparent = 0;
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(f.Bytes()));
  EXPECT_EQ(Row({20, 80}, 20), (std::vector<QRgb>{kHostColour, kRed}));
}

TEST_F(AniGifRender, MirroringFlipsWhatIsShown) {
  GifFixture f = ThreeColours(2, 2);
  for (auto& fr : f.frames) fr.pixels = {1, 3, 2, 2};  // red blue / green green
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(f.Bytes()));
  ctl->SetAction(2);  // paused: a change of style repaints at once
  const struct {
    int style;
    std::vector<QRgb> top, bottom;
  } cases[] = {
      {1, {kBlue, kRed}, {kGreen, kGreen}},
      {3, {kGreen, kGreen}, {kBlue, kRed}},
      {2, {kGreen, kGreen}, {kRed, kBlue}},
      {0, {kRed, kBlue}, {kGreen, kGreen}},
  };
  for (const auto& c : cases) {
    ctl->SetMirrored(c.style);
    EXPECT_EQ(Row({25, 75}, 25), c.top) << c.style;
    EXPECT_EQ(Row({25, 75}, 75), c.bottom) << c.style;
    ctl->SetAction(3);  // the next frame is mirrored the same way
    EXPECT_EQ(Row({25, 75}, 25), c.top) << c.style;
    EXPECT_EQ(Row({25, 75}, 75), c.bottom) << c.style;
  }
}

TEST_F(AniGifRender, StretchModesOnScreen) {
  GifFixture f = ThreeColours(10, 5);
  f.frames.resize(1);
  const struct {
    int mode;
    QSize size, drawn;
    QRgb at95x70;
  } cases[] = {
      {1, {100, 50}, {100, 50}, kHostColour},
      {2, {100, 100}, {100, 100}, kRed},
      {3, {10, 5}, {10, 5}, kHostColour},
      {0, {100, 100}, {10, 5}, kHostColour},  // a load resizes only in modes 1, 3, 4
      {4, {10, 5}, {10, 5}, kHostColour},
  };
  for (const auto& c : cases) {
    ctl->SetAnimatedGIF(nullptr);  // nothing current: the size is the host's to set
    ctl->setGeometry(0, 0, 100, 100);
    ctl->SetStretch(c.mode);
    ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(f.Bytes()));
    EXPECT_EQ(ctl->size(), c.size) << c.mode;
    EXPECT_EQ(ScreenAt(c.drawn.width() - 1, c.drawn.height() - 1), kRed) << c.mode;
    EXPECT_EQ(ScreenAt(c.drawn.width(), c.drawn.height() / 2), kHostColour) << c.mode;
    EXPECT_EQ(ScreenAt(95, 70), c.at95x70) << c.mode;
  }
  // Mode 0 shrinks the control when it is resized.
  ctl->resize(60, 80);
  EXPECT_EQ(ctl->size(), QSize(10, 5));
}

}  // namespace
}  // namespace qv::test
