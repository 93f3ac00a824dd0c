// Player names (3), a new hand (4) and the dealer (41).
#include <QLabel>

#include "app/client.h"
#include "app/exit_form.h"
#include "app/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "session/session.h"
#include "session/tiles.h"

namespace qv {

namespace {
const QString kGif = QStringLiteral("GIF");
const QString kWinds = QStringLiteral("北西南东北西南");
}  // namespace

// Appends rather than replaces: bytes 16 to 31 add to whatever SeatName already holds for that
// seat index.
void Session::OnUserNameFrame() {
  const long i = GetBitIndex(Rinfo.seat);
  SeatName[i].append(AccountText(Msg, 16, 31));
}

// Each names frame counts one in SeatNum. Only the fourth resets the count and seats everyone
// relative to this client, so three frames leave custom unchanged.
void Session::OnUserName(CmdInfo&) {
  MainForm& f = *c.mainForm;
  ShuffleAllowed = false;
  if (!isWatching) TimerKeepAlive->SetEnabled(false);
  for (long i = 0; i <= 3; ++i) {
    f.OK[i]->hide();
    custom[i].isDealer = 0;
  }
  ++c.table.SeatNum;
  c.table.SeatDrawWait = -1;
  c.shop.g_start_buy_flg = true;
  if (c.table.SeatNum != 4) return;
  c.table.SeatNum = 0;
  c.media.SetPictureFromRes(c.media.AnNiuPic[6], kGif, *f.AnNiu[2]);
  c.interaction.AnNiuDisabled[2] = true;
  // The highest seat whose name matches this client's wins. With k = 2, custom[0..3] take seats 2,
  // 1, 0, 3, so custom[0] is always this client's own.
  for (long k = 3; k >= 0; --k) {
    if (SeatName[k] != custom[0].name) continue;
    for (long t = 0; t <= 3; ++t) {
      custom[t].seat = static_cast<uint8_t>(GetBitValue(static_cast<int16_t>((k + 4 - t) & 3)));
      custom[t].name = SeatName[(k + 4 - t) & 3];
    }
    break;
  }
  if (c.shop.Prop_GameDllState > 0)
    for (int seat = 1; seat <= 3; ++seat) c.shop.ClearUser(seat);
}

void Session::OnNewHand(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  // A held smoke frame with a nonzero byte 3 that is not still held goes out now, with this
  // client's seat in byte 6. Clearing byte 3 keeps it from going twice.
  for (auto [buff, held] :
       {std::pair<Frame*, bool*>{&HoldSmokeBuff, &HoldSmoke}, {&HoldSmokeBuff2, &HoldSmoke2}}) {
    if ((*buff)[3] != 0 && !*held) {
      (*buff)[6] = custom[0].seat;
      PutSendBuff(*buff);
      (*buff)[3] = 0;
    }
  }
  HoldSmoke = false;
  HoldLeave = false;
  HandPlayed = 1;
  ShuffleAllowed = false;
  SeatResetArmed = true;
  if (c.ExitLoaded() && c.frmExit().isVisible()) c.UnloadExit();
  BackToLobby = false;
  if (isWatching) {
    c.table.ClearMJImage();
    c.table.InitDesk();
    c.table.ResetGameData();
    readySent = true;
  }
  BlinkOn = true;
  BlinkTick = 0;
  HandStarted = true;
  isGaming = true;
  c.shop.g_start_buy_flg = true;
  for (long i = 0; i <= 3; ++i) f.OK[i]->hide();
  ++juNum;
  c.table.InitDesk();
  c.table.ShowWall();

  // The dealer must match a custom seat exactly; if none matches, the session ends with a message.
  long dealer = -1;
  for (long i = 0; i <= 3; ++i)
    if (custom[i].seat == info.seat) {
      dealer = i;
      break;
    }
  if (dealer < 0) {
    c.svc.dialogs->MsgBox(QStringLiteral("有玩家退出，游戏结束！"), QStringLiteral("Qorvane"));
    RestoreLobby();
    c.End("dealer seat not at the table", EndStatus::Error);
  }
  custom[dealer].isDealer = -1;
  c.table.ShowSaiZi(static_cast<int>(dealer), info.Value);
  const int v0 = info.Value[0], v1 = info.Value[1], v2 = info.Value[2], v3 = info.Value[3];
  // & 3 keeps the side between 0 and 3 even below zero. Example: dealer 0 and dice 3, 4, 2, 5 give
  // side (13-7)&3 = 2, head 2×(34+14) = 96 of 136, and tail 94, two places behind.
  const int side = static_cast<int>((dealer + 13 - v0 - v1) & 3);
  WallHead = static_cast<int16_t>((2 * (17 * side + v0 + v1 + v2 + v3)) % 136);
  WallTail = static_cast<int16_t>((WallHead + 134) % 136);

  DiceDouble = Msg[18];
  if (Msg[18] != 0) {
    for (long k = 0; k <= 2; ++k) f.lbfont[k]->hide();
    f.lblDifen->setText(QString::number(v2 + v3));
    f.lblDifen->show();
    f.imgBeishu->show();
    // The third and fourth dice are 1-based, so a 2 shows SZPic[1].
    c.media.SetPictureFromRes(c.media.SZPic[v2 - 1], kGif, *f.imgsezi[0]);
    c.media.SetPictureFromRes(c.media.SZPic[v3 - 1], kGif, *f.imgsezi[1]);
    f.imgsezi[0]->show();
    f.imgsezi[1]->show();
  } else {
    for (QWidget* w :
         std::initializer_list<QWidget*>{f.lblDifen, f.imgBeishu, f.imgsezi[0], f.imgsezi[1]})
      w->hide();
    for (long k = 0; k <= 2; ++k) {
      f.lbfont[k]->hide();
      f.lbfont[k]->raise();
    }
  }
  if (isWealthMutiple != 0) {
    c.table.WealthText = f.lbwealth->text();
    f.Imgwealth->show();
    f.lbwealth->show();
  } else {
    f.Imgwealth->hide();
    f.lbwealth->hide();
  }
  f.ZhiNan->show();
  f.Host->show();
  f.Zhuang->show();
  f.Zhuang->raise();
  // Each button gets its idle picture 3×k; OnOffer arms it with the next one.
  for (long k = 0; k <= 4; ++k) {
    f.Operation[k]->hide();
    f.Operation[k]->setEnabled(false);
    c.media.SetPictureFromRes(c.media.OperationPic[3 * k], kGif, *f.Operation[k]);
  }
}

// Unlike OnNewHand, this only resets the desk and greys the three AnNiu buttons with pictures 1, 3
// and 5. It keeps the dealer's bit, the turn tile and the first two dice for later.
void Session::OnDealer(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  for (long k = 0; k <= 2; ++k) c.interaction.AnNiuDisabled[k] = true;
  c.table.ClearMJImage();
  c.table.InitDesk();
  c.table.ResetGameData();
  readySent = true;
  info.seat = info.seat & 0xF;
  for (long k = 0; k <= 2; ++k) {
    f.AnNiu[k]->setEnabled(false);
    c.media.SetPictureFromRes(c.media.AnNiuPic[2 * k + 1], kGif, *f.AnNiu[k]);
  }
  // One character of kWinds, picked by the dealer's bit index.
  f.Zhuang->setText(kWinds.mid(GetBitIndex(info.seat), 1));
  f.Host->show();
  f.Zhuang->show();
  f.Zhuang->raise();
  DealerBit = info.seat;
  TurnTileState = info.Value[2];
  TurnTileCode = info.Value[3];
  DealerDice[0] = info.Value[0];
  DealerDice[1] = info.Value[1];
}

}  // namespace qv
