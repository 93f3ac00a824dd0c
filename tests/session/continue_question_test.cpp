// The continue question between hands as a spectator sees it, and the
// wealth indicator it places on a small screen: frames through the socket.
#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/web_pane.h"
#include "shop/shop.h"
#include "spectator/watcher_fixture.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

QByteArray Question(int allowed, int changingNow, const QByteArray& wealth) {
  QByteArray fr = ServerFrame(CMD_CONTINUE, 0, 0, {0, allowed, changingNow, 0});
  PutBytes(fr, 16, wealth);
  return fr;
}

QByteArray HandStart(int dealerBit) {
  return ServerFrame(CMD_CONTINUE, dealerBit, 0, {0, 0, 0, 2});
}

// A player's record at a table that doubles by wealth.
QByteArray WealthRecord(int seatNibble, const QByteArray& account, uint8_t multiple) {
  QByteArray fr = UserInfoFrame(seatNibble, account, QString::fromLatin1(account), "m1", 1000);
  fr[234] = static_cast<char>(multiple);
  return fr;
}

// A spectator's question clears the hand's state and updates the wealth
// indicator, but neither moves the clock nor prepares or starts a seat
// change: a spectator has no seat to change.
TEST(ContinueQuestion, ASpectatorsQuestionLeavesTheSeatChangeAlone) {
  struct Case {
    const char* what;
    int changingNow;  // byte 13
    const char* wealth;
  };
  const Case cases[] = {
      {"between hands", 0, "300"},
      {"seat change under way", 1, "8"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    watched::Watcher w;
    ASSERT_NO_FATAL_FAILURE(w.Start());
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) {
      QByteArray info = WealthRecord(1 << i, names[i], 8);
      const auto id = static_cast<uint64_t>(watched::kWatchedUser + i);
      for (int b = 0; b < 8; ++b) info[226 + b] = static_cast<char>((id >> (8 * b)) & 0xFF);
      w.Arrive(info);
    }
    ASSERT_EQ(w.g.custom[0].seat, watched::kWatchedBit);
    w.Arrive(HandStart(watched::kWatchedBit));
    w.Arrive(
        ServerFrame(CMD_DEALER, watched::kWatchedBit, 0, {3, 4, watched::kWild, watched::kTurned}));
    w.Arrive(ServerFrame(CMD_NEW_HAND, watched::kWatchedBit, 0, {3, 4, 1, 1}));
    GameState& g = w.g;
    MainForm& f = w.f;
    ASSERT_TRUE(g.ContinueState);
    ASSERT_TRUE(g.isGaming);
    ASSERT_TRUE(w.fx.c().shop.g_start_buy_flg);
    ASSERT_EQ(f.lbwealth->text(), QStringLiteral("8"));
    const QPoint clock = f.Time_Img->pos(), number = f.Number->pos(), shuffle = f.ImgShuffle->pos();
    const QRect page = f.WebBrowser2->geometry();

    w.Arrive(Question(1, k.changingNow, QByteArray::fromHex("2c010000")));
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    EXPECT_FALSE(g.ContinueState);
    EXPECT_FALSE(g.isGaming);
    EXPECT_FALSE(w.fx.c().shop.g_start_buy_flg);
    EXPECT_FALSE(g.ShuffleAllowed);
    EXPECT_FALSE(g.ShuffleWanted);
    EXPECT_FALSE(g.ShuffleShown);
    EXPECT_FALSE(w.fx.s().TimerShuffle->Enabled());
    EXPECT_TRUE(f.ImgShuffle->isHidden());
    EXPECT_TRUE(f.WebBrowser2->LocationURL().isEmpty());
    EXPECT_EQ(f.Time_Img->pos(), clock);
    EXPECT_EQ(f.Number->pos(), number);
    EXPECT_EQ(f.ImgShuffle->pos(), shuffle);
    EXPECT_EQ(f.WebBrowser2->geometry(), page);
    EXPECT_EQ(f.lbwealth->text(), QString::fromLatin1(k.wealth));
    EXPECT_FALSE(f.lbwealth->isHidden());
  }
}

// On a small screen the indicator stands under the clock, which the
// question has just moved under the wealth picture; long multipliers move
// left from a fixed place in a smaller font.
TEST(ContinueQuestion, OnASmallScreenTheWealthIndicatorStandsUnderTheClock) {
  TableFixture fx(QSize(800, 600));
  ASSERT_LT(fx.s().ScaleX, 1.0f);
  const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
  for (int i = 0; i < 4; ++i) fx.Dispatch(NameFrame(1 << i, names[i]));
  for (int i = 0; i < 4; ++i) fx.Dispatch(WealthRecord(i == 2 ? 15 : 1 << i, names[i], 2));
  MainForm& f = *fx.c().mainForm;
  ASSERT_EQ(fx.g().isWealthMutiple, 2);

  struct Case {
    const char* bytes;
    const char* text;
    int left;  // the picture's left: from the clock's left, or fixed (L above 4)
    bool fromClock;
    int pointSize;
  };
  // 898 x 0.78125 = 701.56, less 7.81 per character past four.
  const Case cases[] = {
      {"2c010000", "300", -16, true, 16},
      {"e8030000", "1000", -24, true, 16},
      {"10270000", "10000", 693, false, 13},
      {"40420f00", "1000000", 678, false, 13},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    fx.Dispatch(HandStart(4));
    const QPoint wealthBefore = f.Imgwealth->pos();
    fx.Dispatch(Question(0, 0, QByteArray::fromHex(k.bytes)));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    ASSERT_EQ(f.lbwealth->text(), QString::fromLatin1(k.text));
    // The clock moved under the wealth picture first (50 x 0.78125 below it).
    EXPECT_EQ(f.Time_Img->pos(), wealthBefore + QPoint(0, 39));
    EXPECT_EQ(f.Imgwealth->y(), f.Time_Img->y() + f.Time_Img->height() + 4);
    EXPECT_EQ(f.Imgwealth->x(), k.fromClock ? f.Time_Img->x() + k.left : k.left);
    EXPECT_EQ(f.lbwealth->pos(), f.Imgwealth->pos() + QPoint(52, 4));
    EXPECT_EQ(f.lbwealth->font().pointSize(), k.pointSize);
    EXPECT_FALSE(f.Imgwealth->isHidden());
    EXPECT_FALSE(f.lbwealth->isHidden());
  }
}

}  // namespace
}  // namespace qv::test
