#pragma once
// The Alt-then-C chord of a window's keys: Alt arms the first half, C the
// second, any other key disarms both; true once both halves are in, which
// disarms them again.
#include <cstdint>

#include "platform/checked.h"

namespace qv {

inline bool AltCChord(CheckedArray<int16_t, 0, 1>& keys, int key) {
  constexpr int kAlt = 18, kC = 67;
  if (key == kAlt)
    keys[0] = 1;
  else if (key == kC)
    keys[1] = 1;
  else
    keys[0] = keys[1] = 0;
  if (keys[0] != 1 || keys[1] != 1) return false;
  keys[0] = keys[1] = 0;
  return true;
}

}  // namespace qv
