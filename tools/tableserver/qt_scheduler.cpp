/*
 * Runs each Scheduler callback on a single-shot QTimer parented to context_ and kept under its id
 * in timers_. A timer leaves the map before its callback runs, so a Cancel of that id afterwards
 * finds nothing.
 */
#include "qt_scheduler.h"

#include <QTimer>

namespace qts {

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler() {
  for (auto& [id, t] : timers_) delete t;
}

Scheduler::Id QtScheduler::After(int ms, std::function<void()> fn) {
  const Id id = next_++;
  auto* t = new QTimer(&context_);
  t->setSingleShot(true);
  QObject::connect(t, &QTimer::timeout, &context_, [this, id, fn = std::move(fn)]() {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->deleteLater();
    timers_.erase(it);
    fn();
  });
  timers_[id] = t;
  // Negative delays run as 0, at the next turn of the event loop.
  t->start(ms < 0 ? 0 : ms);
  return id;
}

void QtScheduler::Cancel(Id id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

}  // namespace qts
