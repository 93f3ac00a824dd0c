#pragma once
// The reconnect window: never shown, it carries the two timers that try to
// reconnect after the connection was lost.
#include <QObject>
#include <cstdint>
#include <memory>

#include "desk/context.h"

namespace qv {

class Session;
class Timer;

class ReconnectWindow : public QObject {
  Q_OBJECT
 public:
  ReconnectWindow(const Context& c, Session& session);
  ~ReconnectWindow() override;

  static constexpr int kMaxTries = 2000;
  int16_t ReconCount = 1;
  int16_t ReconTry = 0;
  std::unique_ptr<Timer> TimerReconnect;  // 1000 ms
  std::unique_ptr<Timer> TimerCount;      // 3000 ms

  void Form_Load();
  // Stops both timers, for unloading.
  void Stop();
  void TimerReconnect_Timer();
  void TimerCount_Timer();

 private:
  Context c;
  Session& session;
};

}  // namespace qv
