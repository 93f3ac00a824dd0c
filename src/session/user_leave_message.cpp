// The leave message (21): a player left the table; his seat is emptied and
// the table waits for the next player.
#include <QLabel>
#include <QListWidget>

#include "app/client.h"
#include "app/main_form.h"
#include "interaction/interaction.h"
#include "media/animation.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/web_pane.h"
#include "protocol/received_session.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

// Handles the leave notice: the own account leaving ends the client, and an other seat (1 to 3)
// whose name matches is emptied and its departure posted. After that every seat number is cleared
// and, when a continue was pending, the next-hand countdown restarts.
void Session::OnUserLeave(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  f.LblShuffle->hide();
  f.ImgShuffle->hide();
  ShuffleWanted = false;
  ShuffleShown = false;
  f.WebBrowser2->hide();

  const QString account = msg::UserLeave::Decode(Msg).account;
  if (account == custom[0].name) c.End("the own account left the table");

  for (long k = 1; k <= 3; ++k) {
    // An empty account matches no seat, so a leave notice without a name cannot clear a seat whose
    // name is also empty.
    if (account.isEmpty() || custom[k].name != account) continue;
    readySent = false;
    UserInNum = CInt(UserInNum - 1);
    f.Sysmsg[0]->clear();
    f.Sysmsg[0]->addItem(Detail[k].username + QStringLiteral("退出了游戏 ") + DepartureTime());
    f.Sysmsg[1]->clear();
    EmptyOtherSeat(k);
    if (c.shop.Prop_GameDllState > 0) c.shop.ClearUser(static_cast<int>(k));
    if (isWealthMutiple != 0) {
      // The leaver's multiplier is zeroed before the table figure is read again for the label.
      SeatBeishu[k] = 0;
      f.lbwealth->setText(QString::number(GetTableBeishu()));
      PlaceWealthIndicator();
      f.Imgwealth->show();
      f.lbwealth->show();
    } else {
      f.Imgwealth->hide();
      f.lbwealth->hide();
    }
  }

  // The plug-in lets go of the other seats once after each hand start.
  if (c.shop.Prop_GameDllState > 0 && HandPlayed != 0 && SeatResetArmed) {
    // The flag is cleared before the loop, so this block runs once until something arms it again.
    SeatResetArmed = false;
    for (long v = 1; v <= 3; ++v) {
      c.shop.rec_state(2, false);
      f.Tou[v]->show();
    }
    c.shop.Ainit(QStringLiteral("newqvp.xml"));
  }

  // All four entries, including the player's own (index 0), go back to seat 0.
  for (long i = 0; i <= 3; ++i) custom[i].seat = 0;

  if (ContinueState) {
    ContinueState = false;
    c.interaction.AnNiuDisabled[2] = false;
    isGaming = false;
    StartClicked = false;
    readySent = false;
    c.shop.g_start_buy_flg = false;
    if (!isWatching) {
      // The countdown is 10 s when Value[1] is 1 and 15 s otherwise. HideAllMode cuts either to 1
      // s, so with HideAllMode on and Value[1] = 2 the count is 1.
      int16_t seconds = info.Value[1] == 1 ? 10 : 15;
      if (HideAllMode) seconds = 1;
      StartNextCountdown(seconds);
    }
  }
  // This is set after the check above, so the next leave notice finds it true and restarts the
  // countdown again.
  ContinueState = true;
  if (!TimerKeepAlive->Enabled()) TimerKeepAlive->SetEnabled(true);
  if (GameWillStart) {
    // The start animation plays once, and the flag is cleared so a later leave does not replay it.
    c.media.AniObj().Play(false, 1000, false);
    GameWillStart = false;
  }
  if (isWatching) EndWatching();
}

}  // namespace qv
