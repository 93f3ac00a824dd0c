/*
 * A one-shot countdown followed by a retry loop. TimerReconnect ticks ReconCount down each second
 * and, below 1, hands over to TimerCount. Every three seconds TimerCount either unloads the window
 * once the socket is connected or calls ReconnectServer again with the login frame. Both timers
 * run their work at the runtime's boundary.
 */
#include "session/reconnect_window.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/socket.h"
#include "session/session.h"

namespace qv {

ReconnectWindow::ReconnectWindow(const Context& ctx, Session& s) : c(ctx), session(s) {
  TimerReconnect = std::make_unique<Timer>(
      *c.svc.clock, [this] { c.rt.AtBoundary([this] { TimerReconnect_Timer(); }); });
  TimerReconnect->SetInterval(1000);
  TimerCount = std::make_unique<Timer>(*c.svc.clock,
                                       [this] { c.rt.AtBoundary([this] { TimerCount_Timer(); }); });
  TimerCount->SetInterval(3000);
}

ReconnectWindow::~ReconnectWindow() = default;

void ReconnectWindow::Form_Load() {
  // With ReconCount at 1, the first tick switches timers, so the first check comes about four
  // seconds after loading.
  ReconTry = 0;
  ReconCount = 1;
  TimerReconnect->SetEnabled(true);
  TimerCount->SetEnabled(false);
}

void ReconnectWindow::Stop() {
  TimerReconnect->SetEnabled(false);
  TimerCount->SetEnabled(false);
}

void ReconnectWindow::TimerReconnect_Timer() {
  --ReconCount;
  if (ReconCount < 1) {
    TimerReconnect->SetEnabled(false);
    ReconCount = 1;
    TimerCount->SetEnabled(true);
  }
}

void ReconnectWindow::TimerCount_Timer() {
  if (c.svc.socket->State() == sckConnected) {
    TimerCount->SetEnabled(false);
    session.UnloadReconnect();
    return;
  }
  if (ReconTry > kMaxTries) {
    TimerCount->SetEnabled(false);
    c.svc.dialogs->MsgBox(QStringLiteral("重连失败，请检查您的网络！"), QStringLiteral("Qorvane"));
    session.RestoreLobby();
    c.rt.End("reconnect failed");
  }
  ++ReconTry;
  session.ReconnectServer(session.LoginBuff);
}

}  // namespace qv
