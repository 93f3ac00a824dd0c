// Countdowns and the automatic play at their end
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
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

void Table::ShowCountdown(int16_t seconds) {
  MainForm& f = *c.mainForm;
  f.Number->setText(QString::number(seconds));
  SetNumberColour(seconds > 5 ? QColor(Qt::green) : QColor(Qt::red));
}

void Table::TurnCountdownStep() {
  if (!c.game.TurnCountOn || !c.game.TableEnabled) return;
  if (!SecondPassed(c.svc.clock->SecondsSinceMidnight(), c.game.TurnLastTime)) return;
  MainForm& f = *c.mainForm;
  // A second shows each value down to 0; the second after 0 the time is up.
  if (c.game.CountDownNum > 0) {
    --c.game.CountDownNum;
    ShowCountdown(c.game.CountDownNum);
    if (c.game.CountDownNum <= 5 && c.media.VoiceOn) {
      c.media.PlaySound(c.media.SoundFile[6], false);
      c.media.SetSoundVolume(3000);
    }
    return;
  }
  if (!c.game.OwnCountDown) {
    f.Time_Img->hide();
    f.Number->hide();
    c.game.CountDownNum = c.game.CountDownDef;
    c.game.TurnCountOn = false;
    return;
  }
  if (c.game.opState >= 2) return;
  if (!c.game.HideAllMode) {
    ++c.game.AutoPlayCount;
    if (c.game.AutoPlayLimit > 0 && c.game.AutoPlayCount >= c.game.AutoPlayLimit) {
      if (c.shop.Prop_GameDllState > 0) c.shop.SetKeyDown(kHideAllKey);
      if (onHideAllKey) onHideAllKey();
    }
  }
  if (c.game.ZhahuShown) {
    c.chat.HideNoticeBar();
    c.game.ZhahuShown = false;
  }
  f.Time_Img->hide();
  f.Number->hide();
  c.game.CountDownNum = c.game.CountDownDef;
  c.game.TurnCountOn = false;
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
  // An offer that allows a win is answered with the win claim, whatever was
  // answered before, and no discard follows; otherwise a pass unless the
  // player already answered.
  if (AutoHu) {
    SendOperation(OP_HU);
    return;
  }
  if (!c.game.opSent) SendOperation(OP_GUO);
  if ((c.game.custom[0].handNum - 2) % 3 == 0) AutoDiscard();
}

void Table::SendOperation(int16_t op) {
  CmdInfo info;
  info.id = CMD_OPERATE;
  info.seat = c.game.custom[0].seat;
  info.Value[0] = op;
  c.session.SendCommand(info);
  c.game.opSent = true;
}

void Table::AutoDiscard() {
  c.game.AutoPlayFlag = true;
  if (c.game.TeskPhase) {
    for (long i = 0; i <= 3; ++i) {
      if (TeskClickable[i] != 1) continue;
      c.game.NoAutoSend = false;
      pic_TeskDummy_MouseDown(static_cast<int>(i), 1, 0, 0, 0);
    }
    return;
  }
  c.game.canOutCard = true;
  const SeatInfo& own = c.game.custom[0];
  for (long slot = own.handStart + own.handNum - 1; slot >= own.handStart; --slot) {
    const int16_t image = own.mj[slot].ind;
    bool stood = false;
    for (long i = 0; i < c.game.firstFourNum[0]; ++i)
      if (firstFourCardind[i] == image) stood = true;
    if (stood) continue;
    c.game.NoAutoSend = false;
    MJ_Image_MouseDown(image, 1, 0, 0, 0);
    return;
  }
}

void Table::NextCountdownStep() {
  if (!c.game.NextCountOn || !c.game.TableEnabled) return;
  if (!SecondPassed(c.svc.clock->SecondsSinceMidnight(), c.game.NextLastTime)) return;
  MainForm& f = *c.mainForm;
  // Both countdowns count the one CountDownNum shown in Number.
  if (c.game.CountDownNum > 0) {
    --c.game.CountDownNum;
    ShowCountdown(c.game.CountDownNum);
    return;
  }
  f.Number->hide();
  f.Time_Img->hide();
  if (!c.game.readySent) {
    c.media.SetPictureFromRes(c.media.AnNiuPic[6], QStringLiteral("GIF"), *f.AnNiu[2]);
    AnNiuDisabled[2] = true;
    ClearMJImage();
    InitDesk();
    ClearGameData();
    c.game.readySent = true;
  }
  CmdInfo info;
  info.id = CMD_CONTINUE;
  info.seat = c.game.custom[0].seat;
  info.Value[3] = 1;
  c.session.SendCommand(info);
  if (c.game.ShuffleWanted && c.game.ShuffleAllowed) {
    for (long i = 0; i <= 3; ++i) c.game.custom[i].seat = 0;
    ShowShuffleText();
    c.game.ShuffleWanted = false;
  }
  c.game.NextCountOn = false;
}

void Table::ShowShuffleText() {
  MainForm& f = *c.mainForm;
  f.ImgShuffle->show();
  f.ImgShuffle->raise();
  f.LblShuffle->show();
  f.LblShuffle->raise();
  c.session.TimerShuffle->SetInterval(300);
  c.session.TimerShuffle->SetEnabled(true);
  f.LblShuffle->setText(c.game.ShuffleText[0]);
  c.game.ShuffleShown = true;
  c.game.ShufflePhase = 0;
  f.WebBrowser2->Navigate(c.game.AdUrl);
  f.WebBrowser2->raise();
  f.WebBrowser2->show();
}

QString Table::StartSoonText() { return QStringLiteral("游戏将在15秒内开始"); }
QString Table::ContinuePromptText() { return QStringLiteral("请点击【继续】按钮继续游戏！"); }

void Table::StartNextCountdown(int16_t seconds) {
  // A hand settled after the game's end has no next hand: a clock counting
  // down to it would stand frozen, as the main loop no longer steps it.
  if (c.game.BackToLobby) return;
  c.game.NextCountOn = true;
  c.game.CountDownNum = seconds;
  // The first second is a whole one from now.
  c.game.NextLastTime = c.svc.clock->SecondsSinceMidnight();
  ShowCountdown(seconds);
  c.mainForm->Number->show();
  c.mainForm->Time_Img->show();
  c.mainForm->Time_Img->raise();
  c.mainForm->Number->raise();
}

void Table::EndCountdowns() {
  MainForm& f = *c.mainForm;
  c.game.NextCountOn = false;
  c.game.TurnCountOn = false;
  f.Number->hide();
  f.Time_Img->hide();
  for (QListWidget* list : f.Sysmsg) {
    for (int i = list->count() - 1; i >= 0; --i) {
      const QString line = list->item(i)->text();
      if (line == StartSoonText() || line == ContinuePromptText()) delete list->takeItem(i);
    }
  }
}

}  // namespace qv
