#pragma once
// The countdown seconds a run shows for its state.
#include <cstdint>

namespace qv {

// The seconds a countdown shows for a run in state cmState whose start lies
// `elapsed` seconds back (negative before the start). Where the state and
// the clock disagree the count reads 3.
int32_t CountdownSeconds(uint8_t cmState, int64_t elapsed, int32_t duration);

}  // namespace qv
