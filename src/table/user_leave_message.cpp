// The leave message (21): a player left the table; his seat is emptied and
// the table waits for the next player.
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "media/animation.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/web_pane.h"
#include "protocol/received_session.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

// Clears the shuffle and web displays, empties the seat whose name matches the leaving account,
// then resets the ready and countdown state for the next player.
void Table::OnUserLeave(const msg::UserLeave& m) {
  const CmdInfo& info = m.head;
  MainForm& f = *c.mainForm;
  f.LblShuffle->hide();
  f.ImgShuffle->hide();
  c.game.ShuffleWanted = false;
  c.game.ShuffleShown = false;
  f.WebBrowser2->hide();

  const QString& account = m.account;
  // The own account leaving ends the run.
  if (account == c.game.custom[0].name) c.rt.End("the own account left the table");

  for (long k = 1; k <= 3; ++k) {
    // An empty account matches no seat.
    if (account.isEmpty() || c.game.custom[k].name != account) continue;
    c.game.readySent = false;
    c.game.UserInNum = CInt(c.game.UserInNum - 1);
    f.Sysmsg[0]->clear();
    f.Sysmsg[0]->addItem(c.game.Detail[k].username + QStringLiteral("退出了游戏 ") +
                         DepartureTime());
    f.Sysmsg[1]->clear();
    EmptyOtherSeat(k);
    if (c.shop.Prop_GameDllState > 0) c.shop.ClearUser(static_cast<int>(k));
    ShowSeatWealth(k, 0);
  }

  // The plug-in lets go of the other seats once after each hand start.
  if (c.shop.Prop_GameDllState > 0 && c.game.HandPlayed != 0 && c.game.SeatResetArmed) {
    c.game.SeatResetArmed = false;
    for (long v = 1; v <= 3; ++v) {
      c.shop.rec_state(2, false, static_cast<int>(v));
      f.Tou[v]->show();
    }
    c.shop.Ainit(QStringLiteral("newqvp.xml"));
  }

  // Every seat bit, the own one included, is cleared; the next seating supplies them again.
  for (long i = 0; i <= 3; ++i) c.game.custom[i].seat = 0;

  // ContinueState is set again below; while it is set, a leave resets the start state and begins
  // the next countdown: 10 s when Value[1] is 1, else 15, or 1 s in HideAllMode.
  if (c.game.ContinueState) {
    c.game.ContinueState = false;
    AnNiuDisabled[2] = false;
    c.game.isGaming = false;
    c.game.StartClicked = false;
    c.game.readySent = false;
    c.shop.g_start_buy_flg = false;
    if (!c.game.isWatching) {
      int16_t seconds = info.Value[1] == 1 ? 10 : 15;
      if (c.game.HideAllMode) seconds = 1;
      StartNextCountdown(seconds);
    }
  }
  c.game.ContinueState = true;
  if (!c.session.TimerKeepAlive->Enabled()) c.session.TimerKeepAlive->SetEnabled(true);
  if (c.game.GameWillStart) {
    c.media.AniObj().Play(false, 1000, false);
    c.game.GameWillStart = false;
  }
  if (c.game.isWatching) EndWatching();
}

}  // namespace qv
