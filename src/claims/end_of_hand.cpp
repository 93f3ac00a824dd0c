// Closing a won hand: the settlement window, balances and session totals, the
// session record row, the record file, and the countdown to the next hand.
#include <QLabel>
#include <QListWidget>

#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/prop_lines.h"
#include "claims/score_form.h"
#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/saturating.h"
#include "session/session.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv {

namespace {
// A low byte of 1 in column 13 means gold coins; any other value is taken as gold bars.
bool GoldCoins(const Table& t, long seat) { return (t.EndScoreTab[seat][13] & 0xFF) == 1; }
QString CurrencyWord(const Table& t, long seat) {
  return GoldCoins(t, seat) ? QStringLiteral("金币") : QStringLiteral("金条");
}
}  // namespace

void Claims::AddPropsResult(long seat) {
  GameState& g = c.game;
  Table& t = c.table;
  Shop& shop = c.shop;
  // A seat with nothing pending leaves lists and scores untouched; the clearing below makes a
  // second call for the same seat add nothing.
  if (shop.Prop_ScoreStr[seat].isEmpty()) return;
  shop.Prop_ScoreLine = shop.Prop_ScoreStr[seat].split(QChar('|'));
  AddScoreLine(seat, QString());
  for (const QString& line : shop.Prop_ScoreLine) {
    const PropLine p = SplitPropLine(line);
    if (p.colour) SetScoreColour(seat, *p.colour);
    AddScoreLine(seat, p.text);
  }
  AddScoreLine(seat, QString());
  t.HandScore[seat] += shop.Prop_ScoreNum[seat];
  // The balance takes the props score without the floor at 0 that ShowEndScore applies.
  g.Detail[seat].gold += shop.Prop_ScoreNum[seat];
  g.SessionScore[seat] += shop.Prop_ScoreNum[seat];
  shop.Prop_ScoreNum[seat] = 0;
  shop.Prop_ScoreStr[seat].clear();
  shop.ClearScoreText();
}

void Claims::ShowEndScore() {
  GameState& g = c.game;
  Session& s = c.session;
  Table& t = c.table;
  Shop& shop = c.shop;
  MainForm& f = *c.mainForm;
  ScoreForm& w = Score();
  HeroForm& hero = Hero();

  hero.Num->addItem(FillSpace(QString::number(g.juNum), 12));
  // With no winner the last seat with a positive score wins: scores 0, 5, 0, 3 give WinSeat 3.
  if (t.WinSeat < 0)
    for (long i = 0; i <= 3; ++i)
      if (t.HandScore[i] > 0) t.WinSeat = static_cast<int16_t>(i);
  bool allZero = true;
  for (long i = 0; i <= 3; ++i)
    if (t.HandScore[i] != 0) allZero = false;
  for (long i = 0; i <= 3; ++i) {
    AddScoreLine(i, QStringLiteral("初始：") + NumText(OpeningGold[i]));
    // The room base is the low byte of column 11.
    AddScoreLine(i, QStringLiteral("房间底金:  ") + QString::number(t.EndScoreTab[i][11] & 0xFF));
    AddScoreLine(i, QString());
  }
  ShowScoreItem();

  for (long i = 0; i <= 3; ++i) {
    UserDetail& d = g.Detail[i];
    auto add = [&](const QString& text) { AddScoreLine(i, text); };
    const double score = t.HandScore[i];
    g.SessionScore[i] += score;
    // The balance floors at 0, so gold 30 and score -50 give 0; a zero score still counts as a win
    // when the seat's total is positive.
    d.gold = std::max(0.0, d.gold + score);
    if (score > 0 || (score == 0 && g.custom[i].total > 0))
      SaturatingIncrement(d.winCount);
    else
      SaturatingIncrement(d.loseCount);
    d.points += score;
    // A negative points figure is reset to 1, not 0.
    if (d.points < 0) d.points = 1;
    add(QStringLiteral("===================="));
    const bool coins = GoldCoins(t, i);
    if (!allZero) {
      // The stored subtotal itself is negated when the total is negative.
      if (g.custom[i].total < 0) t.SubTotal[i] = -t.SubTotal[i];
      add(QStringLiteral("小计:") + NumText(t.SubTotal[i]));
      if (g.isWealthMutiple != 0) add(QStringLiteral("财富加倍 ×") + t.WealthText);
    }
    add((coins ? QStringLiteral("总分：") : QStringLiteral("总分： ")) +
        QString::number(g.custom[i].total) + CurrencyWord(t, i));
    add(QString());
    // With gold coins only a loser's result can hit the cap.
    const bool capped = c.table.FengDing[i] > 0 && (!coins || score <= 0);
    add(capped ? QStringLiteral("封顶") : QString());
  }

  // The result text stands under the winner, or under everybody else for code
  // 8. A list line ends at a NUL, as the text's field does.
  const QString result = t.ResultText.section(QChar(0), 0, 0);
  if (t.WinSeat >= 0) {
    // With code 8 the winner's list gets no line and every other list gets the text; otherwise the
    // winner gets the text and the rest an empty line.
    const bool others = (t.EndScoreTab[t.WinSeat][0] & 0xFF) == 8;
    for (long i = 0; i <= 3; ++i) {
      if (i == t.WinSeat)
        if (!others) AddScoreLine(i, result);
      if (i != t.WinSeat) AddScoreLine(i, others ? result : QString());
    }
  } else {
    for (long i = 0; i <= 3; ++i) AddScoreLine(i, QString());
  }

  // This list line prints HandScore before AddPropsResult adds the props score; the cash, list i +
  // 4 and the session-record grade come after it and include that score.
  for (long i = 0; i <= 3; ++i) {
    const QString word = CurrencyWord(t, i);
    AddScoreLine(i, QStringLiteral("最终分：") + NumText(t.HandScore[i]) + word);
    SetScoreColour(i, 0);
    AddPropsResult(i);
    // Empty seats keep their cash text.
    if (!g.custom[i].name.isEmpty()) f.Cash[i]->setText(NumText(g.Detail[i].gold) + word);
    AddScoreLine(i + 4, QStringLiteral("最终分：") + NumText(t.HandScore[i]) + word);
    hero.Grade[i]->addItem(FillSpace(NumText(t.HandScore[i]), 9) + word);
    hero.sumScore[i]->setText(NumText(g.SessionScore[i]) + word);
  }

  for (long i = 0; i <= 3; ++i) ShowRecordUser(w, static_cast<int>(i));
  // A minimised main window gets no centred settlement and no prize timing.
  if (!f.isMinimized()) {
    CentreOverTable(w);
    shop.PrizeShowEndOn = true;
    shop.PrizeShowTime = c.svc.clock->NowMs();
  }

  g.isGaming = g.StartClicked = false;
  ShowContinuePrompts();
  shop.ResetJadeTask();
  s.HoldLeave = false;
  if (!g.isWatching) {
    // Only players start the 15 countdown; spectators go straight on to saving the record.
    c.table.StartNextCountdown(15);
    shop.ResetJadeTask();
  }
  // Saved once every list line and balance is final, and before the plug-in end, so the settlement
  // is already on screen then.
  SaveGameRecord(g.juNum);
  SettlePropsEnd();
}

// The settlement is on screen: a plug-in whose end was put off ends now,
// else it is told the settlement is shown.
void Claims::SettlePropsEnd() {
  Shop& shop = c.shop;
  // A deferred end calls ExitProp only while the plug-in state is above 0; either way the end
  // state goes back to 0.
  if (shop.Prop_EndWait) {
    if (shop.Prop_GameDllState > 0) shop.ExitProp(0);
    shop.Prop_EndState = 0;
  } else {
    shop.Prop_EndState = 2;
  }
}

}  // namespace qv
