#pragma once
// Tile codes as the client knows them (suit bit x 16 + rank), the 34 kinds,
// and the 136-tile wall.
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace qts {

using Tile = uint8_t;

constexpr int kKinds = 34;
constexpr int kWallSize = 136;

// Kind index 0..33: honours 0..6, bamboo 7..15, characters 16..24, dots 25..33.
int KindOf(Tile t);  // -1 for a code that is no tile
Tile TileOfKind(int kind);
bool IsTile(Tile t);
bool IsHonour(Tile t);
bool IsTerminal(Tile t);  // rank 1 or 9 of a numbered suit
int SuitBit(Tile t);      // 1, 2, 4, 8
int Rank(Tile t);
std::string TileName(Tile t);  // "5m", "E", ... for logs

// Counts per kind; the hand evaluation works on these.
using Counts = std::array<uint8_t, kKinds>;
Counts CountsOf(const std::vector<Tile>& tiles);

// The game's own generator: the same seed gives the same walls and dice on
// every platform (the standard distributions are not portable).
class Rng {
 public:
  explicit Rng(uint32_t seed) : gen_(seed) {}
  uint32_t Below(uint32_t n);  // uniform in 0..n-1, n > 0
 private:
  std::mt19937 gen_;
};

// Four copies of each kind, shuffled.
std::vector<Tile> ShuffledWall(Rng& rng);

// The live wall: draws from the head, replacement draws after a kong from the tail.
class Wall {
 public:
  explicit Wall(std::vector<Tile> tiles) : tiles_(tiles.begin(), tiles.end()) {}
  bool Empty() const { return tiles_.empty(); }
  size_t Left() const { return tiles_.size(); }
  Tile TakeHead();
  Tile TakeTail();
  // Tiles taken so far from either end.
  int TakenFromHead() const { return takenHead_; }
  int TakenFromTail() const { return takenTail_; }

 private:
  std::deque<Tile> tiles_;
  int takenHead_ = 0;
  int takenTail_ = 0;
};

}  // namespace qts
