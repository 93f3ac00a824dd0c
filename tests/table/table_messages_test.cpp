#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

class TableMessagesTest : public ::testing::Test {
 protected:
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;
};

TEST_F(TableMessagesTest, NameMessagesAppendByAbsoluteSeat) {
  fx.Dispatch(NameFrame(4, "0123456789abcdef"));
  EXPECT_EQ(g.SeatName[2], "0123456789abcdef");
  QByteArray fr = NameFrame(1, "ab");
  fr[19] = 'z';  // after the end mark: ignored
  fx.Dispatch(fr);
  EXPECT_EQ(g.SeatName[0], "ab");
  fx.Dispatch(NameFrame(0, "c"));  // seat bit 0 lands on index 0 too
  EXPECT_EQ(g.SeatName[0], "abc");
  EXPECT_EQ(fx.c().table.SeatNum, 3);
}

TEST_F(TableMessagesTest, OwnNameAtTwoSeatsTakesTheHigherIndex) {
  for (int bit : {1, 2, 4, 8}) fx.Dispatch(NameFrame(bit, bit == 2 || bit == 8 ? "alice" : "x"));
  EXPECT_EQ(g.custom[0].seat, 8);
  EXPECT_EQ(fx.c().table.SeatNum, 0);
}

TEST_F(TableMessagesTest, StoodTilesOfAnotherSeatAreSorted) {
  fx.SeatFourPlayers();
  QByteArray fr = ServerFrame(CMD_TESK_CARD, 2);
  PutBytes(fr, 16, QByteArray::fromHex("03218145"));
  fx.Dispatch(fr);
  EXPECT_EQ(g.firstFourNum[1], 3);
  EXPECT_EQ(fx.c().table.TeskTab1[1][0], 0x81);
  EXPECT_EQ(fx.c().table.TeskTab1[1][1], 0x45);
  EXPECT_EQ(fx.c().table.TeskTab1[1][2], 0x21);
}

TEST_F(TableMessagesTest, MoreThanFourStoodTilesTakeTheTrap) {
  fx.SeatFourPlayers();
  QByteArray fr = ServerFrame(CMD_TESK_CARD, 2);
  PutBytes(fr, 16, QByteArray::fromHex("051111111111"));
  fx.Dispatch(fr);
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

TEST_F(TableMessagesTest, ReadyMarksAndTheClearAfterAHand) {
  fx.SeatFourPlayers();
  g.HandPlayed = 1;
  const QByteArray names[] = {"carol", "bob", "dave"};
  for (int i = 0; i < 3; ++i) {
    QByteArray fr = ServerFrame(CMD_READY, 0, 0, {0, 0, 0, 1});
    PutBytes(fr, 16, names[i]);
    g.readySent = false;
    fx.Dispatch(fr);
  }
  EXPECT_FALSE(f.OK[1]->isHidden());
  EXPECT_FALSE(f.OK[3]->isHidden());
  EXPECT_TRUE(g.readySent);  // the third mark cleared the table
  EXPECT_TRUE(fx.c().table.AnNiuDisabled[2]);
}

TEST_F(TableMessagesTest, GameStartAnimationOnlyForTwo) {
  fx.Dispatch(ServerFrame(CMD_ANIMATION, 0, 0, {1}));
  EXPECT_FALSE(g.GameWillStart);
  fx.Dispatch(ServerFrame(CMD_ANIMATION, 0, 0, {2}));
  EXPECT_TRUE(g.GameWillStart);
  EXPECT_EQ(f.Picture_ani[1]->geometry(), QRect(458, 370, 111, 133));
  fx.clock.Advance(1600);
  EXPECT_FALSE(f.Picture_ani[1]->isHidden());
}

TEST_F(TableMessagesTest, HandSortSetsTheWildState) {
  g.custom[0].handNum = 0;
  fx.Dispatch(ServerFrame(CMD_SORT_HAND));
  EXPECT_EQ(g.TurnTileState, 1);
  EXPECT_EQ(g.TurnTileCode, 0);
}

}  // namespace
}  // namespace qv::test
