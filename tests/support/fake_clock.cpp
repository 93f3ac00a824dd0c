/*
 * Fake time for tests: FakeClock keeps one Entry per timer in an id-keyed map, and each Backend
 * handed out by CreateTimer edits only its own entry. Start sets the interval, the due time from
 * the current now_ and a fresh order number; Stop only clears running. Advance keeps firing the
 * earliest due running timer, ties broken by order, until none is due by the target. SleepMs only
 * moves time.
 */
#include "support/fake_clock.h"

namespace qv::test {

class FakeClock::Backend : public TimerBackend {
 public:
  Backend(FakeClock* clock, int id) : clock_(clock), id_(id) {}
  ~Backend() override {
    // The entry is erased, so a destroyed timer never fires and its id is never reused.
    if (clock_) clock_->timers_.erase(id_);
  }
  void Start(int intervalMs) override {
    auto& e = clock_->timers_[id_];
    e.running = true;
    e.interval = intervalMs;
    e.due = clock_->now_ + intervalMs;
    // A restart takes a new order number, so it sorts after timers that were already due at the
    // same time.
    e.order = clock_->nextOrder_++;
  }
  void Stop() override {
    auto it = clock_->timers_.find(id_);
    if (it != clock_->timers_.end()) it->second.running = false;
  }

 private:
  FakeClock* clock_;
  int id_;
};

FakeClock::~FakeClock() = default;

std::unique_ptr<TimerBackend> FakeClock::CreateTimer(std::function<void()> onTick) {
  const int id = nextId_++;
  timers_[id].tick = std::move(onTick);
  return std::make_unique<Backend>(this, id);
}

void FakeClock::SleepMs(int ms) {
  if (ms <= 0) return;
  now_ += ms;
  sleptMs += ms;
  // Timers that fell due while blocked fire once, later, like a real loop
  // catching up; they are left due.
}

void FakeClock::WaitMs(int ms) { Advance(ms); }

void FakeClock::Advance(int64_t ms) {
  const int64_t target = now_ + ms;
  for (;;) {
    int bestId = 0;
    const Entry* best = nullptr;
    for (auto& [id, e] : timers_) {
      if (!e.running || e.due > target) continue;
      if (!best || e.due < best->due || (e.due == best->due && e.order < best->order)) {
        best = &e;
        bestId = id;
      }
    }
    if (!best) break;
    Entry& e = timers_[bestId];
    // A timer that was overdue, say due 150 when SleepMs left now_ at 300, fires at 300 without
    // moving time back, and with interval 100 its next due time is 400.
    if (e.due > now_) now_ = e.due;
    e.due = now_ + e.interval;
    e.order = nextOrder_++;
    auto tick = e.tick;  // the tick may destroy or restart its own timer
    tick();
  }
  // Time always ends at the target, even when no timer fired.
  if (target > now_) now_ = target;
}

}  // namespace qv::test
