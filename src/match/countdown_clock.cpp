#include "match/countdown_clock.h"

#include <algorithm>

namespace qv {

namespace {

int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t CountdownSeconds(uint8_t cmState, int64_t elapsed, int32_t duration) {
  const bool before = elapsed < 0;
  const bool after = elapsed > duration;
  switch (cmState) {
    case 0:
      if (before) return Clamp32(-elapsed);
      return elapsed == 0 ? 0 : 3;
    case 1:
      return before || after ? 3 : Clamp32(duration - elapsed);
    default:
      if (before) return Clamp32(-elapsed);
      return after ? Clamp32(elapsed - duration) : Clamp32(duration - elapsed);
  }
}

}  // namespace qv
