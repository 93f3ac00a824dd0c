// A spectator at a settled hand gets the settlement's prompts without a
// countdown.
#include <gtest/gtest.h>

#include <QListWidget>

#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "platform/controls.h"
#include "session/protocol.h"

namespace qv::test {
namespace {

using WatchedSettlementTest = SettleTest;

int ReadyFramesSent(const FakeSocket& socket) {
  int n = 0;
  for (const QByteArray& b : socket.sent)
    if (b.size() > 3 && b[3] == CMD_CONTINUE) ++n;
  return n;
}

TEST_F(WatchedSettlementTest, TheSpectatorIsPromptedWithoutACountdown) {
  g.isWatching = true;
  const int64_t totals[4] = {-300, -300, 900, -300};
  for (int i = 0; i < 4; ++i)
    fx.socket.Arrive(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] > 0));
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));
  for (int tick = 0; tick < 100 && !claims.Score().isVisible(); ++tick) fx.clock.Advance(50);
  ASSERT_TRUE(claims.Score().isVisible()) << "the spectator sees the settlement";
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(Lines(f.Sysmsg[0]), QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")});
  EXPECT_EQ(Lines(f.Sysmsg[1]), QStringList{QStringLiteral("游戏将在15秒内开始")});
  EXPECT_FALSE(t.AnNiuDisabled[2]);
  EXPECT_FALSE(g.NextCountOn);
  EXPECT_TRUE(f.Time_Img->isHidden());
  EXPECT_TRUE(f.Number->isHidden());
  // No countdown runs out for it: nothing clears its table, nothing is sent.
  for (int tick = 0; tick < 400; ++tick) fx.clock.Advance(50);
  EXPECT_TRUE(claims.Score().isVisible());
  EXPECT_EQ(ReadyFramesSent(fx.socket), 0);
}

}  // namespace
}  // namespace qv::test
