/*
 * Drives ucAniGIF playback with the harness's manual clock: each Advance fires the control's
 * timers, and Runs reports which frame was current and for how many milliseconds. The tests cover
 * frame timing against MinFrameDelay, loop counting and the blanking after the last pass, the
 * Action values, and two controls sharing one clock. They also cover the DelayAnimation modes,
 * where mode 1 decodes frame one at once and the rest 20 ms later, and how hide, show and
 * mirroring interact with that pending build.
 */
#include "ani_gif_harness.h"
#include "media/gif/gif_frames.h"

namespace qv::test {
namespace {

using Runs_t = std::vector<std::pair<int, int>>;

class AniGifPlayback : public AniGifTest {
 protected:
  // The delay mode is set before the load because the load uses it to decide whether the frames
  // are built at once and whether playback starts.
  bool Load(const GifFixture& f, int delayMode = 0) {
    ctl->SetDelayAnimation(delayMode);
    return ctl->LoadAnimatedGIF_Array(f.Bytes());
  }
};

TEST_F(AniGifPlayback, FramesLastTheirDelayButAtLeastTheMinimum) {
  // Delays are in centiseconds: 0 and 5 are raised to the 50 ms default minimum, 100 lasts 1000
  // ms, and then frame 1 comes again.
  ASSERT_TRUE(Load(ThreeColours(4, 4, {0, 5, 100})));
  EXPECT_EQ(ctl->Action(), 1);
  EXPECT_EQ(Runs(1101), (Runs_t{{1, 49}, {2, 50}, {3, 1000}, {1, 2}}));
}

TEST_F(AniGifPlayback, MinFrameDelaySlowsFastFrames) {
  ctl->SetMinFrameDelay(200);
  // With a 200 ms minimum, the 10 ms and 20 ms frames last 200 ms each, while the 300 ms frame is
  // unchanged.
  ASSERT_TRUE(Load(ThreeColours(4, 4, {1, 2, 30})));
  EXPECT_EQ(Runs(801), (Runs_t{{1, 199}, {2, 200}, {3, 300}, {1, 102}}));
}

TEST_F(AniGifPlayback, LastLoopBlanksTheControlAndRaisesLoopsEndedOnce) {
  GifFixture f = ThreeColours(4, 4, {10, 10, 10});
  f.loops = 2;
  int ended = 0;
  ctl->onLoopsEnded = [&] {
    ++ended;
    EXPECT_EQ(ctl->CurrentFrame(), 0);
  };
  ASSERT_TRUE(Load(f));
  EXPECT_EQ(ctl->loops(), 2);
  EXPECT_EQ(ctl->LoopsRemaining(), 2);
  // After two passes the control goes to frame 0 with no frames left, so a 600 ms run ends on
  // frame 0.
  EXPECT_EQ(Runs(600), (Runs_t{{1, 99}, {2, 100}, {3, 100}, {1, 100}, {2, 100}, {3, 100}, {0, 1}}));
  EXPECT_EQ(ended, 1);
  // Blanking leaves LoopsRemaining at -1, FrameCount and Action at 0 and PassesPlayed back at 0,
  // so the SetAction calls below cannot restart anything and no second onLoopsEnded follows.
  EXPECT_EQ(ctl->LoopsRemaining(), -1);
  EXPECT_EQ(ctl->FrameCount(), 0);
  EXPECT_EQ(ctl->Action(), 0);
  EXPECT_EQ(ctl->PassesPlayed(), 0);
  ctl->SetAction(1);
  ctl->SetAction(4);
  EXPECT_EQ(ctl->Action(), 0);
  EXPECT_EQ(Runs(1000), (Runs_t{{0, 1000}}));
  EXPECT_EQ(ended, 1);
}

TEST_F(AniGifPlayback, LoopsRemainingCountsDownAndZeroLoopsPlayForever) {
  GifFixture f = ThreeColours(4, 4, {10, 10, 10});
  f.loops = 3;
  ASSERT_TRUE(Load(f));
  Runs(300);
  // One completed pass of a three-loop file leaves two to play.
  EXPECT_EQ(ctl->LoopsRemaining(), 2);
  f.loops = 0;
  ASSERT_TRUE(Load(f));
  Runs(30000);
  // A loop count of 0 never ends: after 30 s the control is still playing and LoopsRemaining stays
  // 0.
  EXPECT_EQ(ctl->Action(), 1);
  EXPECT_EQ(ctl->LoopsRemaining(), 0);
  EXPECT_NE(ctl->CurrentFrame(), 0);
}

TEST_F(AniGifPlayback, AReloadCountsItsOwnPasses) {
  GifFixture f = ThreeColours(4, 4, {10, 10, 10});
  f.loops = 2;
  ASSERT_TRUE(Load(f));
  Runs(300);
  ASSERT_EQ(ctl->PassesPlayed(), 1);
  f.loops = 1;
  // The reload restarts the count, so the earlier pass is not charged against the new file's
  // single loop.
  ASSERT_TRUE(Load(f));
  EXPECT_EQ(ctl->LoopsRemaining(), 1);
  int ended = 0;
  ctl->onLoopsEnded = [&] { ++ended; };
  EXPECT_EQ(Runs(300), (Runs_t{{1, 99}, {2, 100}, {3, 100}, {0, 1}}));
  EXPECT_EQ(ended, 1);
}

TEST_F(AniGifPlayback, TwoControlsKeepTheirOwnTiming) {
  auto* other = new ucAniGIF(clock, &host);
  other->SetDelayAnimation(0);
  ASSERT_TRUE(Load(ThreeColours(4, 4, {10, 10, 10})));
  ASSERT_TRUE(other->LoadAnimatedGIF_Array(ThreeColours(4, 4, {25, 25, 25}).Bytes()));
  // After 250 ms, the 100 ms frames have reached frame 3 and the 250 ms frames frame 2. Pausing
  // one control with Action 2 freezes it while the other goes on to frame 3.
  clock.Advance(250);
  EXPECT_EQ(ctl->CurrentFrame(), 3);
  EXPECT_EQ(other->CurrentFrame(), 2);
  ctl->SetAction(2);
  clock.Advance(250);
  EXPECT_EQ(ctl->CurrentFrame(), 3);
  EXPECT_EQ(other->CurrentFrame(), 3);
}

TEST_F(AniGifPlayback, DelayedBuildShowsFrameOneNowAndTheRest20msLater) {
  ASSERT_TRUE(Load(ThreeColours(4, 4, {10, 10, 10}), 1));
  const gif::GifFrames& g = ctl->Frames();
  EXPECT_TRUE(ctl->BuildPending());
  EXPECT_EQ(ctl->Action(), 1);
  EXPECT_EQ(ctl->CurrentFrame(), 1);
  // The strip holds the frames side by side, so indices 0, 4 and 8 are the first pixels of frames
  // 1 to 3 of these 4-wide frames.
  EXPECT_EQ(g.strip[0], 1);
  EXPECT_EQ(g.strip[4], 0);  // frame 2 not decoded yet
  EXPECT_FALSE(ctl->GifBytes().isEmpty());
  clock.Advance(19);
  EXPECT_TRUE(ctl->BuildPending());
  clock.Advance(1);
  EXPECT_FALSE(ctl->BuildPending());
  EXPECT_EQ(g.strip[4], 2);
  EXPECT_EQ(g.strip[8], 3);
  // The GIF bytes are kept only until the pending build finishes, and building at 20 ms does not
  // move frame 1's 100 ms change.
  EXPECT_TRUE(ctl->GifBytes().isEmpty());
  EXPECT_EQ(Runs(101), (Runs_t{{1, 99}, {2, 2}}));
}

TEST_F(AniGifPlayback, DelayModesTwoAndThreeBuildButDoNotPlay) {
  for (int mode : {2, 3}) {
    // Modes 2 and 3 decode every frame at once but leave Action 0 on frame 1 until the host is
    // shown.
    ASSERT_TRUE(Load(ThreeColours(), mode));
    clock.Advance(500);
    EXPECT_EQ(ctl->Action(), 0) << mode;
    EXPECT_EQ(ctl->CurrentFrame(), 1) << mode;
    EXPECT_EQ(ctl->Frames().strip[8], 3) << mode;
  }
  host.show();  // showing the surface starts playback
  EXPECT_EQ(ctl->Action(), 1);
  clock.Advance(100);
  EXPECT_EQ(ctl->CurrentFrame(), 2);
}

TEST_F(AniGifPlayback, SingleFrameGetsNoTimer) {
  GifFixture f = ThreeColours();
  f.frames.resize(1);
  ASSERT_TRUE(Load(f, 1));
  // One frame needs neither a build timer nor a play timer, so Action stays 0 and a request to
  // play is refused.
  EXPECT_FALSE(ctl->BuildPending());
  EXPECT_EQ(ctl->Action(), 0);
  ctl->SetAction(1);
  EXPECT_EQ(ctl->Action(), 0);
  clock.Advance(1000);
  EXPECT_EQ(ctl->CurrentFrame(), 1);
}

// Action 2 pauses; 3 steps one frame and stays paused, wrapping after the last; 1 plays; 4 goes
// back to frame 1 and restarts its timing while playing; values outside 0..4 are ignored; and 0
// clears the frames, after which 2 is refused.
TEST_F(AniGifPlayback, ActionValues) {
  ASSERT_TRUE(Load(ThreeColours()));
  ctl->SetAction(2);
  EXPECT_EQ(ctl->Action(), 2);
  clock.Advance(1000);
  EXPECT_EQ(ctl->CurrentFrame(), 1);
  ctl->SetAction(3);
  EXPECT_EQ(ctl->CurrentFrame(), 2);
  EXPECT_EQ(ctl->Action(), 2);
  ctl->SetAction(3);
  ctl->SetAction(3);
  EXPECT_EQ(ctl->CurrentFrame(), 1);  // after the last comes frame 1
  ctl->SetAction(1);
  EXPECT_EQ(ctl->Action(), 1);
  clock.Advance(100);
  EXPECT_EQ(ctl->CurrentFrame(), 2);
  ctl->SetAction(4);
  EXPECT_EQ(ctl->CurrentFrame(), 1);
  EXPECT_EQ(ctl->Action(), 1);
  EXPECT_EQ(Runs(101), (Runs_t{{1, 99}, {2, 2}}));
  ctl->SetAction(7);  // outside 0..4
  EXPECT_EQ(ctl->Action(), 1);
  ctl->SetAction(0);
  EXPECT_EQ(ctl->CurrentFrame(), 0);
  EXPECT_EQ(ctl->Action(), 0);
  EXPECT_EQ(ctl->FrameCount(), 0);
  ctl->SetAction(2);
  EXPECT_EQ(ctl->Action(), 0);
}

TEST_F(AniGifPlayback, HideAndShowPauseAndResume) {
  host.show();
  ASSERT_TRUE(Load(ThreeColours()));
  ctl->hide();
  // Hiding a playing control pauses it with Action 2, and showing it sets Action back to 1.
  EXPECT_EQ(ctl->Action(), 2);
  clock.Advance(500);
  EXPECT_EQ(ctl->CurrentFrame(), 1);
  ctl->show();
  EXPECT_EQ(ctl->Action(), 1);
  clock.Advance(100);
  EXPECT_EQ(ctl->CurrentFrame(), 2);
}

TEST_F(AniGifPlayback, PausingDuringTheDelayedBuildStillBuildsEveryFrame) {
  host.show();
  ASSERT_TRUE(Load(ThreeColours(), 1));
  ASSERT_TRUE(ctl->BuildPending());
  ctl->hide();
  // Hiding does not drop the pending build: it finishes at once, so frame 3 is already in the
  // strip.
  EXPECT_FALSE(ctl->BuildPending());
  EXPECT_EQ(ctl->Action(), 2);
  EXPECT_EQ(ctl->Frames().strip[8], 3);
  ctl->show();
  clock.Advance(200);
  EXPECT_EQ(ctl->CurrentFrame(), 3);
}

TEST_F(AniGifPlayback, MirroringDuringTheDelayedBuildMirrorsEveryFrameOnce) {
  GifFixture f = ThreeColours(2, 1);
  for (auto& fr : f.frames) fr.pixels = {1, 3};
  f.frames[1].pixels = {2, 3};
  ctl->SetMirrored(1);
  ASSERT_TRUE(Load(f, 1));
  ASSERT_TRUE(ctl->BuildPending());
  // Style 1 flips left-right and 3 flips both ways, so changing from 1 to 3 adds only the up-down
  // flip; on a one-row frame that moves nothing. Frames decoded after the change get the same
  // style, so each frame ends up mirrored exactly once.
  ctl->SetMirrored(3);  // only upside down is left to do: one row, nothing moves
  EXPECT_EQ(ctl->Mirrored(), 3);
  EXPECT_EQ(ctl->Frames().strip, (std::vector<uint8_t>{3, 1, 3, 2, 3, 1, 0, 0}));
  ctl->SetMirrored(0);
  EXPECT_EQ(ctl->Frames().strip, (std::vector<uint8_t>{1, 3, 2, 3, 1, 3, 0, 0}));
}

}  // namespace
}  // namespace qv::test
