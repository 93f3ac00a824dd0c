// The settlement messages (9 and 17) and the end of a hand.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "media/ini_file.h"
#include "platform/controls.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv::test {
namespace {

// Starts each test in a hand that has begun, with the socket's sent log emptied, so later checks
// see only what the settlement sends.
class SettlementTest : public SettleTest {
 protected:
  void SetUp() override {
    SettleTest::SetUp();
    g.HandStarted = true;
    fx.socket.sent.clear();
  }
  // Reads a key from hand 3's section of the record file; SettleTest::SetUp sets juNum to 3.
  QString Ini(const QString& key) {
    classIniFile ini;
    ini.setINIFileName(claims.RecordFilePath());
    return ini.GetIniKey(QStringLiteral("juNum:3"), key);
  }
};

// Seat bit 2 is relative seat 1. The same eight bytes read as -5 when all are FF except FB, so the
// flag flips whatever the bytes decode to.
TEST_F(SettlementTest, TotalsTakeTheirSignFromByte11) {
  struct Case {
    uint64_t bytes;
    int positive;
    int32_t total;
  } cases[] = {
      {5, 0, -5}, {5, 1, 5}, {0xFFFFFFFFFFFFFFFBull, 1, -5}, {0xFFFFFFFFFFFFFFFBull, 0, 5}};
  for (const Case& k : cases) {
    fx.Dispatch(SettleFrame(2, static_cast<int64_t>(k.bytes), k.positive));
    EXPECT_EQ(g.custom[1].total, k.total) << k.bytes << " " << k.positive;
  }
  // Four totals have arrived, so the count has gone back to zero.
  EXPECT_EQ(t.Fen_Num, 0);  // the fourth message reset the count
  EXPECT_FALSE(fx.ender.ended);
}

// Each case gets a fresh fixture because the trap ends the session. 2^31 does not fit 32 bits, and
// the negation of INT32_MIN is 2^31, which does not fit either.
TEST(SettlementTrapTest, ATotalBeyond32BitsTakesTheTrap) {
  struct Case {
    int64_t total;
    int positive;
  } cases[] = {{int64_t{1} << 31, 1},
               {INT64_MIN, 1},
               {INT64_MIN, 0},  // no 64-bit negation of the smallest value
               {INT32_MIN, 0},  // fits 32 bits, its negation does not
               {INT64_MAX, 0}};
  for (const Case& k : cases) {
    SettleFixture fx;
    fx.Dispatch(SettleFrame(2, k.total, k.positive));
    EXPECT_TRUE(fx.ender.ended) << k.total << " " << k.positive;
    EXPECT_FALSE(fx.lobby.restored.empty()) << k.total << " " << k.positive;
  }
}

// Seat bit 1 is relative seat 2, so only its lists 2 and 2 + 4 are emptied, and list 1 keeps its
// line.
TEST_F(SettlementTest, EachTotalHoldsLeavesAndEmptiesItsColumn) {
  ScoreForm& w = claims.Score();
  w.State[2]->addItem("old");
  w.State[6]->addItem("old");
  w.State[1]->addItem("kept");
  fx.Dispatch(SettleFrame(1, 7));
  EXPECT_TRUE(s.HoldLeave);
  EXPECT_TRUE(s.HoldSmoke);
  EXPECT_FALSE(g.HandStarted);
  EXPECT_EQ(w.State[2]->count(), 0);
  EXPECT_EQ(w.State[6]->count(), 0);
  EXPECT_EQ(w.State[1]->count(), 1);
  EXPECT_EQ(t.Fen_Num, 1);
}

TEST_F(SettlementTest, ADrawnHandIsShownSavedAndCountedDownAtTheFourthTotal) {
  // Puts a turn countdown on screen so the test can check that the settlement replaces it with the
  // 15-second one.
  fx.Dispatch(ServerFrame(CMD_OFFER, 4, 0x21, {1}));  // a turn countdown still on screen
  fx.SettleAll(0, 0, 0, 0);
  ScoreForm& w = claims.Score();
  HeroForm& hero = claims.Hero();
  EXPECT_TRUE(w.isVisible());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Lines(w.State[i]), QStringList{QStringLiteral("      黄  庄")});
    EXPECT_EQ(Lines(w.State[i + 4]), QStringList{QStringLiteral("最终分：0金币")});
    EXPECT_EQ(Lines(hero.Grade[i]), QStringList{QStringLiteral("        0金币")});
  }
  EXPECT_EQ(Lines(hero.Num), QStringList{QStringLiteral("           3")});
  EXPECT_EQ(w.ID[0]->text(), QStringLiteral("自己"));
  EXPECT_EQ(w.Tou[3]->ResId(), fx.c().media.TouPic[9]);
  EXPECT_FALSE(g.isGaming);
  EXPECT_TRUE(g.HuangZhuang);
  EXPECT_FALSE(s.HoldLeave);
  EXPECT_FALSE(g.readySent);
  EXPECT_FALSE(fx.c().table.AnNiuDisabled[2]);
  EXPECT_EQ(f.Sysmsg[0]->item(0)->text(), QStringLiteral("请点击【继续】按钮继续游戏！"));
  EXPECT_EQ(f.Sysmsg[1]->item(0)->text(), QStringLiteral("游戏将在15秒内开始"));
  EXPECT_TRUE(g.NextCountOn);
  EXPECT_EQ(g.CountDownNum, 15);
  EXPECT_EQ(f.Number->text(), QStringLiteral("15"));
  EXPECT_FALSE(f.Number->isHidden());
  // The draw is saved under hand 3's section.
  EXPECT_EQ(Ini(QStringLiteral("huangzhuang")), QStringLiteral("1"));
  EXPECT_EQ(Ini(QStringLiteral("count( 4 )( 0 )")), QStringLiteral("最终分：0金币"));
}

TEST_F(SettlementTest, TheRowsAfterADrawFillTheTableButSettleNothingAgain) {
  fx.SettleAll(0, 0, 0, 0);
  ScoreForm& w = claims.Score();
  HeroForm& hero = claims.Hero();
  // A value the rows must leave alone: if a row restarted the countdown, this would go back to 15.
  g.CountDownNum = 11;  // the countdown has run for a while
  QFile record(claims.RecordFilePath());
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  // Keeps the saved record's bytes so the test can show the rows write nothing to it.
  const QByteArray saved = record.readAll();
  record.close();

  fx.Rows({{.seatBit = 1, .level = QStringLiteral("雀圣")},
           {.seatBit = 2},
           {.seatBit = 4},
           {.seatBit = 8}});
  // The level from seat bit 1 shows at relative seat 2.
  EXPECT_EQ(f.Level[2]->text(), QStringLiteral("雀圣"));  // the rows still fill the table
  EXPECT_EQ(hero.Num->count(), 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Lines(w.State[i]), QStringList{QStringLiteral("      黄  庄")}) << i;
    EXPECT_EQ(Lines(w.State[i + 4]), QStringList{QStringLiteral("最终分：0金币")}) << i;
    EXPECT_EQ(hero.Grade[i]->count(), 1) << i;
  }
  EXPECT_EQ(g.CountDownNum, 11);
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  EXPECT_EQ(record.readAll(), saved);
}

TEST_F(SettlementTest, ASpectatorSettlesADrawWithoutACountdown) {
  g.isWatching = true;
  fx.SettleAll(0, 0, 0, 0);
  EXPECT_TRUE(claims.Score().isVisible());
  EXPECT_FALSE(g.NextCountOn);
}

TEST_F(SettlementTest, TheHideAllKeyKeepsTheDrawHiddenAndEndsAtTheFourthTotal) {
  g.HideAllMode = true;
  fx.lobby.restored.clear();
  fx.SettleAll(0, 0, 0, 0);
  EXPECT_FALSE(claims.Score().isVisible());
  EXPECT_FALSE(g.HideAllMode);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

TEST_F(SettlementTest, AWonHandShowsNothingUntilTheFourthRow) {
  fx.SettleAll(-300, -300, 900, -300);
  EXPECT_EQ(t.Fen_Num, 0);
  EXPECT_FALSE(claims.Score().isVisible());
  EXPECT_EQ(claims.Hero().Num->count(), 0);
  EXPECT_TRUE(s.HoldLeave);
  EXPECT_FALSE(g.NextCountOn);
}

// Seat bit 2 is relative seat 1 and seat bit 8 is relative seat 3. The negate flag turns the
// second score of -5 into 5.
TEST_F(SettlementTest, RowsDecodeScoresCapLevelAndResultText) {
  fx.Rows({{.seatBit = 2,
            .score = -5,
            .negate = false,
            .cap = 0x10,
            .level = QStringLiteral("新手"),
            .subtotal = 300,
            .result = QStringLiteral("  自摸  ")},
           {.seatBit = 8, .score = -5, .negate = true, .cap = 0x01}});
  EXPECT_EQ(t.HandScore[1], -5);
  EXPECT_EQ(t.HandScore[3], 5);
  EXPECT_EQ(fx.c().table.FengDing[1], 0);
  EXPECT_EQ(fx.c().table.FengDing[3], 1);
  EXPECT_EQ(t.SubTotal[1], 300);
  EXPECT_EQ(g.Detail[1].levelTitle, QStringLiteral("新手"));
  EXPECT_EQ(f.Level[1]->text(), QStringLiteral("新手"));
  EXPECT_EQ(g.Detail[3].levelTitle, QString());  // byte 41 = 0 empties it
  EXPECT_EQ(f.Level[3]->text(), QString());
  // The last row's text wins; blanks go, the NULs that fill the field stay.
  EXPECT_EQ(t.ResultText, QString(21, QChar(0)));
  fx.Dispatch(RowFrame({.seatBit = 1, .result = QStringLiteral("  自摸  ")}));
  EXPECT_EQ(t.ResultText, QStringLiteral("自摸  ") + QString(13, QChar(0)));
  // Each row counts, so three rows give 3.
  EXPECT_EQ(t.Fen_Num, 3);
}

TEST_F(SettlementTest, OnlyTheFirstRowOfAHandBringsTheWinningHand) {
  fx.Dispatch(SettleFrame(1, 0));  // a new hand's first total starts the count of rows again
  fx.Dispatch(RowFrame({.seatBit = 4,
                        .winType = 1,
                        .anGang = {0x13},
                        .mingGang = {0x25, 0x26},
                        .peng = {0x47},
                        .hand = {0x81, 0x81, 0x82}}));
  EXPECT_EQ(t.zhanjianGang[0], 0x13);
  EXPECT_EQ(t.zhanjimingGang[1], 0x26);
  EXPECT_EQ(t.zhanjiPeng[0], 0x47);
  EXPECT_EQ(t.zhanjipai[2], 0x82);
  EXPECT_EQ(t.zhanjipai[3], 0);
  // The hand tile count is 18: one concealed kong of 4, two exposed kongs of 8, one pung of 3 and
  // three hand tiles.
  EXPECT_EQ(t.zhanjiHuNum, 4 + 8 + 3 + 3);
  EXPECT_EQ(t.EndScoreTab[0][0], 1);
  // A later row's lists are ignored even though they differ, and the count of rows goes up to 2.
  fx.Dispatch(RowFrame({.seatBit = 1, .peng = {0x11, 0x12}, .hand = {0x21}}));
  EXPECT_EQ(t.zhanjiPeng[0], 0x47);
  EXPECT_EQ(t.zhanjiHuNum, 18);
  EXPECT_EQ(g.ResultRowNo, 2);
}

// The first row with every list empty still clears the lists and the count left from before.
TEST_F(SettlementTest, FirstRowWithNoRecordClearsTheLists) {
  t.zhanjiPeng[0] = 0x11;
  t.zhanjipai[5] = 0x21;
  fx.Dispatch(RowFrame({.seatBit = 4}));
  EXPECT_EQ(t.zhanjiPeng[0], 0);
  EXPECT_EQ(t.zhanjipai[5], 0);
  EXPECT_EQ(t.zhanjiHuNum, 0);
}

TEST_F(SettlementTest, OversizedRecordsAndStakesTakeTheTrap) {
  struct Case {
    const char* what;
    Row row;
  } cases[] = {
      {"six concealed kongs", {.anGang = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16}}},
      {"22 hand tiles", {.hand = std::vector<int>(22, 0x21)}},
      {"a base stake past 16 bits", {.base = 200 * 256}},
  };
  for (const Case& k : cases) {
    SettleFixture fresh;
    fresh.Dispatch(RowFrame(k.row));
    EXPECT_TRUE(fresh.ender.ended) << k.what;
  }
  // Four codes in bytes 72..75 fill the exposed-kong slot exactly, and 21 is the largest hand list
  // that passes.
  SettleFixture fine;
  fine.Dispatch(
      RowFrame({.mingGang = {0x11, 0x12, 0x13, 0x14}, .hand = std::vector<int>(21, 0x21)}));
  EXPECT_FALSE(fine.ender.ended);
}

}  // namespace
}  // namespace qv::test
