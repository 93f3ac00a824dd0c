// The turn and next-hand countdowns, and the automatic play at their end.
#include <QLabel>

#include "app/client.h"
#include "app/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

namespace {
constexpr int kHideAllKey = 112;  // F1

// At least a second has passed since the last step, or the clock went back
// past midnight.
bool SecondPassed(double now, double& last) {
  const double d = now - last;
  // A hair of tolerance: times of day in seconds do not subtract exactly.
  if (d < 1 - 1e-6 && d >= 0) return false;
  last = now;
  return true;
}
}  // namespace

void Session::ShowCountdown(int16_t seconds) {
  MainForm& f = *c.mainForm;
  f.Number->setText(QString::number(seconds));
  SetNumberColour(seconds > 5 ? QColor(Qt::green) : QColor(Qt::red));
}

void Session::TurnCountdownStep() {
  if (!TurnCountOn || !TableEnabled) return;
  if (!SecondPassed(c.svc.clock->SecondsSinceMidnight(), TurnLastTime)) return;
  MainForm& f = *c.mainForm;
  // A second shows each value down to 0; the second after 0 the time is up.
  if (CountDownNum > 0) {
    --CountDownNum;
    ShowCountdown(CountDownNum);
    if (CountDownNum <= 5 && c.media.VoiceOn) {
      c.media.PlaySound(c.media.SoundFile[6], false);
      c.media.SetSoundVolume(3000);
    }
    return;
  }
  if (!OwnCountDown) {
    f.Time_Img->hide();
    f.Number->hide();
    CountDownNum = CountDownDef;
    TurnCountOn = false;
    return;
  }
  if (opState >= 2) return;
  if (!HideAllMode) {
    ++AutoPlayCount;
    if (AutoPlayLimit > 0 && AutoPlayCount >= AutoPlayLimit) {
      if (c.shop.Prop_GameDllState > 0) c.shop.SetKeyDown(kHideAllKey);
      c.interaction.Pic1_KeyDown(kHideAllKey, 0);
    }
  }
  if (ZhahuShown) {
    c.chat.HideNoticeBar();
    ZhahuShown = false;
  }
  f.Time_Img->hide();
  f.Number->hide();
  CountDownNum = CountDownDef;
  TurnCountOn = false;
  for (long i = 0; i <= 4; ++i) {
    f.Operation[i]->setEnabled(false);
    f.Operation[i]->hide();
    c.media.SetPictureFromRes(c.media.OperationPic[3 * i], QStringLiteral("GIF"), *f.Operation[i]);
    f.Gang[i]->setEnabled(false);
    f.Gang[i]->hide();
  }
  for (long i = 0; i <= 3; ++i) {
    f.pic_peng[i]->setEnabled(false);
    f.pic_peng[i]->hide();
  }
  for (long i = 0; i <= 5; ++i) {
    f.Chi[i]->setEnabled(false);
    f.Chi[i]->hide();
  }
  // One offer gets one answer: a win claim, or a pass unless the player
  // already answered.
  if (c.table.AutoHu && !opSent) {
    SendOperation(OP_HU);
    return;
  }
  if (!opSent) SendOperation(OP_GUO);
  if ((custom[0].handNum - 2) % 3 == 0) AutoDiscard();
}

void Session::SendOperation(int16_t op) {
  CmdInfo info;
  info.id = CMD_OPERATE;
  info.seat = custom[0].seat;
  info.Value[0] = op;
  SendCommand(info);
  opSent = true;
}

void Session::AutoDiscard() {
  AutoPlayFlag = true;
  if (TeskPhase) {
    for (long i = 0; i <= 3; ++i) {
      if (c.interaction.TeskClickable[i] != 1) continue;
      NoAutoSend = false;
      c.interaction.pic_TeskDummy_MouseDown(static_cast<int>(i), 1, 0, 0, 0);
    }
    return;
  }
  canOutCard = true;
  const SeatInfo& own = custom[0];
  for (long slot = own.handStart + own.handNum - 1; slot >= own.handStart; --slot) {
    const int16_t image = own.mj[slot].ind;
    bool stood = false;
    for (long i = 0; i < firstFourNum[0]; ++i)
      if (c.table.firstFourCardind[i] == image) stood = true;
    if (stood) continue;
    NoAutoSend = false;
    c.interaction.MJ_Image_MouseDown(image, 1, 0, 0, 0);
    return;
  }
}

void Session::NextCountdownStep() {
  if (!NextCountOn || !TableEnabled) return;
  if (!SecondPassed(c.svc.clock->SecondsSinceMidnight(), NextLastTime)) return;
  MainForm& f = *c.mainForm;
  // The next-hand countdown keeps its own seconds, so a turn countdown that
  // runs at the same time does not speed it up.
  if (NextCountDownNum > 0) {
    --NextCountDownNum;
    ShowCountdown(NextCountDownNum);
    return;
  }
  f.Number->hide();
  f.Time_Img->hide();
  if (!readySent) {
    c.media.SetPictureFromRes(c.media.AnNiuPic[6], QStringLiteral("GIF"), *f.AnNiu[2]);
    c.interaction.AnNiuDisabled[2] = true;
    c.table.ClearMJImage();
    c.table.InitDesk();
    c.table.ClearGameData();
    readySent = true;
  }
  CmdInfo info;
  info.id = CMD_CONTINUE;
  info.seat = custom[0].seat;
  info.Value[3] = 1;
  SendCommand(info);
  if (ShuffleWanted && ShuffleAllowed) {
    for (long i = 0; i <= 3; ++i) custom[i].seat = 0;
    f.ImgShuffle->show();
    f.ImgShuffle->raise();
    f.LblShuffle->show();
    f.LblShuffle->raise();
    TimerShuffle->SetInterval(300);
    TimerShuffle->SetEnabled(true);
    f.LblShuffle->setText(ShuffleText[0]);
    f.WebBrowser2->Navigate(AdUrl);
    f.WebBrowser2->raise();
    f.WebBrowser2->show();
    ShufflePhase = 0;
    ShuffleWanted = false;
    ShuffleShown = true;
  }
  NextCountOn = false;
}

void Session::StartNextCountdown(int16_t seconds) {
  NextCountOn = true;
  NextCountDownNum = seconds;
  // The first second is a whole one from now.
  NextLastTime = c.svc.clock->SecondsSinceMidnight();
  ShowCountdown(seconds);
  c.mainForm->Number->show();
  c.mainForm->Time_Img->show();
  c.mainForm->Time_Img->raise();
  c.mainForm->Number->raise();
}

}  // namespace qv
