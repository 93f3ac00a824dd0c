// Lobby window link
#include "app/conductor.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/lobby_messages.h"
#include "platform/socket.h"
#include "session/command_line.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

bool Conductor::MainWndProc(const WindowMessage& m) {
  LobbyLink& lobby = *c.svc.lobby;
  Socket& sock = *c.svc.socket;
  switch (m.msg) {
    case kLobbyInGame: {  // asks whether a hand is running
      const WindowId w = lobby.FindWindow(c.session.LobbyCaption);
      if (w)
        lobby.PostMessage(w, WindowMessage{c.game.isGaming ? kLobbyInGame : kLobbyLeave, 0, 0});
      return true;
    }
    case kLobbyConnected: {  // asks for the state; an idle table is left
      const WindowId w = lobby.FindWindow(c.session.LobbyCaption);
      if (!w) return true;
      if (c.session.loginSent) {
        lobby.PostMessage(w, WindowMessage{kLobbyBusy, 0, 0});
      } else if (c.game.isGaming) {
        lobby.PostMessage(w, WindowMessage{kLobbyInGame, 0, 0});
      } else {
        c.session.EndRound();
        if (sock.State() == sckConnected) {
          c.session.WatchConn = false;
          c.session.WatchTick = 0;
          LeaveTable();
        }
        ResetTable();
        c.table.InitDesk();
        lobby.PostMessage(w, WindowMessage{kLobbyLeave, 0, 0});
      }
      return true;
    }
    case kLobbyLeave:
      c.session.EndRound();
      if (sock.State() == sckConnected) {
        c.session.WatchConn = false;
        c.session.WatchTick = 0;
        LeaveTable();
      }
      ResetTable();
      return true;
    case kLobbyLoginPending:  // connect now
      // Leaving the table forgot the player's own name, by which the seat
      // messages find the own seat: without it the next hand finds no seat
      // for its dealer and the client ends. The login frame still carries it.
      if (c.game.custom[0].name.isEmpty())
        c.game.custom[0].name = LoginName(c.session.Prop_UserName);
      // A new table: nothing still waiting for the last one runs on it.
      c.session.EndRound();
      c.session.ProxyDone = true;
      c.session.loginSent = true;
      c.session.ConnectToServer([&] {
        c.session.ResetNetBuff();
        sock.SetRemote(c.session.ServerAddr.host, c.session.ServerAddr.port);
        if (sock.State() != sckClosed) sock.Close();
        c.session.LoginBuff[3] = CMD_LOGIN;
        c.session.TimerBong->SetEnabled(true);
      });
      c.table.AnNiuDisabled[2] = false;
      c.media.SetPictureFromRes(c.media.AnNiuPic[4], QStringLiteral("GIF"), *c.mainForm->AnNiu[2]);
      c.mainForm->Time_Img->hide();
      c.mainForm->Number->hide();
      return true;
    default:
      return false;
  }
}

}  // namespace qv
