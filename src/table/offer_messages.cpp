// Turn display
#include <QLabel>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "match/match.h"
#include "platform/controls.h"
#include "protocol/received_play.h"
#include "protocol/received_session.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

namespace {
const QString kGif = QStringLiteral("GIF");
}

// Ends the turn: discarding is turned off, the countdown stops and resets to its default, and the
// timer hides. Each button k is disabled, hidden and set to resting picture 3k; OnOffer arms it
// with picture 3k + 1, so button 2 rests on 6 and is armed with 7.
void Table::ResetTurnDisplay() {
  MainForm& f = *c.mainForm;
  c.game.canOutCard = false;
  c.game.TurnCountOn = false;
  c.game.CountDownNum = c.game.CountDownDef;
  f.Time_Img->hide();
  f.Number->hide();
  for (long k = 0; k <= 4; ++k) {
    f.Operation[k]->setEnabled(false);
    f.Operation[k]->hide();
    c.media.SetPictureFromRes(c.media.OperationPic[3 * k], QStringLiteral("GIF"), *f.Operation[k]);
  }
  // The offer is over: a kong or peng choice left open would answer it late,
  // rewriting the meld slots and answering the next offer with its token.
  for (long k = 0; k <= 4; ++k) {
    f.Gang[k]->setEnabled(false);
    f.Gang[k]->hide();
  }
  for (long k = 0; k <= 3; ++k) {
    f.pic_peng[k]->setEnabled(false);
    f.pic_peng[k]->hide();
  }
}

void Table::OnOffer(const msg::Offer& m) {
  CmdInfo info = m.head;
  MainForm& f = *c.mainForm;
  Table& t = *this;
  c.game.lockOutFlag = 0;
  c.game.lockOutCard = 0;
  ResetTurnDisplay();
  // Seats are compared on their low four bits only.
  if ((info.seat & 0xF) == (c.game.custom[0].seat & 0xF)) {
    c.game.OpToken = info.token;
    c.game.TeskInOpNum = 0;
    c.game.opSent = false;
    c.game.opState = 0;
    c.game.OperationState.fill(0);
    // Enables the button, gives it its armed picture and marks it 2 in OperationState. The
    // countdown choice below reads entry 3 to detect a win offer.
    auto arm = [&](long button, long picture) {
      f.Operation[button]->setEnabled(true);
      c.media.SetPictureFromRes(c.media.OperationPic[picture], kGif, *f.Operation[button]);
      c.game.OperationState[button] = 2;
    };
    const int offered = info.Value[0] & 0xFF;
    // Each set bit of the low byte is handled once, from 1 up to 0x80. The three kong kinds share
    // button 2, and the whole of Value[0] is kept in OperateFlag for FindGang.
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
          c.game.OperateFlag = info.Value[0];
          const int n = m.kongCount;
          for (long s = 0; s < n; ++s)
            t.AnGangCard[s] = m.kongTiles[s];  // checked: five or more is an error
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
    if (m.declare == 1) {
      arm(0, 1);
      t.TeskFlag.fill(0);
      for (long k = 0; k <= 3; ++k) t.TeskFlag[k] = m.declarable[k];
    }
    // All five buttons are shown whether armed or not, unless TeskDeclared is set; unarmed buttons
    // stay disabled.
    if (!c.game.TeskDeclared) {
      for (long k = 0; k <= 4; ++k) {
        f.Operation[k]->show();
        f.Operation[k]->raise();
      }
    }
    // A hand of 3n + 2 tiles, such as 14, may discard.
    if ((c.game.custom[0].handNum - 2) % 3 == 0) c.game.canOutCard = true;
    t.AutoHu = false;
    // The server's seconds; too short a turn becomes ten seconds.
    const int given = m.seconds < 3 ? 10 : m.seconds;
    int seconds;
    // A win offer sets AutoHu and zero seconds. After TeskDeclared, TeskAllow[0] of 1 gives zero
    // seconds and hide-all mode gives one. Otherwise hide-all mode gives zero, and any other case
    // uses the server's seconds.
    if (c.game.OperationState[3] == 2) {
      t.AutoHu = true;
      seconds = 0;
    } else if (c.game.TeskDeclared) {
      seconds = t.TeskAllow[0] == 1 ? 0 : c.game.HideAllMode ? 1 : given;
    } else {
      seconds = c.game.HideAllMode ? 0 : given;
    }
    c.game.CountDownNum = static_cast<int16_t>(seconds);
    c.game.OwnCountDown = true;
    f.Time_Img->move(f.Imgwealth->x(), f.Imgwealth->y() + static_cast<int>(50 * c.session.ScaleY));
  } else {
    // For another seat's turn, the seat becomes a place relative to seat 0. The server's seconds
    // are used without the ten-second floor, or one second in hide-all mode. Places other than 1
    // to 3 leave the timer where it was.
    const long r = RelativeSeat(GetBitIndex(c.game.custom[0].seat), GetBitIndex(info.seat));
    info.seat = static_cast<uint8_t>(r);
    c.game.CountDownNum = static_cast<int16_t>(c.game.HideAllMode ? 1 : m.seconds);
    c.game.OwnCountDown = false;
    switch (r) {
      case 1:
        f.Time_Img->move(f.Host->x(),
                         f.Host->y() + f.Host->height() + static_cast<int>(20 * c.session.ScaleY));
        break;
      case 2:
        f.Time_Img->move(f.Tou[2]->x() - static_cast<int>(20 * c.session.ScaleX),
                         f.Host->y() - static_cast<int>(40 * c.session.ScaleY));
        break;
      case 3:
        f.Time_Img->move(f.Vundo->x(), f.Vundo->y() + f.Vundo->height());
        break;
      default:
        break;
    }
  }
  // The number sits 48 by 5 scaled pixels into the timer image, wherever the timer was placed.
  f.Number->move(f.Time_Img->x() + static_cast<int>(48 * c.session.ScaleX),
                 f.Time_Img->y() + static_cast<int>(5 * c.session.ScaleY));
  f.Number->setText(QString::number(c.game.CountDownNum));
  SetNumberColour(Qt::green);
  f.Number->show();
  f.Time_Img->show();
  f.Time_Img->raise();
  f.Number->raise();
  c.game.TurnCountOn = true;
}

void Table::SetNumberColour(const QColor& colour) {
  QPalette pal = c.mainForm->Number->palette();
  pal.setColor(QPalette::WindowText, colour);
  c.mainForm->Number->setPalette(pal);
}

}  // namespace qv
