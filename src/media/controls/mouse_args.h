#pragma once
// Mouse event arguments in the form the controls' owners expect: Button and
// Shift as bit masks (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt) and
// the position in pixels.
#include <QMouseEvent>
#include <cstdint>

namespace qv {

struct MouseArgs {
  int16_t button = 0;
  int16_t shift = 0;
  float x = 0;
  float y = 0;
};

inline int16_t MouseButtonBits(Qt::MouseButtons b) {
  return static_cast<int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                              (b & Qt::MiddleButton ? 4 : 0));
}

// For a press or release the button that changed; for a move the ones held.
inline MouseArgs MouseArgsOf(const QMouseEvent& e) {
  MouseArgs a;
  a.button =
      MouseButtonBits(e.type() == QEvent::MouseMove ? e.buttons() : Qt::MouseButtons(e.button()));
  const auto m = e.modifiers();
  a.shift = static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) |
                                 (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
  a.x = static_cast<float>(e.position().x());
  a.y = static_cast<float>(e.position().y());
  return a;
}

}  // namespace qv
