#pragma once
// Sees every key press meant for a control of one window before the control
// does, so that a key chord works whatever control holds the focus (the chat
// box always does, and would otherwise type the chord's letter).
#include <QObject>
#include <functional>

class QWidget;

namespace qv {

class ChordWatch : public QObject {
 public:
  // feed gets the key code of each press; true swallows the press.
  // feedsItself names the controls whose own key handler feeds the chord.
  ChordWatch(QWidget& window, std::function<bool(const QObject*)> feedsItself,
             std::function<bool(int key)> feed);
  ~ChordWatch() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget& window_;
  std::function<bool(const QObject*)> feedsItself_;
  std::function<bool(int)> feed_;
};

}  // namespace qv
