#pragma once
// Frames for the protocol tests, written as (offset, byte) pairs.
#include <cstdint>
#include <utility>
#include <vector>

#include "protocol/frame.h"

namespace qv::test {

using Bytes = std::vector<std::pair<long, uint8_t>>;

inline Frame FrameOf(const Bytes& bytes) {
  Frame f;
  for (const auto& [at, b] : bytes) f[at] = b;
  return f;
}

inline bool SameBytes(const Frame& a, const Frame& b) {
  for (long k = 0; k < kFrameSize; ++k)
    if (a[k] != b[k]) return false;
  return true;
}

// The first differing offset, or -1.
inline long FirstDifference(const Frame& a, const Frame& b) {
  for (long k = 0; k < kFrameSize; ++k)
    if (a[k] != b[k]) return k;
  return -1;
}

}  // namespace qv::test
