#pragma once
// Time as the program sees it: a monotonic millisecond count, the two ways of
// waiting, and the timers. Tests replace the real clock with a fake one that
// moves only when told to and fires timers by hand.
#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

// What a Timer needs of its clock: start with an interval, stop.
class TimerBackend {
 public:
  virtual ~TimerBackend() = default;
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never goes back.
  virtual int64_t NowMs() = 0;
  // Time of day in seconds since midnight.
  virtual double SecondsSinceMidnight() = 0;
  // The year of the computer's calendar today (local time).
  virtual int CalendarYear() = 0;
  // Blocks the thread; no event runs meanwhile.
  virtual void SleepMs(int ms) = 0;
  // Returns after ms; window events, timer ticks and socket events run
  // meanwhile; the player's clicks and keys wait until the caller is done.
  virtual void WaitMs(int ms) = 0;
  // Lets pending events run once.
  virtual void DoEvents() = 0;
  virtual std::unique_ptr<TimerBackend> CreateTimer(std::function<void()> onTick) = 0;
};

// The timer control: Interval in milliseconds, Enabled, a tick callback.
// Changing either while enabled starts the interval again, so a
// re-armed timer always waits a whole interval.
class Timer {
 public:
  Timer(Clock& clock, std::function<void()> onTick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

 private:
  void Apply();
  void Fire();

  std::function<void()> onTick_;
  std::unique_ptr<TimerBackend> backend_;
  int interval_ = 0;
  bool enabled_ = false;
};

// The real clock on Qt's event loop.
class RealClock : public Clock {
 public:
  RealClock();
  int64_t NowMs() override;
  double SecondsSinceMidnight() override;
  int CalendarYear() override;
  void SleepMs(int ms) override;
  void WaitMs(int ms) override;
  void DoEvents() override;
  std::unique_ptr<TimerBackend> CreateTimer(std::function<void()> onTick) override;

 private:
  int64_t start_;
};

}  // namespace qv
