// The title bar's drag bar moves the window while its button is held, and
// never after the button has come up, however short the click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "interaction/input_fixture.h"

namespace qv::test {
namespace {

class TitleBar : public ::testing::Test, public InputTable {
 protected:
  void SetUp() override {
    OwnTurn({0x11, 0x12, 0x13, 0x21});
    f.show();
    QApplication::setActiveWindow(&f);
  }
  // The pointer passes over the bar with no button held.
  void Hover(QPoint at) {
    QTest::mouseMove(f.LbMove, at);
    QCoreApplication::processEvents();
  }
};

TEST_F(TitleBar, TheWindowFollowsThePointerOnlyWhileTheButtonIsHeld) {
  const QPoint grip(200, 8), drag(40, 25);
  const struct Case {
    const char* what;
    bool drags;
    bool inputHeld;  // the events come while a handler holds input
  } cases[] = {
      {"a click with no delay", false, false},
      {"a click while input is held", false, true},
      {"a drag", true, false},
      {"a drag while input is held", true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.move(30, 40);
    QCoreApplication::processEvents();
    const QPoint start = f.pos();
    if (k.inputHeld) s.PauseAll(300, [] {});
    QTest::mousePress(f.LbMove, Qt::LeftButton, {}, grip, 0);
    if (k.drags) QTest::mouseMove(f.LbMove, grip + drag, 0);
    QTest::mouseRelease(f.LbMove, Qt::LeftButton, {}, grip + (k.drags ? drag : QPoint()), 0);
    fx.clock.Advance(400);  // the held input runs once the pause is over
    QCoreApplication::processEvents();
    const QPoint end = start + (k.drags ? drag : QPoint());
    EXPECT_EQ(f.pos(), end);
    // With the button up the pointer moves on over the bar: the window stays.
    Hover(grip + QPoint(-60, 3));
    Hover(grip + QPoint(90, 5));
    EXPECT_EQ(f.pos(), end);
    EXPECT_EQ(f.LbMove->cursor().shape(), Qt::ArrowCursor) << "the bar saw the pointer pass";
  }
}

}  // namespace
}  // namespace qv::test
