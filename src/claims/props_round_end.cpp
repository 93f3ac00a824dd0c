// A drawn hand in props mode: the settlement window with every seat's props
// result, the session record, and the countdown to the next hand.
#include <QLabel>
#include <QListWidget>

#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/main_form.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

void Claims::ShowRoundScore() {
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  ScoreForm& w = Score();
  HeroForm& hero = Hero();
  const QString coins = QStringLiteral("金币");

  g.isGaming = false;
  HideSettlementTiles();
  hero.Num->addItem(FillSpace(QString::number(g.juNum), 12));
  for (long s = 0; s <= 3; ++s) {
    AddScoreLine(s, QStringLiteral("      黄  庄"));
    t.HandScore[s] = 0;
    AddPropsResult(s);
    f.Cash[s]->setText(NumText(g.Detail[s].gold) + coins);
    AddScoreLine(s + 4, QStringLiteral("最终分：") + NumText(t.HandScore[s]) + coins);
    hero.Grade[s]->addItem(FillSpace(NumText(t.HandScore[s]), 9) + coins);
    hero.sumScore[s]->setText(NumText(g.SessionScore[s]) + coins);
  }
  if (!g.HideAllMode) {
    CentreOverTable(w);
    w.show();
  }
  SaveGameRecord(g.juNum);
  SettlePropsEnd();
  ShowContinuePrompts();
  if (!g.isWatching) t.StartNextCountdown(15);
}

}  // namespace qv
