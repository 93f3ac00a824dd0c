#pragma once
// Watches how promptly the event loop serves: a short timer notes how late
// each of its turns came. A nested loop that keeps serving events (a wait that
// runs the other timers) counts as serving; a handler that holds the thread
// does not. For the responsiveness benchmark (QORVANE_LOOP_WATCH=print).
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace qv {

class LoopWatch : public QObject {
 public:
  // Every stall of at least reportMs is told to onStall (its length in ms).
  LoopWatch(int reportMs, std::function<void(qint64)> onStall);
  // The longest time the loop did not serve, from the first turn on.
  qint64 LongestStallMs() const { return longest_; }

 private:
  void Turn();

  static constexpr int kPeriodMs = 5;
  const int reportMs_;
  std::function<void(qint64)> onStall_;
  QTimer timer_;
  QElapsedTimer since_;
  bool started_ = false;
  qint64 longest_ = 0;
};

}  // namespace qv
