#pragma once
// Turns the Qt events of the main window's controls into the handlers'
// calls: buttons as 1 left, 2 right, 4 middle (a move: those held); shift state as 1 Shift,
// 2 Ctrl, 4 Alt; keys as the key codes the handlers test (112 F1, 27 Esc,
// 18 Alt, 65.. letters). Every call runs as input of the runtime.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <unordered_map>

class QWidget;
class QKeyEvent;

namespace qv {

class Runtime;

struct MouseArgs {
  int button = 0;
  int shift = 0;
  int x = 0;  // pixels of the control
  int y = 0;
  QPoint global;  // the pointer on the screen
};

// The key code of a Qt key event; 0 for keys the handlers have no code for.
int KeyCodeOf(const QKeyEvent& e);

class InputRouter : public QObject {
 public:
  using Mouse = std::function<void(const MouseArgs&)>;
  using Key = std::function<void(int key, int shift)>;
  struct Routes {
    Mouse down, up, move;
    std::function<void()> click;
    Key key;
    // Instead of key, for a handler that hands the press on: given the press too.
    std::function<void(int key, int shift, const QKeyEvent& press)> keyPress;
    // Whether a key the handler saw goes no further (default: every key).
    std::function<bool(int key)> keeps;
    // The control gained (true) or lost the keyboard focus.
    std::function<void(bool)> focus;
  };
  explicit InputRouter(Runtime& rt) : rt_(rt) {}
  // The routes of a control; moves are seen with or without a button held.
  Routes& On(QWidget* w);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Runtime& rt_;
  std::unordered_map<QObject*, Routes> routes_;
  QPointer<QObject> pressed_;  // where the left button went down, for clicks
};

}  // namespace qv
