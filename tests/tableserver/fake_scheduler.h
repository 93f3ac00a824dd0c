#pragma once
// A scheduler whose time moves only when a test says so.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "scheduler.h"

namespace qts::test {

class FakeScheduler : public Scheduler {
 public:
  Id After(int ms, std::function<void()> fn) override {
    const Id id = next_++;
    pending_[{now_ + (ms < 0 ? 0 : ms), id}] = std::move(fn);
    return id;
  }
  void Cancel(Id id) override {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->first.second == id) {
        pending_.erase(it);
        return;
      }
    }
  }
  // Moves time forward, running everything that falls due on the way, in order.
  void Advance(int64_t ms) {
    const int64_t until = now_ + ms;
    while (!pending_.empty() && pending_.begin()->first.first <= until) RunFirst();
    now_ = until;
  }
  // Runs timers in due order until none is left or `limit` have run; false when the limit was hit.
  bool RunAll(int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      if (pending_.empty()) return true;
      RunFirst();
    }
    return pending_.empty();
  }
  int64_t Now() const { return now_; }
  size_t Pending() const { return pending_.size(); }

 private:
  void RunFirst() {
    auto it = pending_.begin();
    now_ = it->first.first;
    auto fn = std::move(it->second);
    pending_.erase(it);
    fn();
  }
  std::map<std::pair<int64_t, Id>, std::function<void()>> pending_;
  int64_t now_ = 0;
  Id next_ = 1;
};

}  // namespace qts::test
