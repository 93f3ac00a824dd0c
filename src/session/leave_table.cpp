// Leaving and resetting the table.
#include <QLabel>

#include "app/client.h"
#include "app/main_form.h"
#include "chat/chat.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/socket.h"
#include "platform/web_pane.h"
#include "session/session.h"

namespace qv {

void Session::LeaveTable() {
  if (c.svc.socket->State() == sckConnected) {
    Frame leave;
    leave[3] = CMD_CONTINUE;
    leave[6] = custom[0].seat;
    SendFrameNow(leave);
  }
  StopLoopSections();
  TimerBong->SetEnabled(false);
  TimerKeepAlive->SetEnabled(false);
  WaitSec(Reconnected ? 0.8 : 0.4);
  g_bCanRecon = false;
  c.mainForm->LblShuffle->hide();
  c.mainForm->ImgShuffle->hide();
  TimerShuffle->SetEnabled(false);
  ShuffleWanted = false;
  c.chat.UnloadSpeakBoxes();
  c.mainForm->WebBrowser2->hide();
}

void Session::StopLoopSections() {
  LoginPending = SendPending = RecvPending = BlinkOn = WatchConn = false;
  LoginTick = SendTick = RecvTick = BlinkTick = WatchTick = 0;
}

void Session::ResetTable() {
  c.svc.socket->Close();
  TimerBong->SetEnabled(false);
  TimerKeepAlive->SetEnabled(false);
  SendPending = RecvPending = LoginPending = BlinkOn = WatchConn = false;
  TurnCountOn = NextCountOn = false;
  WatchTick = 0;
  UserInNum = 0;
  loginSent = false;
}

// Filled in by the SOCKS5 connection and the reconnect window.
void Session::ConnectViaProxy() {}
void Session::LoadReconnectWindow() {}

}  // namespace qv
