#pragma once
// The main loop's own section flags and tick counters.
#include "protocol/frame.h"

namespace qv {

struct LoopState {
  bool LoginPending = false;
  int LoginTick = 0;
  bool WatchConn = false;
  int WatchTick = 0;
  bool loginSent = false;
  bool HoldLeave = false;
  // Cigarette prop frames held back until the next hand.
  bool HoldSmoke = false;
  bool HoldSmoke2 = false;
  Frame HoldSmokeBuff;
  Frame HoldSmokeBuff2;
};

}  // namespace qv
