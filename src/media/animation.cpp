/*
 * Steps through up to three stacked pictures on a timer's ticks. SetControl must come first: it
 * places and hides the frames and rewinds to frame 0. Play then switches the timer and the
 * looping, and Render is called on each tick to show the next picture and report whether the
 * sequence has run out.
 */
#include "media/animation.h"

#include "platform/checked.h"
#include "platform/clock.h"
#include "platform/controls.h"

namespace qv {

void Animation::SetControl(const Controls& controls, int16_t top, int16_t left, int16_t width,
                           int16_t height, bool stretch) {
  controls_ = controls;
  set_ = true;
  // Places the frames present; a missing one ends the set-up there.
  for (PictureCtl* p : controls_.frames) {
    // A null entry ends the placing, so the frames after it keep their old geometry and
    // visibility.
    if (!p) break;
    p->setGeometry(left, top, width, height);
    p->hide();
    p->SetStretch(stretch);
  }
  frame_ = 0;
}

void Animation::Play(bool run, int16_t interval, bool loop) {
  // Play does nothing until SetControl has given it frames and a timer.
  if (!set_ || controls_.frames.empty() || !controls_.timer) return;
  controls_.timer->SetEnabled(run);
  controls_.timer->SetInterval(interval);
  loop_ = loop;
  if (!run)
    for (PictureCtl* p : controls_.frames)
      if (p) p->hide();
}

int16_t Animation::Render() {
  // With no frames, Render still answers 1 once SetControl has run, so a caller sees it as
  // running.
  if (!set_ || controls_.frames.empty()) return set_ ? 1 : 0;
  try {
    // Only frames 0 to 2 are shown. Every picture is hidden first, and any null entry makes the
    // step fail with 0.
    if (frame_ < 3) {
      for (PictureCtl* p : controls_.frames) {
        if (!p) return 0;
        p->hide();
      }
      if (static_cast<std::size_t>(frame_) >= controls_.frames.size() || !controls_.frames[frame_])
        return 0;
      controls_.frames[frame_]->show();
    }
    // CInt may raise RunTimeError, which the handler below turns into a failed step.
    frame_ = CInt(static_cast<long long>(frame_) + 1);
    if (loop_) {
      // Looping cycles frame_ through 0, 1 and 2 and always answers 1.
      frame_ = static_cast<int16_t>(frame_ % 3);
      return 1;
    }
    // Without looping, the call that shows frame 2 answers 1, and the next one answers 2. That
    // third picture stays visible.
    return frame_ > 3 ? 2 : 1;
  } catch (const RunTimeError&) {
    return 0;
  }
}

}  // namespace qv
