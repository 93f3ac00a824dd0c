#pragma once
// The table restore (40) of one seat: what a client arriving mid-hand needs
// to lay that seat out (its melds face up, its concealed tiles, how many
// discards lie in its row) and how far the wall has gone at both ends.
#include "game.h"
#include "wire.h"

namespace qts::build {

Frame Restore(const Game& g, int seat);

}  // namespace qts::build
