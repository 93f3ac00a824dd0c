/*
 * Converts between single-bit flags, their indices and their powers of two, orders tile codes by
 * suit bit and then rank, sorts tile arrays in place, and maps a tile code to its picture index
 * for a view.
 */
#include "game/tiles.h"

#include <utility>

#include "platform/checked.h"

namespace qv {

uint8_t GetBitIndex(uint8_t value) {
  uint8_t n = 0;
  while (value > 1) {
    value >>= 1;
    ++n;
  }
  return n;
}

int16_t GetBitValue(int16_t n) {
  // From n = 15 up, 1 << n no longer fits in int16_t, so the would-be value goes to RaiseOverflow
  // instead.
  if (n >= 15) RaiseOverflow(1LL << n);
  return n <= 0 ? 1 : static_cast<int16_t>(1 << n);
}

bool TileBefore(int16_t a, int16_t b) {
  const int sa = TileSuitBit(a), sb = TileSuitBit(b);
  if (sa != sb) return sa > sb;
  return TileRank(a) < TileRank(b);
}

void SortCardArray(int16_t* codes, int n) {
  for (int i = 0; i < n - 1; ++i)
    for (int j = i + 1; j < n; ++j)
      if (TileBefore(codes[j], codes[i])) std::swap(codes[i], codes[j]);
}

int TilePictureIndex(int view, int16_t code) {
  const int suit = GetBitIndex(static_cast<uint8_t>(TileSuitBit(code)));
  // Example: view 1, code 0x23 has suit bit 2 (index 1) and rank 3, giving 36 + 9 + 3 - 1 = 47.
  return 36 * view + 9 * suit + TileRank(code) - 1;
}

}  // namespace qv
