// The continue message's game-ending notices (16): players left, and players
// short of gold.
#include <QLabel>
#include <QListWidget>

#include "app/conductor.h"
#include "chat/chat.h"
#include "claims/hero_form.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/socket.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

namespace {
// Columns a status line takes per history line, as the system messages do.
constexpr int kHistoryWidth = 44;
// The seat byte holds the seats that stay; the others leave.
uint8_t GoneMask(const CmdInfo& info) { return static_cast<uint8_t>(15 - (info.seat & 15)); }
}  // namespace

// Seat 15 gives an empty gone mask, so nothing is done.
void Conductor::OnPlayersLeft(const CmdInfo& info) {
  MainForm& f = *c.mainForm;
  if (info.seat == 15) return;
  // Example: seat byte 11 (binary 1011) keeps seats 0, 1 and 3, so gone is 15 - 11 = 4, the bit of
  // seat 2.
  const uint8_t gone = GoneMask(info);
  const int own = GetBitIndex(c.game.custom[0].seat);
  const bool ownSeatGone = RelativeSeat(own, GetBitIndex(gone)) == 0;
  c.game.NextCountOn = false;
  c.game.isGaming = false;
  c.game.BackToLobby = true;
  c.shop.g_start_buy_flg = false;

  // The player's own seat left: the props plug-in ends, the socket closes and the client unloads
  // with no notice.
  if (ownSeatGone) {
    if (c.shop.Prop_GameDllState > 0) c.shop.ExitProp(0);
    c.svc.socket->Close();
    Form_Unload();
    return;
  }

  c.game.readySent = false;
  QString names;
  // Each of the four seat bits set in gone adds its player's name with a trailing comma and lowers
  // UserInNum by one; names are looked up by seat relative to the player's own.
  for (int16_t i = 0; i <= 3; ++i) {
    const auto b = static_cast<uint8_t>(GetBitValue(i));
    if (!(gone & b)) continue;
    names += c.game.Detail[RelativeSeat(own, GetBitIndex(b))].username + QStringLiteral(",");
    c.game.UserInNum = CInt(c.game.UserInNum - 1);
  }
  // Seats 1 to 3, the other players, are all emptied, not only those that left.
  for (long j = 1; j <= 3; ++j) {
    f.Sysmsg[0]->clear();
    c.table.EmptyOtherSeat(j);
  }
  f.Sysmsg[0]->clear();
  f.Sysmsg[1]->clear();
  f.Sysmsg[0]->addItem(names + QStringLiteral("退出了游戏！ ") + c.table.DepartureTime());
  f.Sysmsg[1]->addItem(QStringLiteral("请您退出重新开始游戏."));
  c.claims.Hero().show();
  // Over: the clock a settled hand started stops and goes with its prompt.
  c.table.EndCountdowns();
  c.table.ShowOtherExit(QStringLiteral("玩家") + names + QStringLiteral("退出了游戏！游戏结束！"));
  // Closed before LeaveTable, whose continue frame is sent only while the socket still reports
  // connected.
  c.svc.socket->Close();
  LeaveTable();
  if (c.game.isWatching) c.table.EndWatching();
}

void Conductor::OnGoldShortage(const CmdInfo& info) {
  MainForm& f = *c.mainForm;
  c.game.isGaming = false;
  c.shop.g_start_buy_flg = false;
  f.ImgShuffle->hide();
  f.LblShuffle->hide();
  c.game.ShuffleWanted = false;
  c.game.ShuffleShown = false;
  f.WebBrowser2->hide();

  // Names only the others who are short, joined by full-width commas; chopped(1) drops the last
  // one before the prefix is added.
  const uint8_t gone = GoneMask(info);
  const int own = GetBitIndex(c.game.custom[0].seat);
  QString names;
  if (gone != 0) {
    for (int16_t i = 0; i <= 3; ++i) {
      const auto b = static_cast<uint8_t>(GetBitValue(i));
      if ((gone & b) && b != c.game.custom[0].seat)
        names += c.game.Detail[RelativeSeat(own, GetBitIndex(b))].username + QStringLiteral("，");
    }
    if (!names.isEmpty()) names = QStringLiteral("玩家") + names.chopped(1);
  }
  QString ownPart;
  // ownPart is set only when the player's own seat bit is in gone; it takes a leading comma only
  // when others were named. Example: own seat bit 1, gone 5 gives one other name followed by a
  // comma and the own name.
  if (gone != 0 && (gone & c.game.custom[0].seat) == c.game.custom[0].seat)
    ownPart =
        names.isEmpty() ? c.game.custom[0].name : QStringLiteral("，") + c.game.custom[0].name;
  const QString shortage = names + ownPart + QStringLiteral("金币不够，退出游戏！");
  f.Sysmsg[0]->clear();
  f.Sysmsg[0]->addItem(shortage);
  // The status list gives the line up to the settlement's prompt or the short
  // player's leave, which come right after it; the history keeps it readable.
  c.chat.AddHistory(shortage, kHistoryWidth);
  c.game.NextCountOn = false;
  // The prize show's end timer starts only while the main window is not minimised.
  if (!f.isMinimized()) {
    c.shop.PrizeShowEndOn = true;
    c.shop.PrizeShowTime = c.svc.clock->NowMs();
  }

  if (!ownPart.isEmpty()) {
    c.game.BackToLobby = true;
    // Over for the player: no clock or line still promises the next hand.
    c.table.EndCountdowns();
    // Value[1] chooses between the two advices: its text depends on whether the own seat bit is
    // set there.
    c.table.ShowOtherExit((info.Value[1] & c.game.custom[0].seat) != 0
                              ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                              : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
    // When the props plug-in's end state is 1 its exit is put off through Prop_EndWait rather than
    // done now.
    if (c.shop.Prop_EndState == 1)
      c.shop.Prop_EndWait = true;
    else if (c.shop.Prop_GameDllState > 0)
      c.shop.ExitProp(0);
    c.session.LoginPending = false;
    c.game.g_bCanRecon = false;
    c.session.WatchConn = false;
    c.session.TimerBong->SetEnabled(false);
    c.svc.socket->Close();
    c.game.NextCountOn = false;
    // Runs for all three other seats, so UserInNum drops by three. Example: a multiplier of 120 at
    // ScaleX 0.8 gets an 11-point font; 80 at ScaleX 1 gets 16.
    for (long j = 1; j <= 3; ++j) {
      c.game.readySent = false;
      c.game.UserInNum = CInt(c.game.UserInNum - 1);
      f.Sysmsg[0]->clear();
      c.table.EmptyOtherSeat(j);
      if (c.shop.Prop_GameDllState > 0) c.shop.ClearUser(static_cast<int>(j));
      if (c.game.isWealthMutiple != 0) {
        c.game.SeatBeishu[j] = 0;
        const int32_t table = c.table.GetTableBeishu();
        f.lbwealth->setText(QString::number(table));
        QFont font = f.lbwealth->font();
        if (c.session.ScaleX < 1.0f)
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
    if (c.session.TimerKeepAlive->Enabled()) c.session.TimerKeepAlive->SetEnabled(false);
    LeaveTable();
  }
  // These three run whether or not the player was among the short.
  c.game.NextCountOn = false;
  c.game.isGaming = false;
  c.game.readySent = false;
  if (c.game.isWatching) c.table.EndWatching();
}

void Conductor::OnContinue(const msg::ContinueMsg& m) {
  const CmdInfo& info = m.head;
  c.media.AniObj().Play(false, 1000, false);
  c.game.GameWillStart = false;
  ExitForm& exit = c.windows.frmExit();
  exit.Label1->show();
  exit.Label3->setText(QString());
  exit.Label3->hide();
  // Value[3] picks the case: 0 asks to continue, 1 players left, 2 a hand starts, any other value
  // is a gold shortage.
  switch (info.Value[3]) {
    case 0:
      c.claims.OnContinueQuestion(m);
      return;
    case 1:
      OnPlayersLeft(info);
      return;
    case 2:
      c.claims.OnHandStart(m);
      return;
    default:
      OnGoldShortage(info);
      return;
  }
}

}  // namespace qv
