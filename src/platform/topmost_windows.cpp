/*
 * Keeps the program's windows stacked by layer even without a window manager: an application-wide
 * filter records each window shown or raised at the end of its layer's list. When a visible window
 * of a higher layer exists, it queues a single Restack. Restack raises layers bottom to top, each
 * in its recorded order. pending_ merges many events into one queued pass.
 */
#include "platform/topmost_windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace qv {

namespace {
constexpr char kOverTableMark[] = "qvOverTable";
constexpr char kAskingMark[] = "qvAsking";
}  // namespace

void KeepOverTable(QWidget& window) { window.setProperty(kOverTableMark, true); }

void MarkAsking(QWidget& window) { window.setProperty(kAskingMark, true); }

TopmostWindows::TopmostWindows() { qApp->installEventFilter(this); }

TopmostWindows::~TopmostWindows() {
  if (qApp) qApp->removeEventFilter(this);
}

TopmostWindows::Layer TopmostWindows::LayerOf(const QWidget& w) {
  // Checks run from the highest layer down, so a modal window with the on-top hint counts as on
  // top.
  if (w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return kOnTop;
  if (w.isModal() || w.property(kAskingMark).toBool()) return kAsking;
  if (w.property(kOverTableMark).toBool()) return kOverTable;
  return kTable;
}

bool TopmostWindows::ShowsAbove(Layer layer) const {
  for (int l = layer + 1; l < kLayers; ++l)
    for (const QPointer<QWidget>& w : order_[l])
      if (w && w->isVisible() && LayerOf(*w) == l) return true;
  return false;
}

bool TopmostWindows::eventFilter(QObject* watched, QEvent* e) {
  // Restack's own raise() calls produce ZOrderChange events; ignoring them keeps each list in the
  // order windows were raised by others.
  if (restacking_ || (e->type() != QEvent::Show && e->type() != QEvent::ZOrderChange)) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || !w->isWindow()) return false;
  // A window shown or raised goes above the others of its layer ...
  const Layer layer = LayerOf(*w);
  for (auto& windows : order_)
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [w](const QPointer<QWidget>& p) { return !p || p == w; }),
                  windows.end());
  // Table windows are not recorded, since Restack never raises them.
  if (layer != kTable) order_[layer].emplace_back(w);
  // ... but under those of the layers above. The show event comes before the
  // window is mapped: they are raised once the event loop has done that.
  if (!pending_ && ShowsAbove(layer)) {
    pending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Restack(); }, Qt::QueuedConnection);
  }
  return false;
}

void TopmostWindows::Restack() {
  pending_ = false;
  restacking_ = true;
  const auto order = order_;
  for (int l = kOverTable; l < kLayers; ++l)
    for (const QPointer<QWidget>& w : order[l])
      if (w && w->isVisible() && LayerOf(*w) == l) w->raise();
  restacking_ = false;
}

}  // namespace qv
