// The goods and exchange windows, the VIP badges and their panel.
#include "interaction/interaction.h"

namespace qv {

// Nothing to route until the shop's windows are built.
void Interaction::ConnectShopWindows() {}

}  // namespace qv
