// A watched table's deal and draw: every tile stands as a back, the watched
// seat's codes are kept, the wall's head and tail move on.
#include <gtest/gtest.h>

#include "spectator/spectator.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

class WatchedTiles : public HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    g.isWatching = true;
  }
  Spectator& sp = fx.c().spectator;
  void Take(int seatBit, int count, std::initializer_list<int> codes) {
    CheckedArray<int16_t, 0, 3> v;
    long i = 0;
    for (int code : codes) v[i++] = static_cast<int16_t>(code);
    fx.c().AtBoundary([&] { sp.ShowTakeTiles(static_cast<uint8_t>(seatBit), count, v); });
  }
};

TEST_F(WatchedTiles, TheDealShowsBacksAndKeepsOnlyTheWatchedSeatsCodes) {
  const int head = g.WallHead;
  fx.Dispatch(ServerFrame(CMD_DEAL, kOwnBit, 0, {0, 4, 0, 0}));
  const SeatInfo& me = g.custom[0];
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  // One group of four for each of the four seats, the watched seat first.
  EXPECT_EQ(g.WallHead, (head + 16) % 136);
  for (long r = 0; r <= 3; ++r) EXPECT_EQ(g.custom[r].handNum, 4) << r;
  const int backs[4] = {7, 43, 79, 115};
  for (long r = 0; r <= 3; ++r) {
    const SeatInfo& who = g.custom[r];
    const int image = who.mj[who.handStart].ind;
    EXPECT_EQ(Img(image)->ResId(), Res(backs[r])) << r;
    EXPECT_FALSE(Img(image)->isHidden()) << r;
  }
  EXPECT_EQ(me.mj[me.handStart].ind, head);
  // Placement of the first tile of each seat (slot 4 after the reset).
  const SeatInfo& left = g.custom[1];
  EXPECT_EQ(Geo(left.mj[4].ind).topLeft(), QPoint(left.handX - 20, left.handY + 4 * 35 / 2));
  EXPECT_EQ(Geo(left.mj[4].ind).size(), QSize(35, 66));
  const SeatInfo& right = g.custom[3];
  EXPECT_EQ(Geo(right.mj[4].ind).topLeft(),
            QPoint(right.handX - 25, right.handY - qRound(5 * 35 / 2.0)));
}

// The draws come through the dispatcher as the server sends them, after a
// deal group for every seat (slots 4 to 7).
TEST(WatchedDraw,
     TheWatchedSeatsDrawStandsApartFromTheTailAlwaysFromTheHeadOnceTheWildTileIsKnown) {
  const struct {
    const char* what;
    bool wildKnown, fromTail;
    bool apart, laidAgain;
  } cases[] = {
      {"head, no wild tile yet", false, false, false, false},
      {"head, wild tile known", true, false, true, true},
      {"tail, no wild tile yet", false, true, true, false},
      {"tail, wild tile known", true, true, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    HandTable x;
    x.Start();
    x.g.isWatching = true;
    x.fx.Dispatch(ServerFrame(CMD_DEAL, kOwnBit, 0, {0, 4, 0, 0}));
    const SeatInfo& me = x.g.custom[0];
    ASSERT_EQ(me.handNum, 4);
    x.g.TurnTileState = k.wildKnown ? 0x21 : -1;
    x.t.drawState = k.fromTail ? 0 : -1;  // as a kong display leaves it
    const int image = k.fromTail ? x.g.WallTail : x.g.WallHead;
    x.Img(me.mj[5].ind)->move(0, 0);
    x.fx.Dispatch(ServerFrame(CMD_DRAW, kOwnBit, 0, {0, 0, 0, 0x29}));
    ASSERT_FALSE(x.fx.ender.ended) << x.fx.ender.reason;
    EXPECT_EQ(me.mj[8].ind, image);
    EXPECT_EQ(me.mj[8].pai, 0x29);
    EXPECT_EQ(x.Geo(image).topLeft(), QPoint(me.handX + 8 * 48 + (k.apart ? 24 : 0), me.handY));
    EXPECT_EQ(x.Geo(me.mj[5].ind).topLeft(),
              k.laidAgain ? QPoint(me.handX + 5 * 48, me.handY) : QPoint(0, 0));
  }
}

// The watched seat's wild tiles laid aside stand over the left seat's row:
// each of the left seat's draws brings them to the front, in the order laid.
TEST(WatchedDraw, TheLeftSeatsDrawBringsTheWatchedSeatsWildTilesToTheFront) {
  for (int wild : {0, 2}) {
    SCOPED_TRACE(wild);
    HandTable x;
    x.Start();
    x.g.isWatching = true;
    x.fx.Dispatch(ServerFrame(CMD_DEAL, kOwnBit, 0, {0, 4, 0, 0}));
    x.g.custom[0].wildTileNum = static_cast<int16_t>(wild);
    x.t.SeenTiles[0][4] = 60;
    x.t.SeenTiles[0][5] = 61;
    // The second wild tile first lies behind the first.
    x.Img(61)->raise();
    x.Img(60)->raise();
    const int order60 = x.Z(60), order61 = x.Z(61);
    const int drawn = x.g.WallHead;
    x.fx.Dispatch(ServerFrame(CMD_DRAW, kLeftBit, 0, {0, 0, 0, 0x29}));
    ASSERT_FALSE(x.fx.ender.ended) << x.fx.ender.reason;
    if (wild == 0) {
      EXPECT_EQ(x.Z(drawn), x.TopTileZ()) << "the left seat's tile in front";
      EXPECT_GT(x.Z(60), x.Z(61)) << "the others keep their order";
      EXPECT_EQ(x.Z(60) - x.Z(61), order60 - order61);
    } else {
      EXPECT_EQ(x.Z(61), x.TopTileZ()) << "the second laid aside in front";
      EXPECT_GT(x.Z(60), x.Z(drawn)) << "the first over the left seat's tile";
      EXPECT_LT(x.Z(60), x.Z(61));
    }
  }
}

TEST_F(WatchedTiles, AReplacementDrawComesFromTheTailInStackPairs) {
  struct Case {
    int tail, image, next;
  } cases[] = {{40, 40, 41}, {41, 41, 38}, {135, 135, 132}, {1, 1, 134}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tail);
    g.WallTail = static_cast<int16_t>(k.tail);
    t.drawState = 0;
    const int head = g.WallHead;
    Take(kTopBit, 1, {0, 0, 0, 0});
    const SeatInfo& top = g.custom[2];
    EXPECT_EQ(top.mj[top.handStart + top.handNum - 1].ind, k.image);
    EXPECT_EQ(g.WallTail, k.next);
    EXPECT_EQ(g.WallHead, head);
    EXPECT_EQ(t.drawState, -1);
  }
  // A deal group never takes from the tail, and the head wraps at 135.
  g.WallHead = 135;
  t.drawState = 0;
  Take(kRightBit, 4, {0, 0, 0, 0});
  EXPECT_EQ(g.WallHead, 3);
  EXPECT_EQ(t.drawState, -1);
}

TEST_F(WatchedTiles, ARowPastItsSlotsEndsThroughTheTrap) {
  g.custom[2].handNum = 14;
  Take(kTopBit, 4, {0, 0, 0, 0});
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

}  // namespace
}  // namespace qv::test
