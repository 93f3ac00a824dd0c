#pragma once
// A clock that moves only when told to. Timers fire from Advance() and from
// waits that let events run, in due-time order, so tests run instantly.
#include <map>
#include <vector>

#include "platform/clock.h"

namespace qv::test {

class FakeClock : public Clock {
 public:
  ~FakeClock() override;
  int64_t NowMs() override { return now_; }
  double SecondsSinceMidnight() override { return static_cast<double>(now_ % 86400000) / 1000.0; }
  int CalendarYear() override { return calendarYear; }
  void SleepMs(int ms) override;  // moves time, fires nothing
  void WaitMs(int ms) override;   // moves time, fires due timers
  void DoEvents() override {}
  std::unique_ptr<TimerBackend> CreateTimer(std::function<void()> onTick) override;

  // Moves time forward by ms, firing every timer that falls due on the way.
  void Advance(int64_t ms);
  int64_t sleptMs = 0;      // total blocked in SleepMs
  int calendarYear = 2026;  // the computer's calendar, as a test sets it

 private:
  struct Entry {
    std::function<void()> tick;
    bool running = false;
    int interval = 0;
    int64_t due = 0;
    uint64_t order = 0;  // start order breaks ties
  };
  class Backend;
  friend class Backend;
  std::map<int, Entry> timers_;
  int nextId_ = 1;
  uint64_t nextOrder_ = 0;
  int64_t now_ = 0;
};

}  // namespace qv::test
