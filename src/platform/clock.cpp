#include "platform/clock.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <chrono>

#include "platform/event_boundary.h"

namespace qv {

Timer::Timer(Clock& clock, std::function<void()> onTick)
    : onTick_(std::move(onTick)), backend_(clock.CreateTimer([this] { Fire(); })) {}

Timer::~Timer() { backend_->Stop(); }

void Timer::SetInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  Apply();
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  Apply();
}

void Timer::Apply() {
  // An interval of 0 keeps the timer silent rather than spinning.
  if (enabled_ && interval_ > 0)
    backend_->Start(interval_);
  else
    backend_->Stop();
}

void Timer::Fire() {
  if (!enabled_ || interval_ <= 0) return;
  // Owners pass ticks that already run at their own boundary; this is the last
  // guard so that nothing escapes into the event loop.
  RunAtBoundary(onTick_, nullptr);
}

namespace {

class QtTimerBackend : public TimerBackend {
 public:
  explicit QtTimerBackend(std::function<void()> onTick) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
  }
  void Start(int intervalMs) override { timer_.start(intervalMs); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RealClock::RealClock() : start_(SteadyMs()) {}

int64_t RealClock::NowMs() { return SteadyMs() - start_; }

double RealClock::SecondsSinceMidnight() {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

int RealClock::CalendarYear() { return QDate::currentDate().year(); }

void RealClock::SleepMs(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void RealClock::WaitMs(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() <= ms) {
    const int left = static_cast<int>(ms - t.elapsed());
    // Clicks and keys stay queued until the waiting handler has returned.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, left > 0 ? left : 1);
    if (t.elapsed() <= ms) QThread::msleep(1);
  }
}

void RealClock::DoEvents() { QCoreApplication::processEvents(); }

std::unique_ptr<TimerBackend> RealClock::CreateTimer(std::function<void()> onTick) {
  return std::make_unique<QtTimerBackend>(std::move(onTick));
}

}  // namespace qv
