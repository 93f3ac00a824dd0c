// The next hand's start leaves the last hand's settlement and the session's
// record open where the player keeps them; a settlement still due once that
// hand has begun stays closed.
#include <gtest/gtest.h>

#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"

namespace qv::test {
namespace {

class NewHandWindowsTest : public SettleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NewHandWindowsTest, TheNextHandsStartLeavesTheSettlementAndRecordWindowsOpen) {
  g.isWatching = GetParam();
  const int64_t totals[4] = {-300, -300, 900, -300};
  for (int i = 0; i < 4; ++i)
    fx.socket.Arrive(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] > 0));
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));
  for (int tick = 0; tick < 100 && !claims.Score().isVisible(); ++tick) fx.clock.Advance(50);
  ASSERT_TRUE(claims.Score().isVisible()) << "the settlement came up";
  claims.Hero().show();  // the 战绩 window: the session's record
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;

  // 继续 is not pressed: the next hand starts and deals.
  g.isGaming = false;
  fx.socket.Arrive(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
  for (int tick = 0; tick < 200 && !g.isGaming; ++tick) fx.clock.Advance(50);
  EXPECT_TRUE(g.isGaming) << "the new hand was dispatched";
  EXPECT_TRUE(claims.Score().isVisible());
  EXPECT_TRUE(claims.Hero().isVisible());
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

INSTANTIATE_TEST_SUITE_P(WatchingOrPlaying, NewHandWindowsTest, ::testing::Bool());

// The settlement comes up a moment after the hand's last row, once the prize
// shows are over; when the next hand has begun by then, on a spectator's
// table or on a player's who pressed 继续 at once, it stays closed.
class LateSettlementTest : public SettleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateSettlementTest, ASettlementDueAfterTheNextHandsStartStaysClosed) {
  g.isWatching = GetParam();
  const int64_t totals[4] = {-300, -300, 900, -300};
  for (int i = 0; i < 4; ++i)
    fx.socket.Arrive(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] > 0));
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));
  for (int tick = 0; tick < 100 && g.isGaming; ++tick) fx.clock.Advance(10);
  ASSERT_FALSE(g.isGaming) << "the hand was settled";
  ASSERT_FALSE(claims.Score().isVisible()) << "not yet: the prize shows come first";

  fx.socket.Arrive(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
  for (int tick = 0; tick < 200; ++tick) fx.clock.Advance(50);
  EXPECT_TRUE(g.isGaming) << "the new hand was dispatched";
  EXPECT_FALSE(claims.Score().isVisible()) << "it would cover the new hand";
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

INSTANTIATE_TEST_SUITE_P(WatchingOrPlaying, LateSettlementTest, ::testing::Bool());

}  // namespace
}  // namespace qv::test
