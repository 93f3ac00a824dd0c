// The wall message.
#include "table/table.h"

namespace qv {

void Table::OnWall(CmdInfo&) {}

}  // namespace qv
