// Speech bubbles: one window per seat beside the speaker, its shape, its fade
// on its own timer, and what minimising and the table reset do to them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>

#include "chat/react_fixture.h"
#include "platform/clock.h"
#include "platform/gbk.h"

namespace qv::test {
namespace {

class SpeakBoxes : public ::testing::Test, public ReactTable {
 protected:
  void SetUp() override { f.move(40, 30); }
  frmSpeakBox& Box(int seat) {
    frmSpeakBox* w = chat.SpeakBox(static_cast<int16_t>(seat));
    EXPECT_NE(w, nullptr) << seat;
    return *w;
  }
};

TEST_F(SpeakBoxes, FourSeatsGetFourWindowsBesideThemWithTheirOwnPictures) {
  struct Case {
    int seat, width, height;
    int left, top;  // twips from the main window at scale 1
  } cases[] = {{0, 174, 92, 1500, 8550},
               {1, 198, 92, 1050, 3000},
               {2, 208, 104, 6150, 1050},
               {3, 208, 104, 11400, 3000}};
  for (const Case& k : cases) chat.PlayChatPhrase(static_cast<int16_t>(k.seat), 1, 1, false);
  ASSERT_EQ(chat.SpeakBoxes().size(), 4u);
  for (const Case& k : cases) {
    frmSpeakBox& w = Box(k.seat);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("speakbox"));
    EXPECT_EQ(w.property("tag").toString(), QStringLiteral("speak%1").arg(k.seat));
    EXPECT_EQ(w.size(), QSize(k.width, k.height)) << k.seat;
    EXPECT_EQ(w.pos(), QPoint(40 + k.left / 15, 30 + k.top / 15)) << k.seat;
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.TopMost());
    EXPECT_EQ(w.labPhrase->text(), QStringLiteral("快点吧"));
    // Cut to the bubble: the corners are outside, the body inside, and the
    // last column never belongs to it.
    const QRegion shape = w.mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(k.width - 1, k.height - 1)));
    EXPECT_TRUE(shape.contains(QPoint(k.width / 2, k.height / 2))) << k.seat;
    EXPECT_LE(shape.boundingRect().right(), k.width - 2);
  }
}

TEST_F(SpeakBoxes, PlacesFollowTheLayoutScales) {
  s.ScaleX = 800.0f / 1024.0f;
  s.ScaleY = 600.0f / 768.0f;
  chat.PlayChatPhrase(3, 2, 1, false);
  EXPECT_EQ(Box(3).pos(), QPoint(40 + 594, 30 + 156));  // 11400 and 3000 twips, scaled
}

// One fade step every 16 ms: 329 steps, about five seconds on screen.
constexpr int64_t kStep = 16;

TEST_F(SpeakBoxes, TheBubbleFadesInHoldsFadesOutAndHidesOnItsOwnTimer) {
  chat.PlayChatPhrase(2, 1, 3, false);
  frmSpeakBox& w = Box(2);
  const QPoint place = w.pos();
  struct Step {
    int64_t ticks;
    int alpha;
  } steps[] = {{1, 8}, {25, 208}, {250, 208}, {1, 206}, {51, 2}};
  for (const Step& st : steps) {
    fx.clock.Advance(st.ticks * kStep);
    EXPECT_EQ(w.Alpha(), st.alpha) << "after " << fx.clock.NowMs();
    EXPECT_EQ(w.pos(), place);
  }
  fx.clock.Advance(kStep - 1);
  EXPECT_TRUE(w.tmrFadeIn->Enabled());
  fx.clock.Advance(1);  // tick 329: -2 is ignored, the bubble goes
  EXPECT_EQ(w.Alpha(), 2);
  EXPECT_FALSE(w.tmrFadeIn->Enabled());
  EXPECT_TRUE(w.labPhrase->text().isEmpty());
  EXPECT_FALSE(w.isVisible()) << "hidden: no part of it stays over the table";
  EXPECT_EQ(chat.SpeakBox(2), &w) << "the window stays for the seat's next phrase";
}

// A person must be able to read the phrase: a bubble from a received frame
// stays beside its seat, readable, for seconds rather than a blink.
TEST_F(SpeakBoxes, AReceivedPhraseStaysOnScreenForMoreThanTwoSeconds) {
  QByteArray frame = ServerFrame(CMD_CHAT, kTopBit, 0, {1, 0, 0, 5});
  PutBytes(frame, 16, gbk::Encode(QStringLiteral("小明说道: 交个朋友")));
  PutBytes(frame, 217, "bob");
  fx.socket.Arrive(frame);
  for (int i = 0; i < 20 && !chat.SpeakBox(2); ++i) fx.clock.Advance(10);
  ASSERT_NE(chat.SpeakBox(2), nullptr) << "the main loop read no phrase";
  frmSpeakBox& w = Box(2);
  const int64_t shown = fx.clock.NowMs();
  const QPoint place(40 + 6150 / 15, 30 + 1050 / 15);
  for (int64_t at = 500; at <= 2500; at += 50) {
    fx.clock.Advance(shown + at - fx.clock.NowMs());
    ASSERT_TRUE(w.isVisible()) << at << " ms after the frame";
    ASSERT_EQ(w.pos(), place) << at << " ms after the frame";
    ASSERT_EQ(w.labPhrase->text(), QStringLiteral("交个朋友")) << at << " ms after the frame";
    ASSERT_GE(w.Alpha(), 200) << at << " ms after the frame";
  }
}

TEST_F(SpeakBoxes, ASecondPhraseOfASeatReusesItsWindowAndRestartsTheFade) {
  chat.PlayChatPhrase(1, 1, 3, false);
  fx.clock.Advance(100 * kStep);
  chat.PlayChatPhrase(1, 2, 2, false);
  ASSERT_EQ(chat.SpeakBoxes().size(), 1u);
  EXPECT_EQ(Box(1).labPhrase->text(), QStringLiteral("谢谢"));
  fx.clock.Advance(kStep);
  EXPECT_EQ(Box(1).Alpha(), 8);
}

TEST_F(SpeakBoxes, MinimisingHidesThemAndRestoringStopsAndClearsThem) {
  chat.PlayChatPhrase(0, 1, 1, false);
  chat.PlayChatPhrase(3, 1, 1, false);
  fx.clock.Advance(10);
  f.setWindowState(Qt::WindowMinimized);
  chat.HideSpeakBoxes();
  for (frmSpeakBox* w : chat.SpeakBoxes()) {
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->tmrFadeIn->Enabled()) << "minimising only hides";
  }
  f.setWindowState(Qt::WindowNoState);
  chat.HideSpeakBoxes();
  for (frmSpeakBox* w : chat.SpeakBoxes()) {
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->tmrFadeIn->Enabled());
    EXPECT_EQ(w->Alpha(), 0);
    EXPECT_TRUE(w->TopMost());
  }
  chat.PlayChatPhrase(3, 1, 1, false);
  EXPECT_TRUE(Box(3).isVisible()) << "the next phrase shows it again";
}

TEST_F(SpeakBoxes, AfterATableResetNoBubbleRemainsAndTheNextPhraseMakesANewOne) {
  chat.PlayChatPhrase(0, 1, 1, false);
  chat.PlayChatPhrase(2, 1, 1, false);
  chat.UnloadSpeakBoxes();
  EXPECT_TRUE(chat.SpeakBoxes().empty());
  fx.clock.Advance(400);  // no timer of an unloaded bubble is left to fire
  chat.PlayChatPhrase(2, 1, 1, false);
  EXPECT_EQ(chat.SpeakBoxes().size(), 1u);
}

TEST(SpeakBoxShape, PixelsOfTheBackgroundColourAndTheLastColumnAreLeftOut) {
  QImage pic(5, 3, QImage::Format_ARGB32);
  pic.fill(Qt::transparent);
  for (int y = 0; y < 3; ++y)
    for (int x = 1; x < 5; ++x) pic.setPixelColor(x, y, Qt::white);
  pic.setPixelColor(2, 1, QColor(212, 208, 200));  // the background's own colour
  const QRegion r = SpeakBoxRegion(pic, QColor(212, 208, 200));
  EXPECT_EQ(r,
            QRegion(1, 0, 3, 1) + QRegion(1, 1, 1, 1) + QRegion(3, 1, 1, 1) + QRegion(1, 2, 3, 1));
  EXPECT_TRUE(SpeakBoxPicture(4).isNull());
  EXPECT_TRUE(SpeakBoxPicture(-1).isNull());
}

}  // namespace
}  // namespace qv::test
