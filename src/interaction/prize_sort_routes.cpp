// The prize ranking's button and panel.
#include "interaction/interaction.h"

namespace qv {

// Nothing to route until the ranking panel is built.
void Interaction::ConnectPrizeSort() {}

}  // namespace qv
