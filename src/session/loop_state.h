#pragma once
// The main loop's own section flags and tick counters.
#include <cstdint>
#include <functional>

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
  // A display that shows a tile for a while holds the next frame's dispatch
  // until then (the client goes on running), and finishes with the step given.
  int64_t HoldReceiveUntil = 0;
  std::function<void()> AfterHold;
};

}  // namespace qv
