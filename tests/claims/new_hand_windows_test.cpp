// The last hand's settlement and session-record windows close when the next
// hand starts, so its tiles and claim buttons are not dealt under them.
#include <gtest/gtest.h>

#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"

namespace qv::test {
namespace {

using NewHandWindowsTest = SettleTest;

TEST_F(NewHandWindowsTest, TheNextHandsStartClosesTheSettlementAndRecordWindows) {
  const int64_t totals[4] = {-300, -300, 900, -300};
  for (int i = 0; i < 4; ++i)
    fx.socket.Arrive(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] > 0));
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));
  for (int tick = 0; tick < 100 && !claims.Score().isVisible(); ++tick) fx.clock.Advance(50);
  ASSERT_TRUE(claims.Score().isVisible()) << "the settlement came up";
  claims.Hero().show();  // the player looks at the session's record too
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;

  // 继续 is not pressed: the next hand starts and deals.
  g.isGaming = false;
  fx.socket.Arrive(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
  for (int tick = 0; tick < 200 && !g.isGaming; ++tick) fx.clock.Advance(50);
  EXPECT_TRUE(g.isGaming) << "the new hand was dispatched";
  EXPECT_FALSE(claims.Score().isVisible());
  EXPECT_FALSE(claims.Hero().isVisible());
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
