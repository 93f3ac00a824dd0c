// The end of a won hand: the settlement window's lines and tiles, balances,
// the session record and the countdown to the next hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "protocol/received_prize_news.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv::test {
namespace {

// The own seat wins self-drawn on a closed wait, dealer, one exposed kong.
void SelfDrawnWin(SettleFixture& fx) {
  fx.SettleAll(-300, -300, 900, -400);
  Row own{.seatBit = 4,
          .winType = 1,
          .score = 900,
          .cap = 1,
          .subtotal = 900,
          .result = QStringLiteral("自摸胡"),
          .mingGang = {0x25},
          .hand = {0x81, 0x81, 0x82}};
  own.items[1] = 2;  // closed wait
  own.items[3] = 1;  // one exposed kong
  own.items[8] = 1;  // dealer
  own.items[9] = 1;  // self-drawn
  // Every row carries the hand's result text; the last one received counts.
  fx.Rows(
      {own,
       {.seatBit = 2, .score = -300, .cap = 1, .subtotal = 300, .result = QStringLiteral("自摸胡")},
       {.seatBit = 1, .score = -300, .subtotal = 300, .result = QStringLiteral("自摸胡")},
       {.seatBit = 8, .score = -400, .subtotal = 400, .result = QStringLiteral("自摸胡")}});
}

class EndOfHandTest : public SettleTest {
 protected:
  int Face(int view, int code) {
    return fx.c().media.MJPic[TilePictureIndex(view, static_cast<int16_t>(code))];
  }
  void OwnSelfDrawnWin() { SelfDrawnWin(fx); }
  // Where the settlement window stands centred over the main window.
  QPoint OverMainWindow() {
    const ScoreForm& w = claims.Score();
    return {f.x() + (f.width() - w.width()) / 2, f.y() + (f.height() - w.height()) / 2};
  }
};

TEST_F(EndOfHandTest, AWonHandFillsEveryColumn) {
  OwnSelfDrawnWin();
  ScoreForm& w = claims.Score();
  const QString e;
  EXPECT_EQ(Lines(w.State[0]),
            (QStringList{"初始：500", "房间底金:  10", e, "卡胡    +15", "明杠    +5", e, e,
                         "庄家    +5", e, "自摸    ×2", e, "====================", "小计:900",
                         "总分：900金币", e, e, "自摸胡", "最终分：900金币"}));
  // A losing seat: its subtotal takes the sign of its total, and the cap shows.
  EXPECT_EQ(Lines(w.State[1]), (QStringList{"初始：800", "房间底金:  10", e, e, e, e, e, e, e, e, e,
                                            "====================", "小计:-300", "总分：-300金币",
                                            e, "封顶", e, "最终分：-300金币"}));
  EXPECT_EQ(Lines(w.State[4]), QStringList{"最终分：900金币"});
  EXPECT_EQ(Lines(w.State[7]), QStringList{"最终分：-400金币"});
  EXPECT_EQ(w.ListColor(0), 0);
  EXPECT_EQ(w.ID[1]->text(), QStringLiteral("小红"));
  EXPECT_EQ(t.WinSeat, 0);
  // A picture of the window for a person to look at.
  const QString dir = QDir::currentPath() + QStringLiteral("/artifacts");
  QDir().mkpath(dir);
  EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/settlement.png")));
}

TEST_F(EndOfHandTest, AWonHandFitsItsListsAndEachNameIsAsWideAsItsText) {
  // The players' records bring names of every width before the hand ends.
  const struct {
    int seatNibble;
    QByteArray account;
    QString name;
  } seats[4] = {
      {15, "alice", QStringLiteral("自己")},
      {2, "carol", QStringLiteral("八个汉字的名字啊")},
      {1, "bob", QStringLiteral("[机器人] 老周")},
      {8, "dave", QStringLiteral("WWWWWWWWWWWWWWWW")},
  };
  for (const auto& k : seats)
    fx.Dispatch(UserInfoFrame(k.seatNibble, k.account, k.name, "m1", 900));
  g.isWealthMutiple = 1;  // one line more
  t.WealthText = QStringLiteral("2");
  OwnSelfDrawnWin();
  ScoreForm& w = claims.Score();
  w.show();
  for (int i = 0; i <= 7; ++i) {
    QListWidget& list = *w.State[i];
    list.doItemsLayout();
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 0) << "list " << i;
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << "list " << i;
    const QRect view = list.viewport()->rect();
    const QFontMetrics fm(list.font());
    for (int k = 0; k < list.count(); ++k) {
      const QRect row = list.visualItemRect(list.item(k));
      EXPECT_TRUE(view.contains(row)) << "list " << i << " line " << k;
      EXPECT_LE(fm.horizontalAdvance(list.item(k)->text()), view.width() - 6)
          << "list " << i << " line " << k;
    }
  }
  EXPECT_EQ(w.State[0]->count(), 19);

  // Each name is drawn whole in the label's own 10.5-point face, the label
  // as wide as the text, 14 pixels high, at its column's place.
  for (int i = 0; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const QLabel& label = *w.ID[i];
    EXPECT_EQ(label.text(), seats[i].name);
    EXPECT_EQ(label.pos(), QPoint(56 + 160 * i, 38));
    EXPECT_EQ(label.height(), 14);
    EXPECT_EQ(label.font().pointSizeF(), 10.5);
    const int advance = QFontMetrics(label.font()).horizontalAdvance(seats[i].name);
    EXPECT_GE(label.contentsRect().width(), advance);
    EXPECT_LE(label.width(), advance + 2);
  }
  // The long names, for a person to look at.
  const QString dir = QDir::currentPath() + QStringLiteral("/artifacts");
  QDir().mkpath(dir);
  EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/settlement_long_names.png")));
}

TEST_F(EndOfHandTest, BalancesCountersAndTheSessionRecordMove) {
  OwnSelfDrawnWin();
  EXPECT_EQ(g.Detail[0].gold, 1400);
  EXPECT_EQ(g.Detail[3].gold, 0);  // 300 - 400 stops at 0
  EXPECT_EQ(g.Detail[0].winCount, 1);
  EXPECT_EQ(g.Detail[1].loseCount, 1);
  EXPECT_EQ(g.Detail[0].points, 900);
  EXPECT_EQ(g.Detail[1].points, 1);  // below 0 becomes 1
  EXPECT_EQ(g.SessionScore[0], 900);
  EXPECT_EQ(f.Cash[0]->text(), QStringLiteral("1400金币"));
  HeroForm& hero = claims.Hero();
  EXPECT_EQ(Lines(hero.Num), QStringList{"           3"});
  EXPECT_EQ(Lines(hero.Grade[0]), QStringList{"      900金币"});
  EXPECT_EQ(Lines(hero.Grade[3]), QStringList{"     -400金币"});
  EXPECT_EQ(hero.sumScore[0]->text(), QStringLiteral("900金币"));
  EXPECT_FALSE(g.isGaming);
  EXPECT_FALSE(s.HoldLeave);
}

TEST_F(EndOfHandTest, TheWindowWaitsTwoSecondsAndTheNextHandCountsDown) {
  f.move(40, 30);
  OwnSelfDrawnWin();
  ScoreForm& w = claims.Score();
  ASSERT_NE(w.pos(), OverMainWindow()) << "first over the table picture";
  EXPECT_TRUE(fx.c().shop.PrizeShowEndOn);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(g.NextCountOn);
  EXPECT_EQ(g.CountDownNum, 15);
  fx.clock.Advance(1950);
  EXPECT_FALSE(w.isVisible());
  fx.clock.Advance(100);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), OverMainWindow()) << "centred over the main window";
  EXPECT_FALSE(fx.c().shop.PrizeShowEndOn);
  fx.socket.sent.clear();
  fx.clock.Advance(15000);
  ASSERT_FALSE(fx.socket.sent.empty());
  EXPECT_EQ(fx.socket.sent.back()[3], CMD_CONTINUE);
}

// The jade award that follows the settlement puts the window off until its
// show, and the prize roll that comes with it, are over.
TEST_F(EndOfHandTest, AJadeAwardPutsTheWindowOffUntilItsShowsAreOver) {
  const struct {
    const char* award;
    int64_t hiddenAt, shownBy;  // ms after the settlement
  } cases[] = {
      {"0;0;0;3", 4900, 5200},      // the jade award alone: five seconds
      {"0;5000;0;3", 5200, 14000},  // then the prize roll, some eight more
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.award);
    SettleFixture x;
    x.g().juNum = 3;
    x.g().isGaming = true;
    MainForm& main = *x.c().mainForm;
    main.move(40, 30);
    SelfDrawnWin(x);
    const int64_t settled = x.clock.NowMs();
    x.Dispatch(FromFrame(msg::PrizeNews{7, QString::fromLatin1(k.award)}.Encode()));
    ASSERT_FALSE(x.ender.ended) << x.ender.reason;
    ScoreForm& w = x.c().claims.Score();
    x.clock.Advance(k.hiddenAt - (x.clock.NowMs() - settled));
    EXPECT_FALSE(w.isVisible());
    x.clock.Advance(k.shownBy - k.hiddenAt);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pos(), QPoint(main.x() + (main.width() - w.width()) / 2,
                              main.y() + (main.height() - w.height()) / 2));
  }
}

TEST_F(EndOfHandTest, GoldBarsResultCode8WealthAndPropsLines) {
  g.isWealthMutiple = 1;
  t.WealthText = QStringLiteral("2");
  fx.c().shop.Prop_ScoreStr[1] = QStringLiteral("好运00000255|88888888");
  fx.c().shop.Prop_ScoreNum[1] = 50;
  fx.SettleAll(100, -100, 0, 0);
  fx.Rows({{.seatBit = 1,
            .currency = 2,
            .winType = 8,
            .score = 100,
            .cap = 1,
            .subtotal = 100,
            .result = QStringLiteral("包胡")},
           {.seatBit = 2,
            .currency = 2,
            .score = -100,
            .subtotal = 100,
            .result = QStringLiteral("包胡")},
           {.seatBit = 4, .currency = 2, .result = QStringLiteral("包胡")},
           {.seatBit = 8, .currency = 2, .result = QStringLiteral("包胡")}});
  ScoreForm& w = claims.Score();
  const QStringList winner = Lines(w.State[2]);
  EXPECT_TRUE(winner.contains(QStringLiteral("总分： 100金条")));
  EXPECT_TRUE(winner.contains(QStringLiteral("封顶")));  // gold bars show the cap for a winner too
  EXPECT_TRUE(winner.contains(QStringLiteral("财富加倍 ×2")));
  EXPECT_FALSE(winner.contains(QStringLiteral("包胡")));
  EXPECT_TRUE(Lines(w.State[0]).contains(QStringLiteral("包胡")));
  EXPECT_EQ(winner.size() + 1, Lines(w.State[0]).size());
  // Props lines: the last eight characters colour the column.
  const QStringList left = Lines(w.State[1]);
  EXPECT_EQ(left.mid(left.size() - 4), (QStringList{QString(), "好运", QString(), QString()}));
  EXPECT_EQ(w.ListColor(1), 255);
  EXPECT_EQ(t.HandScore[1], -50);
  EXPECT_EQ(Lines(w.State[5]), QStringList{"最终分：-50金条"});
}

TEST_F(EndOfHandTest, AllScoresZeroGiveNoSubtotalAndAMinimisedWindowIsNotShown) {
  f.setWindowState(Qt::WindowMinimized);
  fx.SettleAll(100, -100, 0, 0);
  fx.Rows({{.seatBit = 1}, {.seatBit = 2}, {.seatBit = 4}, {.seatBit = 8}});
  for (int i = 0; i < 4; ++i) {
    for (const QString& line : Lines(claims.Score().State[i]))
      EXPECT_FALSE(line.startsWith("小计")) << line.toStdString();
  }
  EXPECT_FALSE(fx.c().shop.PrizeShowEndOn);
  EXPECT_EQ(t.WinSeat, -1);
}

TEST_F(EndOfHandTest, FirstItemLineFollowsTheWinAndItsWait) {
  struct Case {
    int c0, c1, c2;
    const char* line;  // nullptr: no line at all
  } cases[] = {
      {1, 0, 0, "小胡    +10"},
      {1, 1, 0, "缺门    +15"},
      {1, 0, 1, "边胡    +15"},
      {1, 1, 1, "缺边    +20"},
      {1, 0, 2, "卡胡    +15"},
      {1, 1, 2, "缺卡    +20"},
      {1, 0, 3, "吊胡    +15"},
      {1, 1, 3, "缺吊    +20"},
      {1, 0, -1, "小胡    +10"},
      {1, 0, 4, nullptr},
      {0, 1, 2, ""},
  };
  ScoreForm& w = claims.Score();
  for (const Case& k : cases) {
    w.State[0]->clear();
    t.EndScoreTab[0].fill(0);
    t.EndScoreTab[0][0] = static_cast<int16_t>(k.c0);
    t.EndScoreTab[0][1] = static_cast<int16_t>(k.c1);
    t.EndScoreTab[0][2] = static_cast<int16_t>(k.c2);
    claims.ShowScoreItem();
    const QStringList lines = Lines(w.State[0]);
    if (k.line) {
      ASSERT_EQ(lines.size(), 8);
      EXPECT_EQ(lines[0], QString::fromUtf8(k.line)) << k.c0 << k.c1 << k.c2;
    } else {
      EXPECT_EQ(lines.size(), 7);  // the column is one line shorter
    }
  }
}

TEST_F(EndOfHandTest, OtherItemLines) {
  ScoreForm& w = claims.Score();
  auto& r = t.EndScoreTab[1];
  r.fill(0);
  r[4] = 2;
  r[5] = 1;
  r[3] = 1;
  r[6] = 1;
  r[8] = 1;
  claims.ShowScoreItem();
  EXPECT_EQ(Lines(w.State[1]), (QStringList{"", "明杠    +10", "暗杠    +5", "龙      +50", "",
                                            "未听点炮    +5", "", "包胡"}));
  w.State[1]->clear();
  r[7] = 1;
  claims.ShowScoreItem();
  EXPECT_EQ(Lines(w.State[1])[5], QStringLiteral("点炮"));
}

TEST_F(EndOfHandTest, TheWinningHandLaysKongsRaisedAndTheLastTileApart) {
  t.zhanjimingGang[0] = 0x25;
  t.zhanjianGang[0] = 0x13;
  t.zhanjiPeng[0] = 0x47;
  t.zhanjipai[0] = 0x81;
  t.zhanjipai[1] = 0x82;
  t.zhanjiHuNum = 13;
  ScoreForm& w = claims.Score();
  // An earlier layout left a tile raised; the new one starts clean.
  claims.ShowScoreItem();
  claims.ShowScoreItem();
  const int back = fx.c().media.MJPic[8];
  struct Slot {
    int x, y, res;
  } want[] = {{24, 376, Face(0, 0x25)},  {64, 376, Face(0, 0x25)},  {104, 376, Face(0, 0x25)},
              {64, 356, Face(0, 0x25)},  {154, 376, back},          {194, 376, back},
              {234, 376, back},          {194, 356, Face(0, 0x13)}, {284, 376, Face(0, 0x47)},
              {324, 376, Face(0, 0x47)}, {364, 376, Face(0, 0x47)}, {404, 376, Face(4, 0x81)},
              {464, 376, Face(4, 0x82)}};
  for (int k = 1; k <= 13; ++k) {
    PictureCtl* img = w.yifupai[k];
    EXPECT_EQ(img->pos(), QPoint(want[k - 1].x, want[k - 1].y)) << "slot " << k;
    EXPECT_EQ(img->ResId(), want[k - 1].res) << "slot " << k;
    EXPECT_FALSE(img->isHidden()) << "slot " << k;
  }
  EXPECT_TRUE(w.yifupai[14]->isHidden());
  EXPECT_TRUE(w.yifupai[0]->isHidden());
  // A drawn hand in props mode keeps the row hidden.
  fx.c().shop.Prop_HuangZhuang = true;
  claims.ShowScoreItem();
  for (int k = 1; k <= 13; ++k) EXPECT_TRUE(w.yifupai[k]->isHidden());
}

}  // namespace
}  // namespace qv::test
