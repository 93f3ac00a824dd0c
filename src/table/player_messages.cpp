// Player messages
#include <QLabel>
#include <algorithm>

#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

namespace {
const QString kGif = QStringLiteral("GIF");
const QString kWinds = QStringLiteral("北西南东北西南");
}  // namespace

// Each call counts one seat's name. The first three calls only clear ready marks and dealer flags,
// and the fourth resets the count and maps the seats around seat 0.
void Table::OnUserName(const msg::UserName&) {
  MainForm& f = *c.mainForm;
  c.game.ShuffleAllowed = false;
  if (!c.game.isWatching) c.session.TimerKeepAlive->SetEnabled(false);
  for (long i = 0; i <= 3; ++i) {
    ShowReadyMark(i, false);
    c.game.custom[i].isDealer = 0;
  }
  ++SeatNum;
  SeatDrawWait = -1;
  c.shop.g_start_buy_flg = true;
  if (SeatNum != 4) return;
  SeatNum = 0;
  c.media.SetPictureFromRes(c.media.AnNiuPic[6], kGif, *f.AnNiu[2]);
  AnNiuDisabled[2] = true;
  // Takes the highest SeatName index k that matches the own name; custom[t] then gets seat (k + 4
  // - t) & 3 as a bit value, together with that seat's name. Example: k 2 gives custom 0 to 3
  // seats 2, 1, 0 and 3. Without a match, nothing is remapped.
  for (long k = 3; k >= 0; --k) {
    if (c.game.SeatName[k] != c.game.custom[0].name) continue;
    for (long t = 0; t <= 3; ++t) {
      c.game.custom[t].seat =
          static_cast<uint8_t>(GetBitValue(static_cast<int16_t>((k + 4 - t) & 3)));
      c.game.custom[t].name = c.game.SeatName[(k + 4 - t) & 3];
    }
    break;
  }
  if (c.shop.Prop_GameDllState > 0)
    for (int seat = 1; seat <= 3; ++seat) c.shop.ClearUser(seat);
}

void Table::OnNewHand(const msg::NewHand& m) {
  CmdInfo info = m.head;
  // A smoke frame with byte 3 set that is not being held gets the own seat stamped into byte 6 and
  // is sent. Clearing byte 3 afterwards stops it from being sent again.
  for (auto [buff, held] :
       {std::pair<Frame*, bool*>{&c.session.HoldSmokeBuff, &c.session.HoldSmoke},
        {&c.session.HoldSmokeBuff2, &c.session.HoldSmoke2}}) {
    if ((*buff)[3] != 0 && !*held) {
      (*buff)[6] = c.game.custom[0].seat;
      c.session.PutSendBuff(*buff);
      (*buff)[3] = 0;
    }
  }
  c.session.HoldSmoke = false;
  c.session.HoldLeave = false;
  c.game.HandPlayed = 1;
  c.game.ShuffleAllowed = false;
  c.game.SeatResetArmed = true;
  if (c.windows.ExitLoaded() && c.windows.frmExit().isVisible()) c.windows.UnloadExit();
  c.game.BackToLobby = false;
  if (c.game.isWatching) {
    ClearMJImage();
    InitDesk();
    ResetGameData();
    c.game.readySent = true;
  }
  c.game.BlinkOn = true;
  c.game.BlinkTick = 0;
  c.game.HandStarted = true;
  c.game.isGaming = true;
  c.shop.g_start_buy_flg = true;
  for (long i = 0; i <= 3; ++i) ShowReadyMark(i, false);
  ++c.game.juNum;
  InitDesk();
  ShowWall();

  // The dealer is the custom index whose seat equals the header seat in full, not only in its low
  // bits.
  long dealer = -1;
  for (long i = 0; i <= 3; ++i)
    if (c.game.custom[i].seat == info.seat) {
      dealer = i;
      break;
    }
  // If the dealer is not at the table, a message is shown, the lobby is restored and the run ends
  // with an error.
  if (dealer < 0) {
    c.svc.dialogs->MsgBox(QStringLiteral("有玩家退出，游戏结束！"), QStringLiteral("Qorvane"));
    c.session.RestoreLobby();
    c.rt.End("dealer seat not at the table", EndStatus::Error);
  }
  c.game.custom[dealer].isDealer = -1;
  // The rest of the hand's start follows the dice throw.
  ShowSaiZi(static_cast<int>(dealer), info.Value,
            [this, dealer, diceDouble = m.diceDouble](const CheckedArray<int16_t, 0, 3>& v) {
              DiceThrown(dealer, v, diceDouble);
            });
}

void Table::DiceThrown(long dealer, const CheckedArray<int16_t, 0, 3>& values, uint8_t diceDouble) {
  MainForm& f = *c.mainForm;
  const int v0 = values[0], v1 = values[1], v2 = values[2], v3 = values[3];
  // Finds the wall start from the dealer and the four dice. Example: dealer 0 with dice 3, 4, 2, 5
  // gives side (0 + 13 - 7) & 3 = 2 and WallHead 2 * (34 + 14) % 136 = 96. WallTail is then (96 +
  // 134) % 136 = 94, two positions behind the head around the ring.
  const int side = static_cast<int>((dealer + 13 - v0 - v1) & 3);
  c.game.WallHead = static_cast<int16_t>((2 * (17 * side + v0 + v1 + v2 + v3)) % 136);
  c.game.WallTail = static_cast<int16_t>((c.game.WallHead + 134) % 136);

  c.game.DiceDouble = diceDouble;
  // With the doubling dice, the base label shows the sum of the last two dice along with their
  // faces.
  if (diceDouble != 0) {
    for (long k = 0; k <= 2; ++k) f.lbfont[k]->hide();
    f.lblDifen->setText(QString::number(v2 + v3));
    f.lblDifen->show();
    f.imgBeishu->show();
    // Pips for 1 to 6 only: another value shows the nearest.
    auto pips = [&](int v) { return c.media.SZPic[std::clamp(v, 1, 6) - 1]; };
    c.media.SetPictureFromRes(pips(v2), kGif, *f.imgsezi[0]);
    c.media.SetPictureFromRes(pips(v3), kGif, *f.imgsezi[1]);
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
  if (c.game.isWealthMutiple != 0) {
    WealthText = f.lbwealth->text();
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
  // The buttons return to resting pictures 3k, as in ResetTurnDisplay.
  for (long k = 0; k <= 4; ++k) {
    f.Operation[k]->hide();
    f.Operation[k]->setEnabled(false);
    c.media.SetPictureFromRes(c.media.OperationPic[3 * k], kGif, *f.Operation[k]);
  }
}

// Clears the desk for the next hand and records the dealer seat, its turn tile state and code, and
// its dice, all taken from the header values.
void Table::OnDealer(const msg::HeaderOnly& m) {
  CmdInfo info = m.head;
  MainForm& f = *c.mainForm;
  for (long k = 0; k <= 2; ++k) AnNiuDisabled[k] = true;
  ClearMJImage();
  InitDesk();
  ResetGameData();
  c.game.readySent = true;
  info.seat = info.seat & 0xF;
  // The lock is the flags above: the buttons themselves stay clickable, as
  // nothing would enable them again and the player could never start the
  // next hand nor send chat with them.
  for (long k = 0; k <= 2; ++k)
    c.media.SetPictureFromRes(c.media.AnNiuPic[2 * k + 1], kGif, *f.AnNiu[k]);
  // The dealer label is the single character of kWinds at the seat's bit index.
  f.Zhuang->setText(kWinds.mid(GetBitIndex(info.seat), 1));
  f.Host->show();
  f.Zhuang->show();
  f.Zhuang->raise();
  c.game.DealerBit = info.seat;
  // SortHandCard later checks TurnTileState to decide whether to redraw only the own tiles that
  // changed.
  c.game.TurnTileState = info.Value[2];
  c.game.TurnTileCode = info.Value[3];
  c.game.DealerDice[0] = info.Value[0];
  c.game.DealerDice[1] = info.Value[1];
}

// Without the multiple mode, the indicator hides and the seat's value is not recorded. Otherwise
// the label shows the table multiple, which is the smallest positive seat value.
void Table::ShowSeatWealth(long seat, int32_t multiple) {
  MainForm& f = *c.mainForm;
  if (c.game.isWealthMutiple == 0) {
    f.Imgwealth->hide();
    f.lbwealth->hide();
    return;
  }
  c.game.SeatBeishu[seat] = multiple;
  f.lbwealth->setText(QString::number(GetTableBeishu()));
  PlaceWealthIndicator();
  f.Imgwealth->show();
  f.lbwealth->show();
}

void Table::PlaceWealthIndicator() {
  MainForm& f = *c.mainForm;
  const int L = static_cast<int>(f.lbwealth->text().trimmed().size());
  QFont font = f.lbwealth->font();
  const int bx = BeishuX, by = BeishuY;
  // With ScaleX below 1, the indicator sits 4 pixels under the timer. It shifts left by 16 for up
  // to three characters and by 24 for four. For five or more it sits at 898 minus 10 per character
  // past four, in scaled pixels: ScaleX 0.8 with L 6 gives 718.4 - 16, about 702.
  if (c.session.ScaleX < 1.0f) {
    f.Imgwealth->move(f.Imgwealth->x(), f.Time_Img->y() + f.Time_Img->height() + 4);
    f.lbwealth->move(f.lbwealth->x(), f.Imgwealth->y() + 4);
    if (L <= 3) {
      f.Imgwealth->move(f.Time_Img->x() - 16, f.Imgwealth->y());
      font.setPointSize(16);
    } else if (L == 4) {
      f.Imgwealth->move(f.Time_Img->x() - 24, f.Imgwealth->y());
      font.setPointSize(16);
    } else {
      f.Imgwealth->move(static_cast<int>(898 * c.session.ScaleX - 10 * c.session.ScaleX * (L - 4)),
                        f.Imgwealth->y());
      font.setPointSize(13);
    }
    f.lbwealth->move(f.Imgwealth->x() + 52, f.lbwealth->y());
  } else {
    // k counts characters past six, so lengths 5 and 6 share the base place. Each further
    // character moves the image and label 8 scaled pixels left, while this branch keeps the
    // image's y.
    const int k = L > 6 ? L - 6 : 0;
    if (L <= 4) {
      f.Imgwealth->move(f.Time_Img->x(), static_cast<int>((608 - by) * c.session.ScaleY));
      font.setPointSize(16);
      f.lbwealth->move(static_cast<int>((bx + 50) * c.session.ScaleX + 16),
                       static_cast<int>((608 - by) * c.session.ScaleY + 3 * c.session.ScaleY));
    } else {
      f.Imgwealth->move(static_cast<int>((bx + 4) * c.session.ScaleX - 8 * c.session.ScaleX * k),
                        f.Imgwealth->y());
      font.setPointSize(13);
      f.lbwealth->move(static_cast<int>((bx + 56) * c.session.ScaleX - 8 * c.session.ScaleX * k),
                       static_cast<int>((612 - by) * c.session.ScaleY));
    }
  }
  f.lbwealth->setFont(font);
}

}  // namespace qv
