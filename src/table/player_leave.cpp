// A player leaving (21) and the wall message.
#include "table/table.h"

namespace qv {

// Filled in by the departures handling.
void Table::OnUserLeave(CmdInfo&) {}
void Table::OnWall(CmdInfo&) {}

}  // namespace qv
