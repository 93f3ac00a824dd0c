// A won hand's end in props mode, played as frames into a seated client with
// the scripted plug-in: the plug-in shut out while the score is awaited, an
// opening show without a frame interval, an error inside the show's timer.
#include <gtest/gtest.h>

#include <QListWidget>
#include <functional>

#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "platform/run_time_error.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

struct PropsHand : PropsTable {
  int ends = 0, rounds = 0;

  // Seats the table; the plug-in starts with the layout set before.
  void Seat() {
    SeatFour();
    ASSERT_EQ(shop.Prop_GameDllState, 2);
    g().juNum = 3;
    g().isGaming = true;
    const std::function<void()> end = shop.onShowEndScore;
    shop.onShowEndScore = [this, end] {
      ++ends;
      end();
    };
    const std::function<void()> round = shop.onShowRoundScore;
    shop.onShowRoundScore = [this, round] {
      ++rounds;
      round();
    };
    Ticks(2);
  }
  // The plug-in's result message, then the settlement of a hand bob won from
  // carol: the hand now waits for the props score.
  void WonHand() {
    Dispatch(ServerFrame(46, 0));
    Dispatch(SettleFrame(kBobBit, 100));
    Dispatch(SettleFrame(kCarolBit, 100, 0));
    Dispatch(SettleFrame(kOwnSeatBit, 0));
    Dispatch(SettleFrame(kDaveBit, 0));
    Dispatch(RowFrame({.seatBit = kBobBit, .score = 100, .subtotal = 100}));
    Dispatch(RowFrame({.seatBit = kCarolBit, .score = -100, .subtotal = 100}));
    Dispatch(RowFrame({.seatBit = kOwnSeatBit}));
    Dispatch(RowFrame({.seatBit = kDaveBit}));
    ASSERT_TRUE(shop.Prop_ScoreReady);
    ASSERT_EQ(ends, 0);
  }
  // The score comes with chests for the own seat: the chest round follows.
  void OwnChests() {
    plugin.scoreAnswers = {1};
    plugin.score.str[0] = QStringLiteral("道具收益：+300金币");
    plugin.score.num[0] = 300;
    plugin.score.text[0][0] = QStringLiteral("自己");
  }
  bool PropsLineShown() {
    ScoreForm& w = c().claims.Score();
    for (long s = 0; s <= 7; ++s)
      for (const QString& line : Lines(w.State[s]))
        if (line.contains(QStringLiteral("道具"))) return true;
    return false;
  }
};

// Shut out while it owes the score, the plug-in is still told to end, and
// the hand ends all the same: the settlement without the props score.
TEST(PropHandEndTest, APlugInShutOutWhileItOwesTheScoreStillLetsTheHandEnd) {
  struct Case {
    const char* name;
    std::function<void(PropsHand&)> shutOut;
  };
  const Case cases[] = {
      {"a marked user record",
       [](PropsHand& t) {
         t.Dispatch(PropsTable::Info(kDaveBit, "dave", QStringLiteral("大卫"), "m10", 300, true));
       }},
      {"another seat refused",
       [](PropsHand& t) {
         t.plugin.userinfo = false;
         t.Dispatch(PropsTable::Info(kDaveBit, "dave", QStringLiteral("大卫"), "m10", 300));
       }},
      {"the own seat refused",
       [](PropsHand& t) {
         t.plugin.userinfo = false;
         t.Dispatch(PropsTable::Info(kOwnSeatBit, "alice", QStringLiteral("自己"), "m1", 500));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PropsHand t;
    t.Seat();
    t.WonHand();
    t.Ticks(3);  // asked, not answered
    ASSERT_GT(t.plugin.Count("GetScoreInfo"), 0);
    ASSERT_EQ(t.ends, 0);
    t.plugin.calls.clear();

    k.shutOut(t);
    t.Ticks(2);
    EXPECT_EQ(t.plugin.Count("InitExit(0)"), 1);
    EXPECT_EQ(t.shop.Prop_GameDllState, -1);
    EXPECT_EQ(t.ends, 1);
    EXPECT_EQ(t.rounds, 0);
    EXPECT_FALSE(t.shop.Prop_ScoreReady);
    EXPECT_TRUE(t.g().NextCountOn) << "the countdown to the next hand runs";
    EXPECT_FALSE(t.PropsLineShown());
    // Nothing is asked of the ended plug-in, and the hand ends once.
    t.Ticks(200);
    EXPECT_EQ(t.plugin.Count("GetScoreInfo"), 0);
    EXPECT_EQ(t.plugin.Count("InitShowNext"), 0);
    EXPECT_EQ(t.ends, 1);
  }
}

// The plug-in may give the opening show no frame interval: the show still
// runs its frames and ends, and the settlement follows.
// A plug-in refused at first and started after a hand ended without it owes
// nothing for that hand: its end is not shown a second time.
TEST(PropHandEndTest, APlugInStartedAfterAHandEndedWithoutItShowsThatEndNoMore) {
  PropsHand t;
  t.plugin.initdll = false;
  t.SeatFour();
  ASSERT_EQ(t.shop.Prop_GameDllState, 0);
  t.g().juNum = 3;
  t.g().isGaming = true;
  const std::function<void()> end = t.shop.onShowEndScore;
  t.shop.onShowEndScore = [&t, end] {
    ++t.ends;
    end();
  };
  t.Dispatch(SettleFrame(kBobBit, 100));
  t.Dispatch(SettleFrame(kCarolBit, 100, 0));
  t.Dispatch(SettleFrame(kOwnSeatBit, 0));
  t.Dispatch(SettleFrame(kDaveBit, 0));
  t.Dispatch(RowFrame({.seatBit = kBobBit, .score = 100, .subtotal = 100}));
  t.Dispatch(RowFrame({.seatBit = kCarolBit, .score = -100, .subtotal = 100}));
  t.Dispatch(RowFrame({.seatBit = kOwnSeatBit}));
  t.Dispatch(RowFrame({.seatBit = kDaveBit}));
  ASSERT_TRUE(t.shop.Prop_ScoreReady);  // the hand ended without the plug-in
  t.plugin.initdll = true;
  t.Dispatch(PropsTable::Info(kCarolBit, "carol", QStringLiteral("小红"), "w3", 800));
  ASSERT_GT(t.shop.Prop_GameDllState, 0);
  t.Ticks(200);
  EXPECT_EQ(t.ends, 0);
  EXPECT_EQ(t.plugin.Count("GetScoreInfo"), 0);
}

TEST(PropHandEndTest, AnOpeningShowWithoutAFrameIntervalStillEnds) {
  const std::array<int16_t, 2> timings[] = {{0, 20}, {-5, 3}, {0, 1}};
  for (const auto& timing : timings) {
    SCOPED_TRACE(testing::Message() << "interval " << timing[0] << ", " << timing[1] << " frames");
    PropsHand t;
    t.plugin.bao.aniTiming = timing;
    t.Seat();
    t.OwnChests();
    t.WonHand();
    // Five seconds to pick, the chest's flight, the frames, the prize's
    // flight and a second's pause.
    for (int i = 0; i < 100 && t.ends == 0; ++i) t.Ticks(10);
    EXPECT_EQ(t.plugin.Count("ShowGif(1,1)"), 1);
    EXPECT_EQ(t.plugin.Count("ShowGif(1,0)"), 1);
    EXPECT_FALSE(t.shop.Prop_AniOn);
    EXPECT_EQ(t.ends, 1);
    EXPECT_TRUE(t.PropsLineShown());
  }
}

// A run-time error inside the show's timer is no procedure's to trap: it is
// shown and ends the client, as on every other timer, rather than leaving
// the show half done.
TEST(PropHandEndTest, AnErrorInTheShowsTimerGoesToTheTrap) {
  PropsHand t;
  t.Seat();
  t.OwnChests();
  t.plugin.onCall = [](const QString& call) {
    if (call == QStringLiteral("ShowGif(1,0)"))
      throw RunTimeError(ErrNo::ObjectMissing, "the show's end failed");
  };
  t.WonHand();
  for (int i = 0; i < 100 && !t.ender.ended; ++i) t.Ticks(10);
  ASSERT_TRUE(t.ender.ended);
  EXPECT_EQ(t.ender.status, EndStatus::Error);
  ASSERT_EQ(t.dialogs.shown.size(), 1u);
  EXPECT_TRUE(t.dialogs.shown[0].text.startsWith(QStringLiteral("运行时错误")))
      << t.dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(t.dialogs.shown[0].text.contains(QStringLiteral("the show's end failed")));
  EXPECT_EQ(t.ends, 0);
}

}  // namespace
}  // namespace qv::test
