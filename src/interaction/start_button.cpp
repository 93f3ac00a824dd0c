// The start button: ready for the next hand, or back to the lobby once the
// server has ended the game.
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

void Interaction::StartButtonClick() {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  Table& t = c.table;
  c.claims.Hero().hide();
  c.claims.Score().hide();
  if (g.BackToLobby) {
    // The server has ended the game already: nothing to tell it.
    g.readySent = false;
    if (onResetTable) onResetTable();
    t.ResetGameData();
    t.InitDesk();
    c.session.LobbyHwnd = c.svc.lobby->FindWindow(c.session.LobbyCaption);
    if (!c.session.LobbyHwnd) c.rt.End("no lobby window to go back to");
    f.showMinimized();
    c.session.RestoreLobby();
    return;
  }
  if (t.AnNiuDisabled[2]) return;
  // A spectator's readiness never leaves (the sender drops it): its click
  // clears the watched table for the coming hand, but neither its picture nor
  // a ready mark on the watched seat claims a readiness the players never saw.
  if (!g.isWatching) {
    g.StartBtnIdle = false;
    c.media.SetPictureFromRes(c.media.AnNiuPic[6], QStringLiteral("GIF"), *f.AnNiu[2]);
    f.OK[0]->show();
    f.OK[0]->raise();
  }
  g.StartClicked = true;
  g.NextCountOn = false;
  f.Time_Img->hide();
  f.Number->hide();
  t.AnNiuDisabled[2] = true;
  if (!g.readySent) {
    t.ClearMJImage();
    t.InitDesk();
    t.ClearGameData();
    g.readySent = true;
  }
  if (!c.shop.chipNeedUpdate)
    c.shop.InitChipBet(true);
  else
    c.shop.chipNeedUpdate = false;
  // The ready message leaves when the end-of-hand show is over.
  c.shop.ShowJadeNum();
  if (g.ShuffleWanted && g.ShuffleAllowed) {
    for (long i = 0; i <= 3; ++i) g.custom[i].seat = 0;
    t.ShowShuffleText();
    g.ShuffleWanted = false;
  }
}

}  // namespace qv
