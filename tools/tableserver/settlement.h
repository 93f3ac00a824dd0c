#pragma once
// The end of a hand: who pays whom, the settlement rows of the four seats,
// and the order in which every seat's concealed tiles are laid open.
#include <array>
#include <string>
#include <vector>

#include "game.h"
#include "wire.h"

namespace qts {

struct HandEnd {
  int winner = -1;     // -1: the wall ran out
  int discarder = -1;  // -1: self-drawn (or no winner)
  Tile winningTile = 0;
};

struct Settlement {
  std::array<int64_t, 4> totals{};  // change of every seat's gold
  std::array<ResultRow, 4> rows;
  int points = 0;  // the winner's points before the self-draw doubling
};

// Points: a plain win 10, an edge, closed or single wait 15, lacking a suit
// +5, every kong of the winner +5, a 1..9 dragon +50, a dealer winner +5; a
// self-drawn win doubles and every other seat pays it, otherwise the
// discarder pays, +5 when it was not ready. Gold moves points x base stake.
Settlement Settle(const Game& game, const HandEnd& end, int baseStake,
                  const std::string& levelTitle);

// A seat's concealed tiles in the order they are opened: its stood tiles
// first, then the others, the self-drawn winning tile last.
std::vector<Tile> OpeningOrder(const Game& game, int seat, const HandEnd& end);

}  // namespace qts
