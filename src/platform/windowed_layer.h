#pragma once
// Panels that stand above every plain picture on their parent, however the
// pictures are raised later: the table's tiles are raised one by one as they
// are drawn, and a panel opened over the table must not go under them.
#include <vector>

class QWidget;

namespace qv {

class WindowedLayer {
 public:
  void Add(QWidget* w) { members_.push_back(w); }
  // Raises the panels, keeping their own order, when a visible one has a
  // visible plain sibling above it. Cheap when nothing needs to move.
  void Restack();
  bool Holds(const QWidget* w) const;

 private:
  std::vector<QWidget*> members_;
};

}  // namespace qv
