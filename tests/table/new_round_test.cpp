// A new round end to end in one client: names, records, dealer, new hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

class NewRoundTest : public ::testing::Test {
 protected:
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;
};

TEST_F(NewRoundTest, FourNamesAssignTheSeats) {
  fx.SeatFourPlayers();
  EXPECT_EQ(g.custom[0].seat, 4);
  EXPECT_EQ(g.custom[1].seat, 2);
  EXPECT_EQ(g.custom[1].name, "carol");
  EXPECT_EQ(g.custom[2].seat, 1);
  EXPECT_EQ(g.custom[3].seat, 8);
  EXPECT_EQ(g.custom[3].name, "dave");
}

TEST_F(NewRoundTest, RecordsShowNamesGoldAvatarsAndBadges) {
  fx.SeatFourPlayers();
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(f.Nid[1]->text(), QStringLiteral("[] 小红"));
  EXPECT_EQ(f.Cash[2]->text(), QStringLiteral("1200金币"));
  EXPECT_EQ(f.Level[3]->text(), QStringLiteral("高手"));
  EXPECT_EQ(f.Tou[2]->ResId(), 192);  // "m2"
  EXPECT_EQ(f.Tou[1]->ResId(), 403);  // "w3": women's pictures from 401
  EXPECT_EQ(f.Tou[3]->ResId(), 200);  // "m10"
  EXPECT_FALSE(f.img_vip[2]->isHidden());
  // Level 1's badge; the seat draw's second lets it animate already.
  EXPECT_GE(f.img_vip[2]->ResId(), 910);
  EXPECT_LE(f.img_vip[2]->ResId(), 914);
  EXPECT_TRUE(f.img_vip[3]->isHidden());  // level 7 has no badge
  // The fourth record completed the seat draw: compass and voices.
  EXPECT_EQ(fx.c().table.SeatNum, 5);
  EXPECT_FALSE(f.ZhiNan->isHidden());
  EXPECT_EQ(f.ZhiNan->ResId(), 128);  // own seat index 2
  for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.Detail[i].voice1, "27");
  EXPECT_EQ(g.Detail[1].voiceSex, 2);
  EXPECT_EQ(g.Detail[2].voiceSex, 3);
}

TEST_F(NewRoundTest, DealerAndNewHandStandTheWallsAndTellTheLobby) {
  fx.SeatFourPlayers();
  fx.lobby.posted.clear();
  fx.Dispatch(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0x15, 0x21}));
  EXPECT_EQ(f.Zhuang->text(), QStringLiteral("南"));
  EXPECT_EQ(g.DealerBit, 4);
  EXPECT_EQ(g.TurnTileState, 0x15);
  EXPECT_TRUE(fx.c().table.AnNiuDisabled[2]);
  QByteArray hand = ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1});
  fx.Dispatch(hand);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(g.WallHead, 110);
  EXPECT_EQ(g.WallTail, 108);
  EXPECT_EQ(g.custom[0].isDealer, -1);
  EXPECT_TRUE(g.isGaming);
  EXPECT_EQ(g.juNum, 1);
  EXPECT_EQ(fx.lobby.PostedNumbers(), std::vector<uint32_t>{0x467});
  for (long i = 0; i <= 135; ++i) ASSERT_FALSE(f.MJ_Image[i]->isHidden()) << i;
  EXPECT_FALSE(f.Host->isHidden());
  EXPECT_FALSE(f.ZhiNan->isHidden());

  // A picture of the table for a person to look at.
  f.resize(1024, 768);
  const QString dir = QDir::currentPath() + QStringLiteral("/artifacts");
  QDir().mkpath(dir);
  EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/new_round.png")));
}

TEST_F(NewRoundTest, ADealerBitNoSeatHoldsEndsTheGame) {
  fx.SeatFourPlayers();
  fx.Dispatch(ServerFrame(CMD_NEW_HAND, 0, 0, {1, 1, 1, 1}));
  ASSERT_FALSE(fx.dialogs.shown.empty());
  EXPECT_EQ(fx.dialogs.shown.back().text, QStringLiteral("有玩家退出，游戏结束！"));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_EQ(fx.ender.status, EndStatus::Error);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

TEST_F(NewRoundTest, ABadAvatarNameShowsTheFirstAvatar) {
  fx.Dispatch(UserInfoFrame(2, "x", QStringLiteral("x"), "mx", 10));
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(fx.c().mainForm->Tou[3]->ResId(), 191);  // no own seat yet: seat bit 2 lands on 3
}

TEST_F(NewRoundTest, HeldPropFramesGoOutWithTheNewHand) {
  fx.SeatFourPlayers();
  s.HoldSmokeBuff[3] = CMD_PROP;
  s.HoldSmokeBuff[100] = 0x5A;
  s.HoldSmoke = false;
  s.HoldSmokeBuff2[3] = CMD_PROP;
  s.HoldSmoke2 = true;  // still held
  fx.socket.sent.clear();
  fx.Dispatch(ServerFrame(CMD_NEW_HAND, 4, 0, {2, 3, 4, 5}));
  fx.clock.Advance(100);  // the pump sends it
  int props = 0;
  for (const QByteArray& sent : fx.socket.sent)
    if (sent[3] == CMD_PROP) {
      ++props;
      EXPECT_EQ(sent[6], 4);  // the own seat bit written in
      EXPECT_EQ(static_cast<uint8_t>(sent[100]), 0x5A);
    }
  EXPECT_EQ(props, 1);
  EXPECT_EQ(s.HoldSmokeBuff[3], 0);
  EXPECT_EQ(s.HoldSmokeBuff2[3], CMD_PROP);
}

}  // namespace
}  // namespace qv::test
