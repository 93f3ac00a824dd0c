// The continue message (16): continue question and hand start; the common
// head for every kind, and the wealth indicator's placement. The notices that
// end the game live with the departures.
#include <QLabel>

#include "app/client.h"
#include "app/exit_form.h"
#include "app/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "session/tiles.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

namespace {
// b0 + b1·2^8 + b2·2^16 + b3·2^24 in signed 32-bit arithmetic.
int32_t I32At(const Frame& f, long first) { return static_cast<int32_t>(ReadU32LE(f, first)); }
}  // namespace

// Plays the animation and resets the exit form's labels for every kind, then dispatches on
// Value(3): 0 the question, 1 players left, 2 hand start, and any other value the gold shortage.
void Session::OnContinue(CmdInfo& info) {
  c.media.AniObj().Play(false, 1000, false);
  GameWillStart = false;
  ExitForm& exit = c.frmExit();
  exit.Label1->show();
  exit.Label3->setText(QString());
  exit.Label3->hide();
  switch (info.Value[3]) {
    case 0:
      OnContinueQuestion(info);
      return;
    case 1:
      OnPlayersLeft(info);
      return;
    case 2:
      OnHandStart(info);
      return;
    default:
      OnGoldShortage(info);
      return;
  }
}

void Session::OnContinueQuestion(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  // The layout and shuffle setup run only while ContinueState is set. OnHandStart sets it, and
  // this clears it, so a second question before the next hand start skips that setup.
  if (ContinueState) {
    ContinueState = false;
    isGaming = false;
    c.shop.g_start_buy_flg = false;
    if (!isWatching) {
      if (info.Value[1] == 1) ShuffleAllowed = true;
      // The timer and its number are placed relative to the wealth image, so they follow wherever
      // PlaceWealthIndicator last put it.
      f.Time_Img->move(f.Imgwealth->x(), f.Imgwealth->y() + static_cast<int>(50 * ScaleY));
      f.Number->move(f.Time_Img->x() + static_cast<int>(48 * ScaleX),
                     f.Time_Img->y() + static_cast<int>(5 * ScaleY));
      f.ImgShuffle->move(static_cast<int>(136 * ScaleX), static_cast<int>(520 * ScaleY));
      f.LblShuffle->move(f.ImgShuffle->x(), f.ImgShuffle->y() + static_cast<int>(6 * ScaleY));
      ShuffleWanted = true;
      f.WebBrowser2->setGeometry(f.ImgShuffle->x(), f.ImgShuffle->y() + f.ImgShuffle->height(),
                                 f.ImgShuffle->width(), 2 * f.ImgShuffle->height());
      // Value(2) = 1 shows the shuffle image, its label and the web pane, and starts the 300 ms
      // shuffle timer from phase 0.
      if (info.Value[2] == 1) {
        f.ImgShuffle->show();
        f.ImgShuffle->raise();
        f.LblShuffle->show();
        f.LblShuffle->raise();
        TimerShuffle->SetInterval(300);
        TimerShuffle->SetEnabled(true);
        f.LblShuffle->setText(ShuffleText[0]);
        ShuffleShown = true;
        ShufflePhase = 0;
        f.WebBrowser2->Navigate(AdUrl);
        f.WebBrowser2->raise();
        f.WebBrowser2->show();
      }
    }
  }
  // With Value(2) = 1 the wealth indicator is left as it was.
  if (info.Value[2] == 1) return;
  // Once the multiple is 0 it is not read again here, so the indicator stays hidden.
  if (isWealthMutiple == 0) {
    f.Imgwealth->hide();
    f.lbwealth->hide();
    return;
  }
  // The multiple is read from the raw frame Msg, bytes 16..19 as signed, not from the decoded
  // header.
  isWealthMutiple = I32At(Msg, 16);
  f.lbwealth->setText(QString::number(isWealthMutiple));
  PlaceWealthIndicator();
  f.Imgwealth->show();
  f.lbwealth->show();
}

void Session::OnHandStart(CmdInfo& info) {
  MainForm& f = *c.mainForm;
  // The seven-character string lets the index pick any of its positions 0..6; for example, 3 gives
  // 东.
  const int d = GetBitIndex(info.seat);
  f.Zhuang->setText(QStringLiteral("北西南东北西南").mid(d, 1));
  for (long i = 0; i <= 3; ++i) {
    // Only the first custom entry whose seat matches is marked as dealer.
    if (custom[i].seat == info.seat) {
      custom[i].isDealer = -1;
      break;
    }
  }
  // The table window is restored only when it is minimized or maximized and HideAllMode is off.
  if ((f.isMinimized() || f.isMaximized()) && !HideAllMode) {
    f.showNormal();
    MinimizeLobby();
    f.setFocus();
  }
  // Bytes 268..271 keep their 32 bits unchanged when read through signed and then stored as
  // unsigned.
  ReconId = static_cast<uint32_t>(I32At(Msg, 268));
  f.ImgShuffle->hide();
  f.LblShuffle->hide();
  f.WebBrowser2->hide();
  // Sets ContinueState and the buy flag, so the next continue question runs its setup again.
  ContinueState = true;
  c.shop.g_start_buy_flg = true;
}

void Session::PlaceWealthIndicator() {
  MainForm& f = *c.mainForm;
  // L is the number of characters in the trimmed multiple text, which decides the offsets and font
  // size below.
  const int L = static_cast<int>(f.lbwealth->text().trimmed().size());
  QFont font = f.lbwealth->font();
  const int bx = c.table.BeishuX, by = c.table.BeishuY;
  if (ScaleX < 1.0f) {
    f.Imgwealth->move(f.Imgwealth->x(), f.Time_Img->y() + f.Time_Img->height() + 4);
    f.lbwealth->move(f.lbwealth->x(), f.Imgwealth->y() + 4);
    if (L <= 3) {
      f.Imgwealth->move(f.Time_Img->x() - 16, f.Imgwealth->y());
      font.setPointSize(16);
    } else if (L == 4) {
      f.Imgwealth->move(f.Time_Img->x() - 24, f.Imgwealth->y());
      font.setPointSize(16);
    } else {
      // Five or more characters shift the image left by 10·ScaleX for each character past 4. For
      // example, ScaleX 0.8 and L = 6 give 718.4 − 16 = 702.
      f.Imgwealth->move(static_cast<int>(898 * ScaleX - 10 * ScaleX * (L - 4)), f.Imgwealth->y());
      font.setPointSize(13);
    }
    f.lbwealth->move(f.Imgwealth->x() + 52, f.lbwealth->y());
  } else {
    // k counts the characters past 6. With ScaleX 1, bx 700 and L = 8, the image goes to 704 − 16
    // = 688.
    const int k = L > 6 ? L - 6 : 0;
    if (L <= 4) {
      f.Imgwealth->move(f.Time_Img->x(), static_cast<int>((608 - by) * ScaleY));
      font.setPointSize(16);
      f.lbwealth->move(static_cast<int>((bx + 50) * ScaleX + 16),
                       static_cast<int>((608 - by) * ScaleY + 3 * ScaleY));
    } else {
      f.Imgwealth->move(static_cast<int>((bx + 4) * ScaleX - 8 * ScaleX * k), f.Imgwealth->y());
      font.setPointSize(13);
      f.lbwealth->move(static_cast<int>((bx + 56) * ScaleX - 8 * ScaleX * k),
                       static_cast<int>((612 - by) * ScaleY));
    }
  }
  // The font is changed on a copy and set only here, after both layout paths have chosen its size.
  f.lbwealth->setFont(font);
}

}  // namespace qv
