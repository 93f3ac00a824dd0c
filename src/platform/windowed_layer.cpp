#include "platform/windowed_layer.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace qv {

bool WindowedLayer::Holds(const QObject* w) const {
  return std::any_of(members_.begin(), members_.end(),
                     [w](const QPointer<QWidget>& m) { return m.data() == w; });
}

void WindowedLayer::Add(QWidget* w) {
  members_.emplace_back(w);
  QWidget* parent = w->parentWidget();
  if (!parent || parent_ == parent) return;
  parent_ = parent;
  parent->installEventFilter(this);
  for (QObject* kid : parent->children()) Watch(kid);
}

void WindowedLayer::Watch(QObject* sibling) {
  if (sibling->isWidgetType()) sibling->installEventFilter(this);
}

bool WindowedLayer::AnyOpen() const {
  return std::any_of(members_.begin(), members_.end(),
                     [](const QPointer<QWidget>& m) { return m && !m->isHidden(); });
}

bool WindowedLayer::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::ChildAdded:
      // A picture made later starts on top of its siblings: it is watched
      // from the start, and restacks the panels when it is shown.
      if (watched == parent_) Watch(static_cast<QChildEvent*>(e)->child());
      break;
    case QEvent::ZOrderChange:
    case QEvent::Show:
      // A panel brought up, or a picture raised or shown over the open panels.
      if (watched != parent_) Restack();
      break;
    default:
      break;
  }
  return false;
}

void WindowedLayer::Restack() {
  if (restacking_ || !parent_ || !AnyOpen()) return;
  const QObjectList& kids = parent_->children();
  bool covered = false;
  for (const QPointer<QWidget>& panel : members_) {
    if (!panel || panel->isHidden() || panel->parentWidget() != parent_) continue;
    // From the top of the stack down to this panel: is a plain picture above it?
    for (auto it = kids.crbegin(); it != kids.crend() && *it != panel; ++it) {
      const auto* w = qobject_cast<const QWidget*>(*it);
      if (w && !w->isHidden() && !Holds(w)) {
        covered = true;
        break;
      }
    }
    if (covered) break;
  }
  if (!covered) return;
  // Raise every panel in its present order; their own raises change nothing more.
  std::vector<QWidget*> order;
  for (QObject* o : kids) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && Holds(w)) order.push_back(w);
  }
  restacking_ = true;
  for (QWidget* w : order) w->raise();
  restacking_ = false;
}

}  // namespace qv
