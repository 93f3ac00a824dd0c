#include "session/reconnect_window.h"

#include "app/client.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/socket.h"

namespace qv {

ReconnectWindow::ReconnectWindow(Client& client) : c(client) {
  TimerReconnect = std::make_unique<Timer>(
      *c.svc.clock, [this] { c.AtBoundary([this] { TimerReconnect_Timer(); }); });
  TimerReconnect->SetInterval(1000);
  TimerCount = std::make_unique<Timer>(*c.svc.clock,
                                       [this] { c.AtBoundary([this] { TimerCount_Timer(); }); });
  TimerCount->SetInterval(3000);
}

ReconnectWindow::~ReconnectWindow() = default;

void ReconnectWindow::Form_Load() {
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
    c.UnloadReconnect();
    return;
  }
  if (ReconTry > kMaxTries) {
    TimerCount->SetEnabled(false);
    c.svc.dialogs->MsgBox(QStringLiteral("重连失败，请检查您的网络！"), QStringLiteral("Qorvane"));
    c.session.RestoreLobby();
    c.End("reconnect failed");
  }
  ++ReconTry;
  c.session.ReconnectServer(c.session.LoginBuff);
}

}  // namespace qv
