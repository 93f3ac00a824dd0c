#pragma once
// Showing frames: colour tables and transparency applied to the strip, the
// composition canvas kept up to date with the disposal methods, stretching
// and mirroring.
#include <cstdint>
#include <vector>

#include "media/gif/gif_frames.h"

namespace qv::gif {

// 32-bit pixels 0xAARRGGBB; alpha is 0 where nothing is drawn, else 255.
struct ArgbImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Where frames are shown (the control's surface). Draw puts img over what is
// there into the rectangle, scaled to its size; stretch asks for halftone
// scaling rather than a plain copy.
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  virtual void Draw(const ArgbImage& img, int32_t x, int32_t y, int32_t w, int32_t h,
                    bool stretch) = 0;
};

// The canvas and mask under a restore-to-previous frame, kept for one draw.
struct DisposalBackup {
  std::vector<uint32_t> canvas;
  std::vector<uint8_t> mask;
};

// Draws frame f: through the canvas when there is one, else straight onto dc
// at its place. False when f is 0.
bool DrawCurrentFrame(GifFrames& g, int32_t f, DrawTarget& dc, float scaleX, float scaleY);

// One frame (index > 0) or the canvas (index < 0, the frame number negated)
// into the rectangle of dc; nothing when w or h is below 1.
void BlitFrame(const GifFrames& g, int32_t index, DrawTarget& dc, bool stretch, int32_t x,
               int32_t y, int32_t w, int32_t h);

// Canvas and mask bookkeeping before frame f is drawn onto the canvas (after
// false) and its disposal once it has been shown (after true).
void ComposeFrame(GifFrames& g, int32_t f, bool after, DisposalBackup& backup);

// Mirrors frames first..last in the strip by a style difference (1 left-right,
// 2 upside down, 3 both), moving their places; the canvas and mask too when
// canvasToo. Doing it twice restores them.
void MirrorFrames(GifFrames& g, int32_t difference, int32_t first, int32_t last, bool canvasToo);

// From a surface size w x h to the drawn size and the scale factors, by the
// stretch mode 0..4, for a GIF of gifW x gifH. Other modes change nothing.
void CalcStretch(int32_t mode, int32_t gifW, int32_t gifH, int32_t& w, int32_t& h, float& scaleX,
                 float& scaleY);

// Nearest whole number, halves to even.
int32_t RoundHalfEven(double v);

}  // namespace qv::gif
