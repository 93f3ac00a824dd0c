/*
 * Checks Animation as it plays three picture controls as frames, driven by a Timer on a fake
 * clock. SetControl hands over the timer and the frames and places them. Play starts or stops the
 * timer, with its interval and whether to loop. On each tick the timer's callback records what
 * Render answers, so the tests see both the frame shown and that answer, including frame-count
 * overflow and use before any set-up.
 */
#include "media/animation.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "support/fake_clock.h"

namespace qv::test {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  FakeClock clock;
  QWidget host;
  // The three frames, shown one at a time in this order.
  PictureCtl p1{&host}, p2{&host}, p3{&host};
  Animation ani;
  // Runs once per tick, so answers holds one entry per tick.
  Timer timer{clock, [this] { answers.push_back(ani.Render()); }};
  std::vector<int> answers;

  void SetUp() override {
    host.show();
    // The last four arguments are top, left, width and height, as the geometry of (20, 10, 30, 40)
    // checked next shows.
    ani.SetControl({&timer, {&p1, &p2, &p3}}, 10, 20, 30, 40);
  }
  std::vector<bool> Shown() { return {!p1.isHidden(), !p2.isHidden(), !p3.isHidden()}; }
};

TEST_F(AnimationTest, ThreeFramesOnceWithoutLoop) {
  EXPECT_EQ(p2.geometry(), QRect(20, 10, 30, 40));
  EXPECT_TRUE(p1.Stretch());
  // Ticks every 1500 ms. The first tick shows frame 1, two more reach frame 3, and without a loop
  // frame 3 stays shown. Seven and a half seconds make five ticks: Render answers 1 while frames
  // remain and 2 once the last is reached.
  ani.Play(true, 1500, false);
  clock.Advance(1500);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  clock.Advance(3000);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  clock.Advance(3000);
  EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 2, 2}));
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  ani.Play(false, 1000, false);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(timer.Enabled());
}

TEST_F(AnimationTest, LoopCycles) {
  // With a loop the frames cycle 1, 2, 3, 1, 2, 3, and Render answers 1 on every tick.
  ani.Play(true, 100, true);
  std::vector<int> order;
  for (int k = 0; k < 6; ++k) {
    clock.Advance(100);
    order.push_back(!p1.isHidden() ? 1 : !p2.isHidden() ? 2 : 3);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  for (int a : answers) EXPECT_EQ(a, 1);
}

TEST_F(AnimationTest, FrameCountOverflowAnswersZero) {
  // At a 1 ms interval, 32767 ticks reach frame 32767, and the two ticks past it make Render
  // answer 0.
  ani.Play(true, 1, false);
  clock.Advance(32767);
  EXPECT_EQ(ani.Frame(), 32767);
  clock.Advance(2);
  EXPECT_EQ(answers.back(), 0);
}

// Without SetControl there is no timer or frame, yet Play and Render do nothing harmful, and
// Render answers 0.
TEST(AnimationUnset, PlayAndRenderBeforeSetUpDoNothing) {
  Animation ani;
  ani.Play(false, 1000, false);
  EXPECT_EQ(ani.Render(), 0);
}

}  // namespace
}  // namespace qv::test
