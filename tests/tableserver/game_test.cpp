// The rules of one hand: deal, discards, the stood tiles, melds and wins.
#include "game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bot.h"
#include "test_walls.h"

namespace qts {
namespace {

using test::T;
using test::WallFor;

// Seat 0 deals; the default hands hold nothing special.
std::array<std::vector<Tile>, 4> Plain() {
  return {T("1z 2z 3z 4z 1m 4m 7m 1p 4p 7p 1s 4s"), T("5z 6z 7z 2m 5m 8m 2p 5p 8p 2s 5s 8s"),
          T("3m 6m 9m 3p 6p 9p 3s 6s 9s 1z 2z 3z"), T("4z 5z 6z 7z 9m 9p 9s 1m 1p 1s 2p 3p")};
}

std::array<std::vector<Tile>, 4> Hands(std::vector<Tile> seat0) {
  auto h = Plain();
  h[0] = std::move(seat0);
  return h;
}

TEST(Game, DealGivesTwelveAndTheFirstFourStand) {
  const auto h = Plain();
  Game g(WallFor(1, h, {}), 1);
  const auto dealt = g.Deal();
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(dealt[s], h[s]) << s;
    EXPECT_EQ(g.Seat(s).stood, std::vector<Tile>(h[s].begin(), h[s].begin() + 4)) << s;
  }
  EXPECT_EQ(g.WallLeft(), 136u - 48u);
}

TEST(Game, StoodTilesAreNeverDiscardedFaceUp) {
  Game g2(WallFor(0, Plain(), T("5m 9m")), 0);
  g2.Deal();
  ASSERT_TRUE(g2.Draw(0, false));
  ASSERT_TRUE(g2.Draw(0, false));
  EXPECT_FALSE(g2.Discard(0, 0x11, false));  // a stood tile
  EXPECT_FALSE(g2.Discard(0, 0x89, false));  // not in the hand
  EXPECT_TRUE(g2.Discard(0, 0x41, false));
  EXPECT_FALSE(g2.Discard(0, 0x44, false));  // 13 tiles: no discard due
  EXPECT_EQ(g2.Seat(0).tiles.size(), 13u);
}

TEST(Game, DeclarationNeedsAStoodTileWhoseDiscardLeavesTheHandReady) {
  // Stood 1z 9p 9s 5z; the rest 123m 456m 789p + draws 11s 5z: without 9p the hand waits on 9s/5z.
  Game g(WallFor(0, Hands(T("1z 9p 9s 5z 1m 2m 3m 4m 5m 6m 7p 8p")), T("9s 5z")), 0);
  g.Deal();
  g.Draw(0, false);
  g.Draw(0, false);
  const TurnOptions o = g.TurnOptionsFor(0);
  EXPECT_EQ(o.declarable, T("1z"));        // only the 1z discard leaves 789p 99s 55z... ready
  EXPECT_FALSE(g.Discard(0, 0x11, true));  // no declaration yet
  ASSERT_TRUE(g.Declare(0));
  EXPECT_FALSE(g.Declare(0));
  EXPECT_TRUE(g.Discardable(0).empty());  // the stood discard must come first
  EXPECT_FALSE(g.Discard(0, 0x41, false));
  EXPECT_FALSE(g.Discard(0, 0x89, true));  // leaves the hand not ready
  ASSERT_TRUE(g.Discard(0, 0x11, true));
  EXPECT_EQ(g.Seat(0).stood, T("9p 9s 5z"));
  // After the declaration only the drawn tile goes, and no peng is offered.
  const Tile next = *g.Draw(0, false);
  EXPECT_EQ(g.Discardable(0), std::vector<Tile>{next});
  ASSERT_TRUE(g.Discard(0, next, false));
  // Declared: a win is still claimed, a peng no longer.
  EXPECT_TRUE(g.ClaimOptionsFor(0, 0x29).win);
  EXPECT_FALSE(g.ClaimOptionsFor(0, 0x29).peng);
}

TEST(Game, PengKeepsAnOrdinaryTileToDiscard) {
  // Seat 1 holds 5m 5m as ordinary tiles; seat 0 discards 5m.
  auto h = Plain();
  h[0] = T("1z 2z 3z 4z 5m 6m 7m 1p 4p 7p 1s 4s");
  h[1] = T("5z 6z 7z 2m 5m 5m 2p 5p 8p 2s 5s 8s");
  Game g(WallFor(0, h, T("9m 8m")), 0);
  g.Deal();
  g.Draw(0, false);
  g.Draw(1, false);  // seat 1: 13 tiles
  g.Draw(0, false);
  ASSERT_TRUE(g.Discard(0, 0x45, false));
  EXPECT_TRUE(g.ClaimOptionsFor(1, 0x45).peng);
  EXPECT_FALSE(g.ClaimOptionsFor(1, 0x45).kong);
  EXPECT_FALSE(g.ClaimOptionsFor(2, 0x45).peng);
  EXPECT_EQ(g.Peng(1, 0x45, 1), 0);  // asks for a stood copy it does not have: none used
  EXPECT_TRUE(g.Seat(1).MustDiscard());
  EXPECT_EQ(g.Seat(1).melds.size(), 1u);
  EXPECT_EQ(g.Seat(1).Count(0x45), 0);
}

TEST(Game, PengWithStoodCopiesWhenAsked) {
  auto h = Plain();
  h[1] = T("5m 5m 7z 2m 6z 5z 2p 5p 8p 2s 5s 8s");  // both 5m stand
  Game g(WallFor(0, h, T("5m 8m 9m")), 0);
  g.Deal();
  g.Draw(0, false);
  g.Draw(1, false);
  g.Draw(0, false);
  ASSERT_TRUE(g.Discard(0, 0x45, false));
  EXPECT_EQ(g.DefaultPengStood(1, 0x45), 2);
  EXPECT_EQ(g.Peng(1, 0x45, 0), 2);  // no ordinary 5m: the stood ones go
  EXPECT_EQ(g.Seat(1).stood, T("7z 2m"));
}

TEST(Game, KongsOnADiscardConcealedAndAdded) {
  auto h = Plain();
  h[0] = T("1z 1z 1z 4z 5m 6m 7m 1p 4p 7p 7p 7p");
  h[2] = T("3m 6m 9m 3p 6p 9p 3s 6s 9s 5s 2z 3z");
  Game g(WallFor(0, h, T("2m 3m 1z 9m 7p 4z")), 0);
  g.Deal();
  g.Draw(0, false);  // 2m
  g.Draw(1, false);  // 3m
  g.Draw(0, false);  // 1z: four of them
  TurnOptions o = g.TurnOptionsFor(0);
  EXPECT_EQ(o.concealedKongs, T("1z"));
  EXPECT_EQ(g.ConcealedKong(0, 0x11), 3);  // three of them stood
  EXPECT_EQ(g.ConcealedKong(0, 0x11), -1);
  EXPECT_EQ(g.Seat(0).tiles.size(), 10u);
  g.Draw(0, true);  // the replacement
  ASSERT_TRUE(g.Discard(0, 0x42, false));
  EXPECT_TRUE(g.ClaimOptionsFor(0, 0x87).kong);
  EXPECT_TRUE(g.ClaimOptionsFor(0, 0x87).peng);
  EXPECT_EQ(g.Kong(0, 0x87), 0);
  EXPECT_EQ(g.Seat(0).melds.size(), 2u);
}

TEST(Game, AddedKongOntoAnOwnPeng) {
  auto h = Plain();
  h[0] = T("1z 2z 3z 4z 5m 5m 7m 1p 4p 7p 1s 4s");
  h[1] = T("5z 6z 7z 2m 5m 8m 2p 5p 8p 2s 5s 8s");
  Game g(WallFor(0, h, T("9m 8m 9m 5m")), 0);
  g.Deal();
  g.Draw(1, false);
  g.Draw(1, false);
  g.Draw(0, false);
  ASSERT_TRUE(g.Discard(1, 0x45, false));
  ASSERT_EQ(g.Peng(0, 0x45, -1), 0);
  ASSERT_TRUE(g.Discard(0, 0x47, false));
  g.Draw(0, false);  // the fourth 5m
  EXPECT_EQ(g.TurnOptionsFor(0).addedKongs, T("5m"));
  EXPECT_EQ(g.AddedKong(0, 0x45), 0);
  EXPECT_EQ(g.Seat(0).melds[0].kind, MeldKind::Kong);
  EXPECT_TRUE(g.Seat(0).melds[0].added);
}

TEST(Game, WinsOnADiscardAndSelfDrawn) {
  auto h = Plain();
  h[0] = T("1z 1z 1z 5z 1m 2m 3m 4p 5p 6p 7s 8s");
  Game g(WallFor(0, h, T("5z 6s")), 0);
  g.Deal();
  g.Draw(0, false);  // 5z: 111z 55z 123m 456p 78s waits on 6s and 9s
  EXPECT_TRUE(g.CanWinOn(0, 0x26));
  EXPECT_TRUE(g.CanWinOn(0, 0x29));
  EXPECT_FALSE(g.CanWinOn(0, 0x25));
  EXPECT_TRUE(g.ClaimOptionsFor(0, 0x26).win);
  EXPECT_FALSE(g.CanSelfWin(0));
  g.Draw(0, false);  // 6s
  EXPECT_TRUE(g.CanSelfWin(0));
  EXPECT_TRUE(g.TurnOptionsFor(0).win);
}

TEST(Bot, DiscardsTheLoneTileAndStaysReady) {
  EXPECT_EQ(ChooseDiscard(T("123m 456p 789s 11z 5z 99m"), T("123m 456p 789s 5z 99m")), 0x15);
  // 12m + 9p: keeping the run shape, 9p goes.
  EXPECT_EQ(ChooseDiscard(T("12m 9p 456p 789s 111z 55z"), T("12m 9p 456p 789s")), 0x89);
  // Ready after discarding 1z (waits 14m); the bot takes that over an honour pair.
  EXPECT_EQ(ChooseDiscard(T("23m 456p 789s 111z 55z 1z"), T("23m 456p 789s 1z")), 0x11);
}

TEST(Bot, ClaimsWinsAndPengsHonours) {
  auto h = Plain();
  h[1] = T("5z 1z 7z 2m 6z 6z 2p 5p 8p 2s 5s 8s");  // an ordinary pair of 6z
  Game g(WallFor(0, h, T("9m 8m")), 0);
  g.Deal();
  g.Draw(0, false);
  g.Draw(1, false);
  EXPECT_EQ(ChooseClaim(g, 1, 0x16), BotClaim::Peng);
  EXPECT_EQ(ChooseClaim(g, 1, 0x49), BotClaim::Pass);
}

}  // namespace
}  // namespace qts
