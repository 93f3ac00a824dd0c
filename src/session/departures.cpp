// The continue message's game-ending notices (16): players left, and players
// short of gold.
#include <QLabel>
#include <QListWidget>

#include "app/client.h"
#include "app/main_form.h"
#include "claims/hero_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/socket.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "session/tiles.h"
#include "shop/shop.h"

namespace qv {

namespace {
// The seat byte holds the seats that stay; the others leave.
uint8_t GoneMask(const CmdInfo& info) { return static_cast<uint8_t>(15 - (info.seat & 15)); }
}  // namespace

void Session::OnPlayersLeft(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  // The seat byte lists the seats that stay, so 15 means all four stay and nothing is done.
  if (info.seat == 15) return;
  const uint8_t gone = GoneMask(info);
  const int own = GetBitIndex(custom[0].seat);
  // The player's own seat counts as gone when the bit index of the gone mask maps to relative seat
  // 0; the client then closes down instead of showing a notice.
  const bool ownSeatGone = RelativeSeat(own, GetBitIndex(gone)) == 0;
  // The hand is over whichever seat left: the next-hand countdown stops, the game ends and the
  // shop's start-buy flag is cleared, on both paths below.
  NextCountOn = false;
  isGaming = false;
  BackToLobby = true;
  c.shop.g_start_buy_flg = false;

  if (ownSeatGone) {
    // A loaded props plug-in is told to exit before the socket closes and the form unloads.
    if (c.shop.Prop_GameDllState > 0) c.shop.ExitProp(0);
    c.svc.socket->Close();
    Form_Unload();
    return;
  }

  readySent = false;
  QString names;
  // For each of the four seat bits in the gone mask, that player's name is added with a trailing
  // comma and the seated count drops by one.
  for (int16_t i = 0; i <= 3; ++i) {
    const auto b = static_cast<uint8_t>(GetBitValue(i));
    if (!(gone & b)) continue;
    names += Detail[RelativeSeat(own, GetBitIndex(b))].username + QStringLiteral(",");
    UserInNum = CInt(UserInNum - 1);
  }
  // Every other seat is emptied, not only the gone ones, since the game ends for the whole table.
  for (long j = 1; j <= 3; ++j) {
    f.Sysmsg[0]->clear();
    EmptyOtherSeat(j);
  }
  f.Sysmsg[0]->clear();
  f.Sysmsg[1]->clear();
  f.Sysmsg[0]->addItem(names + QStringLiteral("退出了游戏！ ") + DepartureTime());
  f.Sysmsg[1]->addItem(QStringLiteral("请您退出重新开始游戏."));
  c.claims.Hero().show();
  ShowOtherExit(QStringLiteral("玩家") + names + QStringLiteral("退出了游戏！游戏结束！"));
  // The connection closes before the table is left; a spectator also ends watching.
  c.svc.socket->Close();
  LeaveTable();
  if (isWatching) EndWatching();
}

void Session::OnGoldShortage(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  isGaming = false;
  c.shop.g_start_buy_flg = false;
  f.ImgShuffle->hide();
  f.LblShuffle->hide();
  ShuffleWanted = false;
  ShuffleShown = false;
  f.WebBrowser2->hide();

  const uint8_t gone = GoneMask(info);
  const int own = GetBitIndex(custom[0].seat);
  QString names;
  if (gone != 0) {
    // Other players in the mask are listed with full-width commas; chopped(1) drops the last
    // comma, and the prefix is added only when at least one name was found.
    for (int16_t i = 0; i <= 3; ++i) {
      const auto b = static_cast<uint8_t>(GetBitValue(i));
      if ((gone & b) && b != custom[0].seat)
        names += Detail[RelativeSeat(own, GetBitIndex(b))].username + QStringLiteral("，");
    }
    if (!names.isEmpty()) names = QStringLiteral("玩家") + names.chopped(1);
  }
  QString ownPart;
  // The player's own name joins the notice only when its seat bit is in the mask, with a
  // separating comma when other names came first.
  if (gone != 0 && (gone & custom[0].seat) == custom[0].seat)
    ownPart = names.isEmpty() ? custom[0].name : QStringLiteral("，") + custom[0].name;
  f.Sysmsg[0]->clear();
  f.Sysmsg[0]->addItem(names + ownPart + QStringLiteral("金币不够，退出游戏！"));
  NextCountOn = false;
  // The prize display's end timer starts only while the main window is not minimised.
  if (!f.isMinimized()) {
    c.shop.PrizeShowEndOn = true;
    c.shop.PrizeShowTime = c.svc.clock->NowMs();
  }

  // Only when the player is among those short of gold does the client leave the table; otherwise
  // only the notice is shown.
  if (!ownPart.isEmpty()) {
    BackToLobby = true;
    // A set own-seat bit in Value[1] chooses the first of the two notices, a clear one the second.
    ShowOtherExit((info.Value[1] & custom[0].seat) != 0
                      ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                      : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
    // While the plug-in's end state is 1, its exit is deferred by setting Prop_EndWait; otherwise
    // a loaded plug-in is told to exit now.
    if (c.shop.Prop_EndState == 1)
      c.shop.Prop_EndWait = true;
    else if (c.shop.Prop_GameDllState > 0)
      c.shop.ExitProp(0);
    LoginPending = false;
    g_bCanRecon = false;
    WatchConn = false;
    TimerBong->SetEnabled(false);
    c.svc.socket->Close();
    NextCountOn = false;
    // Seats 1 to 3 are emptied one at a time, each lowering the seated count and clearing that
    // seat in a loaded plug-in.
    for (long j = 1; j <= 3; ++j) {
      readySent = false;
      UserInNum = CInt(UserInNum - 1);
      f.Sysmsg[0]->clear();
      EmptyOtherSeat(j);
      if (c.shop.Prop_GameDllState > 0) c.shop.ClearUser(static_cast<int>(j));
      // With wealth multiples on, the seat's multiple drops to 0 and the table total is redrawn: a
      // total of 100 or more gets a smaller font, and a scale below 1 uses 11/15 instead of 12/16.
      if (isWealthMutiple != 0) {
        SeatBeishu[j] = 0;
        const int32_t table = GetTableBeishu();
        f.lbwealth->setText(QString::number(table));
        QFont font = f.lbwealth->font();
        if (ScaleX < 1.0f)
          font.setPointSize(table >= 100 ? 11 : 15);
        else
          font.setPointSize(table >= 100 ? 12 : 16);
        f.lbwealth->setFont(font);
        f.Imgwealth->show();
        f.lbwealth->show();
      } else {
        f.Imgwealth->hide();
        f.lbwealth->hide();
      }
    }
    if (TimerKeepAlive->Enabled()) TimerKeepAlive->SetEnabled(false);
    LeaveTable();
  }
  // These close the game state on both paths, whether or not the player was short of gold.
  NextCountOn = false;
  isGaming = false;
  readySent = false;
  if (isWatching) EndWatching();
}

}  // namespace qv
