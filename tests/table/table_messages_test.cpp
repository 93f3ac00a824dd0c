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
  EXPECT_TRUE(g.custom[1].ready && g.custom[2].ready && g.custom[3].ready);
  EXPECT_TRUE(g.readySent);  // the third mark cleared the table
  EXPECT_TRUE(fx.c().table.AnNiuDisabled[2]);
}

// Readiness and free seats are the seats' records, whatever the controls show
// (a window of the table may be hidden or never laid out).
TEST_F(TableMessagesTest, ReadinessAndFreeSeatsAreReadFromTheSeatRecords) {
  fx.SeatFourPlayers();
  g.HandPlayed = 1;
  // Two marks up and one seat whose player left: the table is not cleared.
  for (long i : {1, 3}) fx.c().table.ShowReadyMark(i, true);
  fx.c().table.EmptyOtherSeat(2);
  f.OK[2]->show();  // a stray control is not readiness
  EXPECT_FALSE(g.custom[2].occupied);
  fx.c().table.ClearTableWhenAllReady();
  EXPECT_FALSE(g.readySent);
  // A ready message naming a player no longer seated raises no mark.
  QByteArray fr = ServerFrame(CMD_READY, 0, 0, {0, 0, 0, 1});
  PutBytes(fr, 16, "carol");
  g.custom[2].name = "carol";
  fx.Dispatch(fr);
  EXPECT_FALSE(g.custom[2].ready);
  // The newcomer's record takes the free seat, the first whose record is empty.
  g.UserInNum = 2;
  fx.Dispatch(UserInfoFrame(0, "erin", QStringLiteral("新人"), "m3", 100));
  EXPECT_EQ(g.custom[2].name, "erin");
  EXPECT_TRUE(g.custom[2].occupied);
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
