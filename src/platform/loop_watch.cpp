#include "platform/loop_watch.h"

namespace qv {

LoopWatch::LoopWatch(int reportMs, std::function<void(qint64)> onStall)
    : reportMs_(reportMs), onStall_(std::move(onStall)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kPeriodMs);
  connect(&timer_, &QTimer::timeout, this, &LoopWatch::Turn);
  timer_.start();
}

void LoopWatch::Turn() {
  if (started_) {
    // What the timer's own period does not explain is time the loop was held.
    const qint64 stall = since_.elapsed() - kPeriodMs;
    if (stall > longest_) longest_ = stall;
    if (stall >= reportMs_ && onStall_) onStall_(stall);
  }
  started_ = true;
  since_.start();
}

}  // namespace qv
