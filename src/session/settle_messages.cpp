// The settlement messages: one total per seat (9), then one settlement row per
// seat (17). The fourth of each kind closes the hand.
#include <QLabel>
#include <QListWidget>

#include "app/client.h"
#include "app/main_form.h"
#include "chat/chat.h"
#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "interaction/interaction.h"
#include "match/match.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "protocol/received_records.h"
#include "protocol/text_fields.h"
#include "session/session.h"
#include "session/tiles.h"
#include "session/user_detail.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

// ResultRowNo goes back to 0 here so that the four OnResult rows that follow number 1, 2, 3, 0.
// Fen_Num counts these totals, and only the fourth one goes on to the housekeeping.
void Session::OnSettle(CmdInfo& info) {
  Table& t = c.table;
  ResultRowNo = 0;
  HoldSmoke = HoldSmoke2 = true;
  HoldSmokeBuff.fill(0);
  HoldSmokeBuff2.fill(0);
  HoldLeave = true;
  if (ZhahuShown) {
    c.chat.HideNoticeBar();
    ZhahuShown = false;
  }
  // Only the low four bits of the seat byte name the seat; RelativeSeat then turns it into 0..3
  // counted from the own seat.
  info.seat &= 0xF;
  const long s = RelativeSeat(GetBitIndex(custom[0].seat), GetBitIndex(info.seat));
  HandStarted = false;
  ScoreForm& score = c.claims.Score();
  score.State[s]->clear();
  // Each seat owns two score lines, State[s] and State[s + 4], and both are emptied before the
  // hand's text is written.
  score.State[s + 4]->clear();
  for (long i = 0; i <= 19; ++i)
    if (score.yifupai[i]) score.yifupai[i]->SetPicture(QPixmap());
  // The total travels in 64 bits but must fit 32, before and after the sign.
  const int32_t total = CLng(static_cast<int64_t>(ReadU64LE(Msg, 16)));
  // Msg[11] == 0 marks a loss, so the total is negated; for example, 500 is stored as -500.
  custom[s].total = Msg[11] == 0 ? CLng(-static_cast<long long>(total)) : total;
  ++t.Fen_Num;
  // Fen_Num is shared with OnResult, and SettleHousekeeping sets it back to 0 so that the result
  // rows count from zero.
  if (t.Fen_Num != 4) return;
  SettleHousekeeping();
  if (HideAllMode) {
    MainForm& f = *c.mainForm;
    f.showNormal();
    RestoreLobby();
    f.activateWindow();
    f.setFocus();
    HideAllMode = false;
  }
}

void Session::SettleHousekeeping() {
  MainForm& f = *c.mainForm;
  Shop& shop = c.shop;
  if (c.match.G_MatchType >= 2) TimerKeepAlive->SetEnabled(true);
  // A purchase queued during the hand is sent once here, and its count and flag are cleared so it
  // is not sent again.
  if (shop.g_can_buy_flg) {
    shop.SendChipCmd(2, 3, shop.g_buy_smoke_num);
    shop.g_can_buy_flg = false;
    shop.g_buy_smoke_num = 0;
  }
  f.Img_chip_bt->setEnabled(true);
  c.media.SetPictureFromRes(652, QStringLiteral("GIF"), *f.Img_chip_bt);
  f.Img_chip_bt->setProperty("Tag", QStringLiteral("0"));
  // InitChipBet runs unless an update is pending, in which case only the pending flag is cleared.
  if (!shop.chipNeedUpdate)
    shop.InitChipBet(true);
  else
    shop.chipNeedUpdate = false;
  c.table.Fen_Num = 0;
  // A single non-zero total ends the method; all four totals at zero mean a drawn hand.
  for (long i = 0; i <= 3; ++i)
    if (custom[i].total != 0) return;
  ShowDrawnHand();
}

// With props active, the drawn hand is handed to AskPropsScore and marked through
// Prop_HuangZhuang; otherwise the score and hero lists are filled with zero results here. Either
// flag makes OnResult skip its end score.
void Session::ShowDrawnHand() {
  Shop& shop = c.shop;
  Claims& claims = c.claims;
  ScoreForm& score = claims.Score();
  for (long i = 0; i <= 3; ++i) claims.ShowRecordUser(score, static_cast<int>(i));
  if (shop.Prop_GameDllState > 0) {
    shop.Prop_ScoreReady = true;
    shop.Prop_HuangZhuang = true;
    shop.AskPropsScore();
  } else {
    isGaming = false;
    HuangZhuang = true;
    HeroForm& hero = claims.Hero();
    hero.Num->addItem(FillSpace(QString::number(juNum), 12));
    for (long i = 0; i <= 3; ++i) {
      score.State[i]->addItem(QStringLiteral("      黄  庄"));
      score.State[i + 4]->addItem(QStringLiteral("最终分：0金币"));
      hero.Grade[i]->addItem(FillSpace(QStringLiteral("0"), 9) + QStringLiteral("金币"));
    }
    if (!HideAllMode) score.show();
    claims.SaveGameRecord(juNum);
    ShowContinuePrompts();
    // Only a seated player gets the 15-second countdown, which matches the prompt
    // ShowContinuePrompts writes.
    if (!isWatching) StartNextCountdown(15);
  }
  // HoldLeave was set in OnSettle; on the drawn path it is released here.
  HoldLeave = false;
}

void Session::OnResult(CmdInfo& info) {
  Table& t = c.table;
  // The row number wraps at four; for example, (3 + 1) & 3 gives 0. Only the row numbered 1, the
  // first after OnSettle, refills the record tile lists.
  ResultRowNo = static_cast<int16_t>((ResultRowNo + 1) & 3);
  info.seat &= 0xF;
  const long s = RelativeSeat(GetBitIndex(custom[0].seat), GetBitIndex(info.seat));
  t.SubTotal[s] = U64AsDouble(Msg, 57);
  if (ResultRowNo == 1) {
    for (long i = 0; i <= 3; ++i) t.zhanjianGang[i] = t.zhanjimingGang[i] = t.zhanjiPeng[i] = 0;
    for (long i = 0; i <= 19; ++i) t.zhanjipai[i] = 0;
    // Each count stands before its tile codes; a count past its list is an error.
    auto copy = [&](long at, auto& list) {
      // A list gets exactly Msg[at] codes starting at at + 1; for example, the count at 66 covers
      // 67 onward, and the next count sits at 71.
      for (long k = 0; k < Msg[at]; ++k) list[k] = Msg[at + 1 + k];
    };
    copy(66, t.zhanjianGang);
    copy(71, t.zhanjimingGang);
    copy(76, t.zhanjiPeng);
    copy(81, t.zhanjipai);
    // The counts at 66, 71, 76 and 81 weigh 4, 4, 3 and 1; counts of 1, 0, 2 and 5 give 4 + 0 + 6
    // + 5 = 15.
    t.zhanjiHuNum = static_cast<int16_t>(4 * Msg[66] + 4 * Msg[71] + 3 * Msg[76] + Msg[81]);
  }
  CheckedArray<int16_t, 0, 16>& row = t.EndScoreTab[s];
  // Two bytes make one value; Msg[16] = 2 and Msg[17] = 5 give 37. Row entries 1..10 then copy
  // bytes 18..27.
  row[0] = static_cast<int16_t>(Msg[16] * 16 + Msg[17]);
  for (long k = 1; k <= 10; ++k) row[k] = Msg[17 + k];
  // Value[0] is the high byte and Value[1] the low byte; row[12] is not written here.
  row[11] = CInt(info.Value[0] * 256 + info.Value[1]);
  row[13] = info.Value[3];
  ++t.Fen_Num;
  // Msg[28] == 1 negates the signed amount read at byte 33.
  t.HandScore[s] = Msg[28] == 1 ? -SignedLE64AsDouble(Msg, 33) : SignedLE64AsDouble(Msg, 33);
  // A non-zero low nibble in Msg[31] sets FengDing for the seat, and nothing here clears it.
  if (Msg[31] & 0xF) c.claims.FengDing[s] = 1;
  Detail[s].levelTitle = DoubleByteText(Msg, 41, 56);
  c.mainForm->Level[s]->setText(Detail[s].levelTitle);
  t.ResultText = msg::ResultRow::Decode(Msg).resultText;
  if (t.Fen_Num != 4) return;
  Shop& shop = c.shop;
  // A drawn hand was settled at its fourth total; its rows change nothing
  // more, so the hand keeps one record row and one record section.
  if (HuangZhuang || shop.Prop_HuangZhuang) return;
  // Prop_ScoreReady is set on both paths; AskPropsScore is used only while props are active.
  shop.Prop_ScoreReady = true;
  if (shop.Prop_GameDllState > 0)
    shop.AskPropsScore();
  else
    c.claims.ShowEndScore();
}

// Button 2 is enabled again and readySent is cleared, so the ready flow and the reset at three
// players can run again.
void Session::ShowContinuePrompts() {
  MainForm& f = *c.mainForm;
  f.Sysmsg[0]->clear();
  f.Sysmsg[0]->addItem(QStringLiteral("请点击【继续】按钮继续游戏！"));
  c.interaction.AnNiuDisabled[2] = false;
  readySent = false;
  f.Sysmsg[1]->clear();
  f.Sysmsg[1]->addItem(QStringLiteral("游戏将在15秒内开始"));
}

}  // namespace qv
