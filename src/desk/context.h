#pragma once
// What every part of the table is given: the runtime with its services, the
// game's state, the main window's controls, the pictures and sounds, and the
// secondary windows.
// Each part's own Deps adds the parts below it that it uses.
#include "desk/windows.h"
#include "game/game_state.h"
#include "media/media.h"
#include "platform/runtime.h"

namespace qv {

class MainForm;

struct Context {
  Runtime& rt;
  Services& svc;
  GameState& game;
  MainForm* mainForm;
  Media& media;
  Windows& windows;
};

}  // namespace qv
