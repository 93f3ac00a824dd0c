#pragma once
// Windows marked to stay on top (Qt::WindowStaysOnTopHint) stay above the
// program's other windows also where no window manager keeps them there, as
// on a bare X display: whenever another window of the program is shown or
// raised, the marked windows that show are raised after it, in the order
// they were last shown or raised themselves. So a notice shown on top is not
// covered by a window that opens later.
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace qv {

// Marks a window to stay on top above even the other marked windows, raised
// again after any of them shows or is raised.
void KeepAboveTopmost(QWidget& window);
bool KeptAboveTopmost(const QWidget& window);

class TopmostWindows : public QObject {
 public:
  // Watches every window of the application from now on.
  TopmostWindows();
  ~TopmostWindows() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Restack();
  std::vector<QPointer<QWidget>> order_;  // marked windows, lowest first
  bool pending_ = false;
  bool restacking_ = false;
};

}  // namespace qv
