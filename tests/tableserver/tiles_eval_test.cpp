// The wall and the hand evaluation.
#include <gtest/gtest.h>

#include "hand_eval.h"
#include "test_walls.h"
#include "tiles.h"

namespace qts {
namespace {

using test::T;

TEST(Tiles, KindsCoverTheClientsCodes) {
  EXPECT_EQ(KindOf(0x11), 0);
  EXPECT_EQ(KindOf(0x17), 6);
  EXPECT_EQ(KindOf(0x21), 7);
  EXPECT_EQ(KindOf(0x49), 24);
  EXPECT_EQ(KindOf(0x89), 33);
  EXPECT_EQ(KindOf(0x18), -1);  // no eighth honour
  EXPECT_EQ(KindOf(0x30), -1);
  EXPECT_EQ(KindOf(0x80), -1);
  for (int k = 0; k < kKinds; ++k) EXPECT_EQ(KindOf(TileOfKind(k)), k);
}

TEST(Tiles, WallHasFourOfEveryKindAndFollowsTheSeed) {
  Rng a(7), b(7), c(8);
  const auto w = ShuffledWall(a);
  ASSERT_EQ(w.size(), 136u);
  const Counts n = CountsOf(w);
  for (int k = 0; k < kKinds; ++k) EXPECT_EQ(n[k], 4) << k;
  EXPECT_EQ(w, ShuffledWall(b));
  EXPECT_NE(w, ShuffledWall(c));
}

TEST(Tiles, SeedOneGivesTheSameWallEverywhere) {
  // Fixed by the standard's mt19937 and our own shuffle, not by the library.
  Rng r(1);
  const auto w = ShuffledWall(r);
  EXPECT_EQ(TileName(w[0]) + TileName(w[1]) + TileName(w[2]) + TileName(w[135]),
            std::string("S3m7m7s"));
}

TEST(Tiles, WallDrawsHeadAndTail) {
  Wall w(T("123m"));
  EXPECT_EQ(w.TakeTail(), 0x43);
  EXPECT_EQ(w.TakeHead(), 0x41);
  EXPECT_EQ(w.Left(), 1u);
}

TEST(HandEval, FourMeldsAndAPairWin) {
  EXPECT_TRUE(IsComplete(CountsOf(T("123m 456p 789s 111z 55z"))));
  EXPECT_TRUE(IsComplete(CountsOf(T("111222333m 444p 55p"))));
  EXPECT_TRUE(IsComplete(CountsOf(T("22m"))));  // four melds already exposed
  EXPECT_TRUE(IsComplete(CountsOf(T("234m 77z"))));
  EXPECT_TRUE(IsComplete(CountsOf(T("1112345678999m 5m"))));
  EXPECT_FALSE(IsComplete(CountsOf(T("111222333m 44p 56p"))));
  EXPECT_FALSE(IsComplete(CountsOf(T("123m 456p 789s 123z 55z"))));     // honours make no runs
  EXPECT_FALSE(IsComplete(CountsOf(T("891m 456p 789s 111z 55z"))));     // no wrap-around run
  EXPECT_FALSE(IsComplete(CountsOf(T("123m 456p 789s 111z 5z"))));      // 13 tiles
  EXPECT_FALSE(IsComplete(CountsOf(T("89s 91p 456p 789s 111z 55z"))));  // no run across suits
}

TEST(HandEval, WaitsListTheCompletingKinds) {
  EXPECT_EQ(Waits(CountsOf(T("1112345678999m"))), T("123456789m"));  // nine gates
  EXPECT_EQ(Waits(CountsOf(T("23m 456p 789s 111z 55z"))), T("14m"));
  EXPECT_EQ(Waits(CountsOf(T("13m 456p 789s 111z 55z"))), T("2m"));
  EXPECT_EQ(Waits(CountsOf(T("123m 456p 789s 111z 5z"))), T("5z"));
  EXPECT_TRUE(Waits(CountsOf(T("159m 456p 789s 111z 5z"))).empty());
  EXPECT_TRUE(Waits(CountsOf(T("123m 456p 789s 111z 55z"))).empty());  // 14 tiles wait for nothing
  // A kind whose four copies are all in the hand is no wait.
  EXPECT_TRUE(Waits(CountsOf(T("1111m 234p 567p 789s"))).empty());
}

TEST(HandEval, WinShapeForTheSettlement) {
  const Counts h = CountsOf(T("123m 456p 789s 111z 55z"));
  EXPECT_EQ(AnalyzeWin(h, 0x15).wait, WaitShape::Single);
  EXPECT_EQ(AnalyzeWin(h, 0x42).wait, WaitShape::Closed);
  EXPECT_EQ(AnalyzeWin(h, 0x43).wait, WaitShape::Edge);
  EXPECT_EQ(AnalyzeWin(h, 0x27).wait, WaitShape::Edge);
  EXPECT_EQ(AnalyzeWin(h, 0x84).wait, WaitShape::None);  // both sides
  EXPECT_EQ(AnalyzeWin(h, 0x11).wait, WaitShape::None);  // a triplet
  EXPECT_TRUE(AnalyzeWin(CountsOf(T("123456789m 111z 55z")), 0x15).dragon);
  EXPECT_FALSE(AnalyzeWin(CountsOf(T("123456m 789p 111z 55z")), 0x15).dragon);
}

}  // namespace
}  // namespace qts
