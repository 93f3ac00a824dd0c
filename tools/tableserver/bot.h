#pragma once
// A simple, sensible bot: it wins whenever it can, declares its stood tiles
// as soon as that leaves it ready, keeps kongs, pengs only what does not
// break its runs, and discards the tile that helps its hand least.
#include "game.h"

namespace qts {

struct BotTurn {
  enum Kind { Win, Declare, ConcealedKong, AddedKong, Discard } kind = Discard;
  Tile tile = 0;  // the kong's tile, the discard, or the stood tile of a declaration
};

enum class BotClaim { Pass, Win, Peng, Kong };

// Seat `seat` holds 3n + 2 tiles. `mayMeld` is false after a peng, when only a discard is left.
BotTurn ChooseTurn(const Game& game, int seat, bool mayMeld);
BotClaim ChooseClaim(const Game& game, int seat, Tile discard);
// The discard among `candidates` that keeps the hand best (exposed for tests).
Tile ChooseDiscard(const std::vector<Tile>& hand, const std::vector<Tile>& candidates);

}  // namespace qts
