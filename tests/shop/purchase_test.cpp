// The purchase dialog: its limit, the count box, buying at once outside a
// hand, orders during one, and an order dropped by leaving the table.
#include <gtest/gtest.h>

#include "app/conductor.h"
#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

// Each test starts from the BetTable state. Open and During set the shop's fields directly instead
// of playing a hand, so each rule of the dialog is checked on its own.
class Purchase : public ::testing::Test, public BetTable {
 protected:
  // Available gold a (gold less the 200 the room keeps) at price p; the dialog open.
  void Open(double available, int32_t price) {
    Price(price);
    // The room keeps 200, so the gold is set to available plus 200. Open(1100, 200) gives gold
    // 1300 and a limit of 1100 / 200 = 5.
    Gold(available + 200);
    shop.g_start_buy_flg = false;  // between hands
    // The dialog is hidden first so that the click opens it, because the same button closes an
    // open dialog.
    f.Pic_buy->hide();
    Click(b.Img_buy_bt);
    ASSERT_FALSE(f.Pic_buy->isHidden());
    SentChips();
  }
  // Puts the shop inside a hand with pending cigarettes already ordered. g_can_buy_flg is set only
  // when pending is above zero.
  void During(int32_t pending) {
    shop.g_start_buy_flg = true;
    shop.g_buy_smoke_num = pending;
    shop.g_can_buy_flg = pending > 0;
  }
};

TEST_F(Purchase, OpeningPlacesTheDialogWithACountOfOne) {
  Open(1100, 200);
  EXPECT_EQ(f.Pic_buy->geometry(), QRect(408, 376, 276, 232));
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("1"));
  EXPECT_EQ(b.Lb_buy_all->text(), QStringLiteral("合计：200"));
  EXPECT_TRUE(b.Lb_buy_my->isHidden());
  // The label is hidden yet keeps its text, which shows the available 1100 and not the gold of
  // 1300.
  EXPECT_EQ(b.Lb_buy_my->text(), QStringLiteral("可用金额：1100金"));
  Click(b.Img_buy_bt);
  EXPECT_TRUE(f.Pic_buy->isHidden()) << "a second click closes it";
  Click(b.Img_buy_bt);
  Click(b.Img_buy_close_bt);
  EXPECT_TRUE(f.Pic_buy->isHidden());
}

TEST_F(Purchase, TheLimitIsWhatTheGoldBuysBetweenOneAndAThousand) {
  struct Case {
    double available;
    const char* typed;
    const char* shown;
  } cases[] = {{1100, "9", "5"},         {1100, "6", "5"},  {1199, "6", "5"},
               {300000, "5000", "1000"}, {150, "3", "1"},   {200, "3", "1"},
               {1100, "", "1"},          {1100, "-4", "1"}, {1100, "2.7", "2"}};
  // The shown count is available / price, truncated and held to 1..1000. 1100 and 1199 give 5,
  // 300000 gives 1500 capped to 1000, and 150 gives 0 raised to 1. Empty and negative input show
  // 1, and 2.7 shows 2.
  for (const Case& k : cases) {
    Open(k.available, 200);
    Edit(b.Txt_buy_num, QString::fromUtf8(k.typed));
    EXPECT_EQ(b.Txt_buy_num->text(), QString::fromUtf8(k.shown)) << k.available << " " << k.typed;
  }
}

TEST_F(Purchase, PlusAndMinusMoveByHundreds) {
  struct Case {
    double available;
    const char* start;
    bool plus;
    const char* after;
  } cases[] = {{100000, "1", true, "100"},   {100000, "100", true, "200"},
               {100000, "150", true, "200"}, {1100, "1", true, "5"},
               {100000, "100", false, "1"},  {100000, "250", false, "150"},
               {100000, "50", false, "50"}};
  // Plus moves up to the next hundred (1 → 100, 150 → 200) but stops at the limit, so 1100 gives
  // 5. Minus takes off 100 and floors at 1, so 100 → 1, while a count below 100 stays as it is (50
  // stays 50).
  for (const Case& k : cases) {
    Open(k.available, 200);
    Edit(b.Txt_buy_num, QString::fromUtf8(k.start));
    Click(k.plus ? b.Img_buy_add_bt : b.Img_buy_reduce_bt);
    EXPECT_EQ(b.Txt_buy_num->text(), QString::fromUtf8(k.after)) << k.start;
    // The total follows the new count: the count times the price of 200.
    EXPECT_EQ(b.Lb_buy_all->text(),
              QStringLiteral("合计：") + QString::number(QByteArray(k.after).toInt() * 200));
  }
}

TEST_F(Purchase, OnlyDigitsAndBackspaceReachTheCountBox) {
  Open(100000, 200);
  // Letter, minus and dot key presses never reach the box, so "3a-.7" leaves 37.
  Type(b.Txt_buy_num, QStringLiteral("3a-.7"));
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("37"));
  QTest::keyClick(b.Txt_buy_num, Qt::Key_Backspace);
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("3"));
  // The total is 3 at 200 each.
  EXPECT_EQ(b.Lb_buy_all->text(), QStringLiteral("合计：600"));
}

TEST_F(Purchase, BuyingOutsideAHandSendsTheCountAtOnce) {
  Open(1100, 200);
  Type(b.Txt_buy_num, QStringLiteral("5"));
  Click(b.Img_buy_buy_bt);
  const std::vector<QByteArray> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const Frame frame = ToFrame(sent[0]);
  // Every byte of the frame is checked: only bytes 3, 16, 17 and 21 may be non-zero.
  for (long k = 0; k < kFrameSize; ++k) {
    const int want = k == 3 ? 93 : k == 16 ? 2 : k == 17 ? 3 : k == 21 ? 5 : 0;
    EXPECT_EQ(frame[k], want) << "byte " << k;
  }
  EXPECT_FALSE(f.Pic_buy->isHidden()) << "the dialog stays open with its count";
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("5"));
  // Buying 5 at 200 spends 1000 of the 1100 available, which leaves 100.
  EXPECT_EQ(b.Lb_buy_my->text(), QStringLiteral("可用金额：100金"));
}

TEST_F(Purchase, TooLittleGoldForOneCigaretteIsToldAndNothingSent) {
  Open(150, 200);
  Click(b.Img_buy_buy_bt);
  // 150 available is less than one price of 200.
  EXPECT_EQ(LastSysMsg(), QStringLiteral("您的可用金额不足！"));
  EXPECT_TRUE(SentChips().empty());
}

TEST_F(Purchase, WithoutAPriceNothingOpensAndNothingIsBought) {
  Price(0);
  Gold(100000);
  Own({{3, 4}});  // the goods arrive before the catalogue
  SentChips();
  Click(b.Img_buy_bt);
  EXPECT_TRUE(f.Pic_buy->isHidden());
  f.Pic_buy->show();  // shown anyway: buying still does nothing
  Edit(b.Txt_buy_num, QStringLiteral("7"));
  // With a price of 0 the limit falls to 1, so a typed 7 is shown as 1.
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("1")) << "the limit is 1 without a price";
  Click(b.Img_buy_buy_bt);
  EXPECT_TRUE(SentChips().empty());
  // A buy click without a price gives neither the shortage message nor an ended game.
  EXPECT_NE(LastSysMsg(), QStringLiteral("您的可用金额不足！"));
  EXPECT_FALSE(ender.ended);
}

TEST_F(Purchase, OrdersDuringAHandAddUpToTheLimit) {
  Open(100000, 200);  // limit 500
  During(300);
  // During a hand the box holds at most the limit minus the pending count: 500 − 300 = 200, so 400
  // is shown as 200.
  Edit(b.Txt_buy_num, QStringLiteral("400"));
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("200"));
  Click(b.Img_buy_buy_bt);
  // The order adds its 200 to the pending 300, and nothing is sent until the hand ends.
  EXPECT_EQ(shop.g_buy_smoke_num, 500);
  EXPECT_TRUE(shop.g_can_buy_flg);
  EXPECT_EQ(LastSysMsg(), QStringLiteral("您提交购买500根香烟的订单，游戏结束时交易生效！"));
  EXPECT_TRUE(SentChips().empty()) << "an order waits for the hand's end";
}

TEST_F(Purchase, AnOrderPastALoweredLimitShrinksWithoutAWord) {
  Open(1000, 200);
  Gold(200 + 400 * 200);  // limit 400
  During(500);
  Edit(b.Txt_buy_num, QStringLiteral("3"));
  // The limit minus the pending count is 400 − 500 = −100, and the box shows that value as it is.
  EXPECT_EQ(b.Txt_buy_num->text(), QStringLiteral("-100"));
  const QString before = LastSysMsg();
  Click(b.Img_buy_buy_bt);
  // Buying cuts the pending order down to the limit of 400, with no message.
  EXPECT_EQ(shop.g_buy_smoke_num, 400);
  EXPECT_EQ(LastSysMsg(), before);
  EXPECT_TRUE(SentChips().empty());
}

TEST_F(Purchase, LeavingTheTableWithAPendingOrderTellsThePlayer) {
  During(300);
  // Resetting the table with 300 pending cancels the order, tells the player, and clears all three
  // order fields.
  c().conductor.ResetTable();
  EXPECT_EQ(LastSysMsg(), QStringLiteral("您购买300根香烟的订单已取消！"));
  EXPECT_FALSE(shop.g_can_buy_flg);
  EXPECT_EQ(shop.g_buy_smoke_num, 0);
  EXPECT_FALSE(shop.g_start_buy_flg);
  EXPECT_TRUE(SentChips().empty());
  c().conductor.ResetTable();
  EXPECT_EQ(LastSysMsg(), QString()) << "no order, no line";
}

}  // namespace
}  // namespace qv::test
