/*
 * Checks the iPic control through renders and hit tests on a host widget. With no picture it draws
 * nothing and takes no clicks. A picture sets its size and drawn shape, with red pixels
 * see-through and not hit. Text is drawn in white bold, ending at the picture's bottom right and
 * cut at its left edge, and while there is text the hit area follows the drawing. It also checks
 * the font-size clamp, reading a picture from a stored map, and how mouse moves and errors thrown
 * by their handler are passed on.
 */
#include "media/controls/ipic.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <map>
#include <string>
#include <vector>

#include "control_render.h"
#include "media/controls/text_metrics.h"
#include "platform/run_time_error.h"

namespace qv::test {
namespace {

// Anti-aliased edges of the text blend with what lies below, so any visible pixel with all three
// channels above 200 counts as text ink.
bool White(QRgb p) { return qAlpha(p) > 0 && qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }

// A 60 x 40 icon, blue with a red 20 x 20 block at its bottom right.
QPixmap Icon() {
  QImage img(60, 40, QImage::Format_ARGB32);
  img.fill(QColor(0, 0, 160));
  for (int y = 20; y < 40; ++y)
    for (int x = 40; x < 60; ++x) img.setPixelColor(x, y, Qt::red);
  return QPixmap::fromImage(img);
}

class IPicTest : public ::testing::Test {
 protected:
  QWidget host;
  // Declared after host, so it is built once host exists; host is its parent and deletes it.
  iPic* ctl = new iPic(&host);

  void SetUp() override {
    host.resize(200, 100);
    ctl->move(10, 10);
    host.show();
  }
};

TEST_F(IPicTest, TextWithoutPictureDrawsNothing) {
  ctl->resize(60, 40);
  ctl->Settext("12");
  EXPECT_EQ(BoundsOf(RenderControl(*ctl), Opaque), QRect());
  // The control sits at (10, 10), so host point (30, 30) lies inside it, yet nothing is hit there.
  EXPECT_EQ(host.childAt(30, 30), nullptr);
}

TEST_F(IPicTest, PictureTakesItsOwnSizeAndItsRedPixelsAreSeeThrough) {
  ctl->SetBackPic(Icon());
  EXPECT_EQ(ctl->size(), QSize(60, 40));
  const QImage shot = RenderControl(*ctl);
  EXPECT_EQ(shot.pixel(5, 5), qRgb(0, 0, 160));
  EXPECT_EQ(qAlpha(shot.pixel(50, 30)), 0);
  // Host (15, 15) is control (5, 5), on the blue part.
  EXPECT_EQ(host.childAt(15, 15), ctl);
  EXPECT_EQ(host.childAt(60, 40), nullptr);  // red: not hit
}

TEST_F(IPicTest, TextEndsAtTheBottomRightCornerInWhiteBold) {
  ctl->SetBackPic(Icon());
  ctl->Settext("88");
  const QImage shot = RenderControl(*ctl);
  const QRect ink = BoundsOf(shot, White);
  ASSERT_FALSE(ink.isEmpty());
  const QFontMetricsF fm = MetricsFor(ctl->font(), shot);
  EXPECT_TRUE(ctl->font().bold());
  // The control is 60 wide, so its last column is 59; the text must end within 2 pixels of it.
  EXPECT_NEAR(ink.right(), 59, 2);
  // The text's cell ends at the bottom edge: digits stand on its baseline.
  EXPECT_NEAR(ink.bottom(), 40 - fm.descent() - 1, 1);
  // The text over the red block is drawn and hit: the outline now comes from the drawing.
  QPoint solid(-1, -1);
  for (int x = ink.left(); x <= ink.right() && solid.x() < 0; ++x)
    if (shot.pixel(x, ink.center().y()) == qRgb(255, 255, 255)) solid = {x, ink.center().y()};
  // The scan of the ink's middle row must find pure white in columns 40 to 59, over the red block
  // that the bare picture leaves out of the hit area.
  ASSERT_GE(solid.x(), 40);
  // Adding the control's (10, 10) offset turns the control point into a host point.
  EXPECT_EQ(host.childAt(solid + QPoint(10, 10)), ctl);

  // Back to no text: the bare picture and its own outline again.
  ctl->Settext("");
  EXPECT_TRUE(BoundsOf(RenderControl(*ctl), White).isEmpty());
  EXPECT_FALSE(ctl->Drawing().Outline().intersects(QRect(40, 20, 20, 20)));
}

TEST_F(IPicTest, WideTextIsCutAtTheLeftEdge) {
  ctl->SetBackPic(Icon());
  ctl->Settext(QString(16, QChar(0x2588)));  // full blocks: ink to the cell edges
  const QRect ink = BoundsOf(RenderControl(*ctl), White);
  // Sixteen blocks are far wider than 60 pixels, so the text still ends at the right and is cut at
  // column 0.
  EXPECT_EQ(ink.left(), 0);
  EXPECT_NEAR(ink.right(), 59, 2);
}

TEST_F(IPicTest, FontSizeIsClampedAndRedraws) {
  ctl->SetBackPic(Icon());
  ctl->Settext("8");
  struct Case {
    int16_t set, got;
  } cases[] = {{20, 12}, {13, 12}, {12, 12}, {5, 8}, {8, 8}, {10, 10}, {9, 9}};
  std::map<int, int> heights;  // drawn text height per size, right after each setting
  for (const auto& c : cases) {
    ctl->SetFontSize(c.set);
    EXPECT_EQ(ctl->FontSize(), c.got) << c.set;
    const int h = BoundsOf(RenderControl(*ctl), White).height();
    // A size seen before must give the same drawn height as last time, whichever size was set just
    // before it, which shows that each setting redraws.
    if (heights.count(c.got)) {
      EXPECT_EQ(heights[c.got], h) << c.set;
    }
    heights[c.got] = h;
  }
  EXPECT_LT(heights[8], heights[10]);
  EXPECT_LT(heights[10], heights[12]);
}

TEST_F(IPicTest, StoredPictureIsReadOnceAndWrongTypesPassedOver) {
  // The picture under "inPic" is taken at construction and sizes the control to 60 x 40.
  iPic stored(&host, QVariantMap{{"inPic", Icon()}});
  EXPECT_EQ(stored.size(), QSize(60, 40));
  EXPECT_EQ(RenderControl(stored).pixel(1, 1), qRgb(0, 0, 160));
  // A number under "inPic" is not a picture and leaves the control without one.
  iPic wrong(&host, QVariantMap{{"inPic", 42}});
  EXPECT_TRUE(wrong.BackPic().isNull());
}

TEST_F(IPicTest, MouseMoveReachesTheOwnerAndItsErrorsStopHere) {
  ctl->SetBackPic(Icon());
  std::vector<std::string> seen, reports;
  ctl->SetUntrappedHandler([&](const std::string& what) { reports.push_back(what); });
  QObject::connect(ctl, &iPic::MouseMove, [&](qint16 b, qint16 s, float x, float y) {
    seen.push_back(std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(int(x)) +
                   "," + std::to_string(int(y)));
    throw RunTimeError(ErrNo::TypeMismatch, "type mismatch");
  });
  QMouseEvent move(QEvent::MouseMove, QPointF(7, 8), ctl->mapToGlobal(QPointF(7, 8)), Qt::NoButton,
                   Qt::RightButton, Qt::ControlModifier);
  // The handler's RunTimeError does not reach sendEvent; its message goes to the untrapped handler
  // instead.
  EXPECT_NO_THROW(QApplication::sendEvent(ctl, &move));
  ctl->setEnabled(false);
  // A disabled control does not emit MouseMove, so seen keeps one entry.
  QApplication::sendEvent(ctl, &move);
  EXPECT_EQ(seen, std::vector<std::string>{"2 2 7,8"});
  EXPECT_EQ(reports, std::vector<std::string>{"type mismatch"});
}

}  // namespace
}  // namespace qv::test
