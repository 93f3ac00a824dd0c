// The lobby window link: posting to the lobby and answering its messages.
#include "app/client.h"
#include "platform/clock.h"
#include "app/main_form.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/socket.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

namespace {
constexpr uint32_t kConnectNow = 0x16;
constexpr uint32_t kQuery = 0x303;
constexpr uint32_t kLeave = 0x400;
constexpr uint32_t kInGame = 0x465;
constexpr uint32_t kBusy = 0x466;
}  // namespace

void Session::PostToLobby(uint32_t msg) {
  const WindowId w = c.svc.lobby->FindWindow(LobbyCaption);
  if (w) c.svc.lobby->PostMessage(w, WindowMessage{msg, 0, 0});
}

bool Session::MainWndProc(const WindowMessage& m) {
  LobbyLink& lobby = *c.svc.lobby;
  Socket& sock = *c.svc.socket;
  switch (m.msg) {
    case kInGame: {
      const WindowId w = lobby.FindWindow(LobbyCaption);
      if (w) lobby.PostMessage(w, WindowMessage{isGaming ? kInGame : kLeave, 0, 0});
      return true;
    }
    case kQuery: {
      const WindowId w = lobby.FindWindow(LobbyCaption);
      if (!w) return true;
      if (loginSent) {
        lobby.PostMessage(w, WindowMessage{kBusy, 0, 0});
      } else if (isGaming) {
        lobby.PostMessage(w, WindowMessage{kInGame, 0, 0});
      } else {
        if (sock.State() == sckConnected) {
          WatchConn = false;
          WatchTick = 0;
          LeaveTable();
        }
        ResetTable();
        c.table.InitDesk();
        lobby.PostMessage(w, WindowMessage{kLeave, 0, 0});
      }
      return true;
    }
    case kLeave:
      if (sock.State() == sckConnected) {
        WatchConn = false;
        WatchTick = 0;
        LeaveTable();
      }
      ResetTable();
      return true;
    case kConnectNow:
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
