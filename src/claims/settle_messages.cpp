// Settlement messages
#include <QLabel>
#include <QListWidget>

#include "chat/chat.h"
#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "game/user_detail.h"
#include "match/match.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "protocol/received_records.h"
#include "protocol/text_fields.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

void Claims::OnSettle(const msg::SettleTotal& m) {
  CmdInfo info = m.head;
  Table& t = c.table;
  // Resets the row counter, so the next hand's first OnResult gets row number 1.
  c.game.ResultRowNo = 0;
  c.session.HoldSmoke = c.session.HoldSmoke2 = true;
  c.session.HoldSmokeBuff.fill(0);
  c.session.HoldSmokeBuff2.fill(0);
  c.session.HoldLeave = true;
  if (c.game.ZhahuShown) {
    c.chat.HideNoticeBar();
    c.game.ZhahuShown = false;
  }
  // Only the low four bits carry the seat's bit. GetBitIndex turns that bit into a seat, and
  // RelativeSeat makes it relative to this player's seat 0.
  info.seat &= 0xF;
  const long s = RelativeSeat(GetBitIndex(c.game.custom[0].seat), GetBitIndex(info.seat));
  c.game.HandStarted = false;
  ScoreForm& score = Score();
  // The seat's score items (s) and its final-score line (s + 4) are cleared together.
  ClearScoreList(s);
  ClearScoreList(s + 4);
  for (long i = 0; i <= 19; ++i)
    if (score.yifupai[i]) score.yifupai[i]->SetPicture(QPixmap());
  // The total travels in 64 bits but must fit 32, before and after the sign.
  const int32_t total = CLng(m.total);
  // Value[1] of 0 means a loss: a total of 30 is stored as -30.
  c.game.custom[s].total =
      static_cast<uint8_t>(m.head.Value[1]) == 0 ? CLng(-static_cast<long long>(total)) : total;
  // Fen_Num counts the four seats' totals, and only the fourth goes on to housekeeping.
  ++t.Fen_Num;
  if (t.Fen_Num != 4) return;
  SettleHousekeeping();
  if (c.game.HideAllMode) {
    MainForm& f = *c.mainForm;
    f.showNormal();
    c.session.RestoreLobby();
    f.activateWindow();
    f.setFocus();
    c.game.HideAllMode = false;
  }
}

void Claims::SettleHousekeeping() {
  MainForm& f = *c.mainForm;
  Shop& shop = c.shop;
  if (c.match.G_MatchType >= 2) c.session.TimerKeepAlive->SetEnabled(true);
  // A pending chip purchase is sent once, then cleared so it is not sent again.
  if (shop.g_can_buy_flg) {
    shop.SendChipCmd(2, 3, shop.g_buy_smoke_num);
    shop.g_can_buy_flg = false;
    shop.g_buy_smoke_num = 0;
  }
  f.Img_chip_bt->setEnabled(true);
  c.media.SetPictureFromRes(652, QStringLiteral("GIF"), *f.Img_chip_bt);
  f.Img_chip_bt->setProperty("Tag", QStringLiteral("0"));
  // When chipNeedUpdate is set, the init is skipped this time and the flag is cleared.
  if (!shop.chipNeedUpdate)
    shop.InitChipBet(true);
  else
    shop.chipNeedUpdate = false;
  // Reset here so that OnResult can count its own four rows from zero.
  c.table.Fen_Num = 0;
  // If any seat has a nonzero total, the hand was won, and the result rows take it from here. Only
  // all-zero totals mean a drawn hand.
  for (long i = 0; i <= 3; ++i)
    if (c.game.custom[i].total != 0) return;
  ShowDrawnHand();
}

void Claims::ShowDrawnHand() {
  Shop& shop = c.shop;
  Claims& claims = *this;
  ScoreForm& score = claims.Score();
  for (long i = 0; i <= 3; ++i) claims.ShowRecordUser(score, static_cast<int>(i));
  // When the props are active they settle the drawn hand; otherwise the drawn lines are written
  // here.
  if (shop.Prop_GameDllState > 0) {
    shop.Prop_ScoreReady = true;
    shop.Prop_HuangZhuang = true;
    shop.AskPropsScore();
  } else {
    c.game.isGaming = false;
    c.game.HuangZhuang = true;
    HeroForm& hero = claims.Hero();
    hero.Num->addItem(FillSpace(QString::number(c.game.juNum), 12));
    for (long i = 0; i <= 3; ++i) {
      claims.AddScoreLine(i, QStringLiteral("      黄  庄"));
      claims.AddScoreLine(i + 4, QStringLiteral("最终分：0金币"));
      hero.Grade[i]->addItem(FillSpace(QStringLiteral("0"), 9) + QStringLiteral("金币"));
    }
    if (!c.game.HideAllMode) score.show();
    // Saved after the lines are added, since the record is written from the sheet.
    claims.SaveGameRecord(c.game.juNum);
    ShowContinuePrompts();
    // A watcher starts no countdown.
    if (!c.game.isWatching) c.table.StartNextCountdown(15);
  }
  c.session.HoldLeave = false;
}

void Claims::OnResult(const msg::ResultRow& m) {
  CmdInfo info = m.head;
  Table& t = c.table;
  // Counts 1, 2, 3, then 0 within a hand: the first row gives 1 and the fourth wraps to 0.
  c.game.ResultRowNo = static_cast<int16_t>((c.game.ResultRowNo + 1) & 3);
  info.seat &= 0xF;
  const long s = RelativeSeat(GetBitIndex(c.game.custom[0].seat), GetBitIndex(info.seat));
  t.SubTotal[s] = m.subtotal;
  // The winning hand is reset and filled only from the hand's first row.
  if (c.game.ResultRowNo == 1) {
    for (long i = 0; i <= 3; ++i) t.zhanjianGang[i] = t.zhanjimingGang[i] = t.zhanjiPeng[i] = 0;
    for (long i = 0; i <= 19; ++i) t.zhanjipai[i] = 0;
    // Each count stands before its tile codes; a count past its list is an error.
    auto copy = [&](uint8_t count, const auto& codes, auto& list) {
      for (long k = 0; k < count; ++k) list[k] = codes[k];
    };
    copy(m.concealedKongCount, m.concealedKongs, t.zhanjianGang);
    copy(m.exposedKongCount, m.exposedKongs, t.zhanjimingGang);
    copy(m.pengCount, m.pengs, t.zhanjiPeng);
    copy(m.handCount, m.handTiles, t.zhanjipai);
    // One exposed kong, one peng and 8 hand tiles give 4 + 3 + 8 = 15 tiles.
    t.zhanjiHuNum = static_cast<int16_t>(4 * m.concealedKongCount + 4 * m.exposedKongCount +
                                         3 * m.pengCount + m.handCount);
  }
  CheckedArray<int16_t, 0, 16>& row = t.EndScoreTab[s];
  // kindHigh 1 with winner 1 packs to 17; WinLine treats any value above 0 as the winner.
  row[0] = static_cast<int16_t>(m.kindHigh * 16 + m.winner);
  // Items 1..10 keep their positions, which ShowScoreItem reads by index.
  for (long k = 1; k <= 10; ++k) row[k] = m.items[k];
  // Value[0] is the high byte and Value[1] the low byte.
  row[11] = CInt(info.Value[0] * 256 + info.Value[1]);
  row[13] = info.Value[3];
  ++t.Fen_Num;
  t.HandScore[s] = m.scoreNegative == 1 ? -m.handScore : m.handScore;
  if (m.capped & 0xF) c.table.FengDing[s] = 1;
  c.game.Detail[s].levelTitle = m.levelTitle;
  c.mainForm->Level[s]->setText(c.game.Detail[s].levelTitle);
  t.ResultText = m.resultText;
  if (t.Fen_Num != 4) return;
  // Each seat's gold at this point is kept as its opening gold.
  for (long i = 0; i <= 3; ++i) OpeningGold[i] = c.game.Detail[i].gold;
  Shop& shop = c.shop;
  // A drawn hand was settled at its fourth total; its rows change nothing
  // more, so the hand keeps one record row and one record section.
  if (c.game.HuangZhuang || shop.Prop_HuangZhuang) return;
  shop.Prop_ScoreReady = true;
  if (shop.Prop_GameDllState > 0)
    shop.AskPropsScore();
  else
    ShowEndScore();
}

void Claims::ShowContinuePrompts() {
  MainForm& f = *c.mainForm;
  // Re-enables the button and clears readySent, so that a ready message can be sent again.
  c.table.AnNiuDisabled[2] = false;
  c.game.readySent = false;
  // A hand settled after the game's end: the start button leads back to the
  // lobby, and the lines saying why the game is over stay.
  if (c.game.BackToLobby) return;
  // Both system lines are replaced with the continue prompt and the start-soon text.
  f.Sysmsg[0]->clear();
  f.Sysmsg[0]->addItem(Table::ContinuePromptText());
  f.Sysmsg[1]->clear();
  f.Sysmsg[1]->addItem(Table::StartSoonText());
}

}  // namespace qv
