// The lobby window link: posting to the lobby and answering its messages.
#include "app/client.h"
#include "app/main_form.h"
#include "interaction/interaction.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/lobby_messages.h"
#include "platform/socket.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

void Session::PostToLobby(uint32_t msg) {
  const WindowId w = c.svc.lobby->FindWindow(LobbyCaption);
  if (w) c.svc.lobby->PostMessage(w, WindowMessage{msg, 0, 0});
}

bool Session::MainWndProc(const WindowMessage& m) {
  LobbyLink& lobby = *c.svc.lobby;
  Socket& sock = *c.svc.socket;
  switch (m.msg) {
    case kLobbyInGame: {  // asks whether a hand is running
      const WindowId w = lobby.FindWindow(LobbyCaption);
      if (w) lobby.PostMessage(w, WindowMessage{isGaming ? kLobbyInGame : kLobbyLeave, 0, 0});
      return true;
    }
    case kLobbyConnected: {  // asks for the state; an idle table is left
      const WindowId w = lobby.FindWindow(LobbyCaption);
      if (!w) return true;
      if (loginSent) {
        lobby.PostMessage(w, WindowMessage{kLobbyBusy, 0, 0});
      } else if (isGaming) {
        lobby.PostMessage(w, WindowMessage{kLobbyInGame, 0, 0});
      } else {
        if (sock.State() == sckConnected) {
          WatchConn = false;
          WatchTick = 0;
          LeaveTable();
        }
        ResetTable();
        c.table.InitDesk();
        lobby.PostMessage(w, WindowMessage{kLobbyLeave, 0, 0});
      }
      return true;
    }
    case kLobbyLeave:
      if (sock.State() == sckConnected) {
        WatchConn = false;
        WatchTick = 0;
        LeaveTable();
      }
      ResetTable();
      return true;
    case kLobbyLoginPending:  // connect now
      ProxyDone = true;
      loginSent = true;
      ConnectToServer([&] {
        ResetNetBuff();
        sock.SetRemote(ServerAddr.host, ServerAddr.port);
        if (sock.State() != sckClosed) sock.Close();
        LoginBuff[3] = CMD_LOGIN;
        TimerBong->SetEnabled(true);
      });
      c.interaction.AnNiuDisabled[2] = false;
      c.media.SetPictureFromRes(c.media.AnNiuPic[4], QStringLiteral("GIF"), *c.mainForm->AnNiu[2]);
      c.mainForm->Time_Img->hide();
      c.mainForm->Number->hide();
      return true;
    default:
      return false;
  }
}

}  // namespace qv
