// Stand-ins until the ranking panel's routes are built.
#include "interaction/interaction.h"

namespace qv {

void Interaction::ConnectRankingPanel() {}

}  // namespace qv
