// Exit windows
#include <QLabel>

#include "app/conductor.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/socket.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

// Label2 shows only while a game is played and the player is not watching.
void Conductor::frmExit_Load() {
  ExitForm& w = c.windows.frmExit();
  c.media.SetPictureFromRes(130, QStringLiteral("GIF"), *w.pbCloseMe);
  c.media.SetPictureFromRes(132, QStringLiteral("GIF"), *w.pbCancel);
  w.Label2->setVisible(c.game.isGaming && !c.game.isWatching);
  if (c.game.ShuffleShown) w.ClearBackground();
}

// The order matters: the props plug-in gets its update and a quarter-second wait before the round
// ends; LeaveTable sends the continue frame while still connected, before ResetTable closes the
// socket; the desk is rebuilt before the exit windows unload and the lobby returns.
void Conductor::frmExit_OK() {
  c.shop.HideExchange();
  c.game.MatchPanelClosing = true;
  if (c.shop.Prop_GameDllState > 0) {
    c.shop.UpdataMyProp(false);
    c.session.WaitSec(0.25);
  }
  c.session.EndRound();
  LeaveTable();
  if (c.svc.socket->State() == sckConnected) {
    c.session.WatchConn = false;
    c.session.WatchTick = 0;
  }
  c.game.readySent = false;
  ResetTable();
  c.table.ResetGameData();
  c.table.InitDesk();
  // Label2 is hidden only when the exit window is loaded.
  if (c.windows.ExitLoaded()) c.windows.frmExit().Label2->hide();
  c.windows.UnloadExit();
  c.session.UnloadReconnect();
  BackToTheLobby();
  // A pending start's animation is played and the flag cleared after the client is back at the
  // lobby.
  if (c.game.GameWillStart) {
    c.media.AniObj().Play(false, 1000, false);
    c.game.GameWillStart = false;
  }
}

void Conductor::frmExit_Cancel() { c.windows.UnloadExit(); }

void Conductor::frmOtherExit_OK() {
  c.game.juNum = 0;
  c.game.readySent = false;
  ResetTable();
  c.table.ResetGameData();
  c.table.InitDesk();
  c.windows.UnloadOtherExit();
  BackToTheLobby();
}

// Cancel keeps the table but marks the way back to the lobby.
void Conductor::frmOtherExit_Cancel() {
  c.game.BackToLobby = true;
  c.game.juNum = 0;
  c.windows.UnloadOtherExit();
}

void Conductor::BackToTheLobby() {
  // The lobby window is looked up by its caption; finding none ends the runtime.
  c.session.LobbyHwnd = c.svc.lobby->FindWindow(c.session.LobbyCaption);
  if (!c.session.LobbyHwnd) c.rt.End("no lobby window after leaving");
  c.mainForm->showMinimized();
  c.session.RestoreLobby();
}

}  // namespace qv
