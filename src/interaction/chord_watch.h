#pragma once
// The Alt+C chord begun on the table and completed where the focus went: the
// table's own key handler gives the focus to the chat box at once, so the C
// that follows an Alt on the table lands in another control. Only that C
// completes the chord there; whatever else is typed in the window's other
// controls (the chat box above all) is theirs and never feeds the chord.
#include <QObject>
#include <functional>

class QWidget;

namespace qv {

class ChordWatch : public QObject {
 public:
  // isTable names the controls whose own key handler feeds the chord.
  // complete gets the key pressed in another control of window right after
  // an Alt on the table; true swallows the press.
  ChordWatch(QWidget& window, std::function<bool(const QObject*)> isTable,
             std::function<bool(int key)> complete);
  ~ChordWatch() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget& window_;
  std::function<bool(const QObject*)> isTable_;
  std::function<bool(int)> complete_;
  bool tableAlt_ = false;  // the last key that counts was Alt on the table
};

}  // namespace qv
