#include "platform/topmost_windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace qv {

namespace {
constexpr char kAboveTopmost[] = "qvAboveTopmost";
}  // namespace

void KeepAboveTopmost(QWidget& window) {
  window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  window.setProperty(kAboveTopmost, true);
}

bool KeptAboveTopmost(const QWidget& window) { return window.property(kAboveTopmost).toBool(); }

TopmostWindows::TopmostWindows() { qApp->installEventFilter(this); }

TopmostWindows::~TopmostWindows() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TopmostWindows::eventFilter(QObject* watched, QEvent* e) {
  if (restacking_ || (e->type() != QEvent::Show && e->type() != QEvent::ZOrderChange)) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || !w->isWindow()) return false;
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    // A marked window shown or raised goes above the other marked ones.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [w](const QPointer<QWidget>& p) { return !p || p == w; }),
                 order_.end());
    order_.emplace_back(w);
    // ... but under those kept above them all.
    if (KeptAboveTopmost(*w) || pending_) return false;
    const bool above = std::any_of(order_.begin(), order_.end(), [](const QPointer<QWidget>& p) {
      return p && p->isVisible() && KeptAboveTopmost(*p);
    });
    if (!above) return false;
  }
  // The show event comes before the window is mapped: the marked windows are
  // raised once the event loop has done that.
  if (!pending_ && !order_.empty()) {
    pending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Restack(); }, Qt::QueuedConnection);
  }
  return false;
}

void TopmostWindows::Restack() {
  pending_ = false;
  restacking_ = true;
  const std::vector<QPointer<QWidget>> order = order_;
  for (const bool above : {false, true})
    for (const QPointer<QWidget>& w : order)
      if (w && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
          KeptAboveTopmost(*w) == above)
        w->raise();
  restacking_ = false;
}

}  // namespace qv
