/*
 * Maps the client's tile codes (suit bit times 16 plus rank) to the 34 kind indices and back,
 * names tiles for logs and counts tiles per kind. The three small tables give each suit's bit,
 * first kind index and rank count. Rng::Below draws the uniform numbers ShuffledWall uses to
 * shuffle the four copies of each kind, and Wall hands out tiles from either end while counting
 * each.
 */
#include "tiles.h"

namespace qts {

namespace {
constexpr int kSuitBits[4] = {1, 2, 4, 8};
constexpr int kSuitStart[4] = {0, 7, 16, 25};
constexpr int kSuitSize[4] = {7, 9, 9, 9};
}  // namespace

int SuitBit(Tile t) { return t >> 4; }
int Rank(Tile t) { return t & 0x0F; }

int KindOf(Tile t) {
  const int bit = SuitBit(t), rank = Rank(t);
  for (int s = 0; s < 4; ++s) {
    if (bit == kSuitBits[s]) {
      // Example: 0x25 is suit bit 2, rank 5, so kind 7 + 5 - 1 = 11; 0x18 is an honour of rank 8,
      // beyond seven, so -1.
      return rank >= 1 && rank <= kSuitSize[s] ? kSuitStart[s] + rank - 1 : -1;
    }
  }
  return -1;
}

// Suits are scanned from the last, so the first start not above kind wins: kind 20 falls in the
// suit starting at 16 and gives 4 * 16 + 5 = 0x45. A negative kind gives 0, which KindOf rejects.
Tile TileOfKind(int kind) {
  for (int s = 3; s >= 0; --s) {
    if (kind >= kSuitStart[s])
      return static_cast<Tile>(kSuitBits[s] * 16 + kind - kSuitStart[s] + 1);
  }
  return 0;
}

bool IsTile(Tile t) { return KindOf(t) >= 0; }
bool IsHonour(Tile t) { return SuitBit(t) == 1 && IsTile(t); }
bool IsTerminal(Tile t) { return !IsHonour(t) && IsTile(t) && (Rank(t) == 1 || Rank(t) == 9); }

std::string TileName(Tile t) {
  static const char* kHonours[] = {"E", "S", "W", "N", "C", "F", "P"};
  if (!IsTile(t)) {
    std::string name = "?";
    name += std::to_string(t);
    return name;
  }
  if (IsHonour(t)) return kHonours[Rank(t) - 1];
  const char suit = SuitBit(t) == 2 ? 's' : SuitBit(t) == 4 ? 'm' : 'p';
  return std::to_string(Rank(t)) + suit;
}

Counts CountsOf(const std::vector<Tile>& tiles) {
  Counts c{};
  for (Tile t : tiles) {
    const int k = KindOf(t);
    if (k >= 0) ++c[k];
  }
  return c;
}

uint32_t Rng::Below(uint32_t n) {
  // Rejection keeps it uniform; mt19937's raw output is fixed by the standard.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
  uint32_t v;
  do {
    v = static_cast<uint32_t>(gen_());
  } while (v >= limit);
  return v % n;
}

std::vector<Tile> ShuffledWall(Rng& rng) {
  std::vector<Tile> tiles;
  tiles.reserve(kWallSize);
  for (int k = 0; k < kKinds; ++k) {
    for (int copy = 0; copy < 4; ++copy) tiles.push_back(TileOfKind(k));
  }
  // Fisher-Yates: each position from the end swaps with one at or below it.
  for (size_t i = tiles.size() - 1; i > 0; --i) {
    std::swap(tiles[i], tiles[rng.Below(static_cast<uint32_t>(i + 1))]);
  }
  return tiles;
}

// Callers must check Empty first; both ends assume a tile is there.
Tile Wall::TakeHead() {
  const Tile t = tiles_.front();
  tiles_.pop_front();
  ++takenHead_;
  return t;
}

Tile Wall::TakeTail() {
  const Tile t = tiles_.back();
  tiles_.pop_back();
  ++takenTail_;
  return t;
}

}  // namespace qts
