// Offers (6) and operation results (7).
#include <QLabel>

#include "app/client.h"
#include "app/main_form.h"
#include "platform/controls.h"
#include "session/session.h"
#include "session/tiles.h"
#include "spectator/spectator.h"
#include "table/table.h"

namespace qv {

namespace {
const QString kGif = QStringLiteral("GIF");
}

// Whose turn it is decides the branch. For this client's own seat it arms the offered operation
// buttons and picks the countdown. For another seat it only moves the timer picture beside that
// seat. Either way the shared tail places and shows the seconds.
void Session::OnOffer(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  Table& t = c.table;
  lockOutFlag = 0;
  lockOutCard = 0;
  ResetTurnDisplay();
  if ((info.seat & 0xF) == (custom[0].seat & 0xF)) {
    OpToken = info.token;
    TeskInOpNum = 0;
    opSent = false;
    opState = 0;
    OperationState.fill(0);
    // An armed button gets picture 3×button+1, the one after the idle picture OnNewHand gave it,
    // so button 2 gets 7. It also gets state 2, which the countdown choice below reads for button
    // 3.
    auto arm = [&](long button, long picture) {
      f.Operation[button]->setEnabled(true);
      c.media.SetPictureFromRes(c.media.OperationPic[picture], kGif, *f.Operation[button]);
      OperationState[button] = 2;
    };
    const int offered = info.Value[0] & 0xFF;
    // Every set bit of the low byte is tested, 1 up to 0x80; a bit with no case below does
    // nothing.
    for (int bit = 1; bit <= 0x80; bit <<= 1) {
      if (!(offered & bit)) continue;
      switch (bit) {
        case OP_GUO:
          arm(4, 13);
          break;
        case OP_PENG:
          arm(1, 4);
          break;
        case OP_GANG:
        case OP_ANGANG:
        case OP_BUGANG: {
          arm(2, 7);
          // OperateFlag keeps the whole offer value. If more than one gang bit is set, the same
          // list is read again.
          OperateFlag = info.Value[0];
          const int n = Msg[36];
          for (long s = 0; s < n; ++s)
            t.AnGangCard[s] = Msg[37 + s];  // checked: five or more is an error
          t.AnGangNum = static_cast<int16_t>(n);
          break;
        }
        case OP_HU:
          arm(3, 10);
          t.ZhahuLevel = 1;
          break;
        default:
          break;
      }
    }
    // Byte 16 equal to 1 arms button 0 and copies bytes 20 to 23 into the first four TeskFlag
    // entries.
    if (Msg[16] == 1) {
      arm(0, 1);
      t.TeskFlag.fill(0);
      for (long k = 0; k <= 3; ++k) t.TeskFlag[k] = Msg[20 + k];
    }
    if (!TeskDeclared) {
      for (long k = 0; k <= 4; ++k) {
        f.Operation[k]->show();
        f.Operation[k]->raise();
      }
    }
    // A hand of 14 gives (14-2)%3 == 0 and may discard; a hand of 13 gives 2 and may not.
    if ((custom[0].handNum - 2) % 3 == 0) canOutCard = true;
    t.AutoHu = false;
    // The server's seconds; too short a turn becomes ten seconds.
    const int given = Msg[100] < 3 ? 10 : Msg[100];
    int seconds;
    // An offered hu (button 3 armed) comes first: no countdown, and AutoHu is set. Example:
    // Msg[100] = 2 with nothing declared gives 10 seconds, or 0 under HideAllMode.
    if (OperationState[3] == 2) {
      t.AutoHu = true;
      seconds = 0;
    } else if (TeskDeclared) {
      seconds = t.TeskAllow[0] == 1 ? 0 : HideAllMode ? 1 : given;
    } else {
      seconds = HideAllMode ? 0 : given;
    }
    CountDownNum = static_cast<int16_t>(seconds);
    OwnCountDown = true;
    f.Time_Img->move(f.Imgwealth->x(), f.Imgwealth->y() + static_cast<int>(50 * ScaleY));
  } else {
    // info.seat is overwritten with the seat relative to this client, and 1 to 3 moves the timer
    // picture. The other seats' seconds get no ten-second floor.
    const long r = RelativeSeat(GetBitIndex(custom[0].seat), GetBitIndex(info.seat));
    info.seat = static_cast<uint8_t>(r);
    CountDownNum = static_cast<int16_t>(HideAllMode ? 1 : Msg[100]);
    OwnCountDown = false;
    switch (r) {
      case 1:
        f.Time_Img->move(f.Host->x(),
                         f.Host->y() + f.Host->height() + static_cast<int>(20 * ScaleY));
        break;
      case 2:
        f.Time_Img->move(f.Tou[2]->x() - static_cast<int>(20 * ScaleX),
                         f.Host->y() - static_cast<int>(40 * ScaleY));
        break;
      case 3:
        f.Time_Img->move(f.Vundo->x(), f.Vundo->y() + f.Vundo->height());
        break;
      default:
        break;
    }
  }
  f.Number->move(f.Time_Img->x() + static_cast<int>(48 * ScaleX),
                 f.Time_Img->y() + static_cast<int>(5 * ScaleY));
  f.Number->setText(QString::number(CountDownNum));
  SetNumberColour(Qt::green);
  f.Number->show();
  f.Time_Img->show();
  f.Time_Img->raise();
  f.Number->raise();
  TurnCountOn = true;
}

void Session::OnOperate(CmdInfo& info) {
  ResetTurnDisplay();
  CheckedArray<int16_t, 0, 2> tiles;
  for (long k = 0; k <= 2; ++k) tiles[k] = info.Value[k + 1];
  if (isWatching)
    c.spectator.ShowSideOperation(info.Value[0], info.seat, tiles);
  else
    c.claims.ShowOperate(info.Value[0], info.seat, tiles, Msg[17]);
}

void Session::SetNumberColour(const QColor& colour) {
  QPalette pal = c.mainForm->Number->palette();
  pal.setColor(QPalette::WindowText, colour);
  c.mainForm->Number->setPalette(pal);
}

}  // namespace qv
