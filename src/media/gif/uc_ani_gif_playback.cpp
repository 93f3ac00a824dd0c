// Playback of the animated GIF control: one timer per instance that either
// advances the frames (each tick a one-shot, re-armed after the repaint) or
// runs the delayed second build pass.
#include <algorithm>

#include "media/gif/uc_ani_gif.h"
#include "platform/clock.h"

namespace qv {

namespace {
constexpr int32_t kFrameAdvance = 1;
constexpr int32_t kDelayedBuild = 2;
constexpr int32_t kDelayedBuildMs = 20;
// The shortest interval a system timer keeps; a restored delay of 0 or less
// must not silence the timer.
constexpr int32_t kTimerMinimumMs = 10;
}  // namespace

bool ucAniGIF::StartStopAnimation(int32_t mode) {
  if (mode == 0) {
    if (!designTime_) timer_->SetEnabled(false);
    action_ = 0;
    return false;
  }
  if (action_ == 1) return false;
  action_ = 0;
  if (designTime_ || currentFrame_ == 0) return false;
  if (mode == kFrameAdvance && frames_.Count() < 2) return false;
  timerMode_ = mode;
  ArmTimer(mode == kDelayedBuild ? kDelayedBuildMs : FrameDelay(currentFrame_));
  action_ = 1;
  return true;
}

int32_t ucAniGIF::FrameDelay(int32_t f) const {
  return std::max({frames_.Frame(f).Delay, minDelay_, kTimerMinimumMs});
}

void ucAniGIF::ArmTimer(int32_t ms) {
  timer_->SetEnabled(false);
  timer_->SetInterval(ms);
  timer_->SetEnabled(true);
}

void ucAniGIF::OnTimer() {
  if (timerMode_ == kDelayedBuild)
    DelayedLoadCallback();
  else
    AnimTimerProc();
}

void ucAniGIF::AnimTimerProc() {
  timer_->SetEnabled(false);
  if (currentFrame_ == 0) return;
  bool passEnded = false;
  if (++currentFrame_ > frames_.Count()) {
    currentFrame_ = 1;
    passEnded = true;
  }
  bool ended = false;
  if (passEnded && loops_ != 0) ended = ++passes_ == loops_;
  if (ended) {
    SetAction(0);
    passes_ = 0;
  }
  refresh();
  if (ended) {
    if (onLoopsEnded) onLoopsEnded();
    return;
  }
  // A handler of the repaint may have paused or cleared the control.
  if (action_ == 1 && currentFrame_ != 0) ArmTimer(FrameDelay(currentFrame_));
}

void ucAniGIF::DelayedLoadCallback() {
  StartStopAnimation(0);
  buildPending_ = false;
  BuildFrames(false);
}

void ucAniGIF::SetAction(int32_t value) {
  if (designTime_ || currentFrame_ == 0 || value < 0 || value > 4) return;
  // Stopping the timer while frames 2.. wait for their build would lose
  // them: build them first.
  if (buildPending_ && value != 1) DelayedLoadCallback();
  switch (value) {
    case 0:
      StartStopAnimation(0);
      passes_ = 0;
      currentFrame_ = 0;
      refresh();
      break;
    case 1:
      StartStopAnimation(1);
      break;
    case 2:
      if (action_ != 0) {
        StartStopAnimation(0);
        action_ = 2;
      }
      break;
    case 3:
      StartStopAnimation(0);
      currentFrame_ = currentFrame_ % frames_.Count() + 1;
      action_ = 2;
      refresh();
      break;
    case 4:
      StartStopAnimation(0);
      passes_ = 0;
      currentFrame_ = 1;
      refresh();
      StartStopAnimation(1);
      break;
  }
}

}  // namespace qv
