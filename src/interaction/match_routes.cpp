// Stand-ins until the match panel's routes are built.
#include "interaction/interaction.h"

namespace qv {

void Interaction::ConnectMatchPanels() {}

}  // namespace qv
