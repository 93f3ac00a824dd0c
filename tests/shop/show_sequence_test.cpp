/*
 * Exercises the shop's prize pool and prize show through ShowTable. Each test dispatches prize
 * news, advances the fake clock, then reads back labels, digit frames, flags, settlement counts
 * and sent frames. Kind 1 news carries the pool amount: the first amount shows at once and a
 * changed one rolls. Kind 7 news carries an award whose fourth field is the jade text and second
 * the prize. The tests that expect a settlement call Settle first, which arms the show-end flag at
 * the current time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "desk/exit_form.h"
#include "shop/show_fixture.h"

namespace qv::test {
namespace {

TEST(PrizePool, FirstAmountAtOnceThenARollThenTheSameAmountAtOnce) {
  ShowTable t;
  t.News(1, QStringLiteral("0"));
  EXPECT_EQ(t.Pool(), QStringLiteral("0"));
  EXPECT_FALSE(t.shop.BetPanel().Lb_prize[11]->isHidden());
  t.News(1, QStringLiteral("1234567"));
  EXPECT_EQ(t.Pool(), QStringLiteral("1234567"));  // 0 was shown: no roll yet
  // 7654321 differs from the 1234567 now shown, so it starts a roll, which blanks the labels to
  // zeros within 50 ms.
  t.News(1, QStringLiteral("7654321"));
  EXPECT_TRUE(t.shop.PoolRollOn);
  t.clock.Advance(50);
  EXPECT_EQ(t.Pool(), QStringLiteral("0000000"));
  // Repeating the amount the roll is heading for ends the roll at once with its final digits.
  t.News(1, QStringLiteral("7654321"));
  EXPECT_FALSE(t.shop.PoolRollOn);
  EXPECT_EQ(t.Pool(), QStringLiteral("7654321"));
  t.News(1, QStringLiteral("abc"));  // no amount: unchanged
  EXPECT_EQ(t.Pool(), QStringLiteral("7654321"));
}

// Leaving the table starts the pool afresh: the next amount shows at once,
// and the prize controls made with the first table serve the next one.
TEST(PrizePool, LeavingTheTableShowsTheNextAmountAtOnceAndKeepsTheDigitControls) {
  ShowTable t;
  MainForm& f = *t.c().mainForm;
  t.News(1, QStringLiteral("7"));
  t.News(1, QStringLiteral("8"));
  ASSERT_TRUE(t.shop.PoolRollOn);
  // Counted before leaving, so the check below shows that leaving neither adds nor loses APNG
  // children.
  const auto controls = f.Pic1->findChildren<APNG*>().size();
  f.show();
  // Button 8 opens the exit dialog, and its close button leaves the table; ender.ended confirms
  // the client itself goes on.
  QTest::mouseClick(f.AnNiu[8], Qt::LeftButton);
  ExitForm& exit = t.c().windows.frmExit();
  ASSERT_TRUE(exit.isVisible());
  QTest::mouseClick(exit.pbCloseMe, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_FALSE(t.ender.ended) << t.ender.reason;
  EXPECT_FALSE(t.shop.PoolRollOn) << "the roll ends with the table";
  EXPECT_EQ(f.Pic1->findChildren<APNG*>().size(), controls);
  for (long i = 0; i <= 10; ++i) EXPECT_TRUE(t.shop.Shows().APNG_prizenum[i]->isHidden()) << i;
  // After leaving, the first amount shows directly, as on a fresh table, so 9 does not roll.
  t.News(1, QStringLiteral("9"));
  EXPECT_FALSE(t.shop.PoolRollOn);
  EXPECT_EQ(t.Pool(), QStringLiteral("9"));
}

TEST(PrizePool, RollSettlesDigitByDigitAndEnds) {
  ShowTable t;
  t.News(1, QStringLiteral("5"));
  // A roll over two digits takes more than 5×200 + 5×100 = 1500 ms per digit, so more than 3000 ms
  // in all, and 6000 ms leaves it finished.
  t.News(1, QStringLiteral("98"));
  // Per digit: 5 steps > 200 ms apart, 5 > 100 ms apart, one tick to settle.
  t.clock.Advance(6000);
  EXPECT_FALSE(t.shop.PoolRollOn);
  EXPECT_EQ(t.Pool(), QStringLiteral("98"));
}

TEST(PrizePool, OverlongAmountsAreBounded) {
  ShowTable t;
  // Fifteen digits exceed the twelve pool labels (0 to 11), so the amount is capped at twelve
  // nines rather than cut.
  t.News(1, QStringLiteral("123456789012345"));
  EXPECT_EQ(t.Pool(), QStringLiteral("999999999999"));
  t.shop.NewMyPrize = 1e15;
  EXPECT_EQ(t.shop.MyPrizeText(), QStringLiteral("99999999999"));
  t.shop.NewPrizePool = 12345678901.5;
  EXPECT_EQ(t.shop.PoolText(), QStringLiteral("12345678901"));
}

TEST(PrizePool, RequestOnlyOutsideMatchRooms) {
  ShowTable t;
  // Message 95 is identified by frame byte 3; once G_MatchType is 2, no frame with that byte goes
  // out.
  t.shop.Send95();
  t.clock.Advance(1000);
  int asked = 0;
  for (const QByteArray& s : t.socket.sent) asked += static_cast<uint8_t>(s[3]) == 95;
  EXPECT_EQ(asked, 1);
  t.socket.sent.clear();
  t.c().match.G_MatchType = 2;
  t.shop.Send95();
  t.clock.Advance(1000);
  for (const QByteArray& s : t.socket.sent) EXPECT_NE(static_cast<uint8_t>(s[3]), 95);
}

TEST(PrizeShow, JadeThenPrizeThenSettlementInOrder) {
  ShowTable t;
  t.Settle();
  // Here the prize is 1234 and the jade text is 56. The award stands for about 5000 ms, then the
  // banner. 3300 ms later its digits stand in places 7 to 10, and settlement follows 5200 ms after
  // that.
  t.News(7, QStringLiteral("0;1234;0;56"));
  EXPECT_TRUE(t.shop.JadeFlag);
  EXPECT_EQ(t.JadeDigits(), QStringLiteral("56"));
  EXPECT_FALSE(t.shop.Shows().APNG_Jadefinish->isHidden());
  t.clock.Advance(4900);
  EXPECT_EQ(t.settlements, 0);
  EXPECT_TRUE(t.shop.Shows().APNG_prize->isHidden());
  t.clock.Advance(200);
  EXPECT_TRUE(t.shop.Shows().APNG_Jadefinish->isHidden());
  EXPECT_FALSE(t.shop.Shows().APNG_prize->isHidden());
  EXPECT_TRUE(t.shop.MyPrizeShowOn);
  t.clock.Advance(3300);  // phases 0, 1 and 5 done: the real digits stand
  EXPECT_EQ(t.PrizeDigits(), QStringLiteral("1234"));
  for (long i = 0; i <= 6; ++i) EXPECT_TRUE(t.shop.Shows().APNG_prizenum[i]->isHidden());
  EXPECT_EQ(t.settlements, 0);
  t.clock.Advance(5200);
  EXPECT_EQ(t.settlements, 1);
  EXPECT_TRUE(t.shop.Shows().APNG_prize->isHidden());
  EXPECT_EQ(t.shop.Shows().APNG_prize->CurrentFrame(), 0);
  EXPECT_FALSE(t.shop.Shows().APNG_prize->Running());
  EXPECT_FALSE(t.shop.PrizeShowEndOn);
}

// Without award news, settlement comes 2000 to 2100 ms after Settle. The click (ShowJadeNum) then
// sends one CMD_CONTINUE 1900 to 2050 ms later.
TEST(PrizeShow, NoJadeSettlementAfterTwoSecondsAndAClickSendsReady) {
  ShowTable t;
  t.Settle();
  t.clock.Advance(2000);
  EXPECT_EQ(t.settlements, 0);
  t.clock.Advance(100);
  EXPECT_EQ(t.settlements, 1);
  t.shop.ShowJadeNum();
  t.clock.Advance(1900);
  EXPECT_EQ(t.Readies(), 0);
  t.clock.Advance(150);
  EXPECT_EQ(t.Readies(), 1);
}

TEST(PrizeShow, ClickDuringJadeAwardShowsFinalPrizeAndReadyFollows) {
  ShowTable t;
  t.Settle();
  t.News(7, QStringLiteral("0;5000;0;7"));
  t.clock.Advance(1000);
  // Clicking 1000 ms into the award clears JadeNumPending. The banner's final digits stand by 3100
  // ms, settlement follows at 5100 ms and the ready at 7200 ms.
  t.shop.ShowJadeNum();
  EXPECT_FALSE(t.shop.JadeNumPending);
  t.clock.Advance(2100);
  EXPECT_EQ(t.PrizeDigits(), QStringLiteral("5000"));
  EXPECT_TRUE(t.shop.Shows().APNG_Jadefinish->isHidden());
  t.clock.Advance(2000);
  EXPECT_EQ(t.settlements, 1);
  t.clock.Advance(2100);
  EXPECT_EQ(t.Readies(), 1);
  EXPECT_TRUE(t.shop.Shows().APNG_prize->isHidden());
}

TEST(PrizeShow, ShortOrSmallAwardsShowNothingAndSetNoPrize) {
  ShowTable t;
  // Text without semicolons starts no show. Prize 999 shows the jade digits but, unlike 1234
  // above, sets no JadeFlag.
  t.News(7, QStringLiteral("5"));
  EXPECT_FALSE(t.shop.JadeShowOn);
  EXPECT_FALSE(t.shop.JadeFlag);
  t.News(7, QStringLiteral("0;999;0;3"));
  EXPECT_TRUE(t.shop.JadeShowOn);
  EXPECT_FALSE(t.shop.JadeFlag);
  EXPECT_EQ(t.JadeDigits(), QStringLiteral("3"));
}

TEST(JadeAward, DigitPlacesAndFramesByLength) {
  ShowTable t;
  struct Case {
    QString text;
    std::vector<int> offsets;
    QString frames;
  };
  // Offsets from the frame's left: one digit at 190, two at 180 and 200, four 20 px apart from
  // 160, five 16 px apart from 140. The '.' in "12.5" draws as frame 0.
  const std::vector<Case> cases = {{"7", {190}, "7"},
                                   {"12", {180, 200}, "12"},
                                   {"12.5", {160, 180, 200, 220}, "1205"},
                                   {"98765", {140, 156, 172, 188, 204}, "98765"}};
  for (const Case& k : cases) {
    t.News(7, QStringLiteral("0;0;0;") + k.text);
    const auto& d = t.shop.Shows().APNG_JadeNum;
    ASSERT_EQ(d.size(), k.offsets.size()) << k.text.toStdString();
    const int left = t.shop.Shows().APNG_JadeKuang->x();
    for (std::size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i]->x() - left, k.offsets[i]);
    EXPECT_EQ(t.JadeDigits(), k.frames);
  }
  EXPECT_EQ(t.shop.Shows().APNG_Jadefinish->geometry(), QRect(340, 171, 350, 350));
}

TEST(JadeAward, OverlongTextUsesSixteenControlsWithoutLeaking) {
  ShowTable t;
  const int before = t.c().mainForm->Pic1->findChildren<APNG*>().size();
  // Three 200-digit texts leave 16 digit controls and only 15 more APNG children than before, so
  // repeated news reuses its controls.
  for (int r = 0; r < 3; ++r) t.News(7, QStringLiteral("0;0;0;") + QString(200, QLatin1Char('8')));
  EXPECT_EQ(t.shop.Shows().APNG_JadeNum.size(), 16u);
  EXPECT_EQ(t.c().mainForm->Pic1->findChildren<APNG*>().size(), before + 15);
}

TEST(ShowMends, TableResetDuringClickWaitSendsNoStrayReady) {
  ShowTable t;
  t.shop.ShowJadeNum();
  t.clock.Advance(1000);
  // Resetting cancels the click's pending ready: none goes out even 6000 ms after the click.
  t.shop.InitJadeTask();  // what a table reset runs
  t.clock.Advance(5000);
  EXPECT_EQ(t.Readies(), 0);
  EXPECT_FALSE(t.shop.JadeClickOn);
}

TEST(ShowMends, ClickAfterAwardlessLongerTextStillArmsTheReady) {
  ShowTable t;
  t.News(7, QStringLiteral("0;0;0;12"));
  // The longer text arrives without a new award, yet the click still arms the ready, which is sent
  // within 2100 ms.
  t.News(7, QStringLiteral("0;0;0;-12345"));  // text changed, no new award
  t.shop.ShowJadeNum();
  EXPECT_TRUE(t.shop.JadeClickOn);
  t.clock.Advance(2100);
  EXPECT_EQ(t.Readies(), 1);
}

}  // namespace
}  // namespace qv::test
