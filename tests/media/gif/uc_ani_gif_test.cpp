/*
 * Checks ucAniGIF's properties: the defaults, the setter rules that clamp or ignore values, and
 * which changes raise onPropertyChanged. It also checks that a failed load clears the previous
 * animation, file loads with the stretch resize rules, encoding the current frame through
 * AnimatedGIF, saving and restoring through PropertyBag in a fixed order, and ReportOver raised
 * from painting.
 */
#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>

#include "ani_gif_harness.h"
#include "media/gif/property_bag.h"

namespace qv::test {
namespace {

class AniGifProperties : public AniGifTest {
 protected:
  // Logs each onPropertyChanged name in order, so a test can check both which setters report and
  // that ignored values stay silent.
  QStringList notified;
  void SetUp() override {
    AniGifTest::SetUp();
    ctl->onPropertyChanged = [this](const QString& n) { notified << n; };
  }
};

TEST_F(AniGifProperties, Defaults) {
  EXPECT_EQ(ctl->Stretch(), 1);
  EXPECT_EQ(ctl->MinFrameDelay(), 50);
  EXPECT_EQ(ctl->DelayAnimation(), 1);
  EXPECT_EQ(ctl->Mirrored(), 0);
  EXPECT_EQ(ctl->loops(), 0);
  EXPECT_EQ(ctl->Action(), 0);
  EXPECT_EQ(ctl->FrameCount(), 0);
  EXPECT_EQ(ctl->LoopsRemaining(), -1);
  EXPECT_EQ(ctl->MousePointer(), 0);
  EXPECT_TRUE(ctl->Enabled());
  EXPECT_EQ(ctl->AnimatedGIF(), nullptr);
}

TEST_F(AniGifProperties, LetRulesClampOrIgnore) {
  ctl->SetMinFrameDelay(5);
  // MinFrameDelay is clamped to the range 10..32700.
  EXPECT_EQ(ctl->MinFrameDelay(), 10);
  ctl->SetMinFrameDelay(40000);
  EXPECT_EQ(ctl->MinFrameDelay(), 32700);
  // 32701 clamps to the 32700 already held, so only two "Delay" notifications appear.
  ctl->SetMinFrameDelay(32701);  // clamps to the value held: nothing happens
  ctl->SetLoops(-3);
  // A negative loop count is made positive, and INT32_MIN, which has no positive counterpart,
  // becomes INT32_MAX.
  EXPECT_EQ(ctl->loops(), 3);
  ctl->SetLoops(INT32_MIN);
  EXPECT_EQ(ctl->loops(), INT32_MAX);
  ctl->SetStretch(5);
  ctl->SetStretch(-1);
  ctl->SetMirrored(4);
  ctl->SetDelayAnimation(4);
  ctl->SetDelayAnimation(1);  // the current value
  ctl->SetMousePointer(16);
  EXPECT_EQ(ctl->Stretch(), 1);
  EXPECT_EQ(ctl->Mirrored(), 0);
  EXPECT_EQ(ctl->DelayAnimation(), 1);
  EXPECT_EQ(ctl->MousePointer(), 0);
  ctl->SetMousePointer(99);
  EXPECT_EQ(ctl->MousePointer(), 99);
  ctl->SetMouseIcon(QPixmap());  // none resets the pointer
  EXPECT_EQ(ctl->MousePointer(), 0);
  // Ignored values, the unchanged DelayAnimation and the accepted pointer 99 raise nothing; an
  // empty icon resets the pointer to 0 and reports "MouseIcon".
  EXPECT_EQ(notified, (QStringList{"Delay", "Delay", "Loops", "Loops", "MouseIcon"}));
}

TEST_F(AniGifProperties, FrameCountLetChangesNothing) {
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(ThreeColours().Bytes()));
  // FrameCount cannot be set: the value passed is ignored.
  ctl->SetFrameCount(99);
  EXPECT_EQ(ctl->FrameCount(), 3);
}

TEST_F(AniGifProperties, LoadFailuresClearThePreviousAnimation) {
  QTemporaryDir dir;
  const QString notGif = dir.filePath("x.gif");
  {
    QFile f(notGif);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a GIF file at all");
  }
  GifFixture noTable = ThreeColours();
  noTable.globalTable.clear();
  const struct {
    const char* name;
    std::function<bool()> load;
  } cases[] = {
      {"no array", [&] { return ctl->LoadAnimatedGIF_Array(nullptr); }},
      {"empty array", [&] { return ctl->LoadAnimatedGIF_Array(QByteArray()); }},
      {"not a GIF", [&] { return ctl->LoadAnimatedGIF_Array(QByteArray("GIF8 nonsense")); }},
      {"no colour table", [&] { return ctl->LoadAnimatedGIF_Array(noTable.Bytes()); }},
      {"missing file", [&] { return ctl->LoadAnimatedGIF_File(dir.filePath("missing.gif")); }},
      {"file that is no GIF", [&] { return ctl->LoadAnimatedGIF_File(notGif); }},
      {"giant frame",
       [&] {
         GifFixture g = ThreeColours();
         g.frames.resize(1);
         g.frames[0].width = g.frames[0].height = 60000;
         g.frames[0].pixels.clear();
         return ctl->LoadAnimatedGIF_Array(g.Bytes());
       }},
  };
  // Each case starts from a loaded animation whose build is still pending, so a failing load must
  // also drop the held bytes and leave no timer that later moves the frame.
  for (const auto& c : cases) {
    ctl->SetDelayAnimation(1);
    ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(ThreeColours().Bytes())) << c.name;
    ASSERT_TRUE(ctl->BuildPending());  // GIF bytes still held
    EXPECT_FALSE(c.load()) << c.name;
    EXPECT_EQ(ctl->CurrentFrame(), 0) << c.name;
    EXPECT_EQ(ctl->Frames().Count(), 0) << c.name;
    EXPECT_EQ(ctl->Action(), 0) << c.name;
    EXPECT_TRUE(ctl->GifBytes().isEmpty()) << c.name;
    clock.Advance(100);
    EXPECT_EQ(ctl->CurrentFrame(), 0) << c.name;
  }
}

TEST_F(AniGifProperties, FileLoadAndResizeRule) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.gif");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ThreeColours(100, 50).Bytes());
  }
  host.show();  // resize events reach a shown control at once
  ctl->resize(300, 300);
  ASSERT_TRUE(ctl->LoadAnimatedGIF_File(path));
  // The default stretch mode keeps the aspect ratio: 100x50 fitted into 300 wide gives 300x150 at
  // scale 3.
  EXPECT_EQ(ctl->size(), QSize(300, 150));
  EXPECT_FLOAT_EQ(ctl->ScaleX(), 3.0f);
  ctl->SetStretch(4);
  // Mode 4 resizes the control to the GIF's own size, and a playing animation resumes.
  EXPECT_EQ(ctl->size(), QSize(100, 50));
  EXPECT_EQ(ctl->Action(), 1);  // it was playing and resumes
  ctl->SetStretch(0);
  ctl->resize(60, 80);
  // In mode 0 a resize is capped at the GIF's size: 60 fits within 100, but 80 is cut to 50.
  EXPECT_EQ(ctl->size(), QSize(60, 50));
  ctl->SetContainerUnitsPerPixel(15);
  EXPECT_EQ(ctl->ActualWidth(), 1500);
  // ActualWidth and ActualHeight are the GIF's 100x50 times 15, not the control's 60x50.
  EXPECT_EQ(ctl->ActualHeight(), 750);
  EXPECT_EQ(notified, (QStringList{"Stretch", "Stretch"}));
}

TEST_F(AniGifProperties, StretchChangeKeepsAStoppedSingleFrameOnScreen) {
  GifFixture f = ThreeColours(10, 10);
  f.frames.resize(1);
  host.show();
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(f.Bytes()));
  EXPECT_EQ(ScreenAt(50, 50), kRed);
  ctl->SetStretch(2);
  EXPECT_EQ(ctl->CurrentFrame(), 1);
  // The single stopped frame stays current and is redrawn after the mode change rather than
  // vanishing.
  EXPECT_EQ(ScreenAt(50, 50), kRed);
}

TEST_F(AniGifProperties, AnimatedGIFGetEncodesTheCurrentFrame) {
  GifFixture f = ThreeColours(3, 2);
  f.frames[1].pixels = {2, 2, 3, 2, 2, 2};
  f.frames[1].transparent = 1;
  ctl->SetDelayAnimation(0);
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(f.Bytes()));
  ctl->SetAction(3);  // frame 2
  ctl->SetMirrored(1);
  const GifPicturePtr pic = ctl->AnimatedGIF();
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->gif.left(6), "GIF89a");
  ASSERT_EQ(pic->image.size(), QSize(3, 2));
  // Frame 2's top row is green, green, blue; mirrored left-right, blue comes first.
  EXPECT_EQ(pic->image.pixel(0, 0), kBlue);  // mirrored left-right
  EXPECT_EQ(pic->image.pixel(2, 0), kGreen);
  // Loading the picture back gives one frame with that picture.
  auto* copy = new ucAniGIF(clock, &host);
  copy->SetAnimatedGIF(pic);
  // Setting the encoded picture gives a one-frame animation, and nullptr empties the control
  // again.
  EXPECT_EQ(copy->FrameCount(), 1);
  EXPECT_EQ(copy->AnimatedGIF()->image.pixel(0, 0), kBlue);
  copy->SetAnimatedGIF(nullptr);
  EXPECT_EQ(copy->FrameCount(), 0);
  EXPECT_EQ(copy->AnimatedGIF(), nullptr);
}

TEST_F(AniGifProperties, SaveAndRestoreInTheirOrder) {
  PropertyBag saved;
  ctl->SetMinFrameDelay(120);
  ctl->SetMirrored(2);
  ctl->WriteProperties(saved);
  // Every property is offered in this order, but one at its default, such as Stretch, is not
  // stored.
  EXPECT_EQ(saved.writes, (QStringList{"GIF", "Delay", "Stretch", "Loops", "DelayLoad", "Mirror",
                                       "MouseIcon", "MousePointer", "Enabled"}));
  EXPECT_FALSE(saved.Contains("Stretch"));  // at its default

  PropertyBag bag;
  GifFixture f = ThreeColours();
  f.loops = 4;
  bag.WriteProperty("GIF", f.Bytes());
  bag.WriteProperty("Delay", 5);
  bag.WriteProperty("DelayLoad", -1);
  bag.WriteProperty("Mirror", 1);
  auto* restored = new ucAniGIF(clock, &host);
  restored->ReadProperties(bag);
  // Reading uses a different order: Loops comes last, after the GIF, so with no saved Loops the
  // GIF's own count of 4 stays.
  EXPECT_EQ(bag.reads, (QStringList{"GIF", "Delay", "Stretch", "DelayLoad", "Mirror", "Enabled",
                                    "MouseIcon", "MousePointer", "Loops"}));
  // The restored delay is not clamped, while the invalid DelayLoad of -1 leaves the default of 1.
  EXPECT_EQ(restored->MinFrameDelay(), 5);  // not clamped on restore
  EXPECT_EQ(restored->DelayAnimation(), 1);
  EXPECT_EQ(restored->Mirrored(), 1);
  EXPECT_EQ(restored->loops(), 4);  // the GIF's own count
  EXPECT_EQ(restored->FrameCount(), 3);

  PropertyBag broken;
  broken.WriteProperty("GIF", QByteArray("junk"));
  broken.WriteProperty("Loops", 9);
  broken.reads.clear();
  restored->ReadProperties(broken);
  // A stored GIF that fails to load ends the reading before Loops and leaves no frames.
  EXPECT_FALSE(broken.reads.contains("Loops"));
  EXPECT_EQ(restored->FrameCount(), 0);
}

TEST_F(AniGifProperties, ZeroDelaysRestoredStillPlay) {
  PropertyBag bag;
  bag.WriteProperty("GIF", ThreeColours(4, 4, {0, 0, 0}).Bytes());
  bag.WriteProperty("Delay", 0);
  bag.WriteProperty("DelayLoad", 0);
  ctl->ReadProperties(bag);
  clock.Advance(10);
  // A restored minimum of 0 with frames of zero delay still advances, reaching frame 2 within 10
  // ms.
  EXPECT_EQ(ctl->CurrentFrame(), 2);
}

TEST_F(AniGifProperties, PaintRaisesReportOverOnTheLastFrame) {
  std::vector<int> reports;
  ctl->onReportOver = [&](int f) { reports.push_back(f); };
  ctl->refresh();  // empty control: current 0 equals the count 0
  ctl->SetDelayAnimation(0);
  ASSERT_TRUE(ctl->LoadAnimatedGIF_Array(ThreeColours().Bytes()));
  clock.Advance(300);
  // Painting reports when the current frame equals the frame count: 0 of 0 for the empty control,
  // then 3 of 3.
  EXPECT_EQ(reports, (std::vector<int>{0, 3}));
}

}  // namespace
}  // namespace qv::test
