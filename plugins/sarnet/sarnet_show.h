#pragma once
// The chest's opening show: a label on the main window, named "sarnet-show",
// stepped by its own 100 ms timer until it holds its last picture. Nothing
// here waits: Start returns at once and Stop removes the label and its timer.
#include <QPoint>
#include <QPointer>

class QLabel;
class QWidget;

namespace sarnet {

class OpeningShow {
 public:
  static constexpr int kFrames = 12;
  static constexpr int kStepMs = 100;

  OpeningShow() = default;
  ~OpeningShow();
  OpeningShow(const OpeningShow&) = delete;
  OpeningShow& operator=(const OpeningShow&) = delete;

  // Shows the show centred on centre of parent; a running show starts over.
  void Start(QWidget* parent, QPoint centre);
  void Stop();
  bool Running() const { return !label_.isNull(); }
  int Frame() const { return frame_; }

 private:
  void Step();

  QPointer<QLabel> label_;
  int frame_ = 0;
};

}  // namespace sarnet
