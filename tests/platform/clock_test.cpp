/*
 * Drives Timer with FakeClock, whose Advance fires every tick that falls due and whose SleepMs
 * moves time on inside a tick, and checks that RealClock's wait runs queued Qt events.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <vector>

#include "support/fake_clock.h"

namespace qv::test {
namespace {

TEST(Timer, FiresAtItsIntervalWhileEnabled) {
  FakeClock clock;
  int ticks = 0;
  Timer t(clock, [&] { ++ticks; });
  t.SetInterval(50);
  clock.Advance(200);
  EXPECT_EQ(ticks, 0);  // not enabled yet
  t.SetEnabled(true);
  clock.Advance(200);
  // Enabled at 200, a 50 ms interval fires at 250, 300, 350 and 400: four ticks.
  EXPECT_EQ(ticks, 4);
  t.SetEnabled(false);
  clock.Advance(200);
  EXPECT_EQ(ticks, 4);
}

TEST(Timer, ZeroIntervalKeepsItSilent) {
  FakeClock clock;
  int ticks = 0;
  Timer t(clock, [&] { ++ticks; });
  t.SetEnabled(true);
  clock.Advance(1000);
  EXPECT_EQ(ticks, 0);
}

TEST(Timer, SwitchingOffAndOnInsideATickRestartsTheInterval) {
  // The main loop's pattern: off on entry, on at exit, so a tick that waits
  // pushes the next one back.
  FakeClock clock;
  std::vector<int64_t> at;
  Timer* self = nullptr;
  Timer t(clock, [&] {
    self->SetEnabled(false);
    at.push_back(clock.NowMs());
    clock.SleepMs(30);
    self->SetEnabled(true);
  });
  self = &t;
  t.SetInterval(50);
  t.SetEnabled(true);
  // Ticks at 50, sleeps to 80 and re-enables, so the next is due at 130; likewise 210, and 260
  // lies past 250.
  clock.Advance(250);
  EXPECT_EQ(at, (std::vector<int64_t>{50, 130, 210}));
}

TEST(Timer, TimersFireInDueOrder) {
  FakeClock clock;
  std::vector<char> order;
  Timer a(clock, [&] { order.push_back('a'); });
  Timer b(clock, [&] { order.push_back('b'); });
  a.SetInterval(30);
  b.SetInterval(20);
  a.SetEnabled(true);
  b.SetEnabled(true);
  clock.Advance(50);
  // b fires at 20 and 40 and a at 30; a's next tick at 60 is beyond 50.
  EXPECT_EQ(order, (std::vector<char>{'b', 'a', 'b'}));
}

TEST(RealClock, WaitLetsEventsRun) {
  RealClock clock;
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  const int64_t start = clock.NowMs();
  clock.WaitMs(5);
  EXPECT_TRUE(ran);
  EXPECT_GE(clock.NowMs() - start, 5);
}

}  // namespace
}  // namespace qv::test
