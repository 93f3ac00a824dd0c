/*
 * Runs the control's widget side: property setters with their range checks and change notices,
 * painting, sizing, mirroring, cursor and mouse events. A currentFrame_ of 0 means no frame is
 * built, and most setters then only store their value. Changes to built frames pause playback with
 * SetAction(2) and resume it only when action_ was 1 before. Paint composes the current frame into
 * surface_, and paintEvent only copies that surface to the screen.
 */
#include "media/gif/uc_ani_gif.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "media/gif/async_reader.h"
#include "media/gif/gif_draw.h"
#include "media/gif/gif_encoder.h"
#include "media/gif/gif_lzw.h"
#include "platform/clock.h"
#include "platform/event_boundary.h"
#include "platform/run_time_error.h"

namespace qv {

namespace {

// The surface is kept as an image; a size beyond this is not drawn.
constexpr int64_t kMaxSurfacePixels = gif::kMaxCanvasPixels;

// Draws into the control's surface with QPainter: opaque pixels over what is
// there, halftone-like smooth scaling when stretching.
class PainterTarget : public gif::DrawTarget {
 public:
  explicit PainterTarget(QPainter& p) : p_(p) {}
  void Draw(const gif::ArgbImage& img, int32_t x, int32_t y, int32_t w, int32_t h,
            bool stretch) override {
    // Views the frame's own pixels without copying them, with 4 bytes per pixel per row.
    const QImage view(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
                      img.width * 4, QImage::Format_ARGB32);
    p_.setRenderHint(QPainter::SmoothPixmapTransform, stretch);
    p_.drawImage(QRect(x, y, w, h), view);
  }

 private:
  QPainter& p_;
};

// Maps a pointer code to a Qt cursor; codes not listed, such as 1 and 4, give the arrow.
Qt::CursorShape CursorFor(int32_t pointer) {
  switch (pointer) {
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SizeHorCursor;
    case 10:
      return Qt::UpArrowCursor;
    case 11:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// Bit 1 is left, 2 right and 4 middle; left and right held together give 3.
int16_t ButtonCode(Qt::MouseButtons b) {
  return static_cast<int16_t>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                              ((b & Qt::MiddleButton) ? 4 : 0));
}

// Bit 1 is Shift, 2 Control and 4 Alt; Control with Alt gives 6.
int16_t ShiftCode(Qt::KeyboardModifiers m) {
  return static_cast<int16_t>(((m & Qt::ShiftModifier) ? 1 : 0) |
                              ((m & Qt::ControlModifier) ? 2 : 0) |
                              ((m & Qt::AltModifier) ? 4 : 0));
}

}  // namespace

ucAniGIF::ucAniGIF(Clock& clock, QWidget* parent)
    : QWidget(parent),
      timer_(std::make_unique<Timer>(clock, [this] { OnTimer(); })),
      decoder_(std::make_unique<gif::LzwDecoder>()) {
  // Transparent background: where no frame pixel is drawn the parent shows.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  setMouseTracking(true);  // MouseMove is raised without a button held too
}

ucAniGIF::~ucAniGIF() {
  // Termination: no callback may reach a half-destroyed control.
  onReportOver = nullptr;
  onPropertyChanged = nullptr;
  ClearGIF();
  // The pending read's handlers are bound to this control.
  if (reader_ && remotePending_) reader_->CancelAsyncRead(QStringLiteral("remoteGIF"));
}

// Null when no frame is built; only the current frame is encoded, and any failure gives null.
GifPicturePtr ucAniGIF::AnimatedGIF() const {
  if (currentFrame_ == 0) return nullptr;
  try {
    gif::GifEncoder encoder;
    const std::vector<uint8_t> file = encoder.EncodeFrameGIF(frames_, currentFrame_);
    if (file.empty()) return nullptr;
    const QByteArray bytes(reinterpret_cast<const char*>(file.data()),
                           static_cast<qsizetype>(file.size()));
    return BytesToPicture(bytes, bytes.size());
  } catch (const std::exception&) {
    return nullptr;
  }
}

void ucAniGIF::SetAnimatedGIF(const GifPicturePtr& picture) {
  // A null picture empties the bytes, so ProcessGIF clears the control and answers 0.
  gifBytes_ = picture ? picture->gif : QByteArray();
  if (ProcessGIF() != 0 && designTime_) {
    // At design time the control takes the GIF's own size.
    ApplyResizeRule(4);
    scaleX_ = scaleY_ = 1.0f;
  }
  refresh();
  Notify(QStringLiteral("AnimatedGIF"));
}

void ucAniGIF::SetEnabled(bool on) {
  setEnabled(on);
  Notify(QStringLiteral("Enabled"));
}

// A parse count is not reported until frame 1 is built.
int32_t ucAniGIF::FrameCount() const { return currentFrame_ != 0 ? frames_.Count() : 0; }

int32_t ucAniGIF::ActualWidth() const {
  // The GIF's width in container units, truncated: 33 pixels at 1.5 units per pixel give 49.
  return static_cast<int32_t>(std::trunc(gifWidth_ * unitsPerPixel_));
}

int32_t ucAniGIF::ActualHeight() const {
  return static_cast<int32_t>(std::trunc(gifHeight_ * unitsPerPixel_));
}

void ucAniGIF::SetStretch(int32_t mode) {
  if (mode < 0 || mode > 4 || mode == stretch_) return;
  stretch_ = mode;
  const int32_t before = action_;
  SetAction(2);
  ApplyResizeRule(stretch_);
  // Only a control that was playing resumes; a paused or stopped one is repainted at the new
  // scale.
  if (before == 1)
    SetAction(1);
  else
    refresh();
  Notify(QStringLiteral("Stretch"));
}

void ucAniGIF::SetMinFrameDelay(int32_t ms) {
  ms = std::clamp(ms, 10, 32700);
  if (ms == minDelay_) return;
  minDelay_ = ms;
  Notify(QStringLiteral("Delay"));
}

void ucAniGIF::SetLoops(int32_t count) {
  // The absolute value; the most negative count has none and saturates.
  count = count == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                       : std::abs(count);
  // A count of 0 plays without end.
  if (count == loops_) return;
  loops_ = count;
  Notify(QStringLiteral("Loops"));
}

int32_t ucAniGIF::LoopsRemaining() const {
  if (currentFrame_ == 0) return -1;
  // For example, 3 loops after 1 pass leave 2.
  return loops_ == 0 ? 0 : loops_ - passes_;
}

void ucAniGIF::SetMirrored(int32_t style) {
  // Compared with Mirrored(), so the delayed-build flag in mirror_ does not count as a different
  // style.
  if (style < 0 || style > 3 || style == Mirrored()) return;
  if (currentFrame_ == 0) {
    mirror_ = style;
  } else {
    const int32_t before = action_;
    SetAction(2);
    // At design time only frame 1 is flipped, and the canvas is flipped only outside design time.
    MirrorBlit(style, designTime_, !designTime_);
    mirror_ = style;
    if (before == 1)
      SetAction(1);
    else
      refresh();
  }
  Notify(QStringLiteral("Mirrored"));
}

void ucAniGIF::SetDelayAnimation(int32_t mode) {
  // Mode 0 builds all frames at once; after a delayed build, modes 2 and 3 do not start playback.
  if (mode < 0 || mode > 3 || mode == delayMode_) return;
  delayMode_ = mode;
  Notify(QStringLiteral("DelayAnimation"));
}

void ucAniGIF::SetMouseIcon(const QPixmap& icon) {
  mouseIcon_ = icon;
  if (icon.isNull()) mousePointer_ = 0;
  ApplyCursor();
  Notify(QStringLiteral("MouseIcon"));
}

void ucAniGIF::SetMousePointer(int32_t pointer) {
  // The values the surface accepts: the standard pointers and 99, custom.
  if ((pointer < 0 || pointer > 15) && pointer != 99) return;
  mousePointer_ = pointer;
  ApplyCursor();
}

void ucAniGIF::ApplyCursor() {
  if (mousePointer_ == 0 || (mousePointer_ == 99 && mouseIcon_.isNull()))
    unsetCursor();
  else if (mousePointer_ == 99)
    setCursor(QCursor(mouseIcon_));
  else
    setCursor(CursorFor(mousePointer_));
}

void ucAniGIF::refresh() { Paint(); }

void ucAniGIF::Paint() {
  const int64_t pixels = int64_t{width()} * height();
  // An empty or oversized control keeps a null surface, which paintEvent then skips.
  if (pixels < 1 || pixels > kMaxSurfacePixels) {
    surface_ = QImage();
  } else {
    // Reallocated only on a size change and cleared every time, so the previous frame shows
    // nowhere under transparent pixels.
    if (surface_.size() != size()) surface_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
    QPainter p(&surface_);
    PainterTarget target(p);
    try {
      gif::DrawCurrentFrame(frames_, currentFrame_, target, scaleX_, scaleY_);
    } catch (const RunTimeError&) {
      // A frame that is not there draws nothing.
    }
    if (designTime_) {
      p.setPen(palette().color(QPalette::WindowText));
      p.drawRect(0, 0, width() - 1, height() - 1);
    }
  }
  update();
  // Raised on every paint whose frame number equals the last parse's frame count, paused repaints
  // included.
  if (currentFrame_ == frameCount_ && onReportOver) onReportOver(currentFrame_);
}

void ucAniGIF::paintEvent(QPaintEvent*) {
  if (surface_.isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, surface_);
}

void ucAniGIF::resizeEvent(QResizeEvent*) {
  // A resize() made by the rule itself returns at ownResize_ if it is delivered during that call.
  RunAtBoundary(
      [this] {
        ApplyResizeRule(stretch_);
        refresh();
      },
      nullptr);
}

void ucAniGIF::ApplyResizeRule(int32_t mode) {
  if (currentFrame_ == 0 || ownResize_) return;
  int32_t w = width(), h = height();
  gif::CalcStretch(mode, gifWidth_, gifHeight_, w, h, scaleX_, scaleY_);
  ownResize_ = true;
  resize(w, h);
  ownResize_ = false;
}

void ucAniGIF::MirrorBlit(int32_t newStyle, bool firstFrameOnly, bool canvasToo) {
  // When a delayed build already flipped frame 1, flipping starts at frame 2 and the flag is
  // cleared.
  int32_t first = 1;
  if (mirror_ & kFrame1Mirrored) {
    mirror_ &= ~kFrame1Mirrored;
    first = 2;
  }
  // Only the differing bits pass on: going from style 1 to style 3 gives 2.
  const int32_t difference = (newStyle ^ mirror_) & kMirrorMask;
  if (difference == 0) return;
  gif::MirrorFrames(frames_, difference, first, firstFrameOnly ? 1 : frames_.Count(), canvasToo);
}

void ucAniGIF::showEvent(QShowEvent*) {
  // Playback starts unless it is already running, it is design time, or there are fewer than two
  // frames.
  RunAtBoundary([this] { StartStopAnimation(1); }, nullptr);
}

void ucAniGIF::hideEvent(QHideEvent*) {
  RunAtBoundary([this] { SetAction(2); }, nullptr);
}

void ucAniGIF::RaiseMouse(const std::function<void(int16_t, int16_t, float, float)>& handler,
                          QMouseEvent* e) {
  if (!handler) return;
  const QPointF at = e->position();
  // Floored to a whole pixel, then scaled to container units and truncated: x 10.7 at 15 units
  // gives 150.
  const auto x = static_cast<float>(std::trunc(std::floor(at.x()) * unitsPerPixel_));
  const auto y = static_cast<float>(std::trunc(std::floor(at.y()) * unitsPerPixel_));
  // A move reports every held button; a press or release reports only the button that changed.
  const int16_t button = ButtonCode(e->type() == QEvent::MouseMove ? e->buttons() : e->button());
  const int16_t shift = ShiftCode(e->modifiers());
  RunAtBoundary([&] { handler(button, shift, x, y); }, nullptr);
}

void ucAniGIF::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton;
  RaiseMouse(onMouseDown, e);
}

void ucAniGIF::mouseReleaseEvent(QMouseEvent* e) {
  RaiseMouse(onMouseUp, e);
  // A click needs a left press and a left release inside the control; MouseUp is raised before it.
  const bool click =
      pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (click && onClick) RunAtBoundary(onClick, nullptr);
}

void ucAniGIF::mouseMoveEvent(QMouseEvent* e) { RaiseMouse(onMouseMove, e); }

void ucAniGIF::Notify(const QString& name) {
  if (onPropertyChanged) onPropertyChanged(name);
}

}  // namespace qv
