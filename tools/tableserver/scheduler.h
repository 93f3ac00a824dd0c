#pragma once
// The server's sense of time: bot think time, the human's turn time-out and
// the pauses between hands all go through this, so tests drive it by hand.
#include <cstdint>
#include <functional>

namespace qts {

class Scheduler {
 public:
  using Id = uint64_t;
  virtual ~Scheduler() = default;
  // Runs fn once, ms milliseconds from now (0: at the next turn of the event loop).
  virtual Id After(int ms, std::function<void()> fn) = 0;
  virtual void Cancel(Id id) = 0;
};

}  // namespace qts
