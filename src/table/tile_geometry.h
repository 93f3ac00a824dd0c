#pragma once
// Tile sizes, faces and rounding shared by the deal, discard, meld and choice
// displays.
#include <cstdint>

#include "game/tiles.h"
#include "platform/checked.h"
#include "platform/scale.h"

namespace qv::tilegeo {

struct Size {
  int w, h;
};

// Design sizes per relative seat (0 self, 1 left, 2 top, 3 right).
constexpr Size kHand[4] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};
constexpr Size kDiscard[4] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
constexpr Size kMeld = {45, 60};

// Face-down backs: a standing back per side, and a lying face-down tile.
constexpr int16_t kStandingBack[4] = {7, 43, 79, 115};
constexpr int16_t kFaceDown[4] = {8, 44, 80, 116};

// Nearest integer, halves to even; a value past 16 bits is an overflow.
inline int16_t Nearest(double v) { return CInt(RoundHalfEven(v)); }

// Picture of a tile code in a view; view 4 is the own large hand face.
inline int16_t Face(int view, int16_t code) {
  return static_cast<int16_t>(TilePictureIndex(view, code));
}

// First slot i in from..to for which test(i) holds, else fallback.
template <typename Test>
long FirstSlot(long from, long to, long fallback, Test test) {
  for (long i = from; i <= to; ++i)
    if (test(i)) return i;
  return fallback;
}

}  // namespace qv::tilegeo
