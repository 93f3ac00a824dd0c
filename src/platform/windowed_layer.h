#pragma once
// Panels that stand above every plain picture on their parent, however the
// pictures are raised later: the table's tiles are raised one by one as they
// are drawn, and a panel opened over the table must not go under them.
//
// The layer watches its panels' parent: whenever a sibling is raised, shown or
// added while a panel is open, the panels go back on top at once, in their own
// order. So no drawing code has to know about the panels.
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace qv {

class WindowedLayer : public QObject {
 public:
  // Panels are added before they are first shown; all share one parent.
  void Add(QWidget* w);
  // Raises the panels, keeping their own order, when a visible one has a
  // visible plain sibling above it. Cheap when nothing needs to move.
  void Restack();
  bool Holds(const QObject* w) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Watch(QObject* sibling);
  bool AnyOpen() const;
  std::vector<QPointer<QWidget>> members_;
  QPointer<QWidget> parent_;
  bool restacking_ = false;
};

}  // namespace qv
