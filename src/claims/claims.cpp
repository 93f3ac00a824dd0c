#include "claims/claims.h"

namespace qv {

// Filled in by the operation results and the stood-tile displays.
void Claims::ShowTeskCard(uint8_t, CheckedArray<int16_t, 0, 3>&) {}
void Claims::ShowOperate(int16_t, uint8_t, CheckedArray<int16_t, 0, 2>&, int) {}

}  // namespace qv
