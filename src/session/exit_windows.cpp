// The exit window and the session-end window: their load and their buttons.
#include <QLabel>

#include "app/client.h"
#include "app/exit_form.h"
#include "app/main_form.h"
#include "app/other_exit_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/socket.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

void Session::frmExit_Load() {
  ExitForm& w = c.frmExit();
  c.media.SetPictureFromRes(130, QStringLiteral("GIF"), *w.pbCloseMe);
  c.media.SetPictureFromRes(132, QStringLiteral("GIF"), *w.pbCancel);
  // The extra notice shows only to a player in a game, never to a spectator.
  w.Label2->setVisible(isGaming && !isWatching);
  if (ShuffleShown) w.ClearBackground();
}

void Session::frmExit_OK() {
  c.shop.HideExchange();
  MatchPanelClosing = true;
  // With the props plug-in loaded, its props are updated and a quarter-second nested wait follows
  // before the table is left.
  if (c.shop.Prop_GameDllState > 0) {
    c.shop.UpdataMyProp(false);
    WaitSec(0.25);
  }
  LeaveTable();
  // While still connected, the connection watch is switched off so WatchStep stops checking the
  // socket.
  if (c.svc.socket->State() == sckConnected) {
    WatchConn = false;
    WatchTick = 0;
  }
  readySent = false;
  ResetTable();
  c.table.ResetGameData();
  c.table.InitDesk();
  if (c.ExitLoaded()) c.frmExit().Label2->hide();
  c.UnloadExit();
  c.UnloadReconnect();
  BackToTheLobby();
  // A pending game-start animation is played and its flag cleared.
  if (GameWillStart) {
    c.media.AniObj().Play(false, 1000, false);
    GameWillStart = false;
  }
}

void Session::frmExit_Cancel() { c.UnloadExit(); }

void Session::frmOtherExit_OK() {
  juNum = 0;
  readySent = false;
  ResetTable();
  c.table.ResetGameData();
  c.table.InitDesk();
  c.UnloadOtherExit();
  BackToTheLobby();
}

// Cancel only marks the return to the lobby and resets the hand count; the table is left as it is.
void Session::frmOtherExit_Cancel() {
  BackToLobby = true;
  juNum = 0;
  c.UnloadOtherExit();
}

void Session::BackToTheLobby() {
  // A missing lobby window ends the client; otherwise the table window is minimised and the lobby
  // restored.
  LobbyHwnd = c.svc.lobby->FindWindow(LobbyCaption);
  if (!LobbyHwnd) c.End("no lobby window after leaving");
  c.mainForm->showMinimized();
  RestoreLobby();
}

}  // namespace qv
