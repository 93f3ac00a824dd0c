#pragma once
// Three pictures on top of each other shown one at a time on a timer's ticks.
#include <cstdint>
#include <vector>

namespace qv {

class Timer;
class PictureCtl;

class Animation {
 public:
  // The animated controls: a timer and the frame pictures.
  struct Controls {
    Timer* timer = nullptr;
    std::vector<PictureCtl*> frames;  // up to three
  };

  void SetControl(const Controls& controls, int16_t top, int16_t left, int16_t width = 100,
                  int16_t height = 100, bool stretch = true);
  void Play(bool run, int16_t interval = 1000, bool loop = false);
  // One step; 1 while running, 2 once past the last frame, 0 on failure.
  int16_t Render();

  int16_t Frame() const { return frame_; }

 private:
  bool set_ = false;
  Controls controls_;
  int16_t frame_ = 0;
  bool loop_ = false;
};

}  // namespace qv
