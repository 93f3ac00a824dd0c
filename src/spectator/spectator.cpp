#include "spectator/spectator.h"

namespace qv {

// Filled in by the spectator display.
void Spectator::ShowSideOperation(int16_t, uint8_t, CheckedArray<int16_t, 0, 2>&) {}

}  // namespace qv
