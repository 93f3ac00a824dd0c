#pragma once
// moveWord: a see-through banner that scrolls queued texts from right to
// left, one after another, on its own timer.
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "media/controls/surface.h"
#include "platform/clock.h"
#include "platform/event_boundary.h"

namespace qv {

class moveWord : public QWidget {
  Q_OBJECT

 public:
  // One queued text.
  struct BannerItem {
    double serial = 0;
    QString text;
    uint32_t textColor = 0;    // 0x00BBGGRR
    uint32_t shadowColor = 0;  // 0x00BBGGRR
  };
  static constexpr int kQueueSize = 200;
  static constexpr uint32_t kDefaultColor = 0xFFFF80;  // light cyan

  explicit moveWord(Clock& clock, QWidget* parent = nullptr);

  // Clamped to 8..24 points.
  void SetFontSize(int16_t size);
  // Timer interval in ms, taken when Add first starts the timer.
  void Setspeed(int16_t ms) { speed_ = ms; }
  // Draws a shadow copy of each text one pixel right and down.
  void SetFontBold(bool on) { shadow_ = on; }
  QPixmap BackPic() const { return backPic_; }
  void SetBackPic(const QPixmap& picture);

  // Draws the current step of text.
  void PrintText(const QString& text, uint32_t textColor, uint32_t shadowColor);
  // Queues a text; answers its serial, or 0 when the text is blank or the
  // queue is full.
  double Add(const QString& text, uint32_t textColor = kDefaultColor,
             uint32_t shadowColor = kDefaultColor, uint8_t priority = 0);

  // Steps a text needs: its width with two trailing spaces plus the control's
  // width, in steps of stepWidth, plus the step that draws it at the right edge.
  static int32_t StepsFor(double widthWithSpaces, int scaleWidth, int stepWidth);

  // Texts waiting, not counting the one on screen.
  int Waiting() const;
  // The texts not yet done, the one on screen (if any) first.
  std::vector<BannerItem> Queued() const {
    std::vector<BannerItem> out;
    for (int i = read_; i != write_; i = Next(i))
      out.push_back(queue_[static_cast<std::size_t>(i)]);
    return out;
  }
  const BannerItem& Current() const { return current_; }
  int32_t StepCount() const { return stepCount_; }
  int32_t StepTotal() const { return stepTotal_; }
  bool Running() const { return timer_.Enabled(); }
  int TimerInterval() const { return timer_.Interval(); }
  const Surface& Drawing() const { return surface_; }

  // Errors raised by the owner's EndShow handler go here.
  void SetUntrappedHandler(UntrappedHandler handler) { untrapped_ = std::move(handler); }

 Q_SIGNALS:
  void EndShow(double serial);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Tick();
  int Occupied() const;
  static int Next(int i) { return (i + 1) % kQueueSize; }
  static int Prev(int i) { return (i + kQueueSize - 1) % kQueueSize; }

  Timer timer_;
  Surface surface_{0xFF0000};  // red is see-through
  std::array<BannerItem, kQueueSize> queue_;
  int write_ = 0;
  int read_ = 0;
  BannerItem current_;
  int32_t stepCount_ = 0;
  int32_t stepTotal_ = 0;
  int16_t stepWidth_ = 6;
  int16_t speed_ = 100;
  double serials_ = 0;
  bool shadow_ = false;
  QPixmap backPic_;
  bool betweenTexts_ = false;
  UntrappedHandler untrapped_;
};

}  // namespace qv
