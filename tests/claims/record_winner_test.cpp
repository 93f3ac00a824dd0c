// The winner's mark in the settlement window when a finished hand is opened
// again: the winner of that hand, not of the hand shown last.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/operation_fixture.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"

namespace qv::test {
namespace {

const QColor kRed(255, 0, 0), kGreen(0, 255, 0);

struct RecordedHands : OperationTable {
  Claims& claims = fx.c().claims;
  ScoreForm& w = claims.Score();

  // A hand won by relative seat `winner` on the own discard (the own seat by
  // its own draw), settled as the server settles it.
  void HandWonBy(int winner) {
    DealHand();
    if (winner == 0) {
      DrawMsg(kOwnBit, 0x27);
    } else {
      OwnPutsOut(0x27);
    }
    Operate(kBitOf[winner], OP_HU, 0x27);
    ASSERT_EQ(t.WinSeat, winner);
    Settle(winner);
  }
  void Settle(int winner) {
    for (int rel = 0; rel <= 3; ++rel) {
      const int64_t total = winner < 0 ? 0 : rel == winner ? 30 : -10;
      fx.Dispatch(SettleFrame(kBitOf[rel], total < 0 ? -total : total, total < 0 ? 0 : 1));
    }
    // Four totals of 0 end the hand as a draw by themselves.
    if (winner < 0) return;
    for (int rel = 0; rel <= 3; ++rel)
      fx.Dispatch(
          RowFrame({.seatBit = kBitOf[rel],
                    .winType = rel == winner ? 1 : 0,
                    .score = rel == winner ? 30 : -10,
                    .hand = rel == winner ? std::vector<int>{0x81, 0x82} : std::vector<int>{}}));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
  // Double-clicks the session record's row of hand n, as the player does.
  void OpenHand(int n) {
    HeroForm& hero = claims.Hero();
    hero.show();
    QListWidget* list = hero.Num;
    ASSERT_GE(list->count(), n);
    const QPoint at = list->visualItemRect(list->item(n - 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(w.isVisible());
  }
  QColor NameColour(int seat) const { return w.ID[seat]->palette().color(QPalette::WindowText); }
  void ExpectWinner(int winner) {
    for (int seat = 0; seat <= 3; ++seat)
      EXPECT_EQ(NameColour(seat), seat == winner ? kRed : kGreen) << "seat " << seat;
  }
};

TEST(RecordWinner, AReopenedHandMarksItsOwnWinnerForEverySeat) {
  for (int winner = 0; winner <= 3; ++winner) {
    SCOPED_TRACE(winner);
    RecordedHands h;
    h.HandWonBy(winner);
    const int first = h.g.juNum;
    const int later = (winner + 1) % 4;
    h.HandWonBy(later);
    const int second = h.g.juNum;
    ASSERT_EQ(second, first + 1);
    h.ExpectWinner(later);
    h.OpenHand(first);
    h.ExpectWinner(winner);
    h.OpenHand(second);
    h.ExpectWinner(later);
  }
}

TEST(RecordWinner, ADrawnHandMarksNoWinner) {
  RecordedHands h;
  h.HandWonBy(2);
  const int won = h.g.juNum;
  h.DealHand();
  h.Settle(-1);
  ASSERT_EQ(h.g.juNum, won + 1);
  h.OpenHand(won + 1);
  h.ExpectWinner(-1);
  h.OpenHand(won);
  h.ExpectWinner(2);
}

}  // namespace
}  // namespace qv::test
