#pragma once
// ucAniGIF: the animated GIF control. Loads a GIF from bytes, a file, a remote
// address or a picture, decodes every frame once into the frame strip and
// plays the frames on a timer of its own with the file's delays, disposal,
// transparency and loop count, optionally stretched or mirrored. Its surface
// is see-through where no frame pixel is drawn.
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "media/gif/gif_frames.h"
#include "media/gif/gif_picture.h"

namespace qv {

class AsyncReader;
class Clock;
class PropertyBag;
class Timer;
namespace gif {
class LzwDecoder;
}

class ucAniGIF : public QWidget {
  Q_OBJECT
 public:
  explicit ucAniGIF(Clock& clock, QWidget* parent = nullptr);
  ~ucAniGIF() override;

  // Hosting. At design time only frame 1 is built, the GIF bytes are kept and
  // nothing plays; set it before loading.
  void SetDesignTime(bool on) { designTime_ = on; }
  bool DesignTime() const { return designTime_; }
  // The container's size and position units per pixel (1 pixels, 15 twips).
  void SetContainerUnitsPerPixel(double units) { unitsPerPixel_ = units; }
  // Remote loads go through this reader (by default one on Qt Network); it
  // must outlive a read it was asked for.
  void SetAsyncReader(AsyncReader* reader) { reader_ = reader; }

  // Properties.
  GifPicturePtr AnimatedGIF() const;  // the current frame as a one-frame GIF
  void SetAnimatedGIF(const GifPicturePtr& picture);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool on);
  int32_t FrameCount() const;
  void SetFrameCount(int32_t) {}  // read-only in effect
  int32_t ActualWidth() const;
  int32_t ActualHeight() const;
  int32_t Stretch() const { return stretch_; }
  void SetStretch(int32_t mode);
  int32_t MinFrameDelay() const { return minDelay_; }
  void SetMinFrameDelay(int32_t ms);
  int32_t loops() const { return loops_; }
  void SetLoops(int32_t count);
  int32_t LoopsRemaining() const;
  int32_t Mirrored() const { return mirror_ & kMirrorMask; }
  void SetMirrored(int32_t style);
  int32_t Action() const { return action_; }
  void SetAction(int32_t value);
  int32_t DelayAnimation() const { return delayMode_; }
  void SetDelayAnimation(int32_t mode);
  QPixmap MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(const QPixmap& icon);
  int32_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int32_t pointer);

  // Methods. The load methods answer true when frames were built.
  bool LoadAnimatedGIF_File(const QString& fileName);
  void LoadAnimatedGIF_Remote(const QString& RemotePath);
  bool LoadAnimatedGIF_Array(const QByteArray* bytes);  // null: no array
  bool LoadAnimatedGIF_Array(const QByteArray& bytes) { return LoadAnimatedGIF_Array(&bytes); }
  void refresh();

  // Persistence under the saved keys, in their order.
  void WriteProperties(PropertyBag& bag) const;
  void ReadProperties(const PropertyBag& bag);

  // Events.
  std::function<void()> onClick;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> onMouseDown;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> onMouseUp;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> onMouseMove;
  std::function<void()> onLoopsEnded;
  std::function<void(float gifWidth, float gifHeight, bool& Cancel)> onRemoteLoadComplete;
  std::function<void()> onRemoteLoadFailure;
  std::function<void(int32_t curFrame)> onReportOver;
  // A property changed, by its notify name, so that the container saves it.
  std::function<void(const QString& name)> onPropertyChanged;

  // For tests and the host: the frames, the current frame, the scale factors,
  // the GIF bytes held, the surface as last painted.
  const gif::GifFrames& Frames() const { return frames_; }
  int32_t CurrentFrame() const { return currentFrame_; }
  int32_t PassesPlayed() const { return passes_; }
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  const QByteArray& GifBytes() const { return gifBytes_; }
  const QImage& Surface() const { return surface_; }
  bool BuildPending() const { return buildPending_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  static constexpr int32_t kMirrorMask = 3;
  static constexpr int32_t kFrame1Mirrored = 32;  // a delayed build mirrored frame 1 already

  // Load pipeline and build.
  int32_t ProcessGIF();
  void ClearGIF();
  bool BuildFrames(bool firstPass);
  void FinishBuild();
  bool AfterLoad(int32_t built);
  std::span<const uint8_t> Bytes() const;
  void OnRemoteProgress(bool error);
  void OnRemoteComplete(const QByteArray& bytes);

  // Playback.
  bool StartStopAnimation(int32_t mode);
  void OnTimer();
  void AnimTimerProc();
  void DelayedLoadCallback();
  void ArmTimer(int32_t ms);
  int32_t FrameDelay(int32_t f) const;

  // Drawing and size.
  void Paint();
  void ApplyResizeRule(int32_t mode);
  void MirrorBlit(int32_t newStyle, bool firstFrameOnly, bool canvasToo);
  void ApplyCursor();
  void Notify(const QString& name);
  void RaiseMouse(const std::function<void(int16_t, int16_t, float, float)>& handler,
                  QMouseEvent* e);

  std::unique_ptr<Timer> timer_;  // on the clock given at construction
  int32_t timerMode_ = 0;         // 1 frame advance, 2 delayed build
  std::unique_ptr<gif::LzwDecoder> decoder_;
  std::unique_ptr<AsyncReader> ownReader_;
  AsyncReader* reader_ = nullptr;

  QByteArray gifBytes_;
  gif::GifFrames frames_;
  int32_t frameCount_ = 0;  // the last parse's answer
  int32_t gifWidth_ = 0;
  int32_t gifHeight_ = 0;
  int32_t minDelay_ = 50;
  int32_t passes_ = 0;
  int32_t action_ = 0;
  int32_t stretch_ = 1;
  int32_t currentFrame_ = 0;
  int32_t delayMode_ = 1;
  int32_t mirror_ = 0;
  int32_t loops_ = 0;
  float scaleX_ = 0;
  float scaleY_ = 0;
  QPixmap mouseIcon_;
  int32_t mousePointer_ = 0;

  bool designTime_ = false;
  bool ownResize_ = false;
  bool buildPending_ = false;
  bool remotePending_ = false;  // a remote read may still call back
  bool pressed_ = false;
  double unitsPerPixel_ = 1.0;
  QImage surface_;
};

}  // namespace qv
