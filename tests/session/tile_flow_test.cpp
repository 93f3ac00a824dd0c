// Deals, draws and discards as frames from the server.
#include <gtest/gtest.h>

#include "support/table_fixture.h"

namespace qv::test {
namespace {

class TileFlowTest : public ::testing::Test {
 protected:
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();

  void SetUp() override {
    fx.SeatFourPlayers();
    fx.Dispatch(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0, 0}));
    fx.Dispatch(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
  static QByteArray Deal(int count) {
    QByteArray fr = ServerFrame(CMD_DEAL, 4, 0, {0, count});
    for (int i = 0; i < 12; ++i) {
      fr[16 + 2 * i] = static_cast<char>(1 + i % 9);      // rank
      fr[17 + 2 * i] = static_cast<char>(i < 9 ? 2 : 4);  // suit bit
    }
    return fr;
  }
};

TEST_F(TileFlowTest, ADealOfTwelveGivesEverySeatTwelveTiles) {
  fx.Dispatch(Deal(12));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.custom[i].handNum, 12) << i;
  EXPECT_EQ(g.custom[0].mj[g.custom[0].handStart].pai & 0xFF, 0x21);
}

TEST_F(TileFlowTest, SmallCountsDealNothing) {
  fx.Dispatch(Deal(2));
  for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.custom[i].handNum, 0);
}

TEST_F(TileFlowTest, ACountAboveThirteenTakesTheTrap) {
  fx.Dispatch(Deal(14));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

TEST_F(TileFlowTest, DrawsAndDiscardsMoveTilesForEverySeat) {
  fx.Dispatch(Deal(12));
  fx.Dispatch(ServerFrame(CMD_DRAW, 4, 0, {0, 0, 0, 0x25}));
  EXPECT_EQ(g.custom[0].handNum, 13);
  for (int seat : {2, 1, 8}) {
    fx.Dispatch(ServerFrame(CMD_DRAW, seat, 0, {0, 0, 0, 0}));
    fx.Dispatch(ServerFrame(CMD_DISCARD, seat, 0, {0, 0, 0, 0x11}));
    ASSERT_FALSE(fx.ender.ended) << seat << " " << fx.ender.reason;
  }
  for (long r = 1; r <= 3; ++r) EXPECT_EQ(g.custom[r].handNum, 12) << r;
  EXPECT_FALSE(g.TurnCountOn);
}

TEST_F(TileFlowTest, ADiscardFromASeatWithoutTilesTakesTheTrap) {
  fx.Dispatch(ServerFrame(CMD_DISCARD, 2, 0, {0, 0, 0, 0x11}));
  EXPECT_TRUE(fx.ender.ended);
}

}  // namespace
}  // namespace qv::test
