/*
 * Turns a run's state and the seconds since its start into its countdown figure. Each state counts
 * toward a different edge of the run, and SaturatedCast keeps every int64 difference within int32.
 */
#include "match/countdown_clock.h"

#include "platform/saturating.h"

namespace qv {

int32_t CountdownSeconds(uint8_t cmState, int64_t elapsed, int32_t duration) {
  const bool before = elapsed < 0;
  const bool after = elapsed > duration;
  switch (cmState) {
    case 0:
      if (before) return SaturatedCast<int32_t>(-elapsed);
      // At or after the start, a waiting run shows 0 only at the exact start second and 3 after
      // it.
      return elapsed == 0 ? 0 : 3;
    case 1:
      return before || after ? 3 : SaturatedCast<int32_t>(duration - elapsed);
    default:
      if (before) return SaturatedCast<int32_t>(-elapsed);
      return after ? SaturatedCast<int32_t>(elapsed - duration)
                   : SaturatedCast<int32_t>(duration - elapsed);
  }
}

}  // namespace qv
