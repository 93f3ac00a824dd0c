#pragma once
// The main loop's own section flags and tick counters.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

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
  // A display that shows something for a while holds the next frame's
  // dispatch until then (the client goes on running), and finishes with the
  // step given. Holds run one after another, in the order they were made.
  struct HeldStep {
    int ms = 0;
    uint64_t round = 0;  // the table round it was made for
    std::function<void()> then;
    // Set for a pause that stands for a blocking wait: while it is kept, the
    // countdowns stand still and the player's input waits for its end.
    std::shared_ptr<void> pause;
  };
  std::deque<HeldStep> Holds;    // the front one's time is running
  int64_t HoldReceiveUntil = 0;  // when the front hold's time is up
  // Counts the table's rounds: leaving or resetting the table starts a new
  // one, and nothing made for an older round runs.
  uint64_t RoundGen = 0;
  // Leave frames (21) read while the settlement is owed wait here; the
  // frames behind them go on.
  std::deque<Frame> HeldLeaves;
};

}  // namespace qv
