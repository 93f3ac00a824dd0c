#pragma once
// A speech bubble: a frameless window shaped like its bubble picture, beside
// a seat, that fades in, holds and fades out on its own timer, then hides.
// One window per relative seat, reused until the table resets.
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;

namespace qv {

class Clock;
class Timer;

// The main window's place (pixels) and the layout scales, read at each use.
struct SpeakFrame {
  QPoint mainPos;
  float sx = 1.0f, sy = 1.0f;
};

class frmSpeakBox : public QWidget {
  Q_OBJECT
 public:
  frmSpeakBox(Clock& clock, std::function<SpeakFrame()> frame);
  ~frmSpeakBox() override;

  QLabel* labPhrase = nullptr;
  std::unique_ptr<Timer> tmrFadeIn;

  // Places the window beside the seat, shows the text and starts the fade.
  void showMe(int16_t seat, const QString& text, int16_t peak, int16_t fadeIn, int16_t fadeOut,
              int16_t hold);
  void tmrFadeIn_Timer();

  // Constant alpha 0..255 (layered from then on); anything else is ignored.
  void SetWindowAlpha(int16_t alpha);
  int16_t Alpha() const { return alpha_; }  // -1 until layered
  void SetTopMost(bool on);
  bool TopMost() const;

  // Tags the window for the seat, takes the seat's picture and cuts the
  // window to it. False, untouched, for a seat outside 0..3.
  bool Shape(int16_t seat);
  int16_t Seat() const { return seat_; }
  std::function<SpeakFrame()> frame;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int16_t seat_ = -1;
  int16_t counter_ = 0, peak_ = 0, stepIn_ = 0, stepOut_ = 0, hold_ = 0;
  int16_t alpha_ = -1;
  QImage picture_;
};

// The bubble picture of a relative seat (0 own, 1 left, 2 top, 3 right): a
// white rounded body with a grey shadow and a tail towards the speaker, on a
// transparent ground. Null for any other seat.
QImage SpeakBoxPicture(int seat);
// The window's shape from a picture drawn over the window's background
// colour: runs of pixels that differ from the top-left pixel, row by row; a
// run reaching the last column ends before it.
QRegion SpeakBoxRegion(const QImage& picture, const QColor& background);

}  // namespace qv
