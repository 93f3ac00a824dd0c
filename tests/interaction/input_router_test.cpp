// The router's mouse arguments: a move names the buttons held, a press or a
// release the button that changed.
#include "interaction/input_router.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/runtime.h"

namespace qv::test {
namespace {

// The argument a handler gets is a move's held-buttons mask as an int (left 1, right 2, both 3) or
// the one button a press or release changed. Releasing left while right is held therefore gives 1,
// not the held 2.
TEST(InputRouterArgs, MovesNameTheButtonsHeldPressesTheButtonChanged) {
  Runtime rt{Services{}};
  InputRouter router(rt);
  QWidget w;
  w.resize(50, 50);
  // The router sees the widget's events only as its event filter. On(&w) hands back the slots for
  // down, move and up.
  w.installEventFilter(&router);
  std::vector<std::pair<char, int>> seen;
  auto& r = router.On(&w);
  r.down = [&](const MouseArgs& a) { seen.emplace_back('d', a.button); };
  r.move = [&](const MouseArgs& a) { seen.emplace_back('m', a.button); };
  r.up = [&](const MouseArgs& a) { seen.emplace_back('u', a.button); };
  // The events go straight to the widget through sendEvent, with the same local and scene point
  // (5, 5).
  auto send = [&](QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(5, 5), QPointF(5, 5), b, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  };
  send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton);
  send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton);
  const std::vector<std::pair<char, int>> want = {{'m', 0}, {'d', 1}, {'m', 1},
                                                  {'m', 3}, {'u', 1}, {'m', 2}};
  EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace qv::test
