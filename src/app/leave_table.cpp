// Leaving the table
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "app/conductor.h"
#include "chat/chat.h"
#include "claims/claims.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "media/controls/inode_pic.h"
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

void Conductor::LeaveTable() {
  // The round goes on: after a game-over notice or the session's end the
  // client stays at the table, and a hand's settlement still owed (the props
  // plug-in's score, the chest round) is shown there. Leaving for good ends
  // the round first; the table reset always does.
  Frame leave;
  leave[3] = CMD_CONTINUE;
  leave[6] = c.game.custom[0].seat;
  if (c.svc.socket->State() == sckConnected) c.session.SendFrameNow(leave);
  c.session.StopLoopSections();
  c.session.TimerBong->SetEnabled(false);
  c.session.TimerKeepAlive->SetEnabled(false);
  c.session.WaitSec(c.game.Reconnected ? 0.8 : 0.4);
  c.game.g_bCanRecon = false;
  c.mainForm->LblShuffle->hide();
  c.mainForm->ImgShuffle->hide();
  c.session.TimerShuffle->SetEnabled(false);
  c.game.ShuffleWanted = false;
  c.game.ShuffleShown = false;
  c.chat.UnloadSpeakBoxes();
  c.mainForm->WebBrowser2->hide();
}

void Conductor::ResetTable() {
  MainForm& f = *c.mainForm;
  // Nothing waiting for this table may run on the next one.
  c.session.EndRound();
  c.game.isGaming = false;
  c.table.AnNiuDisabled[2] = true;
  c.game.juNum = 0;
  c.session.StopLoopSections();
  c.session.TimerBong->SetEnabled(false);
  c.session.TimerKeepAlive->SetEnabled(false);
  f.Sysmsg[0]->clear();
  f.Sysmsg[1]->clear();
  c.session.HoldLeave = false;
  c.svc.socket->Close();
  c.session.loginSent = false;
  for (int waited = 0; c.svc.socket->State() == sckConnected && waited < kCloseWaitMs; waited += 10)
    c.svc.clock->WaitMs(10);

  for (long i = 0; i <= 3; ++i) {
    f.Tou[i]->SetPicture(QPixmap());
    c.table.ShowSeatName(i, QString());
    f.Cash[i]->clear();
    f.Level[i]->clear();
    c.game.custom[i].name.clear();
    c.game.custom[i].seat = 0;
    ClearSeatFields(c.game.Detail[i]);
    f.img_vip[i]->hide();
    c.game.VipAniCount[i] = 0;
    c.game.VipAniFrame[i] = 0;
  }
  c.game.VipAniOn = false;
  c.claims.ClearRecordWindows();
  for (long i = 0; i <= 3; ++i) {
    c.table.ShowReadyMark(i, false);
    c.table.FengDing[i] = 0;
  }
  c.claims.HideSettlementTiles();
  for (long i = 0; i <= 2; ++i) f.Speak[i]->hide();
  f.Words->hide();
  f.Vundo->SetPicture(f.VundoImg->Picture(), f.VundoImg->ResId());
  c.game.StartBtnIdle = true;
  c.chat.ClearHistory();
  c.game.UserInNum = 0;
  c.game.isGaming = false;
  c.shop.DropDeferredOrder();
  f.QV_Image->hide();
  c.interaction.HideRuleWindow();
  c.game.readySent = false;
  f.showMinimized();
  c.game.AutoPlayCount = 0;
  c.game.AutoPlayFlag = false;
  c.windows.UnloadOtherExit();
  const QString record = c.claims.RecordFilePath();
  if (!c.svc.appDir.isEmpty() && QFile::exists(record)) QFile::remove(record);
  c.chat.UnloadSpeakBoxes();
  if (c.shop.Prop_GameDllState > 0) c.shop.ExitProp(0);
  f.lbwealth->setText(QStringLiteral("0"));
  f.lbwealth->hide();
  f.Imgwealth->hide();
  c.game.SeatBeishu.fill(0);
  for (QWidget* p :
       std::initializer_list<QWidget*>{f.ImgShowMatch, f.ImgShowSort, f.ImgOpenMatchBtn}) {
    p->hide();
    p->setEnabled(false);
  }
  f.Pic_matchDetail->hide();
  f.Pic_sortDetail->hide();
  c.shop.InitPrizeChip();
  c.shop.ShowBetPanel();
  f.lbl_matchtime->clear();
  f.lbl_matchtime->hide();
  c.shop.InitJadeTask();
}

}  // namespace qv
