#include "claims/claims.h"

namespace qv {

// Filled in by the settlement and record windows.
void Claims::ClearRecordWindows() {}
void Claims::ShowSeatInRecordWindows(int, const QString&, int) {}

}  // namespace qv
