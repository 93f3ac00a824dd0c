// A player who leaves while a hand is being settled: the leave waits until the
// settlement is shown, and the rows behind it are dispatched meanwhile.
#include <gtest/gtest.h>

#include <QListWidget>

#include "claims/score_form.h"
#include "claims/settle_fixture.h"

namespace qv::test {
namespace {

using HeldLeaveTest = SettleTest;

TEST_F(HeldLeaveTest, TheRowsBehindAHeldLeaveRunAndTheLeaveFollowsTheSettlement) {
  // All through the socket and the main loop: four totals, carol (seat bit
  // 2, the left seat) leaves, then the four rows.
  const int64_t totals[4] = {-300, -300, 900, -300};
  for (int i = 0; i < 4; ++i)
    fx.socket.Arrive(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] > 0));
  QByteArray leave = ServerFrame(CMD_USER_LEAVE, 2);
  PutBytes(leave, 16, "carol");
  fx.socket.Arrive(leave);
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));

  int64_t countdownAt = -1, leftAt = -1;
  for (int tick = 0; tick < 60 && leftAt < 0; ++tick) {
    fx.clock.Advance(50);
    if (countdownAt < 0 && g.NextCountOn) countdownAt = fx.clock.NowMs();
    if (leftAt < 0 && g.custom[1].name.isEmpty()) leftAt = fx.clock.NowMs();
  }
  ASSERT_GE(countdownAt, 0) << "the rows behind the leave were dispatched";
  ASSERT_GE(leftAt, 0) << "the leave was handled";
  EXPECT_GT(leftAt, countdownAt) << "the leave keeps its place after the settlement";
  EXPECT_EQ(g.CountDownNum, 15);
  EXPECT_FALSE(s.HoldLeave);
  EXPECT_TRUE(Lines(f.Sysmsg[0]).join(QString()).contains(QStringLiteral("小红退出了游戏")));
  // The settlement window comes up after its two seconds.
  fx.clock.Advance(2100);
  EXPECT_TRUE(claims.Score().isVisible());
  EXPECT_EQ(s.RecvWaiting(), 0) << "the ring emptied";
  EXPECT_TRUE(s.HeldLeaves.empty());
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

TEST_F(HeldLeaveTest, ASeatingThatCameAfterAHeldLeaveStays) {
  // carol (seat bit 2) leaves during the settlement and erin takes her seat
  // before the rows come: the names of the seating follow the leave.
  fx.c().AtBoundary([&] { t.ResetGameData(); });  // the table was cleared for the next hand
  for (int i = 0; i < 4; ++i) fx.socket.Arrive(SettleFrame(1 << i, i == 2 ? 900 : 300, i == 2));
  QByteArray leave = ServerFrame(CMD_USER_LEAVE, 2);
  PutBytes(leave, 16, "carol");
  fx.socket.Arrive(leave);
  const QByteArray names[4] = {"bob", "erin", "alice", "dave"};
  for (int i = 0; i < 4; ++i) fx.socket.Arrive(NameFrame(1 << i, names[i]));
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));
  for (int tick = 0; tick < 80; ++tick) fx.clock.Advance(50);
  fx.clock.Advance(2100);

  ASSERT_TRUE(s.HeldLeaves.empty());
  EXPECT_EQ(s.RecvWaiting(), 0);
  const struct {
    int seat;
    const char* name;
  } want[4] = {{4, "alice"}, {2, "erin"}, {1, "bob"}, {8, "dave"}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g.custom[k].seat, want[k].seat) << "relative seat " << k;
    EXPECT_EQ(g.custom[k].name, QString::fromLatin1(want[k].name)) << "relative seat " << k;
  }
  EXPECT_TRUE(claims.Score().isVisible()) << "the rows were settled on the new seating";
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
