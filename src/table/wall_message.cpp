// The wall message.
#include "table/table.h"

namespace qv {

void Table::OnWall(const msg::HeaderOnly&) {}

}  // namespace qv
