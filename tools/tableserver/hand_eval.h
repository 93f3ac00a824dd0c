#pragma once
// Hand evaluation: a win is four melds and a pair (exposed melds count as
// melds, so the concealed part must be melds and one pair), the tiles that
// would complete a hand, and the shape of a win for the settlement.
#include <vector>

#include "tiles.h"

namespace qts {

// The concealed counts (3k + 2 tiles) are k melds (triplets or runs) and a pair.
bool IsComplete(const Counts& concealed);

// The kinds that complete concealed counts of 3k + 1 tiles, as tile codes in
// kind order; a kind whose four copies are already in the hand is left out.
std::vector<Tile> Waits(const Counts& concealed);

// How the winning tile finished the hand, for the settlement's score lines.
enum class WaitShape { None = 0, Edge = 1, Closed = 2, Single = 3 };

struct WinShape {
  WaitShape wait = WaitShape::None;
  bool dragon = false;  // a run of 1..9 in one suit among the concealed melds
};

// concealed holds the complete hand, winning tile included.
WinShape AnalyzeWin(const Counts& concealed, Tile winning);

}  // namespace qts
