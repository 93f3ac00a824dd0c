#include "platform/windowed_layer.h"

#include <QWidget>
#include <algorithm>

namespace qv {

bool WindowedLayer::Holds(const QWidget* w) const {
  return std::find(members_.begin(), members_.end(), w) != members_.end();
}

void WindowedLayer::Restack() {
  for (QWidget* panel : members_) {
    QWidget* parent = panel->parentWidget();
    if (!parent || panel->isHidden()) continue;
    // From the top of the stack down to this panel: is a plain picture above it?
    const QObjectList& kids = parent->children();
    bool covered = false;
    for (auto it = kids.crbegin(); it != kids.crend() && *it != panel; ++it) {
      const auto* w = qobject_cast<const QWidget*>(*it);
      if (w && !w->isHidden() && !Holds(w)) {
        covered = true;
        break;
      }
    }
    if (!covered) continue;
    // Raise every panel of this parent in its present order.
    std::vector<QWidget*> order;
    for (QObject* o : kids) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && Holds(w)) order.push_back(w);
    }
    for (QWidget* w : order) w->raise();
  }
}

}  // namespace qv
