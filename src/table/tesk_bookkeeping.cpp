// The own stood tiles' links to the hand.
#include "table/table.h"

namespace qv {

void Table::FindTeskCard(int16_t) {}

}  // namespace qv
