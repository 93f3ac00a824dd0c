/*
 * Builds the session's timers, each calling its tick through the runtime's boundary; none is
 * enabled here.
 */
#include "session/session.h"

#include "platform/clock.h"
#include "session/reconnect_window.h"

namespace qv {

Session::Session(const Deps& d) : c(d) {
  auto make = [this](void (Session::*tick)(), int interval) {
    auto t = std::make_unique<Timer>(
        *c.svc.clock, [this, tick] { c.rt.AtBoundary([this, tick] { (this->*tick)(); }); });
    t->SetInterval(interval);
    return t;
  };
  TimerBong = make(&Session::TimerBong_Timer, 50);
  TimerKeepAlive = make(&Session::TimerKeepAlive_Timer, 5000);
  TimerChat = make(&Session::TimerChat_Timer, 800);
  Timer_ani = make(&Session::Timer_ani_Timer, 0);
  TimerShuffle = make(&Session::TimerShuffle_Timer, 300);
  TimerSocks = make(&Session::TimerSocks_Timer, SocksReplyTimeoutMs);
  // The hook is looked up at each tick, so the app may fill it in after construction; while it is
  // empty the tick does nothing.
  TimerProp = std::make_unique<Timer>(*c.svc.clock, [this] {
    c.rt.AtBoundary([this] {
      if (hooks.propTimer) hooks.propTimer();
    });
  });
  TimerProp->SetInterval(50);
}

Session::~Session() = default;

}  // namespace qv
