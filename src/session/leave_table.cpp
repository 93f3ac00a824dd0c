// Leaving and resetting the table.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "app/client.h"
#include "app/main_form.h"
#include "chat/chat.h"
#include "claims/claims.h"
#include "interaction/interaction.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/socket.h"
#include "platform/web_pane.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

namespace {
// A closed socket should leave the connected state at once; never wait longer.
constexpr int kCloseWaitMs = 2000;
}  // namespace

void Session::LeaveTable() {
  Frame leave;
  leave[3] = CMD_CONTINUE;
  leave[6] = custom[0].seat;
  if (c.svc.socket->State() == sckConnected) SendFrameNow(leave);
  StopLoopSections();
  TimerBong->SetEnabled(false);
  TimerKeepAlive->SetEnabled(false);
  WaitSec(Reconnected ? 0.8 : 0.4);
  g_bCanRecon = false;
  c.mainForm->LblShuffle->hide();
  c.mainForm->ImgShuffle->hide();
  TimerShuffle->SetEnabled(false);
  ShuffleWanted = false;
  ShuffleShown = false;
  c.chat.UnloadSpeakBoxes();
  c.mainForm->WebBrowser2->hide();
}

void Session::StopLoopSections() {
  SendPending = RecvPending = LoginPending = BlinkOn = WatchConn = false;
  WatchTick = 0;
  DBQS_flag = false;
  DBQS_Num = 0;
  DBQ_click_time = 0;
  TurnCountOn = NextCountOn = PulseOn = false;
  PulseFlag = 0;
  PulseStart = SecondsSinceMidnight();
  BubbleOn = false;
  PulseElapsed = SecondsSinceMidnight();
}

void Session::ResetTable() {
  MainForm& f = *c.mainForm;
  isGaming = false;
  c.interaction.AnNiuDisabled[2] = true;
  juNum = 0;
  StopLoopSections();
  TimerBong->SetEnabled(false);
  TimerKeepAlive->SetEnabled(false);
  f.Sysmsg[0]->clear();
  f.Sysmsg[1]->clear();
  HoldLeave = false;
  c.svc.socket->Close();
  loginSent = false;
  for (int waited = 0; c.svc.socket->State() == sckConnected && waited < kCloseWaitMs; waited += 10)
    c.svc.clock->WaitMs(10);

  for (long i = 0; i <= 3; ++i) {
    f.Tou[i]->SetPicture(QPixmap());
    f.Nid[i]->clear();
    f.Cash[i]->clear();
    f.Level[i]->clear();
    custom[i].name.clear();
    custom[i].seat = 0;
    ClearSeatFields(Detail[i]);
    f.img_vip[i]->hide();
    VipAniCount[i] = 0;
    VipAniFrame[i] = 0;
  }
  VipAniOn = false;
  c.claims.ClearRecordWindows();
  for (long i = 0; i <= 3; ++i) {
    f.OK[i]->hide();
    c.claims.FengDing[i] = 0;
  }
  c.claims.HideSettlementTiles();
  for (long i = 0; i <= 2; ++i) f.Speak[i]->hide();
  f.Words->hide();
  f.Vundo->SetPicture(f.VundoImg->Picture(), f.VundoImg->ResId());
  StartBtnIdle = true;
  c.chat.ClearHistory();
  UserInNum = 0;
  isGaming = false;
  c.shop.g_start_buy_flg = false;
  c.shop.g_can_buy_flg = false;
  c.shop.g_buy_smoke_num = 0;
  f.QV_Image->hide();
  c.interaction.HideRuleWindow();
  readySent = false;
  f.showMinimized();
  AutoPlayCount = 0;
  AutoPlayFlag = false;
  c.UnloadOtherExit();
  const QString record = c.claims.RecordFilePath();
  if (!c.svc.appDir.isEmpty() && QFile::exists(record)) QFile::remove(record);
  c.chat.UnloadSpeakBoxes();
  if (c.shop.Prop_GameDllState > 0) c.shop.ExitProp(0);
  f.lbwealth->setText(QStringLiteral("0"));
  f.lbwealth->hide();
  f.Imgwealth->hide();
  SeatBeishu.fill(0);
  for (PictureCtl* p : {f.ImgShowMatch, f.ImgShowSort, f.ImgOpenMatchBtn}) {
    p->hide();
    p->setEnabled(false);
  }
  f.Pic_matchDetail->hide();
  f.Pic_sortDetail->hide();
  c.shop.InitPrizeChip();
  f.lbl_matchtime->clear();
  f.lbl_matchtime->hide();
  c.shop.InitJadeTask();
}

double Session::SecondsSinceMidnight() const { return c.svc.clock->SecondsSinceMidnight(); }

}  // namespace qv
