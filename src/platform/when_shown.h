#pragma once
// Runs work once, right after a window is first on screen and painted: for
// what the first sight of the window need not wait for. Header-only, so a bare
// Qt program can use the very same rule.
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

namespace qv {

class WhenShown : public QObject {
 public:
  // w must be shown already (it has its native window). The watcher belongs
  // to w's native window and dies with it.
  WhenShown(QWidget& w, std::function<void()> work) : work_(std::move(work)) {
    QWindow* h = w.windowHandle();
    setParent(h);
    if (h) h->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (work_ && e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      // The exposure paints the window first; the work runs after it.
      QTimer::singleShot(0, this, [work = std::move(work_)] { work(); });
      work_ = nullptr;
    }
    return false;
  }

 private:
  std::function<void()> work_;
};

}  // namespace qv
