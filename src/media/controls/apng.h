#pragma once
// APNG: a see-through control that shows one cell of a PNG sprite sheet (a
// grid of equal frames) and steps through the cells on its own timer. The
// mouse passes through it to the controls below.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace qv {

class APNG : public QWidget {
  Q_OBJECT

 public:
  // Where sheets come from: resource bytes by id and type; empty when missing.
  using ResourceReader = std::function<QByteArray(int id, const QString& type)>;

  // The loaded sheet and how to cut and place it.
  struct SheetInfo {
    int32_t width = 0, height = 0;
    int32_t CountX = 0, CountY = 0;
    int32_t left = 0, top = 0;
    int32_t frameWidth = 0, frameHeight = 0;
  };

  // reader defaults to the program's resources.
  explicit APNG(Clock& clock, QWidget* parent = nullptr, ResourceReader reader = {});

  // Loads sheet ResId of type "CUSTOM", cut into CountX x CountY frames drawn
  // at (left, top). A sheet that cannot be loaded leaves the control as it was.
  // Always answers 0.
  int32_t LoadAnimation(int32_t ResId, int32_t left, int32_t top, int32_t CountX, int32_t CountY);
  // Stops the timer; FrameIndex >= 0 shows that frame.
  void Pause(int32_t FrameIndex = -1);
  // FrameIndex >= 0 shows that frame; Interval > 0 becomes the timer's
  // interval; then the timer runs.
  void Start(int32_t FrameIndex = -1, int32_t Interval = 40);

  bool Loaded() const { return loaded_; }
  // Whether the sheet's pixels are held: from its first paint on.
  bool SheetDecoded() const { return !frames_.isNull(); }
  const SheetInfo& Sheet() const { return sheet_; }
  int32_t CurrentFrame() const { return current_; }
  bool Running() const { return timer_.Enabled(); }
  int TimerInterval() const { return timer_.Interval(); }

  // Whether a sheet of that size fits the 32-bit pixel buffer it is held in.
  static bool SheetFits(int64_t width, int64_t height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Tick();
  int64_t FrameCount() const;

  ResourceReader reader_;
  Timer timer_;
  SheetInfo sheet_;
  QByteArray packed_;  // the sheet's file until its first paint
  QImage frames_;      // the whole sheet, premultiplied, decoded at the first paint
  bool loaded_ = false;
  int32_t current_ = 0;
};

}  // namespace qv
