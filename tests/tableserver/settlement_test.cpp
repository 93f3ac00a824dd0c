// Who pays whom, and the order of the opened tiles.
#include "settlement.h"

#include <gtest/gtest.h>

#include "test_walls.h"

namespace qts {
namespace {

using test::T;
using test::WallFor;

std::array<std::vector<Tile>, 4> Hands() {
  return {T("1z 2z 3z 4z 1m 4m 7m 1p 4p 7p 1s 4s"), T("1z 1z 5z 5z 1m 2m 3m 4p 5p 6p 7s 8s"),
          T("3m 6m 9m 3p 6p 9p 3s 6s 9s 2z 3z 4z"), T("5z 6z 7z 2z 9m 9p 9s 2m 2p 2s 3p 3s")};
}

// Seat 1 holds 1z ... 78s and draws 1z: waits on 6s/9s.
Game Ready(std::vector<Tile> draws) {
  Game g(WallFor(0, Hands(), draws), 0);
  g.Deal();
  return g;
}

TEST(Settlement, DiscardWinIsPaidByTheDiscarder) {
  Game g = Ready(T("1z"));
  g.Draw(1, false);  // seat 1: 111z 55z 123m 456p 78s, waiting on 6s and 9s
  const Settlement s = Settle(g, HandEnd{1, 2, 0x29}, 10, "lv");
  // A both-sided wait: a plain win (10); the discarder was not ready (+5).
  EXPECT_EQ(s.points, 10);
  EXPECT_EQ(s.totals[2], -150);
  EXPECT_EQ(s.totals[1], 150);
  EXPECT_EQ(s.totals[0], 0);
  EXPECT_EQ(s.totals[3], 0);
  EXPECT_EQ(s.rows[1].items[1], 0);  // no edge, closed or single wait
  EXPECT_EQ(s.rows[2].items[5], 1);  // the discarder
  EXPECT_EQ(s.rows[2].items[6], 0);  // not ready
  EXPECT_EQ(s.rows[0].items[8], 1);  // seat 0 deals
  EXPECT_TRUE(s.rows[1].winner);
  EXPECT_FALSE(s.rows[0].winner);
  EXPECT_EQ(s.rows[1].handTiles.back(), 0x29);
  EXPECT_EQ(s.rows[1].handTiles.size(), 14u);
  EXPECT_EQ(s.rows[1].subtotal, 150u);
  EXPECT_EQ(s.rows[2].handScore, -150);
}

TEST(Settlement, DealerWinnerAddsFive) {
  Game g(WallFor(1, Hands(), T("1z")), 1);
  g.Deal();
  g.Draw(1, false);
  const Settlement s = Settle(g, HandEnd{1, 2, 0x29}, 1, "lv");
  EXPECT_EQ(s.points, 15);  // a plain win by the dealer
  EXPECT_EQ(s.totals[2], -20);
  EXPECT_EQ(s.rows[1].items[8], 1);
  EXPECT_EQ(s.rows[0].items[8], 0);
}

TEST(Settlement, SelfDrawnWinIsPaidTwiceByEveryone) {
  Game g = Ready(T("1z 6s"));
  g.Draw(1, false);
  g.Draw(1, false);  // 6s: complete
  const Settlement s = Settle(g, HandEnd{1, -1, 0x26}, 10, "lv");
  EXPECT_EQ(s.points, 10);  // 6s on 78s: both-sided, a plain win
  for (int i : {0, 2, 3}) EXPECT_EQ(s.totals[i], -200) << i;
  EXPECT_EQ(s.totals[1], 600);
  EXPECT_EQ(s.rows[1].items[9], 1);
  int64_t sum = 0;
  for (int64_t t : s.totals) sum += t;
  EXPECT_EQ(sum, 0);
}

TEST(Settlement, DrawnHandMovesNothing) {
  Game g = Ready({});
  const Settlement s = Settle(g, HandEnd{}, 10, "lv");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.totals[i], 0);
    EXPECT_FALSE(s.rows[i].winner);
    EXPECT_FALSE(s.rows[i].resultText.empty());
  }
  EXPECT_TRUE(s.rows[0].handTiles.empty());
}

TEST(Settlement, OpeningOrderStoodFirstSelfDrawnWinLast) {
  Game g = Ready(T("1z 6s"));
  g.Draw(1, false);
  g.Draw(1, false);
  const auto order = OpeningOrder(g, 1, HandEnd{1, -1, 0x26});
  ASSERT_EQ(order.size(), 14u);
  EXPECT_EQ(std::vector<Tile>(order.begin(), order.begin() + 4), T("1z 1z 5z 5z"));
  EXPECT_EQ(order.back(), 0x26);
  EXPECT_EQ(OpeningOrder(g, 0, HandEnd{1, -1, 0x26}).size(), 12u);
}

}  // namespace
}  // namespace qts
