// The chest round: which chests show, the pick by click or by the countdown,
// the flights, the opening show and the hand's panel after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "shop/chest_fixture.h"

namespace qv::test {
namespace {

class ChestRound : public ::testing::Test {
 protected:
  ChestTable fx;
  Shop& shop = fx.shop;

  // Checks all fifteen images: those from first to last are shown, enabled as given, placed at
  // their Prop_BaoPos with the fixture's 48 x 40 chest size and holding a picture, and every other
  // one is hidden; for example, 0 to 4 is the first row of five.
  void ExpectChests(int first, int last, bool enabled) {
    for (int i = 0; i <= 14; ++i) {
      const bool shown = i >= first && i <= last;
      EXPECT_EQ(!fx.Img(i).isHidden(), shown) << "image " << i;
      if (!shown) continue;
      EXPECT_EQ(fx.Img(i).isEnabled(), enabled) << "image " << i;
      EXPECT_EQ(fx.Img(i).geometry(), QRect(shop.Prop_BaoPos[i][0], shop.Prop_BaoPos[i][1], 48, 40))
          << "image " << i;
      EXPECT_FALSE(fx.Img(i).Picture().isNull()) << "image " << i;
    }
  }
  // Each seat's picked chest in seat order, with -1 where the seat has not picked.
  std::vector<int16_t> Picks() const {
    return {shop.Prop_BaoChs[0], shop.Prop_BaoChs[1], shop.Prop_BaoChs[2], shop.Prop_BaoChs[3]};
  }
};

// Only seat 2 won, so group 0 shows disabled and its pick is made at once: 0.5 of Rnd times 4 is
// chest 2.
TEST_F(ChestRound, OnlyAnotherSeatsChestsShowDisabledWithItsPickMadeAndAWaitingLabel) {
  fx.Chests(2, QStringLiteral("小红"), 80);
  fx.random.values = {0.5};
  shop.PlayBaoXiang();
  ExpectChests(0, 4, false);
  EXPECT_EQ(Picks(), (std::vector<int16_t>{-1, -1, 2, -1}));
  EXPECT_EQ(fx.Label(), QStringLiteral("请等待其他玩家打开宝箱\r\n5"));
  // 22 GBK bytes at 14 units, centred on the label's place.
  EXPECT_EQ(fx.f.LbProp->geometry(), QRect(512 - 154, 250, 308, 50));
  EXPECT_EQ(fx.LabelColour(), QColor(255, 0, 0));
  EXPECT_FALSE(fx.f.LbProp->isHidden());
  EXPECT_TRUE(shop.Prop_ChestWait);
  EXPECT_EQ(shop.Prop_ChestLeft, 5);
  EXPECT_TRUE(fx.panels.empty());
}

TEST_F(ChestRound, OtherSeatsTakeGroupsInSeatOrderAndPicksRoundHalvesToEven) {
  // Seats 1 and 3: groups 0 and 1.
  fx.Chests(1, QStringLiteral("小明"));
  fx.Chests(3, QStringLiteral("大卫"));
  fx.random.values = {0.1, 0.9};
  shop.PlayBaoXiang();
  ExpectChests(0, 9, false);
  // Seat 1 draws 0.1, and 0.4 rounds to 0; seat 3 draws 0.9, and 3.6 rounds to 4, which in group 1
  // is chest 5 + 4 = 9.
  EXPECT_EQ(Picks(), (std::vector<int16_t>{-1, 0, -1, 9}));
  // All three other seats; 0.5, 2.5 and 3.5 of Rnd x 4 go to the even side.
  fx.Chests(2, QStringLiteral("小红"));
  fx.random.values = {0.125, 0.625, 0.875};
  // A second round on the same table draws every other seat's pick again, so seat 1's 0 comes from
  // the new values.
  shop.PlayBaoXiang();
  ExpectChests(0, 14, false);
  EXPECT_EQ(Picks(), (std::vector<int16_t>{-1, 0, 5 + 2, 10 + 4}));
}

TEST_F(ChestRound, TheOwnChestsShowEnabledAndAloneWhileOthersWonToo) {
  fx.Chests(0, QStringLiteral("自己"), 0, QStringLiteral("宝箱奖励 100 金币"));
  fx.Chests(2, QStringLiteral("小红"), 80);
  shop.PlayBaoXiang();
  ExpectChests(0, 4, true);
  EXPECT_EQ(Picks(), (std::vector<int16_t>{-1, -1, -1, -1}));
  EXPECT_EQ(fx.Label(), QStringLiteral("请选择一个宝箱打开\r\n5"));
  // The width counts only the prompt line's 18 bytes, just as the waiting label's width counted
  // only its 22.
  EXPECT_EQ(fx.f.LbProp->width(), 18 * 14);
}

// No seat was given chests. The panel and InitShowNext(false) come at the same millisecond: "end"
// when the hand was not drawn, "round" when Prop_HuangZhuang is set. The loop clears both records
// so each case sees only its own.
TEST_F(ChestRound, WithoutChestsTheHandsPanelFollowsAtOnce) {
  struct Case {
    bool drawn;
    const char* panel;
  } cases[] = {{false, "end"}, {true, "round"}};
  for (const Case& k : cases) {
    fx.panels.clear();
    fx.plugin.calls.clear();
    shop.Prop_HuangZhuang = k.drawn;
    shop.PlayBaoXiang();
    const int64_t now = fx.clock.NowMs();
    EXPECT_EQ(fx.panels, std::vector<std::string>{fx.At(k.panel, now)});
    EXPECT_EQ(fx.plugin.calls, std::vector<std::string>{fx.At("InitShowNext(false)", now)});
    EXPECT_FALSE(shop.Prop_ChestWait);
  }
}

TEST_F(ChestRound, WithoutAClickAChestIsPickedWhenTheFiveSecondsRunOut) {
  fx.Chests(0, QStringLiteral("自己"), 300);
  shop.PlayBaoXiang();
  // The value is set after the round starts, so the pick draws it only when the countdown runs
  // out: 0.625 times 4 is 2.5, which goes to the even side, giving chest 2.
  fx.random.values = {0.625};
  // Twenty 50 ms ticks make one second, so the count drops from 5 to 4; 99 ticks bring it to 1,
  // and the 100th tick ends the wait.
  fx.Ticks(20);
  EXPECT_EQ(fx.Label(), QStringLiteral("请选择一个宝箱打开\r\n4"));
  fx.Ticks(79);
  EXPECT_EQ(fx.Label(), QStringLiteral("请选择一个宝箱打开\r\n1"));
  EXPECT_EQ(shop.Prop_BaoChs[0], -1);
  fx.Ticks(1);
  EXPECT_FALSE(shop.Prop_ChestWait);
  EXPECT_EQ(shop.Prop_BaoChs[0], 2);
  // The others of its group go; it flies to the centre.
  EXPECT_TRUE(fx.Img(0).isHidden());
  EXPECT_TRUE(fx.Img(4).isHidden());
  EXPECT_FALSE(fx.Img(2).isHidden());
  EXPECT_FALSE(fx.Img(2).isEnabled());
  // 200 ms covers the five 37 ms steps of the flight. The show then runs on TimerProp at
  // Prop_AniTiming's 100 ms.
  fx.clock.Advance(200);
  EXPECT_TRUE(fx.Img(2).isHidden());
  EXPECT_TRUE(shop.Prop_AniOn);
  EXPECT_EQ(fx.ses.TimerProp->Interval(), 100);
  EXPECT_TRUE(fx.ses.TimerProp->Enabled());
}

TEST_F(ChestRound, WaitingForOthersOpensTheirChestsWithTwoSecondsLeft) {
  fx.Chests(1, QStringLiteral("小明"), 50);
  fx.Chests(3, QStringLiteral("大卫"), 70);
  // Seat 1 draws 0.0 and gets chest 0; seat 3 draws 0.25, and 1 in group 1 is chest 6.
  fx.random.values = {0.0, 0.25};
  shop.PlayBaoXiang();
  // Forty ticks are two seconds, leaving 3; at sixty ticks 2 remain, and the others' chests start
  // to fly.
  fx.Ticks(40);
  EXPECT_EQ(fx.Label(), QStringLiteral("请等待玩家打开宝箱\r\n3"));
  EXPECT_TRUE(shop.Prop_ChestWait);
  EXPECT_EQ(fx.Img(0).pos(), QPoint(392, 420));
  fx.Ticks(20);
  EXPECT_EQ(fx.Label(), QStringLiteral("请等待玩家打开宝箱\r\n2"));
  EXPECT_FALSE(shop.Prop_ChestWait);
  // Seat 1's chest flies first, then seat 3's; each leaves its group alone.
  EXPECT_EQ(fx.Img(0).pos(), QPoint(392 + (488 - 392) / 5, 420 + (310 - 420) / 5));
  EXPECT_TRUE(fx.Img(1).isHidden());
  EXPECT_FALSE(fx.Img(6).isHidden());
  // One flight takes 185 ms, so seat 3's chest only leaves after seat 1's has landed; the show
  // starts after the second flight.
  fx.clock.Advance(185);
  EXPECT_TRUE(fx.Img(0).isHidden());
  EXPECT_TRUE(fx.Img(5).isHidden());
  EXPECT_FALSE(fx.Img(6).isHidden()) << "the picked chest of group 1 flies";
  EXPECT_FALSE(shop.Prop_AniOn);
  fx.clock.Advance(185);
  EXPECT_TRUE(fx.Img(6).isHidden());
  EXPECT_TRUE(shop.Prop_AniOn);
  EXPECT_EQ(fx.plugin.calls.size(), 1u);
  EXPECT_EQ(fx.plugin.calls[0].rfind("ShowGif(1,true)", 0), 0u);
}

TEST_F(ChestRound, AChestFliesInFiveStepsThirtySevenMillisecondsApart) {
  // Chest 2 from (100, 100) to the centre less half a chest: (200, 150).
  shop.Prop_BaoPos[2] = {100, 100};
  shop.Prop_BaoCenter = {224, 170};
  fx.Chests(0, QStringLiteral("自己"), 300);
  shop.PlayBaoXiang();
  // The first step is taken at the click. It covers a fifth of (100, 50), so (120, 110) is already
  // the first position seen.
  shop.ImgProp_Click(2);
  std::vector<QPoint> seen{fx.Img(2).pos()};
  for (int i = 0; i < 4; ++i) {
    fx.clock.Advance(37);
    seen.push_back(fx.Img(2).pos());
  }
  EXPECT_EQ(seen,
            (std::vector<QPoint>{{120, 110}, {140, 120}, {160, 130}, {180, 140}, {200, 150}}));
  // After the fifth position the chest waits one more 37 ms step before it hides and the show
  // starts, so 36 ms is not yet enough.
  fx.clock.Advance(36);
  EXPECT_FALSE(fx.Img(2).isHidden()) << "the last wait is part of the flight";
  EXPECT_FALSE(shop.Prop_AniOn);
  fx.clock.Advance(1);
  EXPECT_TRUE(fx.Img(2).isHidden());
  EXPECT_TRUE(shop.Prop_AniOn);
  // The flight runs on the clock's timers; it never sleeps the thread.
  EXPECT_EQ(fx.Slept(), 0);
}

TEST_F(ChestRound, ASecondClickDuringAPickIsIgnoredAndTheCountdownStops) {
  fx.Chests(0, QStringLiteral("自己"), 300);
  shop.PlayBaoXiang();
  fx.Ticks(3);
  shop.ImgProp_Click(3);
  shop.ImgProp_Click(1);
  EXPECT_EQ(shop.Prop_BaoChs[0], 3);
  EXPECT_TRUE(shop.Prop_Using);
  // By 400 ms the chest has landed and the show is on, yet a click on chest 4 still leaves the
  // pick at 3.
  fx.clock.Advance(400);
  shop.ImgProp_Click(4);
  EXPECT_EQ(shop.Prop_BaoChs[0], 3);
  ASSERT_EQ(fx.plugin.calls.size(), 1u);
  EXPECT_EQ(fx.plugin.calls[0].rfind("ShowGif(1,true)", 0), 0u);
  // The countdown stops at its next whole second.
  fx.Ticks(8);
  EXPECT_TRUE(shop.Prop_ChestWait);
  fx.Ticks(1);
  EXPECT_FALSE(shop.Prop_ChestWait);
  EXPECT_EQ(shop.Prop_ChestLeft, 4);
}

TEST_F(ChestRound, AClickWithoutARunningRoundRemovesTheImagesButTheFirst) {
  fx.Chests(1, QStringLiteral("小明"));
  fx.Chests(2, QStringLiteral("小红"));
  shop.PlayBaoXiang();
  // State 1 means the plug-in is not running: the click then empties images 1 to 14 and leaves
  // Prop_Using unset.
  shop.Prop_GameDllState = 1;
  shop.ImgProp_Click(6);
  EXPECT_FALSE(fx.Img(0).isHidden());
  EXPECT_FALSE(fx.Img(0).Picture().isNull());
  for (int i = 1; i <= 14; ++i) {
    EXPECT_TRUE(fx.Img(i).isHidden()) << i;
    EXPECT_FALSE(fx.Img(i).isEnabled()) << i;
    EXPECT_TRUE(fx.Img(i).Picture().isNull()) << i;
  }
  EXPECT_FALSE(shop.Prop_Using);
}

TEST_F(ChestRound, AMouseClickOnAnOwnChestPicksIt) {
  fx.Chests(0, QStringLiteral("自己"), 300);
  shop.PlayBaoXiang();
  // The window must be shown and active for QTest's click to reach the image, which the shop then
  // handles like ImgProp_Click.
  fx.f.show();
  QApplication::setActiveWindow(&fx.f);
  QTest::mouseClick(&fx.Img(4), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(shop.Prop_Using);
  EXPECT_EQ(shop.Prop_BaoChs[0], 4);
}

// The whole round to its end; received frames wait through the two seconds
// after the prize lands, while the window's timers keep running.
TEST_F(ChestRound, TheShowsEndLeadsToThePanelAndFramesWaitWithoutBlocking) {
  struct Case {
    bool drawn;
    const char* panel;
  } cases[] = {{false, "end"}, {true, "round"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.panel);
    // Each case builds its own table, so the round starts from a fresh clock and fresh records.
    ChestTable t;
    t.shop.Prop_HuangZhuang = k.drawn;
    t.Chests(0, QStringLiteral("自己"), 300);
    t.shop.PlayBaoXiang();
    t.shop.ImgProp_Click(1);
    t.clock.Advance(185);
    const int64_t shown = t.clock.NowMs();
    // The 185 ms flight of chest 1 ends in exactly one call, which starts the show.
    ASSERT_EQ(t.plugin.calls, std::vector<std::string>{t.At("ShowGif(1,true)", shown)});
    // Twenty frames of 100 ms; the last ends the show and sends the prize
    // from the centre to the own seat.
    t.clock.Advance(1900);
    EXPECT_TRUE(t.shop.Prop_AniOn);
    t.clock.Advance(100);
    const int64_t ended = shown + 2000;
    EXPECT_FALSE(t.shop.Prop_AniOn);
    EXPECT_FALSE(t.ses.TimerProp->Enabled());
    EXPECT_EQ(t.plugin.calls.back(), t.At("ShowGif(1,false)", ended));
    // From the centre less half the prize, the first of five steps towards
    // (490, 600).
    EXPECT_EQ(t.Img(1).geometry(), QRect(492, 310 + 58, 40, 40));
    EXPECT_FALSE(t.Img(1).isHidden());
    t.clock.Advance(185);
    EXPECT_EQ(t.Img(1).pos(), QPoint(490, 600));
    EXPECT_TRUE(t.panels.empty());
    // A frame arrives once the prize has landed.
    t.socket.Arrive([] {
      QByteArray fr = ServerFrame(100);
      PutSeq(fr, 9, 0);
      return fr;
    }());
    t.clock.Advance(950);
    EXPECT_TRUE(t.panels.empty());
    EXPECT_NE(t.ses.CurSeqNum[0], 9) << "held while the prize waits at the seat";
    t.clock.Advance(100);
    ASSERT_EQ(t.panels.size(), 1u);
    const int64_t panelAt = std::stoll(t.panels[0].substr(t.panels[0].find('@') + 1));
    EXPECT_EQ(t.panels[0].substr(0, t.panels[0].find('@')), k.panel);
    // The panel waits for the prize's 185 ms flight and then a whole second at the seat.
    EXPECT_GE(panelAt, ended + 185 + 1000);
    EXPECT_EQ(t.plugin.calls.back(), t.At("InitShowNext(false)", panelAt));
    EXPECT_FALSE(t.f.LbProp->isHidden());
    // The label stays up through a further pause of about a second after the panel. Only after it
    // are the held frames dispatched.
    t.clock.Advance(900);
    EXPECT_FALSE(t.f.LbProp->isHidden());
    EXPECT_NE(t.ses.CurSeqNum[0], 9) << "held through the second pause";
    t.clock.Advance(150);
    EXPECT_TRUE(t.f.LbProp->isHidden());
    t.clock.Advance(200);
    EXPECT_EQ(t.ses.CurSeqNum[0], 9) << "dispatched after the show";
    EXPECT_EQ(t.Slept(), 0);
    EXPECT_EQ(t.panels.size(), 1u);
  }
}

TEST_F(ChestRound, WhenOthersPickedTheirPrizesFlyToTheirSeatsInTurn) {
  fx.Chests(1, QStringLiteral("小明"), 50);
  fx.Chests(3, QStringLiteral("大卫"), 70);
  // Seat 1 draws 0.5 and gets chest 2; seat 3 draws 0.0 and gets chest 5. Sixty ticks end the
  // wait, 370 ms cover both flights, and 2000 ms cover the show.
  fx.random.values = {0.5, 0.0};
  shop.PlayBaoXiang();
  fx.Ticks(60);
  fx.clock.Advance(370);
  ASSERT_TRUE(shop.Prop_AniOn);
  fx.clock.Advance(2000);
  ASSERT_FALSE(shop.Prop_AniOn);
  // Seat 1's prize (image 2) first; seat 3's (image 5) waits in the centre
  // until the first has landed.
  EXPECT_FALSE(fx.Img(2).isHidden());
  EXPECT_TRUE(fx.Img(5).isHidden());
  fx.clock.Advance(185);
  EXPECT_EQ(fx.Img(2).pos(), QPoint(880, 330));
  EXPECT_FALSE(fx.Img(5).isHidden());
  fx.clock.Advance(185);
  EXPECT_EQ(fx.Img(5).pos(), QPoint(110, 330));
  EXPECT_TRUE(fx.panels.empty());
  // The panel follows about a second after the last prize has landed at its seat.
  fx.clock.Advance(1050);
  EXPECT_EQ(fx.panels.size(), 1u);
}

TEST_F(ChestRound, TheVideoHotSpotAsksOnceForTheOwnVideo) {
  QLabel& hot = *fx.f.Proponeself;
  hot.resize(60, 70);
  // The 60 x 70 hot spot counts its edges as outside, so x 0 and y 70 ask nothing.
  shop.Proponeself_MouseMove(0, 10);  // on the edge: outside
  shop.Proponeself_MouseMove(30, 70);
  EXPECT_TRUE(fx.plugin.calls.empty());
  shop.Proponeself_MouseMove(30, 20);
  // A second move inside does not ask again: Prop_VideoSeat is already set to 1.
  shop.Proponeself_MouseMove(31, 21);
  EXPECT_EQ(fx.plugin.calls,
            std::vector<std::string>{fx.At("ShowQvVideo(0,true,0)", fx.clock.NowMs())});
  EXPECT_EQ(shop.Prop_VideoSeat, 1);
  // Refused by the plug-in: no video remembered.
  shop.Prop_VideoFlag = false;
  shop.Prop_VideoSeat = 0;
  fx.plugin.videoShown = false;
  // The plug-in refuses, so Prop_VideoSeat stays 0. Prop_VideoFlag is still set, so the next move
  // will not ask again.
  shop.Proponeself_MouseMove(30, 20);
  EXPECT_EQ(shop.Prop_VideoSeat, 0);
  EXPECT_TRUE(shop.Prop_VideoFlag);
}

}  // namespace
}  // namespace qv::test
