#pragma once
// Controls of a surface lifted, for a while, into a frameless window of their
// own, kept over the table: a pick on the table must not lie under a window
// left open over it (such windows are top-level and would cover any control
// of the table). It stays above the table and the windows left open over it,
// and under the windows that ask the player something, the message boxes and
// the windows on top (see topmost_windows.h). It is owned by the surface's
// window and carries no stays-on-top hint: a window manager keeps it above
// that window, and other programs' windows cover it as they cover the table.
//
// The lifted controls keep their places in the surface's coordinates, their
// visibility and their order; the window lies over the surface on the screen,
// follows it when the main window moves, hides while the main window is
// minimised or hidden, and is cut to the lifted controls that show, so the
// windows and the table around them stay visible and take their clicks.
// Where a control leaves its ground bare, the window shows the surface as it
// is drawn there. Put back, the controls return to the surface on top of its
// other controls, where they were raised to before.
#include <QPointer>
#include <QWidget>
#include <vector>

namespace qv {

class LiftedControls : public QWidget {
 public:
  explicit LiftedControls(QWidget* surface);
  ~LiftedControls() override;

  // Lifts the controls (children of the surface; others are left alone) and
  // shows the window. Controls lifted already stay lifted.
  void Lift(const std::vector<QWidget*>& controls);
  // Puts every lifted control back on the surface and hides the window.
  void PutBack();
  bool Lifted() const { return !lifted_.empty(); }
  bool Holds(const QWidget* control) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void Follow();
  void Reshape();
  QPointer<QWidget> surface_;
  std::vector<QPointer<QWidget>> lifted_;
  bool reshaping_ = false;
};

}  // namespace qv
