// A spectator at a settled hand: no prompt to press 继续, and the start
// button does nothing, since only the players play the next hand.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

using WatchedSettlementTest = SettleTest;

TEST_F(WatchedSettlementTest, TheSpectatorIsNotAskedToContinueAndItsButtonsStayIdle) {
  g.isWatching = true;
  const int64_t totals[4] = {-300, -300, 900, -300};
  for (int i = 0; i < 4; ++i)
    fx.socket.Arrive(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] > 0));
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));
  for (int tick = 0; tick < 100 && !claims.Score().isVisible(); ++tick) fx.clock.Advance(50);
  ASSERT_TRUE(claims.Score().isVisible()) << "the spectator sees the settlement";
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_FALSE(Lines(f.Sysmsg[0]).join(QString()).contains(QStringLiteral("继续")));
  EXPECT_FALSE(g.NextCountOn);

  f.AnNiu[2]->show();
  QTest::mouseClick(f.AnNiu[2], Qt::LeftButton);
  EXPECT_FALSE(g.StartClicked) << "开始";
  EXPECT_TRUE(f.OK[0]->isHidden());
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
