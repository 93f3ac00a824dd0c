#pragma once
// Tile codes and seat bits: the pure conversions every table display shares.
#include <cstdint>

namespace qv {

// Index of the highest set bit: 1->0, 2->1, 4->2, 8->3; 0->0.
uint8_t GetBitIndex(uint8_t value);

// 2 to the power n (1 for n <= 0); overflow for n >= 15.
int16_t GetBitValue(int16_t n);

// Suit bit and rank of a tile word, ignoring flag bits above the low byte.
inline int TileSuitBit(int16_t code) { return (code / 16) % 16; }
inline int TileRank(int16_t code) { return code % 16; }

// True when tile a comes before tile b: larger suit bit first, then rising rank.
bool TileBefore(int16_t a, int16_t b);

// Sorts elements 0..n-1 in tile order (exchange sort; equal codes keep no order).
void SortCardArray(int16_t* codes, int n);

// Picture index of a tile code in a view (0..4): view x 36 + suit x 9 + rank - 1.
int TilePictureIndex(int view, int16_t code);

// Relative seat of a seat index as seen from the own seat index.
inline int RelativeSeat(int ownIndex, int seatIndex) { return (ownIndex + 4 - seatIndex) % 4; }

}  // namespace qv
