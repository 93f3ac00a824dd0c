// A drawn hand in props mode: the round-end panel with the props results,
// the balances, the session record and the countdown to the next hand.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "desk/main_form.h"
#include "shop/shop.h"

namespace qv::test {
namespace {

// Every test starts from the same drawn hand in props mode: all four totals settle at 0, so the
// props results are due before the test calls ShowRoundScore.
class RoundEnd : public SettleTest {
 protected:
  Shop& shop = fx.c().shop;
  void SetUp() override {
    SettleTest::SetUp();
    // Props mode must be on before the settlement; otherwise the draw would not set
    // Prop_HuangZhuang, which the next assert requires.
    shop.Prop_GameDllState = 1;
    fx.SettleAll(0, 0, 0, 0);  // every total 0: a drawn hand, props results due
    ASSERT_TRUE(shop.Prop_HuangZhuang);
  }
  // Returns the text of the list's last row, or an empty string for an empty list, so an empty
  // list fails the comparison instead of reading a null item.
  static QString Last(const QListWidget* list) {
    return list->count() > 0 ? list->item(list->count() - 1)->text() : QString();
  }
};

TEST_F(RoundEnd, WithoutPropsTextsEverySeatShowsTheDrawAndZero) {
  claims.ShowRoundScore();
  ScoreForm& w = claims.Score();
  HeroForm& hero = claims.Hero();
  for (int s = 0; s <= 3; ++s) {
    EXPECT_EQ(Lines(w.State[s]), QStringList{QStringLiteral("      黄  庄")}) << s;
    EXPECT_EQ(Lines(w.State[s + 4]), QStringList{QStringLiteral("最终分：0金币")}) << s;
    EXPECT_EQ(Last(hero.Grade[s]), QStringLiteral("        0金币")) << s;
    EXPECT_EQ(t.HandScore[s], 0) << s;
  }
  EXPECT_EQ(Last(hero.Num), QStringLiteral("           3"));
  EXPECT_EQ(f.Cash[0]->text(), QStringLiteral("500金币"));
  EXPECT_FALSE(w.isHidden());
  EXPECT_FALSE(g.isGaming);
  EXPECT_EQ(shop.Prop_EndState, 2);
  EXPECT_EQ(Last(f.Sysmsg[0]), QStringLiteral("请点击【继续】按钮继续游戏！"));
  // The 15 seconds here match CountDownNum and the Number label checked below.
  EXPECT_EQ(Last(f.Sysmsg[1]), QStringLiteral("游戏将在15秒内开始"));
  EXPECT_FALSE(t.AnNiuDisabled[2]);
  EXPECT_TRUE(g.NextCountOn);
  EXPECT_EQ(g.CountDownNum, 15);
  EXPECT_EQ(f.Number->text(), QStringLiteral("15"));
  EXPECT_FALSE(f.Number->isHidden());
}

TEST_F(RoundEnd, PropsLinesAreListedWithoutColourCodesAndTheScoreReachesTheBalances) {
  // Relative seat 1 is carol with 800.
  shop.Prop_ScoreStr[1] = QStringLiteral("道具收益：+50金币00065535|宝箱奖励 50 金币00000255");
  shop.Prop_ScoreNum[1] = 50;
  shop.Prop_ScoreText[0][1] = QStringLiteral("小红");
  const double sessionBefore = g.SessionScore[1];
  claims.ShowRoundScore();
  ScoreForm& w = claims.Score();
  const QString e;
  EXPECT_EQ(Lines(w.State[1]),
            (QStringList{QStringLiteral("      黄  庄"), e, QStringLiteral("道具收益：+50金币"),
                         QStringLiteral("宝箱奖励 50 金币"), e}));
  EXPECT_EQ(claims.sheet.colour[1], 255);
  EXPECT_EQ(Lines(w.State[5]), QStringList{QStringLiteral("最终分：50金币")});
  EXPECT_EQ(Last(claims.Hero().Grade[1]), QStringLiteral("       50金币"));
  // Carol's 800 plus the props score of 50 gives 850, both in Detail and on her Cash label.
  EXPECT_EQ(g.Detail[1].gold, 850);
  EXPECT_EQ(f.Cash[1]->text(), QStringLiteral("850金币"));
  EXPECT_EQ(g.SessionScore[1], sessionBefore + 50);
  EXPECT_EQ(claims.Hero().sumScore[1]->text(), QString::number(sessionBefore + 50) + "金币");
  // The props fields are emptied once shown, so the next round-end does not list them again.
  EXPECT_EQ(shop.Prop_ScoreNum[1], 0);
  EXPECT_TRUE(shop.Prop_ScoreStr[1].isEmpty());
  EXPECT_TRUE(shop.Prop_ScoreText[0][1].isEmpty());
  // Seat 0 has no props text, so it keeps only the draw line.
  EXPECT_EQ(Lines(w.State[0]), QStringList{QStringLiteral("      黄  庄")});
}

// With a deferred end and HideAllMode, the panel stays hidden, but the countdown to the next hand
// still starts.
TEST_F(RoundEnd, ADeferredEndEndsThePluginAndHideAllKeepsThePanelHidden) {
  shop.Prop_EndWait = true;
  g.HideAllMode = true;
  claims.ShowRoundScore();
  EXPECT_EQ(shop.Prop_EndState, 0);
  EXPECT_LE(shop.Prop_GameDllState, 0);
  EXPECT_TRUE(claims.Score().isHidden());
  EXPECT_TRUE(g.NextCountOn);
}

}  // namespace
}  // namespace qv::test
