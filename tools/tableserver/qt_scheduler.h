#pragma once
// The scheduler on Qt's event loop.
#include <QObject>
#include <map>

#include "scheduler.h"

class QTimer;

namespace qts {

class QtScheduler : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;
  Id After(int ms, std::function<void()> fn) override;
  void Cancel(Id id) override;

 private:
  QObject context_;
  std::map<Id, QTimer*> timers_;
  Id next_ = 1;
};

}  // namespace qts
