// A drawn hand's settlement with the props results.
#include "claims/claims.h"

namespace qv {

// Stand-in until the props round-end panel is built.
void Claims::ShowRoundScore() {}

}  // namespace qv
