/*
 * Turns the Qt mouse, key and focus events of registered controls into calls of the handlers in
 * each control's Routes, using the numeric button, shift and key codes those handlers test. On
 * registers a control once: it installs this object as the control's event filter and drops the
 * routes when the control is destroyed. eventFilter finds the routes, converts the event and
 * queues the handler through the runtime's Input rather than calling it directly. The left
 * button's press target is remembered, so a release over the same control counts as a click.
 */
#include "interaction/input_router.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "platform/runtime.h"

namespace qv {

namespace {
int ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// For example, Ctrl+Alt gives 2 | 4 = 6.
int ShiftOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

MouseArgs ArgsOf(const QMouseEvent& e) {
  const QPoint p = e.position().toPoint();
  return {ButtonOf(e.button()), ShiftOf(e.modifiers()), p.x(), p.y(), e.globalPosition().toPoint()};
}

// A move names the buttons held, so that a drag can tell itself from a hover.
MouseArgs MoveArgsOf(const QMouseEvent& e) {
  MouseArgs a = ArgsOf(e);
  const Qt::MouseButtons held = e.buttons();
  // Left and right held gives 3. A plain hover gives 0.
  a.button = (held & Qt::LeftButton ? 1 : 0) | (held & Qt::RightButton ? 2 : 0) |
             (held & Qt::MiddleButton ? 4 : 0);
  return a;
}
}  // namespace

int KeyCodeOf(const QKeyEvent& e) {
  const int k = e.key();
  // Qt's F-key codes are consecutive, so F1 maps to 112 and F12 to 123.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  // Qt's letter keys equal the upper-case ASCII codes, with or without Shift.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // 65..90, as the letters' codes
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;  // 48..57
  switch (k) {
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    default:
      return 0;
  }
}

InputRouter::Routes& InputRouter::On(QWidget* w) {
  // A repeat call returns the existing routes without a second filter, so a caller may add routes
  // to one control across several calls.
  auto [it, added] = routes_.try_emplace(w);
  if (added) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
    // Erasing on destruction keeps a later control at the same address from inheriting these
    // routes.
    connect(w, &QObject::destroyed, this, [this, w] { routes_.erase(w); });
  }
  return it->second;
}

bool InputRouter::eventFilter(QObject* o, QEvent* e) {
  const auto it = routes_.find(o);
  if (it == routes_.end()) return false;
  const Routes& r = it->second;
  auto* w = static_cast<QWidget*>(o);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      // A disabled control takes no mouse input.
      if (!w->isEnabled()) return false;
      const auto* m = static_cast<QMouseEvent*>(e);
      // Only a left press is remembered for a click, and a double-click counts as a press.
      if (m->button() == Qt::LeftButton) pressed_ = o;
      if (r.down) rt_.Input([f = r.down, a = ArgsOf(*m)] { f(a); });
      // The press is consumed whenever any button route exists, even a click alone, so the
      // control's own press handling does not run.
      return r.down || r.click || r.up;
    }
    case QEvent::MouseButtonRelease: {
      if (!w->isEnabled()) return false;
      const auto* m = static_cast<QMouseEvent*>(e);
      // A click needs a left release on the control that took the press, inside its rectangle, so
      // dragging off cancels it. pressed_ becomes null if that control is destroyed.
      const bool click = m->button() == Qt::LeftButton && pressed_ == o &&
                         w->rect().contains(m->position().toPoint());
      if (m->button() == Qt::LeftButton) pressed_ = nullptr;
      if (r.up) rt_.Input([f = r.up, a = ArgsOf(*m)] { f(a); });
      // up is queued before click, so handlers see the release first.
      if (click && r.click) rt_.Input(r.click);
      return r.down || r.click || r.up;
    }
    case QEvent::MouseMove: {
      if (!w->isEnabled() || !r.move) return false;
      const auto* m = static_cast<QMouseEvent*>(e);
      rt_.Input([f = r.move, a = MoveArgsOf(*m)] { f(a); });
      return true;
    }
    case QEvent::KeyPress: {
      // Only the control's own keys: not those its children pass up.
      if (!(r.key || r.keyPress) || !(w->hasFocus() || w->isWindow())) return false;
      const auto* k = static_cast<QKeyEvent*>(e);
      const int key = KeyCodeOf(*k);
      const int shift = ShiftOf(k->modifiers());
      if (r.keyPress) {
        // The press outlives the event when input is held.
        std::shared_ptr<const QKeyEvent> press(static_cast<QKeyEvent*>(k->clone()));
        rt_.Input([f = r.keyPress, key, shift, press] { f(key, shift, *press); });
      } else {
        rt_.Input([f = r.key, key, shift] { f(key, shift); });
      }
      // With no keeps, every key is swallowed. The chat box keeps only 112..123, so letters still
      // reach the line edit.
      return !r.keeps || r.keeps(key);
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // Focus changes are reported directly, not through Input, and never consumed.
      if (r.focus) r.focus(e->type() == QEvent::FocusIn);
      return false;
    default:
      return false;
  }
}

}  // namespace qv
