// The reconnect frame, and handing a lost connection to the reconnect window.
#include <QListWidget>

#include "desk/main_form.h"
#include "desk/windows.h"
#include "platform/socket.h"
#include "session/reconnect_window.h"
#include "session/session.h"

namespace qv {

void Session::LoadReconnectWindow() { frmReconnect(); }

ReconnectWindow& Session::frmReconnect() {
  if (!reconnect_) {
    reconnect_ = std::make_unique<ReconnectWindow>(c, *this);
    reconnect_->Form_Load();
  }
  return *reconnect_;
}

void Session::UnloadReconnect() {
  // Its timers stop now: an unloaded window must not try again.
  if (reconnect_) reconnect_->Stop();
  c.windows.Unload(reconnect_);
}

void Session::ReconnectServer(Frame& buffer) {
  MainForm& f = *c.mainForm;
  f.Sysmsg[0]->clear();
  f.Sysmsg[1]->clear();
  f.Sysmsg[0]->addItem(QStringLiteral("正在重新连接服务器..."));
  buffer[3] = CMD_RECONNECT;
  buffer[260] = CurSeqNum[0];
  buffer[261] = CurSeqNum[1];
  for (int k = 0; k < 4; ++k) buffer[268 + k] = static_cast<uint8_t>((ReconId >> (8 * k)) & 0xFF);
  ProxyDone = true;
  c.svc.socket->Close();
  // The lost connection may have stopped in the middle of a frame; its rest
  // never comes, and the part left would shift every frame of the new
  // connection and keep the ring from ever looking empty to the login step.
  DropPartialFrame();
  ConnectToServer();
}

}  // namespace qv
