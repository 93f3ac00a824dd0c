#pragma once
// What the settlement and record windows share: the translucent frameless
// look with a painted design, dragging the window by chosen parts of it, and
// the drawn minimise/close signs whose click areas hide the window.
#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointF>
class QFont;
class QLabel;
class QPainter;
class QPixmap;
class QRect;
class QWidget;

namespace qv {

// The lists' background and the names' text colour of both windows.
inline const QColor& FormListBack() {
  static const QColor c(255, 192, 128);
  return c;
}
// Behind red text: red reads at 4.5 : 1 on nothing lighter than near black.
inline const QColor& FormTotalBack() {
  static const QColor c(0x0c, 0x14, 0x0e);
  return c;
}
inline const QColor& FormNameText() {
  static const QColor c(255, 255, 128);
  return c;
}

// A frameless tool window of a fixed client size, alpha 200.
void MakeFormWindow(QWidget& w, int width, int height);
// Shows the picture `design` draws as the window's background, drawn as the
// window is first polished (shown or rendered): a window that never opens
// never holds it.
void SetDesign(QWidget& w, QPixmap (*design)());
// The windows' text font: SimSun where present, else the installed CJK face.
QFont FormFont(double pointSize, bool bold);
// A see-through label with the given text colour and bold font.
void StyleFormLabel(QLabel* label, const QColor& text, double pointSize);

// Design picture parts.
QPixmap BlankDesign(int width, int height);
void DrawHeaderCell(QPainter& p, const QRect& r);
void DrawPanel(QPainter& p, const QRect& r);
// A cell in the near-black back (see FormTotalBack), for red texts.
void DrawTotalCell(QPainter& p, const QRect& r);
void DrawOrnament(QPainter& p, int centreX, int top);
void DrawMinimiseSign(QPainter& p, const QRect& r);
void DrawCloseSign(QPainter& p, const QRect& r);

// Moves the window with the mouse while a button stays down after a press on
// its bare background (no child under the mouse) or on a handle. Presses on
// other children never move it, even when they let the press through.
class WindowDrag : public QObject {
 public:
  explicit WindowDrag(QWidget* window);
  void AddHandle(QWidget* handle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool dragging_ = false;
  QPointF pressGlobal_;
  QPoint startPos_;
};

// A left click on the control (press and release on it) hides the window.
void HideOnClick(QWidget* control, QWidget* window);

}  // namespace qv
