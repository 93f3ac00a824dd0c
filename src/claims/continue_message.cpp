// The continue message (16): the continue question and the hand start.
#include <QLabel>

#include "claims/claims.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

void Claims::OnContinueQuestion(const msg::ContinueMsg& m) {
  const CmdInfo& info = m.head;
  MainForm& f = *c.mainForm;
  // OnHandStart sets ContinueState, so this block runs once per hand start, and clearing it makes
  // later continue questions skip it.
  if (c.game.ContinueState) {
    c.game.ContinueState = false;
    c.game.isGaming = false;
    c.shop.g_start_buy_flg = false;
    if (!c.game.isWatching) {
      if (info.Value[1] == 1) c.game.ShuffleAllowed = true;
      // The timer picture goes 50 scaled pixels under the wealth picture and its number 48 right
      // and 5 down; the web pane sits under the shuffle picture, as wide and twice as tall.
      f.Time_Img->move(f.Imgwealth->x(),
                       f.Imgwealth->y() + static_cast<int>(50 * c.session.ScaleY));
      f.Number->move(f.Time_Img->x() + static_cast<int>(48 * c.session.ScaleX),
                     f.Time_Img->y() + static_cast<int>(5 * c.session.ScaleY));
      f.ImgShuffle->move(static_cast<int>(136 * c.session.ScaleX),
                         static_cast<int>(520 * c.session.ScaleY));
      f.LblShuffle->move(f.ImgShuffle->x(),
                         f.ImgShuffle->y() + static_cast<int>(6 * c.session.ScaleY));
      c.game.ShuffleWanted = true;
      f.WebBrowser2->setGeometry(f.ImgShuffle->x(), f.ImgShuffle->y() + f.ImgShuffle->height(),
                                 f.ImgShuffle->width(), 2 * f.ImgShuffle->height());
      if (info.Value[2] == 1) c.table.ShowShuffleText();
    }
  }
  // A Value[2] of 1 leaves the wealth indicator as it was.
  if (info.Value[2] == 1) return;
  // A stored multiple of 0 hides the indicator and returns before the message's multiple is read,
  // so it stays 0.
  if (c.game.isWealthMutiple == 0) {
    f.Imgwealth->hide();
    f.lbwealth->hide();
    return;
  }
  c.game.isWealthMutiple = m.wealthMultiple;
  f.lbwealth->setText(QString::number(c.game.isWealthMutiple));
  c.table.PlaceWealthIndicator();
  f.Imgwealth->show();
  f.lbwealth->show();
}

void Claims::OnHandStart(const msg::ContinueMsg& m) {
  const CmdInfo& info = m.head;
  MainForm& f = *c.mainForm;
  const int d = GetBitIndex(info.seat);
  // The dealer's bit index picks one character: d = 3 gives 东, and the string repeats so any d up
  // to 6 stays inside it.
  f.Zhuang->setText(QStringLiteral("北西南东北西南").mid(d, 1));
  for (long i = 0; i <= 3; ++i) {
    // Only the first slot holding the dealer's seat is marked.
    if (c.game.custom[i].seat == info.seat) {
      c.game.custom[i].isDealer = -1;
      break;
    }
  }
  if ((f.isMinimized() || f.isMaximized()) && !c.game.HideAllMode) {
    f.showNormal();
    c.session.MinimizeLobby();
    f.setFocus();
  }
  c.session.ReconId = m.reconId;
  // These hide the shuffle controls the continue question placed; setting ContinueState below lets
  // the next question place them again.
  f.ImgShuffle->hide();
  f.LblShuffle->hide();
  f.WebBrowser2->hide();
  c.game.ContinueState = true;
  c.shop.g_start_buy_flg = true;
}

}  // namespace qv
